// A scroll view shows part of a larger content object; the pointer drags the content, and
// scrollbars follow it and move it.
//
// Dragging: a press of the primary button on the view or on any element inside it (the
// content's rows, labels and buttons; not a scrollbar inside it, which has its own drag)
// drags the content while the button is held. Once the pointer has moved more than
// `drag_threshold` pixels from where it was pressed, the press is a drag: releasing it
// clicks nothing, not even the button it began on.
//
// Inertia: when `inertia` is set, a released drag goes on at the speed the content had
// (measured over the last moments of the drag, so a finger held still before lifting flings
// nothing) and slows down: after one second of coasting the speed is `deceleration_rate` of
// what it was. It stops at the ends of the content, below one pixel per second, at a new
// press, and when a position is set (by an operation or a scrollbar). Coasting counts real
// time, so it also runs while the game is paused.
//
// Positions are normalised per axis: horizontal 0 shows the content's left edge and 1 its
// right edge; vertical 1 shows its top and 0 its bottom. The extent comes from the `rect` of
// the view's object and of the content object; an axis on which the content is no larger
// than the view does not scroll and reads 0.
//
// A scrollbar's value is the position of its axis: the axis of the view's slot it fills
// (`horizontal_scrollbar` or `vertical_scrollbar`), or for a bar in no view the longer side
// of its own rect. Its `handle`, an object with a rect inside the bar's rect, keeps its own
// size and is placed along the bar by the value; dragging the handle moves the value by the
// pointer's motion along the bar, and with it the content.
#pragma once

#include "platform/declare/author_mistake.hpp"
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"
#include "platform/declare/binding.hpp"

namespace antariksa {

template <class T>
class TypeBuilder;
class ScrollView;

class Scrollbar : public Component {
 public:
  Ref<Object> handle;
  Bindings on_value_changed;  // run after every change of the value, whoever made it

  static void describe(TypeBuilder<Scrollbar>& type);
  float value() const { return value_; }
  // Clamped to 0..1; moves the scroll view this bar belongs to.
  void set_value(float value);
  // 0 horizontal, 1 vertical.
  int axis() const;
  bool dragging() const { return dragging_; }

  void start() override;
  void update() override;
  void on_disable() override;

 private:
  friend class ScrollView;
  // The value the view's position gives; moves nothing back.
  void follow(float value);
  // The bar's and the handle's extents; false (reported once) when either lacks a rect.
  bool extents(Bounds& track, Bounds& knob);
  void place_handle();

  float value_ = 0;
  Ref<ScrollView> view_;
  bool dragging_ = false;
  MistakeOnce no_rect_;
};

class ScrollView : public Component {
 public:
  Ref<Object> content;
  bool horizontal = true;  // the pointer may drag the content sideways
  bool vertical = true;    // the pointer may drag the content up and down
  Ref<Scrollbar> horizontal_scrollbar;
  Ref<Scrollbar> vertical_scrollbar;
  bool inertia = true;               // a released drag coasts on and slows down
  float deceleration_rate = 0.135f;  // the part of its speed coasting keeps after a second
  float drag_threshold = 10;         // pixels the pointer moves before a press is a drag

  static void describe(TypeBuilder<ScrollView>& type);
  Vec2 normalized_position() const;
  // Clamped to 0..1 on each axis, whatever the `horizontal` and `vertical` flags say; stops
  // the coasting on that axis.
  void set_normalized_position(Vec2 position);
  void set_horizontal_position(float position);
  void set_vertical_position(float position);
  bool dragging() const { return dragging_; }
  // World units per second, while dragged or coasting.
  Vec2 velocity() const { return velocity_; }

  void start() override;
  void update() override;
  void on_disable() override;

 private:
  friend class Scrollbar;
  struct Extent {
    Bounds view, content;
  };
  // False, and reported, when the view or its content lacks a rect.
  bool extent(Extent& out) const;
  // Moves the content so that the axis (0 horizontal, 1 vertical) shows `position`.
  void place(const Extent& extent, int axis, float position);
  void set_position(int axis, float position);
  // The bar of the axis takes the position as it is, so a value set is read back exactly.
  void show(int axis, float position);
  void scrollbar_moved(const Scrollbar& bar);
  // This frame's press went to this view or to an element inside it, not to a scrollbar.
  bool pressed_inside() const;
  // Moves the content by `motion` (world units) on the axes allowed, within its extent;
  // an axis that reaches an end stops coasting. Returns how far it moved.
  Vec2 move_content(Vec2 motion);
  void coast(float seconds);

  bool dragging_ = false;
  bool claimed_ = false;   // the press has become a drag
  bool measured_ = false;  // the drag's speed has been measured
  Vec2 pressed_at_;        // pixels
  Vec2 velocity_;
};

}  // namespace antariksa

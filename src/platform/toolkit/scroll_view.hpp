// A scroll view shows part of a larger content object; the pointer drags the content, and
// scrollbars follow it and move it. A press on the view or on any element inside it (the
// content's rows, labels and buttons) starts a drag, which lasts while the button is held.
//
// Positions are normalised per axis: horizontal 0 shows the content's left edge and 1 its
// right edge; vertical 1 shows its top and 0 its bottom. The extent comes from the `rect` of
// the view's object and of the content object; an axis on which the content is no larger
// than the view does not scroll and reads 0.
#pragma once

#include "platform/data/binding.hpp"
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"

namespace antariksa {

template <class T>
class TypeBuilder;
class ScrollView;

class Scrollbar : public Component {
 public:
  Bindings on_value_changed;  // run after every change of the value, whoever made it

  static void describe(TypeBuilder<Scrollbar>& type);
  float value() const { return value_; }
  // Clamped to 0..1; moves the scroll view this bar belongs to.
  void set_value(float value);

 private:
  friend class ScrollView;
  // The value the view's position gives; moves nothing back.
  void follow(float value);

  float value_ = 0;
  Ref<ScrollView> view_;
};

class ScrollView : public Component {
 public:
  Ref<Object> content;
  bool horizontal = true;  // the pointer may drag the content sideways
  bool vertical = true;    // the pointer may drag the content up and down
  Ref<Scrollbar> horizontal_scrollbar;
  Ref<Scrollbar> vertical_scrollbar;

  static void describe(TypeBuilder<ScrollView>& type);
  Vec2 normalized_position() const;
  // Clamped to 0..1 on each axis, whatever the `horizontal` and `vertical` flags say.
  void set_normalized_position(Vec2 position);
  void set_horizontal_position(float position);
  void set_vertical_position(float position);
  bool dragging() const { return dragging_; }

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
  // This frame's press went to this view or to an element inside it.
  bool pressed_inside() const;
  void drag(Vec2 motion);

  bool dragging_ = false;
};

}  // namespace antariksa

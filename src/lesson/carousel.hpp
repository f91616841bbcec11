// The slide carousel: slides side by side in a horizontal scroll view, swiped by the child.
// A short flick moves exactly one slide, a long drag settles on the nearest one, and a tap
// (a press whose pointer stays within 5 pixels) moves none; the settled slide grows to full
// size, the others shrink, and a counter shows "2 / 5". A button inside a slide takes its own
// presses; a press on a slide's picture is one on the carousel.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/declare/author_mistake.hpp"
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"

namespace antariksa {

template <class T>
class TypeBuilder;
class Text;
class Scrollbar;

// On the scroll view's content object; its children are the slides, counted every frame.
class swipe_control : public Component {
 public:
  Ref<Text> nomor;         // optional: the slide counter
  Ref<Object> scrollbar;   // carries the view's horizontal scrollbar: 0 first slide, 1 last
  bool non_scale = false;  // slides keep their size

  // Read by other components (the character choice reads `posisi`).
  int32_t posisi = 0;       // the current slide, from 0
  float a = 0;              // press length: +0.1 per held frame of a press on the carousel
  bool ondrag = false;      // the current press began on the carousel
  bool dragging = false;    // a pointer-down on the carousel since the last press began
  bool posisi_tmp = false;  // this press's one-slide step is taken (or not allowed)

  static void describe(TypeBuilder<swipe_control>& type);
  void ui_pointer_down(const PointerEvent& event) override;
  // Bound to a slider event, so that a press on the slider counts as one on the slides.
  void onslider() { dragging = true; }
  void next();
  void prev();
  void update() override;

 private:
  // The slider, or null (reported once) when a carousel of this many slides cannot run.
  Scrollbar* ready(size_t slides);
  // The press being held went to an element inside one of the slides that is no button.
  bool pressed_on_slide() const;
  void flick(Scrollbar& slider);
  void settle(Scrollbar& slider, float half_window);
  void resize_slides(const Scrollbar& slider, float half_window);
  void mark_current_slide();

  float scroll_pos = 0;    // slider value at the last held frame, or the slide next/prev chose
  std::vector<float> pos;  // slider value of each slide, rebuilt every frame
  Vec2 pressed_at_;        // where the primary button went down, in pixels
  bool moved_ = false;     // since then the pointer went a tap's distance or further
  MistakeOnce mistake_;
};

}  // namespace antariksa

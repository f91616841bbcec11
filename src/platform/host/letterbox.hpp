// Where the course sits in a window. The course is laid out for screens of 4:3 and wider; a
// narrower window (a phone held upright) shows it whole in a band across its middle, with
// bars above and below in the background's colour. The engine's screen is that band, the
// view, so that the camera fits itself to the view and not to the window.
#pragma once

#include "platform/core/engine.hpp"
#include "platform/core/math.hpp"

namespace antariksa {

struct DrawList;

struct Letterbox {
  static constexpr float kNarrowestAspect = 4.0f / 3.0f;

  Screen window;
  Screen view;
  int left = 0, top = 0;  // where the view begins, pixels from the window's top left

  // Pixels with the origin at the bottom left, as the engine's input counts them: a point of
  // the window as a point of the view (outside it when on a bar), and back.
  Vec2 to_view(Vec2 window_point) const;
  Vec2 to_window(Vec2 view_point) const;
};

// Bars when the window is narrower than the course's shape, none otherwise.
Letterbox letterbox(Screen window);
// The view is the whole window, whatever its shape.
Letterbox whole_window(Screen window);
// A list built for the view, to be drawn into the whole window.
void place(DrawList& list, const Letterbox& box);

}  // namespace antariksa

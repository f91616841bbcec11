/*
 * Fits the course's view into a window and converts points between the two. Window points count y
 * from the bottom while `top` counts from the top, so both conversions go through the bar below
 * the view.
 */
#include "platform/host/letterbox.hpp"

#include <algorithm>
#include <cmath>

#include "platform/media/draw_list.hpp"

namespace antariksa {

namespace {

// The view's bottom edge, pixels above the window's.
float bottom_of(const Letterbox& box) {
  return static_cast<float>(box.window.height - box.top - box.view.height);
}

}  // namespace

Vec2 Letterbox::to_view(Vec2 window_point) const {
  return {window_point.x - static_cast<float>(left), window_point.y - bottom_of(*this)};
}

Vec2 Letterbox::to_window(Vec2 view_point) const {
  return {view_point.x + static_cast<float>(left), view_point.y + bottom_of(*this)};
}

Letterbox letterbox(Screen window) {
  Letterbox box = whole_window(window);
  // An empty window gets no bars, and the division by its height is never reached.
  if (window.width <= 0 || window.height <= 0) return box;
  const float aspect = static_cast<float>(window.width) / static_cast<float>(window.height);
  if (aspect >= Letterbox::kNarrowestAspect) return box;
  box.view.height = std::max(1, static_cast<int>(std::lround(static_cast<float>(window.width) /
                                                             Letterbox::kNarrowestAspect)));
  // A 600 by 1200 window gets a view 450 high with `top` 375; an odd pixel left over goes to the
  // lower bar.
  box.top = (window.height - box.view.height) / 2;
  return box;
}

Letterbox whole_window(Screen window) { return {window, window, 0, 0}; }

void place(DrawList& list, const Letterbox& box) {
  list.picture_width = box.window.width;
  list.picture_height = box.window.height;
  list.screen_left = box.left;
  list.screen_top = box.top;
}

}  // namespace antariksa

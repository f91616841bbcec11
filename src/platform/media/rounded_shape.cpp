#include "platform/media/rounded_shape.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace antariksa {

int32_t corner_segments(float radius_pixels) {
  constexpr float kStray = 0.25f;  // pixels
  if (!(radius_pixels > kStray)) return 1;
  // A piece spanning angle a strays r * (1 - cos(a / 2)) from the circle.
  const float piece = 2 * std::acos(1 - kStray / radius_pixels);
  const float needed = std::ceil(0.5f * std::numbers::pi_v<float> / piece);
  return static_cast<int32_t>(std::min(needed, static_cast<float>(kMostCornerSegments)));
}

Vec2 within_half_side(Vec2 wanted, const Bounds& pixels) {
  const auto positive = [](float value) { return value > 0 ? value : 0.0f; };  // NaN too
  Vec2 kept{positive(wanted.x), positive(wanted.y)};
  const float half_width = 0.5f * (pixels.max.x - pixels.min.x);
  const float half_height = 0.5f * (pixels.max.y - pixels.min.y);
  float shrink = 1;
  if (kept.x > half_width) shrink = std::min(shrink, positive(half_width) / kept.x);
  if (kept.y > half_height) shrink = std::min(shrink, positive(half_height) / kept.y);
  return kept * shrink;
}

RoundedRect RoundedRect::inset(Vec2 by) const {
  return {{pixels.min + by, pixels.max - by},
          {std::max(0.0f, radius.x - by.x), std::max(0.0f, radius.y - by.y)}};
}

void rounded_outline(const RoundedRect& shape, int32_t segments, std::vector<Vec2>& out) {
  const Bounds& b = shape.pixels;
  const Vec2 r = shape.radius;
  const int32_t steps = std::clamp(segments, 0, kMostCornerSegments);
  // The quarter circle once, its ends exact: where a corner meets a straight edge the point
  // must lie on the edge itself, not a rounding error beside it, or a renderer that cuts
  // rectangles at whole pixels leaves a column out.
  std::array<Vec2, kMostCornerSegments + 1> quarter;
  for (int32_t step = 0; step <= steps; ++step) {
    const float angle = 0.5f * std::numbers::pi_v<float> * static_cast<float>(step) /
                        static_cast<float>(std::max(1, steps));
    quarter[static_cast<size_t>(step)] = {std::cos(angle), std::sin(angle)};
  }
  quarter[0] = {1, 0};
  if (steps > 0) quarter[static_cast<size_t>(steps)] = {0, 1};
  // Each corner's centre, and its quarter turned onto it (y down): the top left runs from
  // the left edge up to the top one, the others on round clockwise.
  const Vec2 centres[4] = {{b.min.x + r.x, b.min.y + r.y},
                           {b.max.x - r.x, b.min.y + r.y},
                           {b.max.x - r.x, b.max.y - r.y},
                           {b.min.x + r.x, b.max.y - r.y}};
  const auto turned = [](int32_t corner, Vec2 q) -> Vec2 {
    switch (corner) {
      case 0:
        return {-q.x, -q.y};
      case 1:
        return {q.y, -q.x};
      case 2:
        return q;
      default:
        return {-q.y, q.x};
    }
  };
  for (int32_t corner = 0; corner < 4; ++corner) {
    for (int32_t step = 0; step <= steps; ++step) {
      const Vec2 offset = turned(corner, quarter[static_cast<size_t>(step)]);
      out.push_back({centres[corner].x + r.x * offset.x, centres[corner].y + r.y * offset.y});
    }
  }
}

}  // namespace antariksa

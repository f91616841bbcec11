#include "platform/media/rounded_shape.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace antariksa {

int32_t corner_segments(float radius_pixels) {
  constexpr float kStray = 0.25f;  // pixels
  constexpr float kMost = 64;
  if (!(radius_pixels > kStray)) return 1;
  // A piece spanning angle a strays r * (1 - cos(a / 2)) from the circle.
  const float piece = 2 * std::acos(1 - kStray / radius_pixels);
  const float needed = std::ceil(0.5f * std::numbers::pi_v<float> / piece);
  return static_cast<int32_t>(std::min(needed, kMost));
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
  // Each corner's centre; its quarter runs through the angles from 180 + 90k degrees (y down,
  // so 270 degrees points up the screen).
  const Vec2 centres[4] = {{b.min.x + r.x, b.min.y + r.y},
                           {b.max.x - r.x, b.min.y + r.y},
                           {b.max.x - r.x, b.max.y - r.y},
                           {b.min.x + r.x, b.max.y - r.y}};
  const float quarter = 0.5f * std::numbers::pi_v<float>;
  const int32_t steps = std::max(0, segments);
  for (int32_t corner = 0; corner < 4; ++corner) {
    const Vec2 centre = centres[corner];
    for (int32_t step = 0; step <= steps; ++step) {
      const float along = steps > 0 ? static_cast<float>(step) / static_cast<float>(steps) : 0;
      const float angle = quarter * (2 + static_cast<float>(corner) + along);
      out.push_back({centre.x + r.x * std::cos(angle), centre.y + r.y * std::sin(angle)});
    }
  }
}

}  // namespace antariksa

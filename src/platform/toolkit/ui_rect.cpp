/*
 * Turns the element's size and its object's position and world scale into an upright box on x and
 * y, which point tests use; rotation plays no part.
 */
#include "platform/toolkit/ui_rect.hpp"

#include <cmath>

#include "platform/core/object.hpp"
#include "platform/declare/registry.hpp"

namespace antariksa {

void UiRect::describe(TypeBuilder<UiRect>& type) {
  type.summary("makes its object an interface element: a rectangle that takes interface events")
      .field("size", &UiRect::size)
      .field("raycast", &UiRect::raycast);
}

Bounds UiRect::world_bounds() const {
  const Vec3 scale = object().world_scale();
  const Vec3 centre = object().position();
  // Without std::abs a mirrored object would swap min and max: size 2 at scale -3 gives half 3.
  const Vec2 half{std::abs(size.x * scale.x) * 0.5f, std::abs(size.y * scale.y) * 0.5f};
  return {{centre.x - half.x, centre.y - half.y}, {centre.x + half.x, centre.y + half.y}};
}

bool UiRect::contains(Vec2 world_point) const { return world_bounds().contains(world_point); }

}  // namespace antariksa

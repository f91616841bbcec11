/*
 * Works out where hit areas lie in the world and whether points or other areas meet them. Position
 * and scale are read from the object at each call and nothing is cached, so results follow the
 * object as it moves. Tests with a circle compare squared distances, which spares a square root
 * and counts a bare touch as a hit.
 */
#include "platform/input/hit_area.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/object.hpp"
#include "platform/declare/registry.hpp"

namespace antariksa {

Vec2 HitArea::centre() const {
  const Vec3 world = object().position() + offset.scaled(object().world_scale());
  return {world.x, world.y};
}

bool HitArea::overlaps(const HitArea& other) const {
  const auto* circle = dynamic_cast<const CircleArea*>(this);
  const auto* other_circle = dynamic_cast<const CircleArea*>(&other);
  if (circle && other_circle) {
    const Vec2 d = circle->centre() - other_circle->centre();
    const float reach = circle->world_radius() + other_circle->world_radius();
    return d.x * d.x + d.y * d.y <= reach * reach;
  }
  // With one circle, the two may come in either order; the names below sort out which is which.
  if (circle || other_circle) {
    const CircleArea& round = circle ? *circle : *other_circle;
    const Bounds box = (circle ? other : *this).bounds();
    const Vec2 c = round.centre();
    // The box's point nearest the circle's centre. For a box from 0 to 2 on both axes and a centre
    // at (3, 1), it is (2, 1), so a radius of 1 just touches. A centre inside the box is its own
    // nearest point, at distance zero.
    const Vec2 nearest{std::clamp(c.x, box.min.x, box.max.x),
                       std::clamp(c.y, box.min.y, box.max.y)};
    const Vec2 d = c - nearest;
    const float r = round.world_radius();
    return d.x * d.x + d.y * d.y <= r * r;
  }
  return bounds().overlaps(other.bounds());
}

void BoxArea::describe(TypeBuilder<BoxArea>& type) {
  type.summary("a box hit area: takes pointer presses and reports overlaps")
      .field("enabled", &BoxArea::enabled)
      .field("offset", &BoxArea::offset)
      .field("size", &BoxArea::size);
}

Bounds BoxArea::bounds() const {
  const Vec3 scale = object().world_scale();
  // The absolute values keep `min` below `max` when a negative scale mirrors the object.
  const Vec2 half{std::abs(size.x * scale.x) * 0.5f, std::abs(size.y * scale.y) * 0.5f};
  const Vec2 c = centre();
  return {c - half, c + half};
}

bool BoxArea::contains(Vec2 world_point) const { return bounds().contains(world_point); }

void CircleArea::describe(TypeBuilder<CircleArea>& type) {
  type.summary("a circle hit area: takes pointer presses and reports overlaps")
      .field("enabled", &CircleArea::enabled)
      .field("offset", &CircleArea::offset)
      .field("radius", &CircleArea::radius);
}

float CircleArea::world_radius() const {
  const Vec3 scale = object().world_scale();
  // A radius of 0.5 under scales 2 and -3 becomes 1.5; the shape stays a circle under uneven
  // scaling.
  return radius * std::max(std::abs(scale.x), std::abs(scale.y));
}

Bounds CircleArea::bounds() const {
  const float r = world_radius();
  const Vec2 c = centre();
  return {{c.x - r, c.y - r}, {c.x + r, c.y + r}};
}

bool CircleArea::contains(Vec2 world_point) const {
  const Vec2 d = world_point - centre();
  const float r = world_radius();
  return d.x * d.x + d.y * d.y <= r * r;
}

}  // namespace antariksa

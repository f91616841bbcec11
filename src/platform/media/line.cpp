/*
 * Registers the line's fields and gives its points in world space, either as stored or carried
 * along by the object's transform.
 */
#include "platform/media/line.hpp"

#include "platform/core/object.hpp"
#include "platform/declare/registry.hpp"

namespace antariksa {

void Line::describe(TypeBuilder<Line>& type) {
  type.summary("a coloured line through its points, drawn in the world")
      .field("points", &Line::points)
      .field("colour", &Line::colour)
      .field("width", &Line::width)
      .field("world_space", &Line::world_space);
}

std::vector<Vec3> Line::world_points() const {
  if (world_space) return points;
  const Vec3 origin = object().position();
  const Quat rotation = object().rotation();
  const Vec3 scale = object().world_scale();
  std::vector<Vec3> world;
  world.reserve(points.size());
  // Scale, rotate, then move: at scale 2, unrotated, point (1, 0, 0) of an object at (5, 0, 0)
  // lands at (7, 0, 0).
  for (const Vec3& point : points) world.push_back(origin + rotation.rotate(point.scaled(scale)));
  return world;
}

}  // namespace antariksa

// A line drawn through a list of points.
#pragma once

#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace antariksa {

template <class T>
class TypeBuilder;

class Line : public Component {
 public:
  std::vector<Vec3> points;
  Colour colour;
  float width = 0.1f;  // world units
  // Points are world positions; when false they are local to the object and move with it.
  bool world_space = true;

  static void describe(TypeBuilder<Line>& type);
  // The points in world space, as the renderer draws them.
  std::vector<Vec3> world_points() const;
};

}  // namespace antariksa

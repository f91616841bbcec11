// What makes an object an interface element: a rectangle that takes interface events.
#pragma once

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace antariksa {

template <class T>
class TypeBuilder;
class Camera;

class UiRect : public Component {
 public:
  Vec3 size{1, 1, 0};   // world units around the object's position, times its world scale
  bool raycast = true;  // false: events pass through to the elements below

  static void describe(TypeBuilder<UiRect>& type);
  Bounds world_bounds() const;
  bool contains(Vec2 world_point) const;
};

}  // namespace antariksa

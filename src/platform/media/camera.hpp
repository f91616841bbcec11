// The orthographic camera through which the world is seen and the pointer is mapped.
#pragma once

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace antariksa {

template <class T>
class TypeBuilder;

// Looks along +z from its object's position: a smaller world z is nearer.
class Camera : public Component {
 public:
  float orthographic_size = 5.0f;  // half the visible height in world units
  bool main = true;                // the first active main camera maps the screen
  Colour background{0.1f, 0.1f, 0.2f, 1.0f};

  static void describe(TypeBuilder<Camera>& type);
  // Width divided by height of the screen.
  float aspect() const;
  Vec2 screen_to_world(Vec2 pixels) const;
  Vec2 world_to_screen(Vec3 world) const;
  // World units per screen pixel.
  float units_per_pixel() const;
};

}  // namespace antariksa

/*
 * Maps between screen pixels and world units with one scale for both axes, measured from the
 * screen's centre, which shows the object's position. The two mappings undo each other while the
 * scale is not zero.
 */
#include "platform/media/camera.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/declare/registry.hpp"

namespace antariksa {

void Camera::describe(TypeBuilder<Camera>& type) {
  type.summary("the orthographic camera that shows the world and maps the pointer into it")
      .field("orthographic_size", &Camera::orthographic_size)
      .field("main", &Camera::main)
      .field("background", &Camera::background);
}

float Camera::aspect() const {
  const Screen& screen = engine().screen();
  return screen.height > 0 ? static_cast<float>(screen.width) / static_cast<float>(screen.height)
                           : 1.0f;
}

float Camera::units_per_pixel() const {
  const int height = engine().screen().height;
  // Size 5 on a screen 1000 pixels high gives 10 / 1000 = 0.01 units a pixel.
  return height > 0 ? 2.0f * orthographic_size / static_cast<float>(height) : 0.0f;
}

Vec2 Camera::screen_to_world(Vec2 pixels) const {
  const Screen& screen = engine().screen();
  const Vec3 eye = object().position();
  const float scale = units_per_pixel();
  // With a scale of 0.01 and a width of 2000, pixel x 1500 lies 500 past the centre, so 5 units
  // from the eye.
  return {eye.x + (pixels.x - static_cast<float>(screen.width) * 0.5f) * scale,
          eye.y + (pixels.y - static_cast<float>(screen.height) * 0.5f) * scale};
}

Vec2 Camera::world_to_screen(Vec3 world) const {
  const Screen& screen = engine().screen();
  const Vec3 eye = object().position();
  const float scale = units_per_pixel();
  // A screen without height has scale 0, which must not be divided by.
  if (scale == 0.0f) return {};
  return {(world.x - eye.x) / scale + static_cast<float>(screen.width) * 0.5f,
          (world.y - eye.y) / scale + static_cast<float>(screen.height) * 0.5f};
}

}  // namespace antariksa

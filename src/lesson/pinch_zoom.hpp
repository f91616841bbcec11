// Two-finger pinch zoom of a model or picture, with a return to its rest size.
#pragma once

#include <cstdint>

#include "platform/declare/author_mistake.hpp"
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/routine.hpp"

namespace antariksa {

template <class T>
class TypeBuilder;

// The settings both pinch components share.
struct PinchSettings {
  float ZoomSpeed = 0.5f;  // scale change per pixel of change in the fingers' distance
  float maxzoom = 2.5f;    // per axis
  float minzoom = 0.6f;    // per axis
};

// Stands alone: rest size 0.4, and a double tap glides the model back to it every frame.
class zoom_pinch : public Component, public PinchSettings {
 public:
  Ref<Object> objek;
  int32_t reset = 0;  // releases in the last 0.3 s, for the double tap

  static void describe(TypeBuilder<zoom_pinch>& type);
  void on_enable() override;
  void pointer_down(const PointerEvent& event) override;
  void pointer_drag(const PointerEvent& event) override;
  void pointer_up(const PointerEvent& event) override;
  void update() override;

 private:
  Routine reset_scale();

  bool reset_zoom = false;
  MistakeOnce no_model_;
};

// Beside a rotatebaru on the same object: rest size 1, and it returns there, every physics
// step, while that rotatebaru returns the model to its rest orientation.
class zoom_pinch2 : public Component, public PinchSettings {
 public:
  Ref<Object> objek;

  static void describe(TypeBuilder<zoom_pinch2>& type);
  void on_enable() override;
  void pointer_drag(const PointerEvent& event) override;
  void fixed_update() override;

 private:
  MistakeOnce mistake_;
};

}  // namespace antariksa

// Turning a model by dragging over it: about the world's vertical axis for horizontal motion
// and about its horizontal axis for vertical motion, through the model's own pivot.
#pragma once

#include <cstdint>

#include "platform/declare/author_mistake.hpp"
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"
#include "platform/core/routine.hpp"

namespace antariksa {

template <class T>
class TypeBuilder;

// On the object that takes the drags (it needs a hit area); turns `objek`. An axis-mode
// object can limit the turn to one axis; a double tap glides the model back to rest.
class rotatebaru : public Component {
 public:
  bool X = false;  // horizontal motion turns about the vertical axis
  bool Y = false;  // vertical motion turns about the horizontal axis
  Ref<Object> objek;
  // Its first child holds two children whose first children are the markers H and V. When
  // not set, an active object named "titik rotasi" is taken at creation, if there is one.
  Ref<Object> titikrotasi;
  Ref<Object> objekdisable;  // the hint hidden once the model has really turned
  float rotSpeed = 8;        // degrees per unit of pointer motion

  // Read by other components (zoom_pinch2 follows reset_rotasi).
  Quat rotationsave;  // the rest orientation, in the world
  Quat rotasi;        // the model's orientation at the last press
  int32_t reset = 0;  // releases in the last 0.3 s, for the double tap
  bool reset_rotasi = false;

  static void describe(TypeBuilder<rotatebaru>& type);
  void awake() override;
  void on_enable() override;
  void reset_objek();
  void pointer_down(const PointerEvent& event) override;
  void pointer_drag(const PointerEvent& event) override;
  void pointer_up(const PointerEvent& event) override;
  void fixed_update() override;

 private:
  enum class Mode { Both, HorizontalOnly, VerticalOnly };
  // False (reported) when an axis-mode object lacks its markers.
  bool mode(Mode& out);
  Routine reset_rot();

  bool zoom = false;  // two fingers were seen in this press: the pinch owns it
  MistakeOnce no_model_;
  MistakeOnce bad_axis_mode_;
};

// Turns its own object by dragging, five degrees per unit of pointer motion.
class rotate_obj : public Component {
 public:
  bool x = false;  // only about the vertical axis
  bool y = false;  // only about the horizontal axis (when x is clear)

  static void describe(TypeBuilder<rotate_obj>& type);
  void pointer_drag(const PointerEvent& event) override;

 private:
  static constexpr float rotSpeed = 5;
};

// Turns a model about a world axis through its own pivot; its position stays. A positive
// turn about the vertical axis carries +z toward +x, about the horizontal axis +y toward +z.
void turn_about_world_axis(Object& model, Vec3 axis, float degrees);

}  // namespace antariksa

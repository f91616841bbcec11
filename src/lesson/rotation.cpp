/*
 * Turns models by pointer motion about world axes. In rotatebaru a press records the orientation,
 * drags turn the model as the axis flags and the axis-mode markers allow, and releases are counted
 * to detect a double tap, after which fixed_update glides the model to the orientation saved in
 * awake. rotate_obj uses the same turning helpers on its own object, without a rest orientation or
 * a return.
 */
#include "lesson/rotation.hpp"

#include "platform/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/declare/registry.hpp"

namespace antariksa {

namespace {

constexpr Vec3 kVertical{0, 1, 0};
constexpr Vec3 kHorizontal{1, 0, 0};

// Turn angles for this frame's pointer motion: the side facing a camera that looks along
// +z follows the pointer.
struct Turn {
  float about_vertical, about_horizontal;
};

// Motion to the right gives a negative turn about the vertical, which carries the near side, at
// -z, toward +x. A "Mouse X" of 0.5 at speed 8 gives -4 degrees.
Turn pointer_turn(const Input& input, float speed) {
  return {-input.axis("Mouse X") * speed, input.axis("Mouse Y") * speed};
}

// Marker H, then marker V, of an axis-mode object; null where the tree lacks one.
Object* marker(const Object& axis_mode, size_t which) {
  const Object* holder = axis_mode.child(0);
  const Object* branch = holder ? holder->child(which) : nullptr;
  return branch ? branch->child(0) : nullptr;
}

bool has_markers(const Object& axis_mode) { return marker(axis_mode, 0) && marker(axis_mode, 1); }

// The plain dot product: a full turn (q to -q) counts as a turn.
bool same(Quat a, Quat b) { return dot(a, b) > 0.999999f; }

constexpr const char* kNoMarkers =
    "needs a first child holding two children, each with a marker as its first child";

}  // namespace

void turn_about_world_axis(Object& model, Vec3 axis, float degrees) {
  // Multiplying on the left turns about the world's axis; on the right it would be the model's own
  // axis, which tilts with it.
  model.set_rotation(Quat::axis_angle(axis, degrees) * model.rotation());
}

void rotatebaru::describe(TypeBuilder<rotatebaru>& type) {
  type.summary("Turns a model by dragging, one axis or both; a double tap glides it back to rest")
      .field("X", &rotatebaru::X)
      .field("Y", &rotatebaru::Y)
      .field("objek", &rotatebaru::objek)
      .field("titikrotasi", &rotatebaru::titikrotasi)
      .field("objekdisable", &rotatebaru::objekdisable)
      .field("rotSpeed", &rotatebaru::rotSpeed)
      .op("reset_objek", &rotatebaru::reset_objek)
      .lint([](const rotatebaru& self, std::vector<LintNote>& notes) {
        if (!self.objek) notes.push_back({"objek", "no model to turn is set"});
        if (!self.objekdisable) notes.push_back({"objekdisable", "no hint object is set"});
        if (self.titikrotasi && !has_markers(*self.titikrotasi)) {
          notes.push_back({"titikrotasi", "\"" + self.titikrotasi->path() + "\" " + kNoMarkers});
        }
      });
}

// The rest orientation is taken once, here, before on_enable writes it back to the model; a later
// change of the model's orientation does not alter it.
void rotatebaru::awake() {
  if (Object* model = objek.get()) rotationsave = model->rotation();
  if (!titikrotasi) titikrotasi = engine().find("titik rotasi");
}

void rotatebaru::on_enable() {
  if (Object* model = objek.get()) model->set_rotation(rotationsave);
  reset_rotasi = false;
}

void rotatebaru::reset_objek() {
  reset_rotasi = false;
  if (Object* model = objek.get()) model->set_rotation(rotationsave);
}

void rotatebaru::pointer_down(const PointerEvent&) {
  Object* model = objek.get();
  if (!model) {
    no_model_.report(*this, "has no model to turn");
    return;
  }
  // A turn since the last press means that press was a drag, so its release must not count toward
  // a double tap. The comparison has to come before rotasi is overwritten below. The dot product
  // is the cosine of half the angle, so turns under about 0.16 degrees count as none.
  if (!same(rotasi, model->rotation())) reset = 0;
  reset_rotasi = false;
  rotasi = model->rotation();
  zoom = false;
}

bool rotatebaru::mode(Mode& out) {
  out = Mode::Both;
  const Object* axis_mode = titikrotasi.get();
  if (!axis_mode) return true;
  if (!has_markers(*axis_mode)) {
    bad_axis_mode_.report(*this,
                          "its axis-mode object \"" + axis_mode->path() + "\" " + kNoMarkers);
    return false;
  }
  // Marker H wins when both are active, and with neither active the mode stays Both. Only a
  // marker's own active flag is read, not that of its parents.
  if (marker(*axis_mode, 0)->active_self()) {
    out = Mode::HorizontalOnly;
  } else if (marker(*axis_mode, 1)->active_self()) {
    out = Mode::VerticalOnly;
  }
  return true;
}

void rotatebaru::pointer_drag(const PointerEvent&) {
  // Stays set until the next press, so lifting one finger after a pinch does not let the other one
  // turn the model.
  if (engine().input().touch_count() >= 2) zoom = true;
  if (zoom) return;
  Object* model = objek.get();
  if (!model) {
    no_model_.report(*this, "has no model to turn");
    return;
  }
  const Turn turn = pointer_turn(engine().input(), rotSpeed);
  Mode chosen;
  if (!mode(chosen)) return;
  // The flag and the mode must both allow an axis: with X clear, HorizontalOnly turns nothing.
  if (chosen != Mode::VerticalOnly && X) {
    turn_about_world_axis(*model, kVertical, turn.about_vertical);
  }
  if (chosen != Mode::HorizontalOnly && Y) {
    turn_about_world_axis(*model, kHorizontal, turn.about_horizontal);
  }
  // Compared with the orientation at the press, not the last frame, so a slow drag adds up until
  // it hides the hint, while a tap with a slight tremble leaves it.
  if (!same(model->rotation(), rotasi)) {
    if (Object* hint = objekdisable.get()) hint->set_active(false);
  }
}

// Two releases 0.2 s apart reach a count of 2 and start the glide. At 0.4 s apart the first timer
// has already cleared the count, so the second release makes it 1 again.
void rotatebaru::pointer_up(const PointerEvent&) {
  reset += 1;
  start_routine(reset_rot());  // every release its own; none is cancelled
  if (reset >= 2) reset_rotasi = true;
}

Routine rotatebaru::reset_rot() {
  co_await wait(0.3f);
  reset = 0;
}

// Each physics step covers about a tenth of the remaining turn. The flag is not cleared on
// arrival; a press, reset_objek or enabling the component clears it.
void rotatebaru::fixed_update() {
  if (!reset_rotasi) return;
  if (Object* model = objek.get())
    model->set_rotation(nlerp(model->rotation(), rotationsave, 0.1f));
}

void rotate_obj::describe(TypeBuilder<rotate_obj>& type) {
  type.summary("Turns its own object by dragging, about one axis or both")
      .field("x", &rotate_obj::x)
      .field("y", &rotate_obj::y);
}

void rotate_obj::pointer_drag(const PointerEvent&) {
  const Turn turn = pointer_turn(engine().input(), rotSpeed);
  // With x and y both set only the vertical axis is used; with both clear the model turns about
  // both.
  if (x) {
    turn_about_world_axis(object(), kVertical, turn.about_vertical);
  } else if (y) {
    turn_about_world_axis(object(), kHorizontal, turn.about_horizontal);
  } else {
    turn_about_world_axis(object(), kVertical, turn.about_vertical);
    turn_about_world_axis(object(), kHorizontal, turn.about_horizontal);
  }
}

}  // namespace antariksa

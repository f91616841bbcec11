/*
 * Scales a model by the change in distance between two touches and brings it back to a rest size.
 * Both components share one pinch step and one set of declared fields, and differ in how the
 * return begins. zoom_pinch counts its own releases and glides in update, while zoom_pinch2
 * follows the reset_rotasi flag of the rotatebaru beside it in fixed_update. Touches are read only
 * from pointer_drag, so nothing scales without a drag event.
 */
#include "lesson/pinch_zoom.hpp"

#include <algorithm>
#include <cmath>

#include "lesson/rotation.hpp"
#include "platform/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/declare/registry.hpp"

namespace antariksa {

namespace {

constexpr Vec3 kRest{0.4f, 0.4f, 0.4f};
constexpr Vec3 kRest2{1, 1, 1};

float distance(Vec2 a, Vec2 b) {
  const Vec2 d = a - b;
  return std::sqrt(d.x * d.x + d.y * d.y);
}

// Only with exactly two touches: the change of their distance in this frame scales the
// model, each axis clamped on its own.
void pinch(Object& model, const Input& input, const PinchSettings& settings) {
  if (input.touch_count() != 2) return;
  const Touch t0 = input.touch(0);
  const Touch t1 = input.touch(1);
  // Taking each touch's delta off its position gives the distance before this frame's motion, so
  // nothing has to be remembered between frames.
  const float before = distance(t0.position - t0.delta, t1.position - t1.delta);
  const float now = distance(t0.position, t1.position);
  // Spreading fingers make this negative, and fit subtracts it, so the model grows: from 100 to
  // 102 pixels apart at ZoomSpeed 0.5 gives -1, and a scale of 1 becomes 2.
  const float delta = (before - now) * settings.ZoomSpeed;
  // Limits written the wrong way round (lint reports them) still bound the scale between them.
  const float low = std::min(settings.minzoom, settings.maxzoom);
  const float high = std::max(settings.minzoom, settings.maxzoom);
  // std::clamp needs low not above high, hence the ordering above. A model resting at 0.4 lies
  // under the default minzoom of 0.6, so its first pinch step lifts it to at least 0.6.
  const auto fit = [&](float s) { return std::clamp(s - delta, low, high); };
  const Vec3 s = model.local_scale();
  model.set_local_scale({fit(s.x), fit(s.y), fit(s.z)});
}

// A template because objek is declared in each component, not in PinchSettings.
template <class T>
void describe_pinch(TypeBuilder<T>& type) {
  type.field("objek", &T::objek)
      .field("ZoomSpeed", &PinchSettings::ZoomSpeed)
      .field("maxzoom", &PinchSettings::maxzoom)
      .field("minzoom", &PinchSettings::minzoom)
      .lint([](const T& self, std::vector<LintNote>& notes) {
        if (!self.objek) notes.push_back({"objek", "no model to scale is set"});
        if (self.minzoom > self.maxzoom) notes.push_back({"minzoom", "is above maxzoom"});
      });
}

}  // namespace

void zoom_pinch::describe(TypeBuilder<zoom_pinch>& type) {
  type.summary("Two-finger zoom of a model; a double tap glides it back to 0.4 of its size");
  describe_pinch(type);
}

void zoom_pinch::on_enable() {
  if (Object* model = objek.get()) model->set_local_scale(kRest);
}

// A new press ends the glide, which would otherwise pull against the pinch in update.
void zoom_pinch::pointer_down(const PointerEvent&) { reset_zoom = false; }

void zoom_pinch::pointer_drag(const PointerEvent&) {
  if (Object* model = objek.get()) {
    pinch(*model, engine().input(), *this);
  } else {
    no_model_.report(*this, "has no model to scale");
  }
}

// The first release starts the 0.3 s timer; a second one before it ends starts the glide and no
// timer of its own. Releases at 0 and 0.2 s count to 2, and the first timer clears the count at
// 0.3 s.
void zoom_pinch::pointer_up(const PointerEvent&) {
  reset += 1;
  if (reset < 2) {
    start_routine(reset_scale());
  } else {
    reset_zoom = true;
  }
}

Routine zoom_pinch::reset_scale() {
  co_await wait(0.3f);
  reset = 0;
}

void zoom_pinch::update() {
  if (!reset_zoom) return;
  // Covers a tenth of what remains per frame, 1.4 to 1.3 to 1.21, and goes on until the next press
  // clears the flag.
  if (Object* model = objek.get()) model->set_local_scale(lerp(model->local_scale(), kRest, 0.1f));
}

void zoom_pinch2::describe(TypeBuilder<zoom_pinch2>& type) {
  type.summary("Two-finger zoom of a model that returns to full size with its rotatebaru");
  describe_pinch(type);
  type.lint([](const zoom_pinch2& self, std::vector<LintNote>& notes) {
    if (!self.object().template get<rotatebaru>()) {
      notes.push_back({"", "needs a rotatebaru on the same object"});
    }
  });
}

void zoom_pinch2::on_enable() {
  if (Object* model = objek.get()) model->set_local_scale(kRest2);
}

void zoom_pinch2::pointer_drag(const PointerEvent&) {
  if (Object* model = objek.get()) {
    pinch(*model, engine().input(), *this);
  } else {
    mistake_.report(*this, "has no model to scale");
  }
}

// Only reads the flag, so whatever ends the turn back in rotatebaru ends this return too. A fifth
// of the remainder goes per step: 2, 1.8, 1.64.
void zoom_pinch2::fixed_update() {
  const rotatebaru* turner = object().get<rotatebaru>();
  Object* model = objek.get();
  if (!turner || !model) {
    mistake_.report(*this,
                    turner ? "has no model to scale" : "needs a rotatebaru on the same object");
    return;
  }
  if (turner->reset_rotasi) model->set_local_scale(lerp(model->local_scale(), kRest2, 0.2f));
}

}  // namespace antariksa

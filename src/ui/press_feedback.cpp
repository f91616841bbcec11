#include "ui/press_feedback.hpp"

#include "platform/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/declare/registry.hpp"
#include "platform/media/audio_source.hpp"
#include "ui/list_entries.hpp"

namespace antariksa {

namespace {

// Just under the three seconds of `wait_set_act`, so that a size set on the same panel lands
// before the panel's own switch.
constexpr float kSetScaleWait = 2.9999f;

// The press works from the current size, so a second finger squashes further; z is always 1.
void press_scale(Object& object, float factor, bool squash) {
  const Vec3 now = object.local_scale();
  object.set_local_scale({squash ? now.x * factor : now.x / factor, now.y / factor, 1.0f});
}

void rest_scale(Object& object, float x, float y) { object.set_local_scale({x, y, 1.0f}); }

}  // namespace

void kliktombol::describe(TypeBuilder<kliktombol>& type) {
  type.summary("Squashes or shrinks its button while it is held, with a press sound")
      .field("nogepeng", &kliktombol::nogepeng)
      .field("unscale", &kliktombol::unscale)
      .field("suaratombol", &kliktombol::suaratombol)
      .sound()
      // Filled at start; the copy of a started button plays its own copy of the source.
      .field("obj", &kliktombol::obj)
      .op("gepeng", &kliktombol::gepeng)
      .op("normal", &kliktombol::normal);
}

void kliktombol::start() {
  Xawal = object().local_scale().x;
  Yawal = object().local_scale().y;
  if (obj) return;
  auto& source = object().add<AudioSource>();
  source.play_on_awake = false;
  source.clip = suaratombol;
  obj = &source;
}

void kliktombol::pointer_down(const PointerEvent&) { gepeng(); }

void kliktombol::pointer_up(const PointerEvent&) { normal(); }

void kliktombol::ui_pointer_down(const PointerEvent&) {
  if (!unscale) gepeng();
}

void kliktombol::ui_pointer_up(const PointerEvent&) {
  if (!unscale) normal();
}

void kliktombol::gepeng() {
  press_scale(object(), kPressFactor, !nogepeng);
  // A source without a clip plays nothing: the button squashes silently.
  if (obj) obj->play();
}

void kliktombol::normal() { rest_scale(object(), Xawal, Yawal); }

void tombolscale::describe(TypeBuilder<tombolscale>& type) {
  type.summary("Squashes or shrinks its collider button while it is held, silently")
      .field("scale", &tombolscale::scale)
      .field("pencet_gepeng", &tombolscale::pencet_gepeng)
      .op("gepeng", &tombolscale::gepeng)
      .op("normal", &tombolscale::normal);
}

void tombolscale::start() {
  Xawal = object().local_scale().x;
  Yawal = object().local_scale().y;
}

void tombolscale::pointer_down(const PointerEvent&) { gepeng(); }

void tombolscale::pointer_up(const PointerEvent&) { normal(); }

void tombolscale::gepeng() {
  if (scale == 0.0f) scale = kPressFactor;
  press_scale(object(), scale, pencet_gepeng);
}

void tombolscale::normal() { rest_scale(object(), Xawal, Yawal); }

void setscale::describe(TypeBuilder<setscale>& type) {
  type.summary("Gives a list of objects one fixed size when it shows, after a pause, or on a press")
      .field("onstart", &setscale::onstart)
      .field("ondown", &setscale::ondown)
      .field("onwait", &setscale::onwait)
      .field("obj", &setscale::obj)
      .field("size", &setscale::size)
      .op("scale", &setscale::scale);
}

void setscale::on_enable() {
  if (!onstart) return;
  if (onwait) {
    start_routine(scale_later());
  } else {
    scale();
  }
}

void setscale::pointer_down(const PointerEvent&) {
  if (ondown) scale();
}

void setscale::scale() {
  for_each_entry(*this, "obj", obj, [this](Object& entry) { entry.set_local_scale(size); });
}

Routine setscale::scale_later() {
  co_await wait(kSetScaleWait);
  scale();
}

}  // namespace antariksa

/*
 * Sets the engine's time scale from a component, using its own `time` when its object is enabled
 * with `onstart` set, or whatever value a caller passes to scale_time.
 */
#include "ui/time_scale.hpp"

#include "platform/engine.hpp"
#include "platform/declare/registry.hpp"

namespace antariksa {

void set_scale_time::describe(TypeBuilder<set_scale_time>& type) {
  type.summary("Sets the speed of game time (0 pauses it) when its object shows or when bound")
      .field("onstart", &set_scale_time::onstart)
      .field("time", &set_scale_time::time)
      .op("scale_time", &set_scale_time::scale_time);
}

void set_scale_time::on_enable() {
  if (onstart) scale_time(time);
}

void set_scale_time::scale_time(float value) { engine().set_time_scale(value); }

}  // namespace antariksa

// Pausing and resuming game time. The engine keeps the time scale across scene loads, so a
// pause must be paired with the `set_scale_time` that lifts it.
#pragma once

#include "platform/core/component.hpp"

namespace antariksa {

template <class T>
class TypeBuilder;

class set_scale_time : public Component {
 public:
  bool onstart = false;  // set `time` each time the object shows
  float time = 1;        // 0 stops scaled time, 1 is normal speed

  static void describe(TypeBuilder<set_scale_time>& type);
  void on_enable() override;

  void scale_time(float value);
};

}  // namespace antariksa

// The reward relay: shows the panel that ends a rewarded ad.
#pragma once

#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/object.hpp"

namespace antariksa {

template <class T>
class TypeBuilder;

// On the object named "reward_manager" of a scene that offers rewarded ads. The ad manager
// calls it; closing the panels is left to the scene.
class reward_manager : public Component {
 public:
  Ref<Object> reward_obj;  // shown when a rewarded ad granted its reward
  Ref<Object> gagal_obj;   // shown when a rewarded ad failed or closed without a reward

  static void describe(TypeBuilder<reward_manager>& type);
  void reward();
  void gagal();
};

}  // namespace antariksa

// Switching lists of objects on and off, at once or after a pause, and popups. Switching on
// always comes first, so an object in both lists ends off and a panel may close itself last.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/routine.hpp"

namespace antariksa {

template <class T>
class TypeBuilder;

// Two lists, switched on a release, when its object shows, or through bindings.
class set_act_nact : public Component {
 public:
  std::vector<Ref<Object>> obj_active;
  std::vector<Ref<Object>> obj_nonactive;
  bool untouch = false;  // a release does nothing
  bool onstart = false;  // switch each time the object shows
  bool ondelay = false;  // switch `delay_time` later instead of at once
  float delay_time = 0;  // seconds of scaled time

  static void describe(TypeBuilder<set_act_nact>& type);
  void on_enable() override;
  void pointer_up(const PointerEvent& event) override;

  // Each call is a pause of its own: two calls within the pause switch twice.
  Routine on_delay();
  void active_obj();
  void non_active_obj();
  void active_specific_obj(int32_t a);
  void non_active_specific_obj(int32_t a);

 private:
  void switch_lists();
};

// Switches its lists three seconds after its object shows; switching the object off in
// between cancels it.
class wait_set_act : public Component {
 public:
  std::vector<Ref<Object>> obj_active;
  std::vector<Ref<Object>> obj_nonactive;

  static void describe(TypeBuilder<wait_set_act>& type);
  void on_enable() override;

  void active_obj();
  void non_active_obj();

 private:
  Routine switch_later();
};

// A release on its button shows (`bukapopup`) or hides (`tutuppopup`) one popup.
template <class Self, bool Show>
class popup_switch : public Component {
 public:
  Ref<Object> obj;

  static void describe(TypeBuilder<Self>& type);
  void pointer_up(const PointerEvent&) override { apply(); }
  void ui_pointer_up(const PointerEvent&) override { apply(); }

 private:
  void apply();
};

class bukapopup : public popup_switch<bukapopup, true> {};
class tutuppopup : public popup_switch<tutuppopup, false> {};

}  // namespace antariksa

/*
 * Turns objects on and off for components that hold a list to show and a list to hide, and for a
 * popup switch that holds one object. A pointer release, the object being enabled or a bound
 * operation starts the work, which runs at once or in a routine that waits first. Whole lists go
 * straight to switch_all, single entries reach it through a bounds check, and a popup calls
 * set_active on its own object.
 */
#include "ui/show_hide.hpp"

#include <string>

#include "platform/declare/author_mistake.hpp"
#include "platform/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/declare/registry.hpp"
#include "ui/list_entries.hpp"

namespace antariksa {

namespace {

// The three seconds are fixed: panels of a whole course are timed against them.
constexpr float kWaitSetActSeconds = 3.0f;

void switch_all(const Component& self, const char* list_name, const std::vector<Ref<Object>>& list,
                bool on) {
  for_each_entry(self, list_name, list, [on](Object& entry) { entry.set_active(on); });
}

// Reports an index outside the list and changes nothing; otherwise wraps the one entry in a
// temporary list so that it takes the same path as a whole list. With 3 entries, index 2 is
// switched, while 3 and -1 are reported.
void switch_entry(const Component& self, const char* list_name,
                  const std::vector<Ref<Object>>& list, int32_t index, bool on) {
  if (index < 0 || static_cast<size_t>(index) >= list.size()) {
    report_mistake(self, "index " + std::to_string(index) + " is outside " + list_name +
                             ", which holds " + std::to_string(list.size()) +
                             " entries; nothing was switched");
    return;
  }
  switch_all(self, list_name, {list[static_cast<size_t>(index)]}, on);
}

}  // namespace

// Each argument_index_into stands directly after the op whose argument it describes and names the
// list that argument indexes.
void set_act_nact::describe(TypeBuilder<set_act_nact>& type) {
  type.summary("Switches one list of objects on and then another off, at once or after a pause")
      .field("obj_active", &set_act_nact::obj_active)
      .field("obj_nonactive", &set_act_nact::obj_nonactive)
      .field("untouch", &set_act_nact::untouch)
      .field("onstart", &set_act_nact::onstart)
      .field("ondelay", &set_act_nact::ondelay)
      .field("delay_time", &set_act_nact::delay_time)
      .op("on_delay", &set_act_nact::on_delay)
      .op("active_obj", &set_act_nact::active_obj)
      .op("non_active_obj", &set_act_nact::non_active_obj)
      .op("active_specific_obj", &set_act_nact::active_specific_obj)
      .argument_index_into("obj_active")
      .op("non_active_specific_obj", &set_act_nact::non_active_specific_obj)
      .argument_index_into("obj_nonactive");
}

void set_act_nact::on_enable() {
  if (onstart) switch_lists();
}

void set_act_nact::pointer_up(const PointerEvent&) {
  if (!untouch) switch_lists();
}

// With ondelay set, the routine does both halves after the pause, so this must return here or the
// lists would also be switched at once.
void set_act_nact::switch_lists() {
  if (ondelay) {
    start_routine(on_delay());
    return;
  }
  active_obj();
  non_active_obj();
}

// The lists are read after the wait, so entries changed during the pause are the ones switched.
Routine set_act_nact::on_delay() {
  co_await wait(delay_time);
  active_obj();
  non_active_obj();
}

void set_act_nact::active_obj() { switch_all(*this, "obj_active", obj_active, true); }

void set_act_nact::non_active_obj() { switch_all(*this, "obj_nonactive", obj_nonactive, false); }

void set_act_nact::active_specific_obj(int32_t a) {
  switch_entry(*this, "obj_active", obj_active, a, true);
}

void set_act_nact::non_active_specific_obj(int32_t a) {
  switch_entry(*this, "obj_nonactive", obj_nonactive, a, false);
}

void wait_set_act::describe(TypeBuilder<wait_set_act>& type) {
  type.summary("Three seconds after its object shows, switches one list on and another off")
      .field("obj_active", &wait_set_act::obj_active)
      .field("obj_nonactive", &wait_set_act::obj_nonactive)
      .op("active_obj", &wait_set_act::active_obj)
      .op("non_active_obj", &wait_set_act::non_active_obj);
}

void wait_set_act::on_enable() { start_routine(switch_later()); }

Routine wait_set_act::switch_later() {
  co_await wait(kWaitSetActSeconds);
  active_obj();
  non_active_obj();
}

void wait_set_act::active_obj() { switch_all(*this, "obj_active", obj_active, true); }

void wait_set_act::non_active_obj() { switch_all(*this, "obj_nonactive", obj_nonactive, false); }

template <class Self, bool Show>
void popup_switch<Self, Show>::describe(TypeBuilder<Self>& type) {
  type.summary(Show ? "Shows its popup when its button is released"
                    : "Hides its popup when its button is released")
      .field("obj", &popup_switch::obj)
      .lint([](const Self& self, std::vector<LintNote>& notes) {
        if (!self.obj) notes.push_back({"obj", "no popup given"});
      });
}

template <class Self, bool Show>
void popup_switch<Self, Show>::apply() {
  // The lint note only points out an empty obj; a release can still arrive without one, so it is
  // checked again before the dereference.
  if (!obj) {
    report_mistake(*this, "obj is empty; no popup to switch");
    return;
  }
  obj->set_active(Show);
}

// The template bodies live in this source file, so both uses are instantiated here for other
// sources to link against.
template class popup_switch<bukapopup, true>;
template class popup_switch<tutuppopup, false>;

}  // namespace antariksa

/*
 * Holds, resumes, switches and starts the animation players of other objects, on a pointer event,
 * when the object shows, or through the operations named in describe. Holding sets a player's
 * speed to 0 and leaves it enabled, while anim_enable changes the enabled flag and leaves the
 * speed alone, so neither undoes the other. Empty references are reported and skipped, and the
 * entries after them are still handled.
 */
#include "ui/animation_control.hpp"

#include <string>

#include "platform/declare/author_mistake.hpp"
#include "platform/core/object.hpp"
#include "platform/declare/registry.hpp"
#include "platform/media/animator.hpp"
#include "ui/list_entries.hpp"

namespace antariksa {

void anim_control::describe(TypeBuilder<anim_control>& type) {
  type.summary("Each press holds its animations, the next one lets them run again")
      .field("animasi", &anim_control::animasi)
      .field("kondisi", &anim_control::kondisi);
}

void anim_control::pointer_down(const PointerEvent&) {
  // The flag turns before the speed is chosen: from the initial true, the first press gives false
  // and speed 0, the second true and speed 1. A player that ran at another speed before comes back
  // at 1.
  kondisi = !kondisi;
  const float speed = kondisi ? 1.0f : 0.0f;
  for_each_entry(*this, "animasi", animasi, [speed](Animator& player) { player.speed = speed; });
}

void anim_enable::describe(TypeBuilder<anim_enable>& type) {
  type.summary("Switches the animation players of one list on and of another off")
      .field("animasi_act", &anim_enable::animasi_act)
      .field("animasi_nact", &anim_enable::animasi_nact)
      .field("untouch", &anim_enable::untouch)
      .field("onstart", &anim_enable::onstart)
      .op("active_anim", &anim_enable::active_anim)
      .op("nonactive_anim", &anim_enable::nonactive_anim);
}

void anim_enable::on_enable() {
  if (!onstart) return;
  active_anim();
  // Runs second, so an object in both lists ends up disabled.
  nonactive_anim();
}

void anim_enable::pointer_down(const PointerEvent&) {
  // Blocks presses only; on_enable and the two operations still switch the lists.
  if (untouch) return;
  active_anim();
  nonactive_anim();
}

void anim_enable::active_anim() { set_enabled("animasi_act", animasi_act, true); }

void anim_enable::nonactive_anim() { set_enabled("animasi_nact", animasi_nact, false); }

void anim_enable::set_enabled(const char* list_name, const std::vector<Ref<Object>>& list,
                              bool enabled) {
  // The lists hold objects, so an entry can be present and still lack a player. That case is
  // reported below by path, an empty entry by for_each_entry.
  for_each_entry(*this, list_name, list, [&](Object& entry) {
    if (auto* player = entry.get<Animator>()) {
      player->enabled = enabled;
    } else {
      report_mistake(*this, std::string(list_name) + " holds \"" + entry.path() +
                                "\", which has no animation player; it was skipped");
    }
  });
}

void play_anim::describe(TypeBuilder<play_anim>& type) {
  type.summary("Plays a named state on each of its animation players, or holds them all")
      .field("animasi", &play_anim::animasi)
      .field("stop_on_awake", &play_anim::stop_on_awake)
      .field("statename", &play_anim::statename)
      .parallel_to("animasi")
      .field("layer", &play_anim::layer)
      .parallel_to("animasi")
      .field("time", &play_anim::time)
      .parallel_to("animasi")
      .op("stop_animasi", &play_anim::stop_animasi)
      .op("play_animasi", &play_anim::play_animasi);
}

void play_anim::on_enable() {
  if (stop_on_awake) stop_animasi();
}

void play_anim::pointer_up(const PointerEvent&) { play_animasi(); }

void play_anim::stop_animasi() {
  for_each_entry(*this, "animasi", animasi, [](Animator& player) { player.speed = 0.0f; });
}

void play_anim::play_animasi() {
  // The index is needed because entry i also picks statename[i], layer[i] and time[i].
  for (size_t i = 0; i < animasi.size(); ++i) {
    // With three players but only two layers, entries 0 and 1 play and entry 2 is reported; the
    // check must precede the indexing below.
    if (i >= statename.size() || i >= layer.size() || i >= time.size()) {
      report_mistake(*this, "statename, layer and time need an entry for animasi entry " +
                                std::to_string(i) + "; it was not played");
      continue;
    }
    Animator* player = animasi[i].get();
    if (!player) {
      report_mistake(*this, "animasi entry " + std::to_string(i) + " is empty; it was skipped");
      continue;
    }
    // Undoes the hold of stop_animasi, which leaves the speed at 0.
    player->speed = 1.0f;
    player->play(statename[i], layer[i], time[i]);
  }
}

}  // namespace antariksa

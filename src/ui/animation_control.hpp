// Holding, resuming, switching and playing the animation players of other objects.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"

namespace antariksa {

template <class T>
class TypeBuilder;
class Animator;

// Each press holds the animations, the next one resumes them.
class anim_control : public Component {
 public:
  std::vector<Ref<Animator>> animasi;
  bool kondisi = true;  // true while the animations run

  static void describe(TypeBuilder<anim_control>& type);
  void pointer_down(const PointerEvent& event) override;
};

// Enables the animation players of one list of objects and disables those of another.
class anim_enable : public Component {
 public:
  std::vector<Ref<Object>> animasi_act;
  std::vector<Ref<Object>> animasi_nact;
  bool untouch = false;  // a press does nothing
  bool onstart = false;  // switch each time the object shows

  static void describe(TypeBuilder<anim_enable>& type);
  void on_enable() override;
  void pointer_down(const PointerEvent& event) override;

  void active_anim();
  void nonactive_anim();

 private:
  void set_enabled(const char* list_name, const std::vector<Ref<Object>>& list, bool enabled);
};

// Plays a named state on each animation player from a given point, or holds them all.
class play_anim : public Component {
 public:
  std::vector<Ref<Animator>> animasi;
  bool stop_on_awake = false;          // hold them each time the object shows
  std::vector<std::string> statename;  // by position in `animasi`
  std::vector<int32_t> layer;
  std::vector<float> time;  // 0 the state's beginning, 1 its end

  static void describe(TypeBuilder<play_anim>& type);
  void on_enable() override;
  void pointer_up(const PointerEvent& event) override;

  void stop_animasi();
  void play_animasi();
};

}  // namespace antariksa

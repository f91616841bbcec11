// An animation player: named states on layers, each at a normalised time that runs from 0 to
// 1 over the state's length. It holds the state; the backend shows it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.hpp"

namespace antariksa {

template <class T>
class TypeBuilder;

class Animator : public Component {
 public:
  bool enabled = true;  // false: every layer holds where it is
  float speed = 1.0f;   // 1 normal, 0 held
  std::vector<std::string> states;
  std::vector<float> lengths;  // seconds, by position in `states`; missing ones are 1 s
  std::vector<bool> loops;     // by position in `states`; missing ones stop at the end
  int32_t layers = 1;
  std::string default_state;  // played on layer 0 when the animator starts; empty: none

  static void describe(TypeBuilder<Animator>& type);
  // Skipped and reported when the state is unknown or the layer outside `layers`.
  void play(const std::string& state, int32_t layer = 0, float normalized_time = 0.0f);
  // Empty while nothing was played on the layer.
  std::string state(int32_t layer = 0) const;
  float normalized_time(int32_t layer = 0) const;

  void start() override;
  void update() override;

 private:
  struct Playing {
    size_t state = 0;
    float time = 0;
  };
  const Playing* playing(int32_t layer) const;
  // Time past the end wraps for a looping state and stops at 1 otherwise.
  void settle(Playing& playing) const;
  float length_of(size_t state) const;
  // The keyframed clips of the state on this object (animation_clip) take its time.
  void apply_clips(const Playing& playing);

  std::vector<Playing> playing_;  // by layer; a state outside `states` means none
};

}  // namespace antariksa

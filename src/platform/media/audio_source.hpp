// A sound player on an object. It holds the playing state; the backend makes the sound.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/component.hpp"

namespace antariksa {

template <class T>
class TypeBuilder;

class AudioSource : public Component {
 public:
  std::string clip;
  float volume = 1.0f;
  bool loop = false;
  bool play_on_awake = false;  // plays once, when the component is created

  static void describe(TypeBuilder<AudioSource>& type);
  // Plays from the start of the clip, also when it is playing already. An inactive object
  // plays nothing.
  void play();
  void stop();
  // Counted in real time, so a paused game does not cut a sound short. A clip ends after
  // the length the engine's audio library gives it, unless it loops; no clip plays nothing.
  bool is_playing() const;
  // Seconds of real time since the last play(), for the backend to keep in step.
  double playing_for() const;
  // Goes up with every play(): the backend starts the clip afresh when it changes.
  uint64_t generation() const { return generation_; }

  void awake() override;
  void on_disable() override;

 private:
  bool playing_ = false;
  double started_at_ = 0;  // unscaled time
  uint64_t generation_ = 0;
};

}  // namespace antariksa

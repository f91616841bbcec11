// A sound player on an object. It holds the playing state; the backend makes the sound.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/component.hpp"

namespace antariksa {

template <class T>
class TypeBuilder;
class SoundClip;

class AudioSource : public Component {
 public:
  // A sound the program makes ("klik"), or a sound file by its path in the scene folder
  // ("suara/lagu.ogg"), which is read when the scene is built and shared with every source
  // that names it.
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
  // its length (a file's own, else the one the engine's audio library gives it), unless it
  // loops; no clip, or a file that cannot be played, plays nothing.
  bool is_playing() const;
  // Reads the clip's file, when it names one that this source does not hold yet; a file that
  // cannot be read or decoded is reported once and stays silent.
  void fetch_clip();
  // Seconds of real time since the last play(), for the backend to keep in step.
  double playing_for() const;
  // Goes up with every play(): the backend starts the clip afresh when it changes.
  uint64_t generation() const { return generation_; }

  void awake() override;
  void on_disable() override;

 private:
  // None for a file this source does not hold, which plays nothing.
  std::optional<float> clip_length() const;

  std::shared_ptr<const SoundClip> file_;
  std::string file_name_;  // the clip `file_` was fetched for, or failed for
  bool playing_ = false;
  double started_at_ = 0;  // unscaled time
  uint64_t generation_ = 0;
};

}  // namespace antariksa

// A sound player on an object. It holds the playing state; the backend makes the sound.
#pragma once

#include <string>

#include "platform/component.hpp"

namespace antariksa {

template <class T>
class TypeBuilder;

class AudioSource : public Component {
 public:
  std::string clip;
  float volume = 1.0f;
  bool loop = false;
  bool play_on_awake = false;

  static void describe(TypeBuilder<AudioSource>& type);
  // Plays from the start of the clip, also when it is playing already.
  void play();
  void stop();
  // Counted in real time, so a paused game does not cut a sound short.
  bool is_playing() const;
};

}  // namespace antariksa

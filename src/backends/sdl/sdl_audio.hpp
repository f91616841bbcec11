// Sound through SDL's audio device: the engine's audio list each frame, mixed from the samples
// of its audio library. The engine stays silent and headless; this only listens to it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "backends/sdl/audio_mixer.hpp"
#include "platform/media/audio_library.hpp"
#include "platform/media/audio_list.hpp"

namespace antariksa {

class Engine;

class SdlAudio {
 public:
  // Opens the default output. Null, with `why` set, when there is no device to open: the
  // program then plays in silence.
  static std::unique_ptr<SdlAudio> open(std::string& why);
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Once per frame, after the engine's step: every entry of its audio list is heard. A clip
  // without samples in the engine's audio library is reported once and stays silent.
  void update(Engine& engine);
  int rate() const { return rate_; }
  // Sources being heard now.
  size_t sounding();

 private:
  SdlAudio() = default;
  static void fill(void* self, uint8_t* stream, int bytes);
  uint32_t device_ = 0;
  int rate_ = 0;
  AudioList list_;  // kept from frame to frame, with its memory
  std::unordered_set<std::string> unknown_;
  std::vector<PlayingSound> playing_;
  // The samples the mixer plays, held until it has been handed the next frame's, so that a
  // sound file the scenes let go of lasts as long as the mixer may read it.
  std::vector<SampleBuffer> held_;
  std::vector<SampleBuffer> next_held_;
  AudioMixer mixer_;  // read by the device's thread, under its lock
};

}  // namespace antariksa

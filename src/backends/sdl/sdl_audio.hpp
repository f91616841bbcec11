// Sound through SDL's audio device: the program's own sounds, mixed from what the engine's
// audio sources say. The engine stays silent and headless; this only listens to it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "backends/sdl/audio_mixer.hpp"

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

  // Once per frame, after the engine's step: every enabled source that plays now is heard.
  // A clip the program does not make is reported once and stays silent.
  void update(Engine& engine);
  int rate() const { return rate_; }
  // Sources being heard now.
  size_t sounding();

 private:
  SdlAudio() = default;
  static void fill(void* self, uint8_t* stream, int bytes);

  uint32_t device_ = 0;
  int rate_ = 0;
  std::unordered_map<std::string, std::vector<float>> clips_;
  std::unordered_set<std::string> unknown_;
  std::vector<PlayingSound> playing_;
  AudioMixer mixer_;  // read by the device's thread, under its lock
};

}  // namespace antariksa

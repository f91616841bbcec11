// Mixes what the engine's audio sources play into one stream of samples. It knows no sound
// device: the audio backend hands it the sources each frame and asks it for samples.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace antariksa {

// A source that plays now, as the frame left it.
struct PlayingSound {
  const void* source = nullptr;  // which source it is, only compared
  uint64_t generation = 0;       // goes up with every play: the sound starts afresh
  const std::vector<float>* samples = nullptr;
  float volume = 1.0f;  // 0 to 1
  bool loop = false;
};

class AudioMixer {
 public:
  // What plays from now on, one entry per source. A source that is new, or whose generation
  // changed, starts from its first sample; one that is missing falls silent; the others go
  // on where they are, with their new volume.
  void set_playing(std::span<const PlayingSound> playing);
  // Fills `out` with the sum of the playing sounds, each times its volume, clamped to -1..1.
  // A volume that changed glides to its new value over `out`, so a switch makes no click.
  // A sound that does not loop ends after its last sample, and stays silent until its source
  // plays again.
  void mix(std::span<float> out);
  // Sounds that are still to be heard.
  size_t sounding() const;

 private:
  struct Voice {
    PlayingSound sound;
    size_t position = 0;  // the next sample
    float heard_volume = 0;
    bool ended = false;
  };
  std::vector<Voice> voices_;
};

}  // namespace antariksa

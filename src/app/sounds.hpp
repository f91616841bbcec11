// The sounds the program makes itself, by the names that scene files give an audio source's
// `clip`: short tones for presses, right and wrong answers, a closing question and a board
// step, and a gentle tune that loops for the music. No sound file is read.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace antariksa {

class AudioLibrary;

struct Sound {
  std::string_view name;
  std::string_view what;  // what it sounds like, for the README and for messages
  float seconds;
  // Adds the sound into `out`, which holds `seconds` of samples at `rate` per second.
  void (*synthesise)(std::span<float> out, int rate);
};

std::span<const Sound> sounds();

// Where each section of the music "bgm" begins and how long it lasts, in seconds.
struct MusicSection {
  std::string_view name;
  double start, seconds;
};
std::vector<MusicSection> music_sections();
const Sound* find_sound(std::string_view name);
// Mono samples between -1 and 1, `seconds` times `rate` of them (rounded).
std::vector<float> synthesise(const Sound& sound, int rate);

// Gives the engine each sound: its length, so that a source that does not loop stops playing
// when its sound ends, headless as in the window, and its samples for the backend to play.
void register_sounds(AudioLibrary& library);

}  // namespace antariksa

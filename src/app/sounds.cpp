#include "app/sounds.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/media/audio_library.hpp"

namespace antariksa {

namespace {

constexpr double kTwoPi = 6.283185307179586;

enum class Wave { Sine, Triangle, Bell };

// A tone from `start` for `length` seconds, its pitch gliding from `from` to `to` hertz.
// It rises quickly, falls away with the time constant `decay` (0: it holds) and fades out
// in its last moments, so that no note starts or ends with a click.
struct Note {
  double start, length;
  double from, to;
  float amplitude;
  double decay;
  Wave wave;
};

double wave_at(Wave wave, double phase) {
  switch (wave) {
    case Wave::Triangle:
      return std::asin(std::sin(phase)) * 2 / (kTwoPi / 2);
    case Wave::Bell:
      // A few quieter overtones make a soft, round tone that children hear well.
      return (std::sin(phase) + 0.3 * std::sin(2 * phase) + 0.1 * std::sin(3 * phase)) / 1.4;
    case Wave::Sine:
      break;
  }
  return std::sin(phase);
}

void add_note(std::span<float> out, int rate, const Note& note) {
  const double attack = std::min(0.006, note.length / 4);
  const double release = std::min(0.03, note.length / 4);
  const auto first = static_cast<size_t>(std::lround(note.start * rate));
  const auto count = static_cast<size_t>(std::lround(note.length * rate));
  double phase = 0;
  for (size_t i = 0; i < count && first + i < out.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    double envelope = std::min({1.0, t / attack, (note.length - t) / release});
    if (note.decay > 0) envelope *= std::exp(-t / note.decay);
    out[first + i] += static_cast<float>(note.amplitude * envelope * wave_at(note.wave, phase));
    const double frequency = note.from + (note.to - note.from) * (t / note.length);
    phase = std::fmod(phase + kTwoPi * frequency / rate, kTwoPi);
  }
}

double midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

void klik(std::span<float> out, int rate) {
  add_note(out, rate, {0, 0.05, 1500, 1400, 0.5f, 0.01, Wave::Sine});
  add_note(out, rate, {0, 0.05, 3000, 2800, 0.15f, 0.006, Wave::Sine});
}

// Four notes climbing a major chord up to its octave.
void benar(std::span<float> out, int rate) {
  const int notes[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) {
    add_note(
        out, rate,
        {0.08 * i, i == 3 ? 0.3 : 0.2, midi(notes[i]), midi(notes[i]), 0.35f, 0.12, Wave::Bell});
  }
}

// Two low notes falling, softer than the right answer so that a mistake does not sting.
void salah(std::span<float> out, int rate) {
  add_note(out, rate, {0, 0.18, midi(64), midi(63), 0.35f, 0.2, Wave::Triangle});
  add_note(out, rate, {0.18, 0.22, midi(60), midi(58), 0.35f, 0.2, Wave::Triangle});
}

// A quick rising sweep, like a card turning over.
void flip(std::span<float> out, int rate) {
  add_note(out, rate, {0, 0.16, 400, 1400, 0.35f, 0.08, Wave::Sine});
}

// A short wooden knock of a token landing on a square.
void langkah(std::span<float> out, int rate) {
  add_note(out, rate, {0, 0.09, 260, 130, 0.55f, 0.025, Wave::Sine});
  add_note(out, rate, {0, 0.03, 900, 700, 0.12f, 0.008, Wave::Triangle});
}

// Four bars at 96 beats a minute over C, A minor, F and G, a bell melody on the pentatonic
// scale above a soft bass. Every note ends inside the loop, so it joins itself without a
// seam.
constexpr double kBeat = 60.0 / 96;
constexpr double kTuneBeats = 16;

void bgm(std::span<float> out, int rate) {
  struct Step {
    double beat, beats;
    int note;
  };
  const Step melody[] = {
      {0, 1, 76},  {1, 1, 79},  {2, 0.5, 81}, {2.5, 0.5, 79}, {3, 1, 76},    {4, 1, 72},
      {5, 1, 74},  {6, 2, 76},  {8, 1, 69},   {9, 1, 72},     {10, 0.5, 74}, {10.5, 0.5, 72},
      {11, 1, 69}, {12, 1, 74}, {13, 1, 71},  {14, 2, 67},
  };
  for (const Step& step : melody) {
    add_note(out, rate,
             {step.beat * kBeat, step.beats * kBeat, midi(step.note), midi(step.note), 0.2f, 0.45,
              Wave::Bell});
  }
  const int bass[] = {48, 45, 41, 43};
  for (int bar = 0; bar < 4; ++bar) {
    for (int half = 0; half < 2; ++half) {
      const double beat = bar * 4 + half * 2;
      add_note(out, rate,
               {beat * kBeat, 2 * kBeat, midi(bass[bar]), midi(bass[bar]),
                half == 0 ? 0.18f : 0.12f, 0.8, Wave::Sine});
    }
  }
}

constexpr Sound kSounds[] = {
    {"klik", "a short click for presses", 0.05f, klik},
    {"benar", "a bright rising chord for a right answer", 0.54f, benar},
    {"salah", "two soft falling notes for a wrong answer", 0.4f, salah},
    {"flip", "a quick rising sweep for a question that closes", 0.16f, flip},
    {"langkah", "a wooden knock for a step on the board", 0.09f, langkah},
    {"bgm", "a gentle tune of 10 seconds for the music, made to loop", kTuneBeats* kBeat, bgm},
};

}  // namespace

std::span<const Sound> sounds() { return kSounds; }

const Sound* find_sound(std::string_view name) {
  for (const Sound& sound : kSounds) {
    if (sound.name == name) return &sound;
  }
  return nullptr;
}

std::vector<float> synthesise(const Sound& sound, int rate) {
  std::vector<float> samples(static_cast<size_t>(std::lround(sound.seconds * rate)), 0.0f);
  sound.synthesise(samples, rate);
  for (float& sample : samples) sample = std::clamp(sample, -1.0f, 1.0f);
  return samples;
}

std::string sound_names() {
  std::string names;
  for (const Sound& sound : kSounds) names += (names.empty() ? "" : ", ") + std::string(sound.name);
  return names;
}

void register_sound_lengths(AudioLibrary& library) {
  for (const Sound& sound : kSounds) library.set_length(std::string(sound.name), sound.seconds);
}

}  // namespace antariksa

#include "app/sounds.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/media/audio_library.hpp"

namespace antariksa {

namespace {

constexpr double kTwoPi = 6.283185307179586;

enum class Wave { Sine, Triangle, Bell, Noise };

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

// The same noise every time, so that a sound never changes between runs.
double noise(size_t index) {
  uint32_t x = static_cast<uint32_t>(index) * 2654435761u;
  x ^= x >> 15;
  x *= 2246822519u;
  x ^= x >> 13;
  return static_cast<double>(x) / 2147483648.0 - 1.0;
}

double wave_at(Wave wave, double phase, size_t index) {
  switch (wave) {
    case Wave::Noise:
      return noise(index);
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
    out[first + i] += static_cast<float>(note.amplitude * envelope * wave_at(note.wave, phase, i));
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

// A little hop up: a piece is picked up.
void ambil(std::span<float> out, int rate) {
  add_note(out, rate, {0, 0.08, 500, 900, 0.35f, 0.05, Wave::Sine});
}

// A snap into place: a bright knock and a short high note.
void tempel(std::span<float> out, int rate) {
  add_note(out, rate, {0, 0.03, 1200, 900, 0.3f, 0.01, Wave::Triangle});
  add_note(out, rate, {0.02, 0.1, midi(84), midi(84), 0.3f, 0.05, Wave::Bell});
}

// A slide down: a piece flies back home.
void balik(std::span<float> out, int rate) {
  add_note(out, rate, {0, 0.25, 900, 300, 0.3f, 0.15, Wave::Sine});
}

// A cheer for a finished game: a climbing arpeggio, then the chord rings.
void hore(std::span<float> out, int rate) {
  const int notes[] = {67, 72, 76, 79};
  for (int i = 0; i < 4; ++i) {
    add_note(out, rate, {0.1 * i, 0.16, midi(notes[i]), midi(notes[i]), 0.3f, 0.2, Wave::Bell});
  }
  for (const int note : {72, 76, 79, 84}) {
    add_note(out, rate, {0.4, 0.7, midi(note), midi(note), 0.15f, 0.35, Wave::Bell});
  }
}

// A die shaken in a cup: quick knocks of noise.
void kocok(std::span<float> out, int rate) {
  for (int i = 0; i < 7; ++i) {
    add_note(out, rate, {0.06 * i + (i % 2) * 0.015, 0.04, 0, 0, 0.35f, 0.01, Wave::Noise});
    add_note(out, rate, {0.06 * i, 0.04, 320.0 + 40 * (i % 3), 200, 0.2f, 0.012, Wave::Sine});
  }
}

// A coin: two high bell notes.
void koin(std::span<float> out, int rate) {
  add_note(out, rate, {0, 0.08, midi(83), midi(83), 0.3f, 0.1, Wave::Bell});
  add_note(out, rate, {0.07, 0.28, midi(88), midi(88), 0.3f, 0.12, Wave::Bell});
}

// A star twinkles: high notes falling like sparkles.
void bintang(std::span<float> out, int rate) {
  const int notes[] = {96, 91, 93, 88, 91};
  for (int i = 0; i < 5; ++i) {
    add_note(out, rate, {0.07 * i, 0.18, midi(notes[i]), midi(notes[i]), 0.15f, 0.08, Wave::Sine});
  }
}

// The music: a verse, a chorus, a bridge and the chorus once more, fuller, eight bars
// each at 100 beats a minute over C major, so that a child who listens for minutes does not
// hear the same ten seconds again and again. A bell sings the melody; the verse has a soft
// bass under it, the chorus adds broken chords, the bridge a held chord in other harmonies,
// and the last chorus doubles the melody below and echoes it above.
// Every note ends inside its section, so the tune joins itself without a seam.
constexpr double kBeat = 60.0 / 100;
constexpr int kBeatsPerBar = 4;
constexpr int kBarsPerSection = 8;

struct Chord {
  int root, third, fifth;  // the bass octave
};
constexpr Chord kC{48, 52, 55}, kDm{50, 53, 57}, kEm{52, 55, 59}, kF{41, 45, 48}, kG{43, 47, 50},
    kAm{45, 48, 52};

struct Step {
  double beat, beats;  // from the start of the section
  int note;
};

constexpr Step kVerse[] = {
    {0, 1, 76},  {1, 1, 79},  {2, 0.5, 81},  {2.5, 0.5, 79},  {3, 1, 76},    {4, 1, 72},
    {5, 1, 74},  {6, 2, 76},  {8, 1, 69},    {9, 1, 72},      {10, 0.5, 74}, {10.5, 0.5, 72},
    {11, 1, 69}, {12, 1, 74}, {13, 1, 71},   {14, 2, 67},     {16, 1, 76},   {17, 1, 79},
    {18, 1, 81}, {19, 1, 84}, {20, 1.5, 81}, {21.5, 0.5, 79}, {22, 2, 76},   {24, 1, 77},
    {25, 1, 76}, {26, 1, 74}, {27, 1, 72},   {28, 3, 74},
};
constexpr Step kChorus[] = {
    {0, 2, 81},  {2, 1, 79},  {3, 1, 77},  {4, 2, 79},  {6, 2, 74},  {8, 1, 76},  {9, 1, 79},
    {10, 2, 84}, {12, 3, 81}, {16, 1, 81}, {17, 1, 84}, {18, 1, 81}, {19, 1, 79}, {20, 1, 79},
    {21, 1, 77}, {22, 2, 74}, {24, 1, 76}, {25, 1, 74}, {26, 2, 72}, {28, 3, 72},
};
constexpr Step kBridge[] = {
    {0, 2, 72},  {2, 1, 71},  {3, 1, 69},  {4, 2, 71},  {6, 2, 67},  {8, 1, 69},  {9, 1, 72},
    {10, 2, 77}, {12, 4, 76}, {16, 2, 74}, {18, 1, 77}, {19, 1, 76}, {20, 2, 72}, {22, 2, 69},
    {24, 1, 69}, {25, 1, 72}, {26, 1, 74}, {27, 1, 77}, {28, 2, 79}, {30, 1, 74}, {31, 1, 71},
};

struct Section {
  std::string_view name;
  std::array<Chord, kBarsPerSection> bars;
  std::span<const Step> melody;
  bool bass, broken_chords, held_chord;
  bool doubled;  // the melody also an octave lower, and an echo an octave higher
};

constexpr Section kTune[] = {
    {"verse", {kC, kAm, kF, kG, kC, kAm, kDm, kG}, kVerse, true, false, false, false},
    {"chorus", {kF, kG, kC, kAm, kF, kG, kC, kC}, kChorus, true, true, false, false},
    {"bridge", {kAm, kEm, kF, kC, kDm, kAm, kF, kG}, kBridge, false, false, true, false},
    {"chorus again", {kF, kG, kC, kAm, kF, kG, kC, kC}, kChorus, true, true, false, true},
};

constexpr double kSectionBeats = kBarsPerSection * kBeatsPerBar;
constexpr double kSectionSeconds = kSectionBeats * kBeat;
constexpr double kTuneSeconds = std::size(kTune) * kSectionSeconds;

// A note of the tune, `beat` and `beats` counted from the start of the tune.
void add_tune_note(std::span<float> out, int rate, double beat, double beats, int note,
                   float amplitude, double decay, Wave wave) {
  add_note(out, rate,
           {beat * kBeat, beats * kBeat, midi(note), midi(note), amplitude, decay, wave});
}

void add_section(std::span<float> out, int rate, const Section& section, double first_beat) {
  for (const Step& step : section.melody) {
    add_tune_note(out, rate, first_beat + step.beat, step.beats, step.note, 0.2f, 0.45, Wave::Bell);
    if (!section.doubled) continue;
    add_tune_note(out, rate, first_beat + step.beat, step.beats, step.note - 12, 0.12f, 0.6,
                  Wave::Triangle);
    // The echo comes half a beat later and ends with the note it follows.
    if (step.beats > 0.5) {
      add_tune_note(out, rate, first_beat + step.beat + 0.5, step.beats - 0.5, step.note + 12,
                    0.06f, 0.3, Wave::Bell);
    }
  }
  for (size_t bar = 0; bar < section.bars.size(); ++bar) {
    const Chord chord = section.bars[bar];
    const double beat = first_beat + static_cast<double>(bar) * kBeatsPerBar;
    if (section.bass) {
      add_tune_note(out, rate, beat, 2, chord.root, 0.16f, 0.8, Wave::Sine);
      add_tune_note(out, rate, beat + 2, 2, chord.root, 0.11f, 0.8, Wave::Sine);
    }
    if (section.broken_chords) {
      const int pattern[] = {chord.root, chord.third, chord.fifth, chord.third};
      for (int eighth = 0; eighth < 2 * kBeatsPerBar; ++eighth) {
        add_tune_note(out, rate, beat + 0.5 * eighth, 0.5, pattern[eighth % 4] + 12, 0.05f, 0.25,
                      Wave::Triangle);
      }
    }
    if (section.held_chord) {
      for (const int note : {chord.root, chord.third, chord.fifth}) {
        add_tune_note(out, rate, beat, kBeatsPerBar, note + 12, 0.06f, 2.0, Wave::Sine);
      }
    }
  }
}

void bgm(std::span<float> out, int rate) {
  for (size_t i = 0; i < std::size(kTune); ++i) {
    add_section(out, rate, kTune[i], static_cast<double>(i) * kSectionBeats);
  }
}

constexpr Sound kSounds[] = {
    {"klik", "a short click for presses", 0.05f, klik},
    {"benar", "a bright rising chord for a right answer", 0.54f, benar},
    {"salah", "two soft falling notes for a wrong answer", 0.4f, salah},
    {"flip", "a quick rising sweep for a question that closes", 0.16f, flip},
    {"langkah", "a wooden knock for a step on the board", 0.09f, langkah},
    {"ambil", "a little hop up for a piece picked up", 0.08f, ambil},
    {"tempel", "a snap for a piece that fits", 0.12f, tempel},
    {"balik", "a slide down for a piece that flies home", 0.25f, balik},
    {"hore", "a cheer for a finished game", 1.1f, hore},
    {"kocok", "a die rattling in a cup", 0.42f, kocok},
    {"koin", "a coin for points earned or spent", 0.35f, koin},
    {"bintang", "a twinkle for a star", 0.46f, bintang},
    {"bgm",
     "a gentle tune of 77 seconds for the music, verse, chorus, bridge and chorus, made to loop",
     kTuneSeconds, bgm},
};

}  // namespace

std::span<const Sound> sounds() { return kSounds; }

std::vector<MusicSection> music_sections() {
  std::vector<MusicSection> sections;
  for (size_t i = 0; i < std::size(kTune); ++i) {
    sections.push_back({kTune[i].name, static_cast<double>(i) * kSectionSeconds, kSectionSeconds});
  }
  return sections;
}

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

void register_sounds(AudioLibrary& library) {
  for (const Sound& sound : kSounds) {
    library.add_clip(std::string(sound.name), sound.seconds,
                     [&sound](int rate) { return synthesise(sound, rate); });
  }
}

}  // namespace antariksa

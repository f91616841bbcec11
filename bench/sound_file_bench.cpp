// Sound files: how long decoding takes per second of sound, for WAV and for Ogg Vorbis (the
// course's own spoken clip), and whether memory stays flat across many scene loads that share
// their sound files.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "bench_support.hpp"
#include "cli/course_engine.hpp"
#include "platform/media/audio_library.hpp"
#include "platform/media/sound_file.hpp"

#ifndef ANTARIKSA_SCENES_DIR
#define ANTARIKSA_SCENES_DIR "scenes"
#endif

namespace antariksa {
namespace {

std::string file_bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void put(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// `seconds` of a 16-bit stereo tone at 44100 Hz, as a recorder writes it.
std::string stereo_wav(int seconds) {
  constexpr uint32_t kRate = 44100;
  std::string data;
  for (uint32_t i = 0; i < kRate * static_cast<uint32_t>(seconds); ++i) {
    const auto sample = static_cast<int16_t>(8000 * std::sin(0.0627 * i));
    put(data, static_cast<uint16_t>(sample), 2);
    put(data, static_cast<uint16_t>(sample), 2);
  }
  std::string out = "RIFF";
  put(out, static_cast<uint32_t>(36 + data.size()), 4);
  out += "WAVEfmt ";
  for (const auto& [value, bytes] : {std::pair<uint32_t, int>{16, 4},
                                     {1, 2},
                                     {2, 2},
                                     {kRate, 4},
                                     {kRate * 4, 4},
                                     {4, 2},
                                     {16, 2}}) {
    put(out, value, bytes);
  }
  out += "data";
  put(out, static_cast<uint32_t>(data.size()), 4);
  return out + data;
}

void decode(benchmark::State& state, SoundFormat format, const std::string& bytes) {
  double seconds = 0;
  for (auto _ : state) {
    const DecodedSound sound = decode_sound(format, bytes);
    seconds = sound.seconds;
    benchmark::DoNotOptimize(sound.samples.data());
  }
  // Shown as the time one second of sound takes to decode.
  state.counters["per_sound_second"] = benchmark::Counter(
      seconds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_DecodeWav(benchmark::State& state) { decode(state, SoundFormat::Wav, stereo_wav(10)); }
BENCHMARK(BM_DecodeWav)->Unit(benchmark::kMillisecond);

void BM_DecodeOgg(benchmark::State& state) {
  decode(state, SoundFormat::Ogg, file_bytes(ANTARIKSA_SCENES_DIR "/suara/materi_planet_1.ogg"));
}
BENCHMARK(BM_DecodeOgg)->Unit(benchmark::kMillisecond);

// Two scenes loaded in turn, each naming the same Ogg and WAV files: every load builds the
// next scene while the last still holds the files, so they are decoded once, and the memory
// in use after 10,000 loads is what it was after the first hundred.
void BM_SceneLoadsSharingSounds(benchmark::State& state) {
  const bench::TempFolder folder("antariksa-sound-loads");
  std::filesystem::create_directories(folder.path() / "suara");
  std::ofstream(folder.path() / "suara/lagu.ogg", std::ios::binary)
      << file_bytes(ANTARIKSA_SCENES_DIR "/suara/kuis_soal_3.ogg");
  std::ofstream(folder.path() / "suara/nada.wav", std::ios::binary) << stereo_wav(1);
  for (const char* name : {"satu", "dua"}) {
    std::ofstream(folder.path() / (std::string(name) + ".json"))
        << R"({"scene": ")" << name << R"(", "objects": [
             {"name": "musik", "components": [{"type": "audio_source", "clip": "suara/lagu.ogg",
               "loop": true, "play_on_awake": true}]},
             {"name": "nada", "active": false, "components": [
               {"type": "audio_source", "clip": "suara/nada.wav"}]}]})";
  }
  const Course course = course_at({}, folder.path());
  const std::unique_ptr<Engine> engine = course_engine({.course = &course}).engine;
  constexpr int kLoads = 10'000;
  constexpr int kSettled = 100;
  size_t settled_bytes = 0;
  for (auto _ : state) {
    for (int load = 0; load < kLoads; ++load) {
      engine->load_scene(load % 2 == 0 ? "satu" : "dua");
      engine->step(1.0f / 60);
      if (load + 1 == kSettled) settled_bytes = mallinfo2().uordblks;
    }
  }
  state.counters["decodes"] = static_cast<double>(engine->audio().decodes());
  state.counters["heap_after_100_loads"] = static_cast<double>(settled_bytes);
  state.counters["heap_growth_to_10000"] =
      static_cast<double>(mallinfo2().uordblks) - static_cast<double>(settled_bytes);
}
BENCHMARK(BM_SceneLoadsSharingSounds)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace antariksa

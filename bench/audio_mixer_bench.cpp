// The sound device's thread mixes one buffer at a time: what a buffer of 1024 samples costs
// with a few to many sources playing at once, against the 21 ms it lasts at 48 kHz.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/sounds.hpp"
#include "backends/sdl/audio_mixer.hpp"

namespace antariksa {
namespace {

void BM_MixOneBuffer(benchmark::State& state) {
  const std::vector<float> tune = synthesise(*find_sound("bgm"), 48000);
  const auto sources = static_cast<size_t>(state.range(0));
  std::vector<int> keys(sources);
  std::vector<PlayingSound> playing;
  for (size_t i = 0; i < sources; ++i) playing.push_back({&keys[i], 1, &tune, 0.5f, true});
  AudioMixer mixer;
  mixer.set_playing(playing);
  std::vector<float> buffer(1024);
  for (auto _ : state) {
    mixer.mix(buffer);
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(buffer.size()));
}
BENCHMARK(BM_MixOneBuffer)->Arg(1)->Arg(4)->Arg(16)->Arg(64);

// What the frame pays to hand the mixer its sources.
void BM_SetPlaying(benchmark::State& state) {
  const std::vector<float> clip(100, 0.1f);
  const auto sources = static_cast<size_t>(state.range(0));
  std::vector<int> keys(sources);
  std::vector<PlayingSound> playing;
  for (size_t i = 0; i < sources; ++i) playing.push_back({&keys[i], 1, &clip, 1.0f, true});
  AudioMixer mixer;
  for (auto _ : state) mixer.set_playing(playing);
}
BENCHMARK(BM_SetPlaying)->Arg(4)->Arg(64);

}  // namespace
}  // namespace antariksa

// Opening and saving the preference store as it grows: both should grow in step with the
// number of keys.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_support.hpp"
#include "platform/core/log.hpp"
#include "platform/data/preferences.hpp"

namespace antariksa::bench {
namespace {

void fill(Preferences& prefs, int64_t keys) {
  for (int64_t i = 0; i < keys; ++i) {
    const std::string key = "kunci " + std::to_string(i);
    switch (i % 3) {
      case 0:
        prefs.set_int(key, static_cast<int32_t>(i));
        break;
      case 1:
        prefs.set_float(key, static_cast<float>(i) * 0.25f);
        break;
      default:
        prefs.set_string(key, "nilai " + std::to_string(i));
        break;
    }
  }
}

// Stores of 100, 10,000 and 100,000 keys, so that the growth shows.
void key_counts(benchmark::internal::Benchmark* benchmark) {
  for (int64_t keys : {100, 10'000, 100'000}) benchmark->Arg(keys);
  benchmark->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
}

void BM_PreferencesSave(benchmark::State& state) {
  TempFolder folder("antariksa-bench-prefs");
  Log diagnostics;
  Preferences prefs(diagnostics);
  prefs.open(folder.path() / "prefs.json");
  fill(prefs, state.range(0));
  int32_t round = 0;
  for (auto _ : state) {
    prefs.set_int("kunci 0", ++round);  // something changed, so the file is replaced
    prefs.save();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PreferencesSave)->Apply(key_counts);

void BM_PreferencesOpen(benchmark::State& state) {
  TempFolder folder("antariksa-bench-prefs");
  Log diagnostics;
  {
    Preferences prefs(diagnostics);
    prefs.open(folder.path() / "prefs.json");
    fill(prefs, state.range(0));
    prefs.save();
  }
  for (auto _ : state) {
    Preferences prefs(diagnostics);
    prefs.open(folder.path() / "prefs.json");
    benchmark::DoNotOptimize(prefs.values().size());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PreferencesOpen)->Apply(key_counts);

}  // namespace
}  // namespace antariksa::bench

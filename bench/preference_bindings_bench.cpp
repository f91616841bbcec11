// Score labels: many get_perf bindings showing one stored integer, every frame.
#include <benchmark/benchmark.h>

#include "app/preference_bindings.hpp"
#include "bench_support.hpp"
#include "platform/toolkit/text.hpp"

namespace antariksa::bench {
namespace {

// The score changes every frame, so every label really gets a new text.
void BM_ScoreLabels(benchmark::State& state) {
  constexpr int64_t kLabels = 10'000;
  Engine engine;
  build_groups(engine, kLabels, [](Object& object) {
    auto& label = object.add<get_perf>();
    label.teks = &object.add<Text>();
    label.teksbefore = "Skor: ";
    label.perf_name = "skor";
    label.integer = true;
  });
  engine.step(1.0f / 60);
  for (auto _ : state) {
    engine.prefs().set_int("skor", engine.prefs().get_int("skor") + 1);
    engine.step(1.0f / 60);
  }
  state.SetItemsProcessed(state.iterations() * kLabels);
  state.counters["per_label"] = time_per(kLabels);
}
BENCHMARK(BM_ScoreLabels)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace antariksa::bench

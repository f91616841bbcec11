// Score labels: many get_perf bindings showing one stored integer, every frame.
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "app/preference_bindings.hpp"
#include "bench_support.hpp"
#include "platform/toolkit/text.hpp"

namespace antariksa::bench {
namespace {

constexpr int64_t kLabels = 10'000;

// `changing`: the score changes every frame, so every label really gets a new text; else it
// stays as it is and each label shows what it showed before.
void BM_ScoreLabels(benchmark::State& state, bool changing) {
  Engine engine{sandbox_services};
  build_groups(engine, kLabels, [](Object& object) {
    auto& label = object.add<get_perf>();
    label.teks = &object.add<Text>();
    label.teksbefore = "Skor: ";
    label.perf_name = "skor";
    label.integer = true;
  });
  engine.step(1.0f / 60);
  for (auto _ : state) {
    if (changing) engine.prefs().set_int("skor", engine.prefs().get_int("skor") + 1);
    engine.step(1.0f / 60);
  }
  state.SetItemsProcessed(state.iterations() * kLabels);
  state.counters["per_label"] = time_per(kLabels);
}
BENCHMARK_CAPTURE(BM_ScoreLabels, changing, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ScoreLabels, unchanged, false)->Unit(benchmark::kMicrosecond);

// The floor for a label: looking the value up in a hash map, formatting it between its fixed
// texts and assigning the text, through a virtual call per label.
class HashLabel : public Component {
 public:
  const std::unordered_map<std::string, int32_t>* values = nullptr;
  std::string text;
  void update() override { text = "Skor: " + std::to_string(values->find("skor")->second); }
};

void BM_HashAndFormat(benchmark::State& state) {
  const std::unordered_map<std::string, int32_t> values{{"skor", 0}};
  std::vector<std::unique_ptr<HashLabel>> labels;
  for (int64_t i = 0; i < kLabels; ++i) {
    labels.push_back(std::make_unique<HashLabel>());
    labels.back()->values = &values;
  }
  for (auto _ : state) {
    for (const auto& label : labels) label->update();
    benchmark::ClobberMemory();
  }
  state.counters["per_label"] = time_per(kLabels);
}
BENCHMARK(BM_HashAndFormat)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace antariksa::bench

// The credits screen: one template row filled and copied for every entry of its list, with
// the list stacked by a vertical layout, as a scene load does it.
#include <benchmark/benchmark.h>

#include <string>

#include "cli/course_engine.hpp"
#include "bench_support.hpp"
#include "platform/toolkit/text.hpp"
#include "platform/toolkit/ui_rect.hpp"
#include "platform/toolkit/vertical_layout.hpp"
#include "ui/app_config.hpp"
#include "ui/credits.hpp"

namespace antariksa::bench {
namespace {

void BM_CreditRows(benchmark::State& state) {
  const int64_t entries = state.range(0);
  const std::unique_ptr<Engine> course = course_engine({}).engine;
  Engine& engine = *course;
  auto& config = engine.create(APP_CONFIG_OBJECT).add<AppConfig>();
  for (int64_t i = 0; i < entries; ++i) {
    config.teksuiasset.push_back("Gambar " + std::to_string(i));
    config.linkuiasset.push_back("https://example.org/" + std::to_string(i));
  }
  engine.step(1.0f / 60);
  for (auto _ : state) {
    Object& list = engine.create("daftar");
    list.set_active(false);
    list.add<VerticalLayout>();
    engine.create("judul", &list);
    engine.create("garis", &list);
    Object& row = engine.create("ui", &list);
    row.add<UiRect>();
    row.add<linkassets>();
    engine.create("teks", &row).add<Text>();
    list.set_active(true);
    engine.step(1.0f / 60);  // the row fills itself and the layout stacks the copies
    state.PauseTiming();
    engine.destroy(list);
    engine.step(1.0f / 60);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * entries);
  state.counters["per_row"] = time_per(entries);
}
BENCHMARK(BM_CreditRows)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace antariksa::bench

// The overlap pass over scattered boxes and circles.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "bench_support.hpp"
#include "platform/input/hit_area.hpp"
#include "platform/input/overlap_pass.hpp"

namespace antariksa::bench {
namespace {

// Counts the overlaps its object hears of, so that the benchmark can show how many pairs met.
class Touches : public Component {
 public:
  int64_t count = 0;
  void overlap_stay(HitArea&) override { ++count; }
};

// Half boxes, half circles, about one unit across, at random places in a square whose area
// grows with the count: each area has about the same number of neighbours whatever the count,
// so a broad phase that tests only near pairs keeps the cost per area flat. With drop zones,
// every tenth box is `zone` times as large, as slots beside puzzle pieces are; with mixed
// zones, they range from `zone` to `largest` times, spread evenly over the ratios, as a board,
// its panels and their slots do.
void BM_OverlapPass(benchmark::State& state, float zone, float largest) {
  const int64_t count = state.range(0);
  const float side = 2.0f * std::sqrt(static_cast<float>(count));
  std::mt19937 generator(7);
  std::uniform_real_distribution<float> place(0, side);
  std::uniform_real_distribution<float> zone_ratio(std::log(zone), std::log(largest));
  Engine engine{sandbox_services};
  std::vector<Touches*> touches;
  for (int64_t i = 0; i < count; ++i) {
    Object& object = engine.create("area " + std::to_string(i));
    object.set_local_position({place(generator), place(generator), 0});
    if (i % 2 == 0) {
      const float size = largest > zone ? std::exp(zone_ratio(generator)) : zone;
      object.add<BoxArea>().size = i % 20 == 0 ? Vec3{size, size, 0} : Vec3{1, 1, 0};
    } else {
      object.add<CircleArea>();
    }
    touches.push_back(&object.add<Touches>());
  }
  OverlapPass pass;
  for (auto _ : state) pass.run(engine.live_hit_areas());
  int64_t stays = 0;
  for (const Touches* t : touches) stays += t->count;
  state.SetComplexityN(count);
  state.counters["pairs"] =
      benchmark::Counter(static_cast<double>(stays) / 2, benchmark::Counter::kAvgIterations);
  state.counters["per_area"] = time_per(count);
}
// The same counts for both layouts, so that their growth can be compared.
void counts(benchmark::internal::Benchmark* benchmark) {
  for (int64_t count : {250, 500, 1000, 2000, 4000}) benchmark->Arg(count);
  benchmark->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);
}
BENCHMARK_CAPTURE(BM_OverlapPass, uniform, 1.0f, 1.0f)->Apply(counts);
BENCHMARK_CAPTURE(BM_OverlapPass, with_drop_zones, 12.0f, 12.0f)->Apply(counts);
BENCHMARK_CAPTURE(BM_OverlapPass, with_mixed_zones, 4.0f, 40.0f)->Apply(counts);

}  // namespace
}  // namespace antariksa::bench

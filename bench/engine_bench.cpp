// The engine's own costs: the frame loop, finding objects by name, saving the store.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench_support.hpp"

namespace antariksa::bench {
namespace {

constexpr int64_t kComponents = 10'000;
constexpr float kFrame = 1.0f / 60;

// One frame over 10,000 components that do nothing. `with_physics` makes every frame run
// one physics step as well, which calls fixed_update on each of them a second time.
void BM_FrameStep(benchmark::State& state, bool with_physics) {
  Engine engine;
  build_groups(engine, kComponents, [](Object& object) { object.add<Idle>(); });
  const float dt = with_physics ? engine.fixed_step() : kFrame;
  if (!with_physics) engine.set_fixed_step(0);
  engine.step(dt);  // every component starts here, outside the measurement
  for (auto _ : state) engine.step(dt);
  state.counters["per_component"] = time_per(kComponents);
}
BENCHMARK_CAPTURE(BM_FrameStep, update_only, false);
BENCHMARK_CAPTURE(BM_FrameStep, with_physics_step, true);

// The floor for the frame above: the same components' update called in a plain loop.
void BM_VirtualLoop(benchmark::State& state) {
  Engine engine;
  build_groups(engine, kComponents, [](Object& object) { object.add<Idle>(); });
  const std::vector<Component*> components = engine.live_components();
  for (auto _ : state) {
    for (Component* component : components) component->update();
    benchmark::ClobberMemory();
  }
  state.counters["per_component"] = time_per(kComponents);
}
BENCHMARK(BM_VirtualLoop);

// The last object made, the worst case for a walk of the tree; an index makes it no dearer
// than the first.
void BM_Find(benchmark::State& state) {
  Engine engine;
  const int64_t count = state.range(0);
  build_groups(engine, count, [](Object&) {});
  const std::string name = "objek " + std::to_string(count - 1);
  for (auto _ : state) benchmark::DoNotOptimize(engine.find(name));
}
BENCHMARK(BM_Find)->Arg(100)->Arg(100'000);

// Raises its own key and the shared score every frame.
class Scorer : public Component {
 public:
  std::string key;
  void update() override {
    Preferences& prefs = engine().prefs();
    prefs.set_int(key, prefs.get_int(key) + 1);
    prefs.set_int("skor", prefs.get_int("skor") + 1);
  }
};

// 100 components writing 200 values in one frame should replace the file once.
void BM_StoreWritesPerFrame(benchmark::State& state) {
  constexpr int64_t kScorers = 100;
  TempFolder folder("antariksa-bench-store");
  Engine engine;
  engine.prefs().open(folder.path() / "prefs.json");
  build_groups(engine, kScorers,
               [](Object& object) { object.add<Scorer>().key = "kunci " + object.name(); });
  engine.step(kFrame);
  const int64_t writes_before = engine.prefs().file_writes();
  for (auto _ : state) engine.step(kFrame);
  state.counters["writes_per_frame"] = static_cast<double>(2 * kScorers);
  state.counters["file_replaces_per_frame"] =
      benchmark::Counter(static_cast<double>(engine.prefs().file_writes() - writes_before),
                         benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StoreWritesPerFrame)->Unit(benchmark::kMicrosecond);

// Leaving a scene of 10,000 root objects that share one name: every object is switched off,
// destroyed and taken out of the name index. Cost should grow with the objects, not their
// square.
void BM_SceneTeardown(benchmark::State& state) {
  const auto roots = state.range(0);
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<Engine>();
    engine->register_scene("besar", [roots](Engine& target) {
      SceneBuild build;
      for (int64_t i = 0; i < roots; ++i) {
        build.roots.push_back(std::make_unique<Object>(target, "Teks"));
        build.roots.back()->add<Idle>();
      }
      return build;
    });
    engine->register_scene("kosong", [](Engine&) { return SceneBuild{}; });
    engine->open_scene("besar");
    state.ResumeTiming();
    engine->open_scene("kosong");
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
  state.SetComplexityN(roots);
}
BENCHMARK(BM_SceneTeardown)->Arg(1'000)->Arg(10'000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace antariksa::bench

// The engine's own costs: the frame loop, finding objects by name, saving the store.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench_support.hpp"

namespace antariksa::bench {
namespace {

// The sizes that show how a per-item cost grows: 1,000, 10,000 and 100,000.
void sizes(benchmark::internal::Benchmark* benchmark) {
  for (int64_t count : {1'000, 10'000, 100'000}) benchmark->Arg(count);
}

// `count` objects with one component each, the components allocated in a shuffled order of
// their objects, as a scene edited at run time leaves them: memory order is not tree order.
void add_shuffled(Engine& engine, int64_t count) {
  std::vector<Object*> objects;
  build_groups(engine, count, [&objects](Object& object) { objects.push_back(&object); });
  std::shuffle(objects.begin(), objects.end(), std::mt19937(7));
  for (Object* object : objects) object->add<Idle>();
}

// One frame over components that do nothing. `with_physics` makes every frame run one
// physics step as well, which calls fixed_update on each of them a second time.
void BM_FrameStep(benchmark::State& state, bool with_physics) {
  const int64_t count = state.range(0);
  Engine engine{sandbox_services};
  add_shuffled(engine, count);
  const float dt = with_physics ? engine.fixed_step() : kFrame;
  if (!with_physics) engine.set_fixed_step(0);
  engine.step(dt);  // every component starts here, outside the measurement
  for (auto _ : state) engine.step(dt);
  state.counters["per_component"] = time_per(count);
}
BENCHMARK_CAPTURE(BM_FrameStep, update_only, false)->Apply(sizes);
BENCHMARK_CAPTURE(BM_FrameStep, with_physics_step, true)->Apply(sizes);

// The floors for the frame above: update called in a plain loop over bare components, in
// the order they were allocated in, or in a shuffled order.
void BM_VirtualLoop(benchmark::State& state, bool shuffled) {
  const int64_t count = state.range(0);
  std::vector<std::unique_ptr<Component>> owned;
  std::vector<Component*> components;
  for (int64_t i = 0; i < count; ++i) {
    owned.push_back(std::make_unique<Idle>());
    components.push_back(owned.back().get());
  }
  if (shuffled) std::shuffle(components.begin(), components.end(), std::mt19937(7));
  for (auto _ : state) {
    for (Component* component : components) component->update();
    benchmark::ClobberMemory();
  }
  state.counters["per_component"] = time_per(count);
}
BENCHMARK_CAPTURE(BM_VirtualLoop, memory_order, false)->Apply(sizes);
BENCHMARK_CAPTURE(BM_VirtualLoop, shuffled, true)->Apply(sizes);

// The last object made, the worst case for a walk of the tree; an index makes it no dearer
// than the first.
void BM_Find(benchmark::State& state) {
  Engine engine{sandbox_services};
  const int64_t count = state.range(0);
  build_groups(engine, count, [](Object&) {});
  const std::string name = "objek " + std::to_string(count - 1);
  for (auto _ : state) benchmark::DoNotOptimize(engine.find(name));
}
BENCHMARK(BM_Find)->Arg(100)->Arg(100'000);

// The floor for finding: one lookup of the same name in a hash map of every name.
void BM_HashLookup(benchmark::State& state) {
  const int64_t count = state.range(0);
  std::unordered_map<std::string, int64_t> index;
  for (int64_t i = 0; i < count; ++i) index.emplace("objek " + std::to_string(i), i);
  const std::string name = "objek " + std::to_string(count - 1);
  for (auto _ : state) benchmark::DoNotOptimize(index.find(name));
}
BENCHMARK(BM_HashLookup)->Arg(100)->Arg(100'000);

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
  Engine engine{sandbox_services};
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
    auto engine = std::make_unique<Engine>(sandbox_services);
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
BENCHMARK(BM_SceneTeardown)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace antariksa::bench

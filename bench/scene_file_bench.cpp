// Scene files: loading a large one, and copying a large subtree of a loaded scene.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "cli/course_engine.hpp"
#include "bench_support.hpp"
#include "platform/data/scene_file.hpp"

namespace antariksa::bench {
namespace {

// `count` objects in groups of 100 (a group object and its 99 children), the children taking
// turns at three kinds seen in real scenes: a score label, a button that writes the score, and
// a puzzle piece. Labels and buttons refer to objects by path, so loading resolves references.
json objects(int64_t count, const std::string& prefix) {
  json list = json::array();
  for (int64_t group = 0; count > 0; ++group) {
    const std::string group_name = "soal " + std::to_string(group);
    const std::string path = prefix + group_name + "/";
    json children = json::array();
    for (int64_t child = 0; child < 99 && child + 1 < count; ++child) {
      const float x = static_cast<float>(child % 10);
      const float y = static_cast<float>(child / 10);
      switch (child % 3) {
        case 0: {
          const std::string name = "label " + std::to_string(child);
          children.push_back({{"name", name},
                              {"position", {x, y, 0}},
                              {"components",
                               {{{"type", "text"}, {"text", "0"}},
                                {{"type", "get_perf"},
                                 {"teks", path + name},
                                 {"perf_name", "skor"},
                                 {"integer", true}}}}});
          break;
        }
        case 1: {
          const std::string name = "tombol " + std::to_string(child);
          const json click = {
              {"target", path + name}, {"component", "set_perf"}, {"operation", "set_int"}};
          children.push_back(
              {{"name", name},
               {"position", {x, y, 0}},
               {"components",
                {{{"type", "rect"}, {"size", {1, 1, 0}}},
                 {{"type", "image"}, {"colour", {1, 1, 1, 1}}},
                 {{"type", "button"}, {"on_click", {click}}},
                 {{"type", "set_perf"}, {"perf_int", {"skor"}}, {"value_int", {25}}}}}});
          break;
        }
        default:
          children.push_back({{"name", "keping " + std::to_string(child)},
                              {"position", {x, y, 0}},
                              {"components", {{{"type", "box_area"}, {"size", {1, 1, 0}}}}}});
      }
    }
    count -= 1 + static_cast<int64_t>(children.size());
    list.push_back({{"name", group_name}, {"children", std::move(children)}});
  }
  return list;
}

constexpr int64_t kCopiedObjects = 1'000;

// The sizes that show how a per-object cost grows: 1,000, 10,000 and 100,000 objects.
void sizes(benchmark::internal::Benchmark* benchmark) {
  for (int64_t count : {1'000, 10'000, 100'000}) benchmark->Arg(count);
  benchmark->Unit(benchmark::kMillisecond);
}

SceneDocument document(const std::string& text) {
  SceneProblem problem;
  SceneDocument scene = parse_scene("bench.json", text, problem);
  if (!problem.reason.empty()) throw std::runtime_error(problem.text());
  return scene;
}

// The text of a scene of `count` objects, made once per size.
const std::string& scene_text(int64_t count) {
  static std::map<int64_t, std::string> texts;
  auto [found, fresh] = texts.try_emplace(count);
  if (fresh) found->second = json{{"scene", "besar"}, {"objects", objects(count, "")}}.dump();
  return found->second;
}

std::unique_ptr<Engine> fresh_engine() { return course_engine({}).engine; }

void add_scene(Engine& engine, const SceneDocument& scene) {
  engine.register_scene(scene.name,
                        [&scene](Engine& target) { return build_scene(target, scene); });
}

// A load during a run: the document was read when the scenes were registered, so a load
// builds the objects, resolves their references and switches them on.
void BM_OpenScene(benchmark::State& state) {
  const int64_t count = state.range(0);
  const SceneDocument scene = document(scene_text(count));
  int64_t made = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = fresh_engine();
    add_scene(*engine, scene);
    const int64_t allocations_before = allocations_made();
    state.ResumeTiming();
    if (!engine->open_scene(scene.name)) state.SkipWithError("the scene did not load");
    state.PauseTiming();
    made += allocations_made() - allocations_before;
    engine.reset();
    state.ResumeTiming();
  }
  state.counters["per_object"] = time_per(count);
  state.counters["allocations_per_object"] =
      static_cast<double>(made) / static_cast<double>(state.iterations() * count);
  state.counters["bytes"] = static_cast<double>(scene_text(count).size());
}
BENCHMARK(BM_OpenScene)->Apply(sizes);

// The loader's share of a load: the objects built detached and their references resolved,
// without entering the world or switching anything on.
void BM_BuildScene(benchmark::State& state) {
  const int64_t count = state.range(0);
  const SceneDocument scene = document(scene_text(count));
  const auto engine = fresh_engine();
  for (auto _ : state) {
    SceneBuild build = build_scene(*engine, scene);
    if (!build.error.empty()) state.SkipWithError("the scene did not build");
    state.PauseTiming();
    build.roots.clear();
    state.ResumeTiming();
  }
  state.counters["per_object"] = time_per(count);
}
BENCHMARK(BM_BuildScene)->Apply(sizes);

// Reading the text into a document and checking its outline, nothing built.
void BM_ParseScene(benchmark::State& state) {
  const int64_t count = state.range(0);
  const std::string& text = scene_text(count);
  for (auto _ : state) {
    SceneProblem problem;
    benchmark::DoNotOptimize(parse_scene("bench.json", text, problem));
  }
  state.counters["per_object"] = time_per(count);
}
BENCHMARK(BM_ParseScene)->Apply(sizes);

// From a file's bytes to a running scene: parsing as well. The bytes are in memory rather than
// on disk, since a scene file may hold at most 16 MiB and the 100,000-object scene is larger;
// reading them is the floor below.
void BM_LoadScene(benchmark::State& state) {
  const int64_t count = state.range(0);
  const std::string& text = scene_text(count);
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = fresh_engine();
    state.ResumeTiming();
    SceneProblem problem;
    auto scene = std::make_unique<SceneDocument>(parse_scene("besar.json", text, problem));
    add_scene(*engine, *scene);
    if (!problem.reason.empty() || !engine->open_scene(scene->name)) {
      state.SkipWithError("the scene did not load");
      break;
    }
    state.PauseTiming();
    engine.reset();
    scene.reset();
    state.ResumeTiming();
  }
  state.counters["per_object"] = time_per(count);
}
BENCHMARK(BM_LoadScene)->Apply(sizes);

// The floor for loading a scene: copying its bytes.
void BM_CopySceneBytes(benchmark::State& state) {
  const int64_t count = state.range(0);
  const std::string& text = scene_text(count);
  for (auto _ : state) {
    std::string copy = text;
    benchmark::DoNotOptimize(copy.data());
  }
  state.counters["per_object"] = time_per(count);
}
BENCHMARK(BM_CopySceneBytes)->Apply(sizes);

// The floor for building: allocating as many bare objects, each with the two components that
// the scene's objects have on average, detached as a build makes them.
void BM_AllocateObjects(benchmark::State& state) {
  const int64_t count = state.range(0);
  Engine engine{sandbox_services};
  std::vector<std::unique_ptr<Object>> objects;
  objects.reserve(static_cast<size_t>(count));
  for (auto _ : state) {
    for (int64_t i = 0; i < count; ++i) {
      objects.push_back(std::make_unique<Object>(engine, "objek"));
      objects.back()->add<Idle>();
      objects.back()->add<Idle>();
    }
    benchmark::DoNotOptimize(objects.data());
    state.PauseTiming();
    objects.clear();
    state.ResumeTiming();
  }
  state.counters["per_object"] = time_per(count);
}
BENCHMARK(BM_AllocateObjects)->Apply(sizes);

// A copy of a 1,000-object subtree, references inside it pointing at the copies.
void BM_CopySubtree(benchmark::State& state) {
  const std::string text =
      json{
          {"scene", "salin"},
          {"objects", {{{"name", "kanvas"}, {"children", objects(kCopiedObjects - 1, "kanvas/")}}}}}
          .dump();
  const SceneDocument scene = document(text);
  auto engine = fresh_engine();
  add_scene(*engine, scene);
  if (!engine->open_scene(scene.name)) state.SkipWithError("the scene did not load");
  const Object* original = engine->find("kanvas");
  for (auto _ : state) {
    Object& copy = engine->instantiate(*original);
    state.PauseTiming();
    engine->destroy(copy);
    engine->step(0);  // releases the copy
    state.ResumeTiming();
  }
  state.counters["per_object"] = time_per(kCopiedObjects);
}
BENCHMARK(BM_CopySubtree)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace antariksa::bench

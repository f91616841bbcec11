// Drawing a frame: building the draw list through the main camera, and drawing it offscreen
// with SDL's software renderer at 1280x720. `…Build` measures the steady frame, in which
// nothing changed and the kept list is handed on; `…Rebuild` a frame in which every object
// was set again, so every drawable is built anew. The counters show that a frame in which
// nothing changed lays out no text, rasterises no glyph and allocates nothing.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "cli/course_engine.hpp"
#include "backends/sdl/offscreen.hpp"
#include "bench_support.hpp"
#include "platform/data/scene_file.hpp"
#include "platform/media/camera.hpp"
#include "platform/media/draw_list.hpp"
#include "platform/media/sprite.hpp"
#include "platform/media/font.hpp"
#include "platform/toolkit/image.hpp"
#include "platform/toolkit/text.hpp"
#include "platform/toolkit/ui_rect.hpp"

#ifndef ANTARIKSA_SCENES_DIR
#define ANTARIKSA_SCENES_DIR "scenes"
#endif

namespace antariksa {
namespace {

void add_camera(Engine& engine) {
  Object& eye = engine.create("Main Camera");
  eye.set_local_position({0, 0, -10});
  eye.add<Camera>();
}

// Objects spread over the visible world (18 by 10 units).
Vec3 spread(int64_t i, int64_t count) {
  const auto columns = static_cast<int64_t>(std::ceil(std::sqrt(static_cast<double>(count) * 1.8)));
  const int64_t column = i % columns, row = i / columns;
  return {-8.8f + 17.6f * static_cast<float>(column) / static_cast<float>(columns),
          4.8f - 9.6f * static_cast<float>(row) * 1.8f / static_cast<float>(columns), 0};
}

void fill_sprites(Engine& engine, int64_t count) {
  int64_t i = 0;
  bench::build_groups(engine, count, [&](Object& object) {
    object.set_local_position(spread(i++, count));
    Sprite& sprite = object.add<Sprite>();
    sprite.size = {0.2f, 0.2f, 0};
    sprite.colour = {0.9f, 0.6f, 0.2f, 1};
  });
}

void fill_labels(Engine& engine, int64_t count) {
  int64_t i = 0;
  bench::build_groups(engine, count, [&](Object& object) {
    object.set_local_position(spread(i++, count));
    Text& text = object.add<Text>();
    text.text = "Planet " + std::to_string(i % 100);
    text.font_size = 0.2f;
    text.colour = {1, 1, 1, 1};
  });
}

// Buttons of about the course's proportions (43 by 29 pixels), plain or with rounded corners
// (11 pixels, 4 pieces each) and an outline 2 pixels wide.
template <bool kLooks>
void fill_buttons(Engine& engine, int64_t count) {
  int64_t i = 0;
  bench::build_groups(engine, count, [&](Object& object) {
    object.set_local_position(spread(i++, count));
    object.add<UiRect>().size = {0.6f, 0.4f, 0};
    Image& image = object.add<Image>();
    image.colour = {1, 0.62f, 0.2f, 1};
    if (kLooks) {
      image.radius = 0.15f;
      image.outline_width = 0.03f;
      image.outline_colour = {1, 1, 1, 1};
    }
  });
}

// Counters per frame: triangles in the list, texts laid out, glyphs rasterised and
// allocations made while building and drawing.
struct FrameCounters {
  uint64_t layouts = layout_count();
  uint64_t rasterised = interface_font() ? interface_font()->rasterise_count() : 0;
  int64_t allocations = bench::allocations_made();
  void report(benchmark::State& state, const DrawList& list) const {
    const auto frames = static_cast<double>(state.iterations());
    state.counters["triangles"] = static_cast<double>(list.triangle_count());
    state.counters["allocations/frame"] =
        static_cast<double>(bench::allocations_made() - allocations) / frames;
    state.counters["layouts/frame"] = static_cast<double>(layout_count() - layouts) / frames;
    const uint64_t now = interface_font() ? interface_font()->rasterise_count() : 0;
    state.counters["rasterised/frame"] = static_cast<double>(now - rasterised) / frames;
  }
};

// Sets every object's transform again as it is: each drawable's transform counts as changed,
// while text keeps its layout, so what is measured is building the triangles.
void touch_every_object(const std::vector<std::unique_ptr<Object>>& level) {
  for (const auto& object : level) {
    object->set_local_position(object->local_position());
    touch_every_object(object->children());
  }
}

enum class Frame { Steady, EverythingChanged };

void run_frames(benchmark::State& state, Engine& engine, bool draw, Frame frame = Frame::Steady) {
  DrawList list;
  OffscreenRenderer renderer(engine.screen().width, engine.screen().height);
  // The first frame lays out every label and rasterises its glyphs.
  build_draw_list(engine, list);
  renderer.draw(list);
  const FrameCounters counters;
  for (auto _ : state) {
    if (frame == Frame::EverythingChanged) touch_every_object(engine.scene_roots());
    build_draw_list(engine, list);
    if (draw) renderer.draw(list);
    benchmark::DoNotOptimize(list.vertices.data());
  }
  counters.report(state, list);
}

template <void (*Fill)(Engine&, int64_t)>
void BM_Objects(benchmark::State& state, bool draw, Frame frame = Frame::Steady) {
  Engine engine{sandbox_services};
  add_camera(engine);
  Fill(engine, state.range(0));
  run_frames(state, engine, draw, frame);
}

void BM_SpritesBuild(benchmark::State& state) { BM_Objects<fill_sprites>(state, false); }
void BM_SpritesBuildAndDraw(benchmark::State& state) { BM_Objects<fill_sprites>(state, true); }
void BM_LabelsBuild(benchmark::State& state) { BM_Objects<fill_labels>(state, false); }
void BM_LabelsBuildAndDraw(benchmark::State& state) { BM_Objects<fill_labels>(state, true); }
void BM_SpritesRebuild(benchmark::State& state) {
  BM_Objects<fill_sprites>(state, false, Frame::EverythingChanged);
}
void BM_LabelsRebuild(benchmark::State& state) {
  BM_Objects<fill_labels>(state, false, Frame::EverythingChanged);
}
BENCHMARK(BM_SpritesBuild)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpritesRebuild)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpritesBuildAndDraw)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LabelsBuild)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LabelsRebuild)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LabelsBuildAndDraw)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The cost of the looks: the same buttons plain and rounded with an outline.
void BM_PlainButtonsBuild(benchmark::State& state) { BM_Objects<fill_buttons<false>>(state, false); }
void BM_RoundedButtonsBuild(benchmark::State& state) { BM_Objects<fill_buttons<true>>(state, false); }
void BM_PlainButtonsBuildAndDraw(benchmark::State& state) {
  BM_Objects<fill_buttons<false>>(state, true);
}
void BM_RoundedButtonsBuildAndDraw(benchmark::State& state) {
  BM_Objects<fill_buttons<true>>(state, true);
}
BENCHMARK(BM_PlainButtonsBuild)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoundedButtonsBuild)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainButtonsBuildAndDraw)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoundedButtonsBuildAndDraw)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A scene of the course, after a second of frames.
std::unique_ptr<Engine> course_scene(const std::string& name) {
  const Course course = course_at({}, ANTARIKSA_SCENES_DIR);
  std::unique_ptr<Engine> engine = course_engine({.course = &course}).engine;
  engine->open_scene(name);
  for (int i = 0; i < 60; ++i) engine->step(1.0f / 60);
  return engine;
}

// The course scene whose draw list holds the most triangles.
std::string heaviest_course_scene() {
  std::string heaviest = "main";
  size_t most = 0;
  for (const SceneDocument& scene : read_scene_folder(ANTARIKSA_SCENES_DIR).scenes) {
    const std::unique_ptr<Engine> course = course_scene(scene.name);
    Engine& engine = *course;
    DrawList list;
    build_draw_list(engine, list);
    if (list.triangle_count() > most) {
      most = list.triangle_count();
      heaviest = scene.name;
    }
  }
  return heaviest;
}

void BM_CourseScene(benchmark::State& state, const std::string& name, bool draw,
                    Frame frame = Frame::Steady) {
  const std::unique_ptr<Engine> course = course_scene(name);
  Engine& engine = *course;
  state.SetLabel(name);
  run_frames(state, engine, draw, frame);
}

void BM_MainMenuBuild(benchmark::State& state) { BM_CourseScene(state, "main", false); }
void BM_MainMenuBuildAndDraw(benchmark::State& state) { BM_CourseScene(state, "main", true); }
// Found when first measured: every scene file must be registered by then.
const std::string& heaviest() {
  static const std::string name = heaviest_course_scene();
  return name;
}
void BM_HeaviestSceneBuild(benchmark::State& state) { BM_CourseScene(state, heaviest(), false); }
void BM_HeaviestSceneRebuild(benchmark::State& state) {
  BM_CourseScene(state, heaviest(), false, Frame::EverythingChanged);
}
void BM_HeaviestSceneBuildAndDraw(benchmark::State& state) {
  BM_CourseScene(state, heaviest(), true);
}
BENCHMARK(BM_MainMenuBuild)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MainMenuBuildAndDraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeaviestSceneBuild)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeaviestSceneRebuild)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeaviestSceneBuildAndDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace antariksa

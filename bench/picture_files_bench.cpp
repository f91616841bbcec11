// Pictures from files: a scene of 50 distinct 512x512 PNG pictures decoded through the course's
// file source and drawn offscreen, beside the same files decoded by SDL2_image alone; the
// memory each decoded picture takes beside its raw pixels (width x height x 4 bytes); a frame
// that changed nothing (no decodes); and memory across many loads of scenes sharing pictures.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <filesystem>
#include <memory>
#include <string>

#include "backends/sdl/offscreen.hpp"
#include "bench_support.hpp"
#include "cli/course_engine.hpp"
#include "platform/media/camera.hpp"
#include "platform/media/draw_list.hpp"
#include "platform/toolkit/image.hpp"
#include "platform/toolkit/ui_rect.hpp"

namespace antariksa {
namespace {

constexpr int kPictures = 50;
constexpr int kSide = 512;
constexpr double kRawBytes = double{kSide} * kSide * 4;

std::string picture_name(int i) { return "gambar/p" + std::to_string(i) + ".png"; }

// Fifty pictures that differ in every pixel (a photograph compresses about as badly), written
// once for the whole program.
const bench::TempFolder& pictures() {
  static const bench::TempFolder folder("antariksa-pictures");
  static const bool written = [] {
    std::filesystem::create_directories(folder.path() / "gambar");
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
    uint32_t noise = 1;
    for (int i = 0; i < kPictures; ++i) {
      auto* pixels = static_cast<uint8_t*>(surface->pixels);
      for (int byte = 0; byte < kSide * kSide * 4; ++byte) {
        noise = noise * 1664525u + 1013904223u;
        pixels[byte] = static_cast<uint8_t>(byte % 4 == 3 ? 255 : (noise >> 24) / 4 + i);
      }
      IMG_SavePNG(surface, (folder.path() / picture_name(i)).c_str());
    }
    SDL_FreeSurface(surface);
    return true;
  }();
  benchmark::DoNotOptimize(written);
  return folder;
}

size_t heap_in_use() { return mallinfo2().uordblks; }

// An engine on the picture folder with a scene "s" of an image for each picture, in a grid.
struct PictureScene {
  PictureScene() {
    engine = course_engine({.course = &course, .screen = Screen{1280, 720}}).engine;
    engine->register_scene("s", [](Engine&) { return SceneBuild{}; });
    fill();
  }
  void fill() {
    engine->open_scene("s");
    Object& eye = engine->create("Main Camera");
    eye.set_local_position({0, 0, -10});
    eye.add<Camera>();
    for (int i = 0; i < kPictures; ++i) {
      Object& object = engine->create("p");
      object.set_local_position({-8.5f + static_cast<float>(i % 10) * 1.9f,
                                 4 - static_cast<float>(i / 10) * 2, 0});
      object.add<UiRect>().size = {1.8f, 1.8f, 0};
      object.add<Image>().picture = picture_name(i);
    }
    engine->step(1.0f / 60);  // releases the objects of the scene before
  }
  void draw(OffscreenRenderer& renderer) {
    build_draw_list(*engine, list);
    renderer.draw(list);
  }

  Course course{FolderSource(pictures().path()), ""};
  std::unique_ptr<Engine> engine;
  DrawList list;
};

// Each iteration a fresh renderer decodes the fifty files; the files were checked (their headers
// read) once before, as a run checks them once.
void BM_DecodeFiftyPictureFiles(benchmark::State& state) {
  PictureScene scene;
  build_draw_list(*scene.engine, scene.list);
  double memory = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const size_t before = heap_in_use();
    auto renderer = std::make_unique<OffscreenRenderer>(1280, 720);
    const size_t blank = heap_in_use();
    state.ResumeTiming();
    scene.draw(*renderer);
    state.PauseTiming();
    memory = static_cast<double>(heap_in_use() - blank) / kPictures;
    benchmark::DoNotOptimize(before);
    renderer.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kPictures);
  state.counters["memory_per_picture_over_raw"] = memory / kRawBytes;
}
BENCHMARK(BM_DecodeFiftyPictureFiles)->MinTime(3)->Unit(benchmark::kMillisecond);

// The same files read from disk and decoded by SDL2_image into textures of the same renderer.
void BM_DecodeFiftyWithSdlImageAlone(benchmark::State& state) {
  pictures();
  for (auto _ : state) {
    state.PauseTiming();
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    state.ResumeTiming();
    for (int i = 0; i < kPictures; ++i) {
      SDL_Surface* surface = IMG_Load((pictures().path() / picture_name(i)).c_str());
      SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
      SDL_FreeSurface(surface);
      benchmark::DoNotOptimize(texture);
    }
    state.PauseTiming();
    SDL_DestroyRenderer(renderer);  // and its textures
    SDL_FreeSurface(target);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kPictures);
}
BENCHMARK(BM_DecodeFiftyWithSdlImageAlone)->MinTime(3)->Unit(benchmark::kMillisecond);

void BM_UnchangedFrameOfFiftyPictures(benchmark::State& state) {
  PictureScene scene;
  OffscreenRenderer renderer(1280, 720);
  scene.draw(renderer);
  const uint64_t decoded = renderer.pictures()->decode_count();
  for (auto _ : state) scene.draw(renderer);
  state.counters["decodes_per_frame"] =
      static_cast<double>(renderer.pictures()->decode_count() - decoded) /
      static_cast<double>(state.iterations());
}
BENCHMARK(BM_UnchangedFrameOfFiftyPictures)->Unit(benchmark::kMillisecond);

// Loads of a scene whose fifty pictures the last scene showed too, each drawn on a small
// screen: the heap after the first hundred loads and after all of them.
void BM_SceneLoadsSharingPictures(benchmark::State& state) {
  for (auto _ : state) {
    PictureScene scene;
    scene.engine->screen() = {64, 36};
    OffscreenRenderer renderer(64, 36);
    size_t settled = 0;
    for (int64_t load = 0; load < state.range(0); ++load) {
      scene.fill();
      scene.draw(renderer);
      if (load == 99) settled = heap_in_use();
    }
    state.counters["heap_growth_bytes"] =
        static_cast<double>(heap_in_use()) - static_cast<double>(settled);
    state.counters["decodes"] = static_cast<double>(renderer.pictures()->decode_count());
  }
}
BENCHMARK(BM_SceneLoadsSharingPictures)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace antariksa

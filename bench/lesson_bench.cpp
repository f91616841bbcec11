// The carousel's frame: every slide's position rebuilt, resized and its marker switched.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_support.hpp"
#include "lesson/carousel.hpp"
#include "platform/toolkit/scroll_view.hpp"
#include "platform/toolkit/ui_rect.hpp"

namespace antariksa::bench {
namespace {

// A carousel of `slides` slides with a picture and a marker each, settled on the middle one.
void BM_CarouselFrame(benchmark::State& state) {
  const int64_t slides = state.range(0);
  Engine engine{sandbox_services};
  engine.set_fixed_step(0);
  Object& view = engine.create("view");
  view.add<UiRect>().size = {2, 2, 0};
  Object& strip = engine.create("slides", &view);
  strip.add<UiRect>().size = {2.0f * static_cast<float>(slides), 2, 0};
  for (int64_t i = 0; i < slides; ++i) {
    Object& slide = engine.create("slide " + std::to_string(i), &strip);
    engine.create("gambar", &slide);
    engine.create("penanda", &slide);
  }
  auto& bar = engine.create("bar").add<Scrollbar>();
  auto& scroll = view.add<ScrollView>();
  scroll.content = &strip;
  scroll.horizontal_scrollbar = &bar;
  auto& carousel = strip.add<swipe_control>();
  carousel.scrollbar = &bar.object();
  engine.step(1.0f / 60);
  bar.set_value(0.5f);
  for (auto _ : state) engine.step(1.0f / 60);
  state.counters["per_slide"] = time_per(slides);
}
BENCHMARK(BM_CarouselFrame)->Arg(8)->Arg(64)->Arg(512);

}  // namespace
}  // namespace antariksa::bench

// The games' per-frame work: puzzle pieces lying on their slots (slot detection every physics
// step) while others fly home, and number-matching lines redrawn every frame.
#include <benchmark/benchmark.h>

#include "bench_support.hpp"
#include "games/number_matching.hpp"
#include "games/puzzle.hpp"
#include "platform/input/hit_area.hpp"
#include "platform/media/line.hpp"

namespace antariksa::bench {
namespace {

constexpr float kPhysicsFrame = 0.02f;  // one physics step per frame

// Pieces in a row, each resting on its own slot; every second one flies home from afar.
void BM_PuzzlePieces(benchmark::State& state) {
  const int64_t pieces = state.range(0);
  Engine engine{sandbox_services};
  Object& holder = engine.create("holder");
  Object& slots = engine.create("slots");
  for (int64_t i = 0; i < pieces; ++i) {
    const Vec3 at{static_cast<float>(i) * 2, 0, 0};
    Object& slot = engine.create("pos", &slots);
    slot.set_local_position(at);
    slot.add<CircleArea>();
    Object& piece = engine.create("piece", &holder);
    piece.set_local_position(at);
    piece.add<BoxArea>();
    auto& drag = piece.add<drag_objek>();
    drag.target.emplace_back(&slot);
    drag.backspeed = 0.001f;  // never quite home, so the motion never stops
    if (i % 2 == 1) {
      drag.dragging = false;
      piece.set_local_position({at.x, 50, 0});
    }
  }
  engine.step(kPhysicsFrame);
  for (auto _ : state) engine.step(kPhysicsFrame);
  state.counters["per_piece"] = time_per(pieces);
}
BENCHMARK(BM_PuzzlePieces)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_NumberLines(benchmark::State& state) {
  const int64_t numbers = state.range(0);
  Engine engine{sandbox_services};
  Object& column = engine.create("angka");
  for (int64_t i = 0; i < numbers; ++i) {
    Object& number = engine.create("angka", &column);
    number.set_local_position({0, static_cast<float>(i), 0});
    number.add<CircleArea>();
    number.add<Line>();
    number.add<pasang_angka_drag>().pos_awal = &number;
  }
  engine.prefs().set_int("isdragging", 1);  // the first one is held
  engine.step(kPhysicsFrame);
  for (auto _ : state) engine.step(kPhysicsFrame);
  state.counters["per_number"] = time_per(numbers);
}
BENCHMARK(BM_NumberLines)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace antariksa::bench

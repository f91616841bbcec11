// Ad events on their way from the SDK's thread to the main thread.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <thread>

#include "bench_support.hpp"
#include "platform/services/sandbox_ads.hpp"

namespace antariksa::bench {
namespace {

// The whole path of `events` events per frame: the sandbox hands them to its network thread,
// which hands each to the engine's queue, and the frame runs them.
void BM_SdkEventToMainThread(benchmark::State& state) {
  const int64_t events = state.range(0);
  Engine engine{sandbox_services};
  auto& ads = dynamic_cast<SandboxAds&>(engine.ads());
  int64_t ran = 0;
  ads.set_event_handler([&ran](const AdEvent&) { ++ran; });
  for (auto _ : state) {
    for (int64_t i = 0; i < events; ++i) ads.initialize();
    engine.step(kFrame);
  }
  if (ran != events * static_cast<int64_t>(state.iterations())) state.SkipWithError("lost events");
  state.counters["per_event"] = time_per(events);
}
BENCHMARK(BM_SdkEventToMainThread)->Arg(1)->Arg(100)->Arg(10'000);

// A frame of an empty scene with 10,000 events waiting in the main-thread queue, handed over
// by another thread beforehand.
void BM_FrameWithQueuedEvents(benchmark::State& state) {
  constexpr int64_t kQueued = 10'000;
  Engine engine{sandbox_services};
  int64_t ran = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::thread sdk([&] {
      for (int64_t i = 0; i < kQueued; ++i) engine.post([&ran] { ++ran; });
    });
    sdk.join();
    state.ResumeTiming();
    engine.step(kFrame);
  }
  benchmark::DoNotOptimize(ran);
  state.counters["per_event"] = time_per(kQueued);
}
BENCHMARK(BM_FrameWithQueuedEvents);

// The floor: an empty frame.
void BM_EmptyFrame(benchmark::State& state) {
  Engine engine{sandbox_services};
  for (auto _ : state) engine.step(kFrame);
}
BENCHMARK(BM_EmptyFrame);

}  // namespace
}  // namespace antariksa::bench

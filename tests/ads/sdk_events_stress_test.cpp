// Many SDK threads hand events to the main thread at once, while the main thread runs frames.
// Run under ThreadSanitizer (the tsan preset) this also proves that the queue is the only
// place where the threads meet.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/engine.hpp"
#include "platform/services/ads_sdk.hpp"

namespace antariksa {
namespace {

TEST(SdkEventsStress, EveryEventReachesTheMainThreadInHandOverOrderPerThread) {
  constexpr int kThreads = 8;
  constexpr int kEventsPerThread = 5000;
  Engine engine{sandbox_services};
  const MainThreadQueue queue = [&engine](std::function<void()> event) {
    engine.post(std::move(event));
  };
  const std::thread::id main_thread = std::this_thread::get_id();
  // Touched only on the main thread, by the events themselves.
  std::vector<int> next(kThreads, 0);
  int arrived = 0;
  int out_of_order = 0;
  int elsewhere = 0;

  std::atomic<bool> go{false};
  std::vector<std::thread> sdk_threads;
  for (int t = 0; t < kThreads; ++t) {
    sdk_threads.emplace_back([&, t] {
      while (!go.load()) std::this_thread::yield();
      for (int i = 0; i < kEventsPerThread; ++i) {
        queue([&, t, i] {
          if (std::this_thread::get_id() != main_thread) ++elsewhere;
          if (next[t] != i) ++out_of_order;
          next[t] = i + 1;
          ++arrived;
        });
      }
    });
  }
  go = true;
  int frames = 0;
  while (arrived < kThreads * kEventsPerThread && frames < 1'000'000) {
    engine.step(1.0f / 60);
    ++frames;
  }
  for (std::thread& thread : sdk_threads) thread.join();
  engine.step(1.0f / 60);

  EXPECT_EQ(arrived, kThreads * kEventsPerThread);
  EXPECT_EQ(out_of_order, 0);
  EXPECT_EQ(elsewhere, 0);
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(next[t], kEventsPerThread);
}

}  // namespace
}  // namespace antariksa

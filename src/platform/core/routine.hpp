// Timed routines: component operations written as coroutines that wait in game time.
//
//   Routine pause_then_load() { co_await wait(jeda); engine().load_scene(load); }
//   ... start_routine(pause_then_load());
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <utility>

#include "platform/core/coroutine.hpp"

namespace antariksa {

// The engine's clocks, read by waiting routines.
struct Clocks {
  double unscaled_time = 0;
  double scaled_time = 0;
  float delta_time = 0;           // scaled length of the current frame
  float unscaled_delta_time = 0;  // real length of the current frame
  float time_scale = 1;
  int64_t frame = 0;
};

class Routine {
 public:
  struct promise_type {
    const Clocks* clocks = nullptr;
    double resume_at = 0;
    int64_t suspended_in_frame = 0;

    Routine get_return_object() { return Routine(handle::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using handle = coro::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  handle release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(handle h) : handle_(h) {}
  handle handle_;
};

// Suspends the routine for `seconds` of scaled game time; it resumes in a later frame even
// when the wait is 0 or less (or not a number), and never while the time scale is 0.
struct Wait {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::handle h) const noexcept {
    auto& promise = h.promise();
    // Frame times and waits are floats: three frames of 0.1f fall a few billionths short of
    // 0.3f. A microsecond (per second of waiting) of slack lets a wait of N frames end on
    // frame N, and is far below any frame's length.
    const double wanted = std::isnan(seconds) ? 0.0 : seconds;  // NaN: like a wait of 0
    const double slack = 1e-6 * std::max(1.0, wanted);
    promise.resume_at = promise.clocks->scaled_time + wanted - slack;
    promise.suspended_in_frame = promise.clocks->frame;
  }
  void await_resume() const noexcept {}
};

inline Wait wait(float seconds) { return Wait{seconds}; }

// Whether a suspended routine may go on in the current frame.
inline bool routine_ready(const Routine::promise_type& promise) {
  const Clocks& clocks = *promise.clocks;
  return clocks.frame > promise.suspended_in_frame && clocks.time_scale != 0.0f &&
         clocks.scaled_time >= promise.resume_at;
}

}  // namespace antariksa

/*
 * Turns wheel notches and Ctrl drags into two fingers, reported once a frame. The input calls
 * record the spread; next_frame applies it to the distance and ends a wheel pinch that has rested.
 */
#include "backends/sdl/pinch_emulation.hpp"

#include <algorithm>

namespace antariksa {

std::array<Vec2, 2> Pinch::fingers() const {
  const Vec2 half{distance / 2, 0};
  return {centre - half, centre + half};
}

void PinchEmulation::wheel(float notches, Vec2 at, double now) {
  if (!active_) {
    active_ = true;
    dragging_ = false;
    shown_ = false;
    centre_ = at;
    distance_ = kStartDistance;
  }
  wheel_ += notches * kWheelStep;
  last_wheel_ = now;
}

void PinchEmulation::begin_drag(Vec2 at) {
  if (!active_) {
    active_ = true;
    shown_ = false;
    centre_ = at;
    distance_ = kStartDistance;
  }
  // A drag that takes over a wheel pinch goes on from where the wheel left the fingers.
  dragging_ = true;
  // Pending wheel spread moves into the base and is then cleared, so it counts once: 200 with one
  // notch waiting starts the drag from 224.
  base_ = std::max(kMinDistance, distance_ + wheel_);
  wheel_ = 0;
  drag_from_ = drag_at_ = at;
}

void PinchEmulation::drag_to(Vec2 at) {
  if (dragging()) drag_at_ = at;
}

void PinchEmulation::end() {
  active_ = dragging_ = false;
  wheel_ = 0;
}

float PinchEmulation::target() const {
  const float dragged =
      dragging_ ? base_ + (drag_at_.x - drag_from_.x) + (drag_at_.y - drag_from_.y) : distance_;
  return std::max(kMinDistance, dragged + wheel_);
}

Pinch PinchEmulation::next_frame(double now) {
  if (active_ && !dragging_ && now - last_wheel_ >= kWheelRest) end();
  if (!active_) return {};
  const bool landed = !shown_;
  if (!landed) {
    distance_ = target();
    // While dragging, target() starts from base_, not distance_, so wheel spread must be kept
    // there or it would vanish next frame.
    if (dragging_) base_ += wheel_;
    wheel_ = 0;
  }
  shown_ = true;
  return {true, landed, centre_, distance_};
}

}  // namespace antariksa

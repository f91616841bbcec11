// A desktop has no second finger: the mouse wheel, or a drag with Ctrl held, stands for two
// fingers spreading or closing around the pointer, which is what a pinch zoom reads. While a
// pinch is under way the pointer is held at its centre, as a finger on the screen holds it,
// and does not move, so that a model under it is zoomed and not turned; and as two fingers
// are no tap, an interface element under it is not clicked.
#pragma once

#include <array>

#include "platform/core/math.hpp"

namespace antariksa {

// This frame's two fingers, in engine pixels (origin bottom left, y up).
struct Pinch {
  bool active = false;
  bool landed = false;  // the fingers came down this frame: a new pinch
  Vec2 centre;
  float distance = 0;  // between the fingers, which lie level on either side of the centre
  std::array<Vec2, 2> fingers() const;
};

class PinchEmulation {
 public:
  static constexpr float kStartDistance = 200;  // pixels between the fingers as a pinch begins
  static constexpr float kWheelStep = 24;       // how much further apart one notch moves them
  static constexpr float kMinDistance = 8;      // the fingers never quite meet
  // The fingers lift when the wheel has rested this long (seconds). Longer than a double
  // tap, so that two quick turns of the wheel never read as one.
  static constexpr double kWheelRest = 0.4;

  // A turn of the wheel at `at`, positive spreading the fingers. Begins a pinch there unless
  // one is under way.
  void wheel(float notches, Vec2 at, double now);
  // A press with Ctrl held begins a pinch at `at`; moving up or right from there spreads the
  // fingers, down or left closes them. It ends when the button comes up.
  void begin_drag(Vec2 at);
  void drag_to(Vec2 at);
  void end();
  bool active() const { return active_; }
  bool dragging() const { return active_ && dragging_; }
  Vec2 centre() const { return centre_; }

  // The fingers for the frame about to run. A pinch shows its fingers at the start distance
  // in its first frame, as fingers that just landed have not moved yet; what the wheel or the
  // drag did since then counts from its second frame on.
  Pinch next_frame(double now);

 private:
  float target() const;

  bool active_ = false;
  bool dragging_ = false;
  bool shown_ = false;  // its first frame has run
  Vec2 centre_;
  float distance_ = 0;  // as last shown
  float base_ = 0;      // the distance when the drag began
  float wheel_ = 0;     // wheel spread not yet shown
  Vec2 drag_from_, drag_at_;
  double last_wheel_ = 0;
};

}  // namespace antariksa

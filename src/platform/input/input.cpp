/*
 * Gathers reports between frames and turns them into one steady state for each frame. Reports wait
 * in pending values and queues until `begin_frame` moves them into what the getters read, so
 * pointer, button and touch reports made during a frame show only from the next one. Buttons and
 * the background state share one queueing scheme, while touches are matched to the last frame's by
 * id.
 */
#include "platform/input/input.hpp"

#include <algorithm>
#include <utility>

namespace antariksa {

namespace {

const Touch* find_touch(const std::vector<Touch>& touches, int32_t id) {
  const auto found =
      std::find_if(touches.begin(), touches.end(), [id](const Touch& t) { return t.id == id; });
  return found == touches.end() ? nullptr : &*found;
}

}  // namespace

void Input::report(Level& level, bool held) {
  // Compares with the last queued level, not the current one: after a queued press, a second press
  // is dropped but a release is kept.
  const bool last = level.changes.empty() ? level.held : level.changes.back();
  if (held != last) level.changes.push_back(held);
}

void Input::take_change(Level& level) {
  // Cleared even when no change waits, so down and up last a single frame.
  level.down = level.up = false;
  if (level.changes.empty()) return;
  level.held = level.changes.front();
  level.changes.pop_front();
  (level.held ? level.down : level.up) = true;
}

void Input::set_button(bool held, int button) {
  if (button >= 0 && button < kPointerButtons) report(buttons_[static_cast<size_t>(button)], held);
}

void Input::set_touches(const std::vector<Vec2>& positions) {
  std::vector<TouchReport> touches;
  for (size_t i = 0; i < positions.size(); ++i) {
    touches.push_back({static_cast<int32_t>(i), positions[i]});
  }
  set_fingers(std::move(touches));
}

const Input::Level& Input::state(int button) const {
  // A button number out of range reads as one that was never pressed.
  static const Level kNone;
  return button >= 0 && button < kPointerButtons ? buttons_[static_cast<size_t>(button)] : kNone;
}

Touch Input::touch(int index) const {
  if (index < 0 || index >= touch_count()) return {};
  return touches_[static_cast<size_t>(index)];
}

float Input::axis(std::string_view name) const {
  if (name == "Mouse X") return delta_.x * axis_sensitivity;
  if (name == "Mouse Y") return delta_.y * axis_sensitivity;
  return 0.0f;
}

void Input::begin_frame() {
  // The first position reported is where the pointer is, not a jump from the origin.
  delta_ = pointer_known_ ? next_position_ - position_ : Vec2{};
  // Updated after the delta is worked out, which needs to know whether the previous frame had a
  // pointer position.
  pointer_known_ = pointer_reported_;
  position_ = next_position_;
  back_ = std::exchange(next_back_, false);

  for (Level& button : buttons_) take_change(button);
  take_change(background_);

  // Fingers still down keep their order; each one's motion is measured from its own previous
  // position, never from another finger's.
  std::vector<Touch> touches;
  touches.reserve(next_touches_.size());
  // Walking the old touches first keeps their order; `next_touches_` is not emptied, so a finger
  // stays down until a new report leaves it out.
  for (const Touch& previous : touches_) {
    for (const TouchReport& report : next_touches_) {
      // If an id is reported twice, the first report wins.
      if (report.id == previous.id && !find_touch(touches, report.id)) {
        touches.push_back({report.id, report.position, report.position - previous.position});
      }
    }
  }
  for (const TouchReport& report : next_touches_) {
    if (!find_touch(touches, report.id)) touches.push_back({report.id, report.position, {}});
  }
  touches_ = std::move(touches);
}

}  // namespace antariksa

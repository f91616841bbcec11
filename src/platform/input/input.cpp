#include "platform/input/input.hpp"

#include <unordered_map>
#include <utility>

namespace antariksa {

void Input::report(Level& level, bool held) {
  const bool last = level.changes.empty() ? level.held : level.changes.back();
  if (held != last) level.changes.push_back(held);
}

void Input::take_change(Level& level) {
  level.down = level.up = false;
  if (level.changes.empty()) return;
  level.held = level.changes.front();
  level.changes.pop_front();
  (level.held ? level.down : level.up) = true;
}

void Input::set_button(bool held, int button) {
  if (button >= 0 && button < kPointerButtons) report(buttons_[static_cast<size_t>(button)], held);
}

void Input::set_fingers(std::vector<TouchReport> fingers) {
  if (fingers.size() > kMostFingers) fingers.resize(kMostFingers);
  next_touches_ = std::move(fingers);
}

void Input::set_touches(const std::vector<Vec2>& positions) {
  std::vector<TouchReport> touches;
  for (size_t i = 0; i < positions.size() && i < kMostFingers; ++i) {
    touches.push_back({static_cast<int32_t>(i), positions[i]});
  }
  set_fingers(std::move(touches));
}

const Input::Level& Input::state(int button) const {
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
  pointer_known_ = pointer_reported_;
  position_ = next_position_;
  back_ = std::exchange(next_back_, false);

  for (Level& button : buttons_) take_change(button);
  take_change(background_);

  // Fingers still down keep their order; each one's motion is measured from its own previous
  // position, never from another finger's. An id reported twice counts once, at its first
  // report. Fingers are matched through an index by id, in time linear in their number.
  std::unordered_map<int32_t, const TouchReport*> untaken;  // each id's first report
  for (const TouchReport& report : next_touches_) untaken.try_emplace(report.id, &report);
  std::vector<Touch> touches;
  touches.reserve(untaken.size());
  for (const Touch& previous : touches_) {
    const auto found = untaken.find(previous.id);
    if (found == untaken.end() || !found->second) continue;
    const Vec2 position = found->second->position;
    touches.push_back({previous.id, position, position - previous.position});
    found->second = nullptr;
  }
  for (const TouchReport& report : next_touches_) {
    const auto found = untaken.find(report.id);
    if (found->second != &report) continue;  // taken, or a later report of the same id
    touches.push_back({report.id, report.position, {}});
    found->second = nullptr;
  }
  touches_ = std::move(touches);
}

}  // namespace antariksa

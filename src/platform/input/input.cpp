#include "platform/input/input.hpp"

#include <utility>

namespace antariksa {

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
  was_held_ = held_;
  held_ = next_held_;
  back_ = std::exchange(next_back_, false);
  std::vector<Touch> touches;
  touches.reserve(next_touches_.size());
  for (size_t i = 0; i < next_touches_.size(); ++i) {
    // A touch that just began has not moved yet.
    const Vec2 delta = i < touches_.size() ? next_touches_[i] - touches_[i].position : Vec2{};
    touches.push_back({next_touches_[i], delta});
  }
  touches_ = std::move(touches);
}

}  // namespace antariksa

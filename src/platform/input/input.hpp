// The pointer and touches as the backend (or a test) reports them, with per-frame changes.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/math.hpp"

namespace antariksa {

struct Touch {
  Vec2 position;
  Vec2 delta;  // motion since the previous frame
};

class Input {
 public:
  // Reported before a frame; the engine derives this frame's changes when the frame begins.
  void set_pointer(Vec2 position) {
    next_position_ = position;
    pointer_reported_ = true;
  }
  void set_button(bool held) { next_held_ = held; }
  void set_touches(std::vector<Vec2> positions) { next_touches_ = std::move(positions); }
  // The back key (Escape on a desktop, a phone's back button) went down since the last frame.
  void press_back() { next_back_ = true; }

  // Screen pixels, origin bottom left, y up.
  Vec2 pointer() const { return position_; }
  Vec2 pointer_delta() const { return delta_; }
  bool button_down() const { return held_ && !was_held_; }  // went down this frame
  bool button_held() const { return held_; }
  bool button_up() const { return !held_ && was_held_; }  // came up this frame

  int touch_count() const { return static_cast<int>(touches_.size()); }
  bool back_pressed() const { return back_; }  // this frame

  // A touch outside the count reads as one at the origin that does not move.
  Touch touch(int index) const;

  // "Mouse X" and "Mouse Y": this frame's pointer motion in pixels times the sensitivity.
  float axis(std::string_view name) const;
  float axis_sensitivity = 0.1f;

  void begin_frame();

 private:
  Vec2 next_position_, position_, delta_;
  bool next_held_ = false, held_ = false, was_held_ = false;
  bool pointer_reported_ = false, pointer_known_ = false;
  bool next_back_ = false, back_ = false;
  std::vector<Vec2> next_touches_;
  std::vector<Touch> touches_;
};

}  // namespace antariksa

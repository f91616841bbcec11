// The pointer, touches, the back key and the application's going to the background and back,
// as the backend (or a test) reports them, with per-frame changes.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace antariksa {

// A finger as the backend reports it: the backend's id for it, stable while it touches.
struct TouchReport {
  int32_t id = 0;
  Vec2 position;
};

struct Touch {
  int32_t id = 0;
  Vec2 position;
  Vec2 delta;  // motion since this finger's previous frame; none in its first frame
};

class Input {
 public:
  // A touch screen reports ten fingers or so; reports beyond this many are left out, so that a
  // faulty device or script cannot make a frame's touches grow without end.
  static constexpr size_t kMostFingers = 20;

  // Reported before a frame; the engine derives this frame's changes when the frame begins.
  void set_pointer(Vec2 position) {
    next_position_ = position;
    pointer_reported_ = true;
  }
  // A press or release as the backend reports it. Each frame takes at most one change of each
  // button, in the order reported: a press and a release between two frames make a press in
  // the first frame and a release in the next.
  void set_button(bool held, int button = kPrimaryButton);
  // The fingers touching now; a finger keeps its place in the order for as long as it
  // touches, and new fingers come after the ones already down, in the order reported. Only
  // the first kMostFingers count.
  void set_fingers(std::vector<TouchReport> fingers);
  // The fingers numbered by their place in the list: ids 0, 1, ...
  void set_touches(const std::vector<Vec2>& positions);
  // The back key (Escape on a desktop, a phone's back button) went down since the last frame.
  void press_back() { next_back_ = true; }
  // Text that the backend's text input committed (UTF-8), and the erasing of the last
  // character (Backspace), in the order typed. When the next frame begins the engine hands
  // each to the input field that has the focus then; with none, they are dropped.
  void type_text(std::string text) { edits_.push_back(std::move(text)); }
  void erase_character() { edits_.emplace_back(); }
  // The edits reported since the last frame, for the engine; an empty one erases.
  std::vector<std::string> take_edits() { return std::exchange(edits_, {}); }
  // The application went to the background (hidden, minimised, out of focus) or came back.
  // Each frame takes at most one change, in the order reported, as with a button.
  void set_in_background(bool background) { report(background_, background); }

  // Screen pixels, origin bottom left, y up.
  Vec2 pointer() const { return position_; }
  Vec2 pointer_delta() const { return delta_; }
  // Went down this frame, is held, came up this frame.
  bool button_down(int button = kPrimaryButton) const { return state(button).down; }
  bool button_held(int button = kPrimaryButton) const { return state(button).held; }
  bool button_up(int button = kPrimaryButton) const { return state(button).up; }

  bool back_pressed() const { return back_; }  // this frame
  bool in_background() const { return background_.held; }
  bool went_to_background() const { return background_.down; }  // this frame
  bool came_to_foreground() const { return background_.up; }    // this frame

  int touch_count() const { return static_cast<int>(touches_.size()); }
  // A touch outside the count reads as one at the origin that does not move.
  Touch touch(int index) const;

  // "Mouse X" and "Mouse Y": this frame's pointer motion in pixels times the sensitivity.
  float axis(std::string_view name) const;
  float axis_sensitivity = 0.1f;

  void begin_frame();

 private:
  // Something that is on or off, such as a button: down and up in the frame it changes.
  struct Level {
    bool down = false, held = false, up = false;
    std::deque<bool> changes;  // reported levels not yet taken, each differing from the last
  };
  static void report(Level& level, bool held);
  static void take_change(Level& level);
  const Level& state(int button) const;

  Vec2 next_position_, position_, delta_;
  bool pointer_reported_ = false, pointer_known_ = false;
  bool next_back_ = false, back_ = false;
  std::array<Level, kPointerButtons> buttons_;
  Level background_;
  std::vector<TouchReport> next_touches_;
  std::vector<std::string> edits_;
  std::vector<Touch> touches_;
};

}  // namespace antariksa

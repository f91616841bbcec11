// SDL's events as the engine's input. Between two frames the window hands every event here;
// just before the frame, `report` tells the engine's input what happened:
// - the mouse is the pointer, its left and right buttons the primary and secondary buttons;
//   fingers on a touch screen are the touches, each with an id of its own for as long as it
//   touches (SDL also moves the pointer with the first finger);
// - the mouse wheel, or a drag with Ctrl held, pinches (pinch_emulation.hpp);
// - typed text (UTF-8, from SDL's text input) and Backspace go to the input, which the engine
//   hands to the focused input field;
// - Escape, and a phone's back button, is the back key;
// - a window that is minimised, hidden or out of focus, or a system that sends the application
//   to the background, puts it in the background; it is back once none of these holds.
// Every press and release reaches the input in order, so one within a frame is not lost.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "backends/sdl/pinch_emulation.hpp"
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/host/letterbox.hpp"

union SDL_Event;

namespace antariksa {

class Engine;

class SdlInput {
 public:
  // The window in SDL's units and its drawing area in pixels, which differ on screens of high
  // density, with the view in it that is the engine's screen; the engine counts pixels from
  // the view's bottom left.
  void set_window(int width, int height, const Letterbox& box);
  void handle(const SDL_Event& event, double now);
  void report(Engine& engine, double now);
  // Shows a phone's keyboard while an input field has the focus, and hides it otherwise;
  // typing reaches no field that does not have it. Called after each frame.
  static void follow_focus(Engine& engine);

 private:
  struct Change {
    int button;
    bool held;
  };
  struct Finger {
    int64_t sdl_id;
    int32_t id;
    Vec2 at;
  };

  Vec2 window_to_view(float x, float y) const;
  void press(int button);
  void release(int button);
  void window_event(uint8_t what);
  // One reason for being in the background began or ended.
  void away(bool& reason, bool holds);

  float scale_x_ = 1, scale_y_ = 1;
  float pixel_width_ = 1280, pixel_height_ = 720;
  Letterbox box_ = whole_window({1280, 720});
  Vec2 mouse_;
  bool mouse_seen_ = false;
  std::array<bool, kPointerButtons> held_{};
  std::vector<Change> changes_;  // presses and releases that the input has not had yet
  std::vector<Finger> fingers_;
  int32_t next_finger_ = 0;
  std::array<int32_t, 2> pinch_fingers_{};
  std::vector<std::string> edits_;  // typed text; an empty one is a Backspace
  bool back_ = false;
  bool minimised_ = false, hidden_ = false, unfocused_ = false, sent_away_ = false;
  std::vector<bool> in_background_;  // each change since the last report, in order
  PinchEmulation pinch_;
};

}  // namespace antariksa

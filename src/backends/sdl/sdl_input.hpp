// SDL's events as the engine's input. Between two frames the window hands every event here;
// just before the frame, `report` tells the engine's input what happened:
// - the mouse is the pointer, the left button its button; fingers on a touch screen are the
//   touches, in the order they landed (SDL also moves the pointer with the first finger);
// - the mouse wheel, or a drag with Ctrl held, pinches (pinch_emulation.hpp);
// - typed text (UTF-8, from SDL's text input) and Backspace go to the focused input field;
// - Escape, and a phone's back button, is the back key.
// A press and a release within one frame are not lost: each change of the button is reported
// in a frame of its own, in order.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "backends/sdl/pinch_emulation.hpp"
#include "platform/core/math.hpp"

union SDL_Event;

namespace antariksa {

class Engine;

class SdlInput {
 public:
  // The window in SDL's units and its drawing area in pixels, which differ on screens of high
  // density; the engine counts pixels from the bottom left.
  void set_window(int width, int height, int pixel_width, int pixel_height);
  void handle(const SDL_Event& event, double now);
  void report(Engine& engine, double now);
  // Shows a phone's keyboard while an input field has the focus, and hides it otherwise;
  // typing reaches no field that does not have it. Called after each frame.
  static void follow_focus(Engine& engine);

 private:
  struct Level {
    bool held;
    Vec2 at;
  };
  struct Finger {
    int64_t id;
    Vec2 at;
  };
  // Typed text, or, when empty, one Backspace.
  struct Edit {
    std::string text;
  };

  Vec2 window_to_pixels(float x, float y) const;
  void press(Vec2 at);
  void release(Vec2 at);

  float scale_x_ = 1, scale_y_ = 1;
  float pixel_width_ = 1280, pixel_height_ = 720;
  Vec2 mouse_;
  bool mouse_seen_ = false;
  bool held_ = false;
  std::deque<Level> levels_;  // button changes that no frame has seen yet
  std::vector<Finger> fingers_;
  std::vector<Edit> edits_;
  bool back_ = false;
  PinchEmulation pinch_;
};

}  // namespace antariksa

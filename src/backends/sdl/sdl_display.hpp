// The course in a window: each frame gathers the window's events into the engine's input,
// runs the engine's frame with the window's view as its screen, lets the sources sound,
// draws, and waits for the next frame at the engine's target frame rate.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "backends/sdl/sdl_audio.hpp"
#include "backends/sdl/sdl_input.hpp"
#include "backends/sdl/sdl_window.hpp"
#include "platform/host/display.hpp"
#include "platform/host/script_driver.hpp"

namespace antariksa {

// Spaces frames evenly at a rate: how long to wait after a frame before the next begins.
class FramePacer {
 public:
  static constexpr int kDefaultRate = 60;  // for a target of 0 or less, which sets none
  // `now` in seconds. A frame that ran late makes the next begin at once; the frames after
  // it do not hurry to make up for it.
  double delay(double now, int frames_per_second);

 private:
  bool started_ = false;
  double next_ = 0;
};

class SdlDisplay : public Display, private ScriptDriver {
 public:
  // The `DisplayOpener` of the program.
  static std::unique_ptr<SdlDisplay> open(const DisplayOptions& options, std::ostream& err,
                                          std::string& why);

  bool run(Engine& engine, double seconds) override;
  ScriptDriver& script_driver() override {
    scripted_ = true;
    return *this;
  }
  std::unique_ptr<Browser> browser() override;

  // Only the window test reads these.
  SdlWindow& window() { return *window_; }
  // Draws the frame without running one, keeping the picture to read before it is shown.
  std::vector<uint32_t> picture(Engine& engine);

 private:
  // Events that a playthrough sends carry this as their mouse and touch device, so that the
  // mouse of whoever watches does not take part.
  static constexpr uint32_t kScriptDevice = 0x5C41;

  SdlDisplay();
  // False when the window has been closed.
  bool frame(Engine& engine, float dt) override;
  void set_pointer(Engine& engine, Vec2 position) override;
  void set_button(Engine& engine, bool held, int button) override;
  void set_touches(Engine& engine, const std::vector<Vec2>& positions) override;
  // The window takes the size, as far as the screen it is on allows: with no bars for a
  // `screen` line, letterboxed as ever for a `window` line.
  void set_screen(Engine& engine, Screen screen) override;
  void set_window(Engine& engine, Screen window) override;
  // The window's view as this frame shows it.
  Letterbox current_letterbox() const;
  void push_mouse(uint32_t type, int button);
  void push_finger(uint32_t type, int64_t finger, Vec2 position);
  // Between frames: the window's size, then its events into the input.
  void take_events();
  // Whether a playthrough lets the event through: its own input, and what is no input.
  static bool from_script(const SDL_Event& event);

  std::unique_ptr<SdlWindow> window_;
  // The sound device opens in the frame after the first: finding one can take longer than
  // everything else the window's start does, and a child should see the course first. A page
  // puts a frame on the screen only once the frame has returned.
  void open_sound();
  std::ostream* err_ = nullptr;  // the program's error stream, which outlives the display
  bool first_frame_shown_ = false;
  bool sound_tried_ = false;
  std::unique_ptr<SdlAudio> audio_;
  SdlInput input_;
  FramePacer pacer_;
  bool scripted_ = false;
  bool letterboxed_ = true;  // false after a playthrough's `screen` line
  bool closed_ = false;
  bool draw_failed_ = false;  // said once, not every frame
  // Where the playthrough put the pointer, in window units, and its touches in pixels.
  int script_x_ = 0, script_y_ = 0;
  std::vector<Vec2> script_touches_;
};

}  // namespace antariksa

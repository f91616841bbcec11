/*
 * Runs the engine in an SDL window, one frame() at a time, until the time is up, the window is
 * closed or the engine asks to quit. A frame takes the waiting events, reports them as input,
 * steps the engine, updates the sound, draws, and off the web sleeps until the next is due. A
 * playthrough's pointer, buttons and touches are pushed into SDL's own event queue, so they take
 * the same path through take_events() and SdlInput as a person's would; only its screen sizes act
 * on the window directly.
 */
#include "backends/sdl/sdl_display.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ostream>
#include <thread>

#include "backends/sdl/offscreen.hpp"
#include "backends/sdl/sdl_browser.hpp"
#ifdef __EMSCRIPTEN__
#include "backends/web/main_loop.hpp"
#endif
#include "platform/engine.hpp"

namespace antariksa {

namespace {

// A frame that took longer (the window was dragged, the machine was busy) counts as this
// long, so that the course does not jump ahead.
constexpr double kLongestFrame = 0.1;

// Whether the window's picture may be gone after `event`: the window was uncovered, resized
// or shown again, or the renderer lost its textures or its whole device.
bool spoils_picture(const SDL_Event& event) {
  // The test is broad: any window event counts, even a mere change of focus.
  return event.type == SDL_WINDOWEVENT || event.type == SDL_RENDER_TARGETS_RESET ||
         event.type == SDL_RENDER_DEVICE_RESET;
}

// Seconds on SDL's performance counter. Its zero point is arbitrary, so only differences between
// two readings mean anything.
double seconds_now() {
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

// Due times follow one another by a fixed period, so a short frame is followed by a longer wait.
// At 50 frames a second, a first call at 0 s waits 20 ms; a call at 0.025 s is due at 0.040 and
// waits 15 ms. A call at 0.070 s has missed 0.060, so it waits 0 and the next is due at 0.090.
double FramePacer::delay(double now, int frames_per_second) {
  const double period = 1.0 / (frames_per_second > 0 ? frames_per_second : kDefaultRate);
  next_ = started_ ? next_ + period : now + period;
  started_ = true;
  if (next_ < now) next_ = now;
  return next_ - now;
}

// A playthrough in the window takes its pictures offscreen, as a headless one does.
SdlDisplay::SdlDisplay() : ScriptDriver(&write_png) {}

std::unique_ptr<SdlDisplay> SdlDisplay::open(const DisplayOptions& options, std::ostream& err,
                                             std::string& why) {
  std::unique_ptr<SdlDisplay> display(new SdlDisplay());
  display->window_ = SdlWindow::open(options, why);
  if (!display->window_) return nullptr;
  display->err_ = &err;
  return display;
}

void SdlDisplay::open_sound() {
  // Set before the attempt, so that a machine without sound is asked once and not every frame.
  sound_tried_ = true;
  std::string no_sound;
  audio_ = SdlAudio::open(no_sound);
  if (!audio_) *err_ << "antariksa: no sound (" << no_sound << "), so it plays in silence\n";
}

std::unique_ptr<Browser> SdlDisplay::browser() { return std::make_unique<SdlBrowser>(); }

bool SdlDisplay::run(Engine& engine, double seconds) {
  // One frame of the run; false once the run is over.
  auto next_frame = [this, &engine, seconds, last = 0.0, first = true]() mutable {
    // A limit of 0 or less means no limit. The small tolerance keeps rounding in the summed frame
    // times from costing one frame more.
    if (seconds > 0 && engine.unscaled_time() + 1e-6 >= seconds) return false;
    const double now = seconds_now();
    // The first frame has no earlier one to measure from, so it counts as one period of the target
    // rate, 1/60 s at 60. Later a gap of 0.4 s counts as 0.1 s.
    const double dt = first ? 1.0 / std::max(1, engine.target_frame_rate())
                            : std::clamp(now - last, 0.0, kLongestFrame);
    last = now;
    first = false;
    return frame(engine, static_cast<float>(dt));
  };
#ifdef __EMSCRIPTEN__
  run_browser_frames(engine, next_frame);
  return false;
#else
  while (!engine.quit_requested() && next_frame()) {
  }
  return true;
#endif
}

// Mouse and finger events pass only with the script's device number. Wheel, keys and text are
// refused outright, since the push functions here never send them.
bool SdlDisplay::from_script(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      return event.motion.which == kScriptDevice;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return event.button.which == kScriptDevice;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      return event.tfinger.touchId == kScriptDevice;
    case SDL_MOUSEWHEEL:
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
    case SDL_TEXTEDITING:
    // The script says when the application leaves and comes back, not the desktop's focus.
    case SDL_WINDOWEVENT:
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
      return false;
    default:
      return true;
  }
}

Letterbox SdlDisplay::current_letterbox() const {
  const WindowSize pixels = window_->pixels();
  const Screen window{pixels.width, pixels.height};
  return letterboxed_ ? antariksa::letterbox(window) : whole_window(window);
}

void SdlDisplay::take_events() {
  // Pumping first lets SDL bring the window's size up to date before it is read.
  SDL_PumpEvents();
  const WindowSize size = window_->size();
  // This must come before the loop: the input converts each position as it handles the event, with
  // the size and bars given here.
  input_.set_window(size.width, size.height, current_letterbox());
  const double now = seconds_now();
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    // Closing and lost pictures are dealt with before the script's filter, so the window can still
    // be closed during a playthrough.
    if (event.type == SDL_QUIT) closed_ = true;
    if (spoils_picture(event)) window_->forget_shown();
    if (scripted_ && !from_script(event)) continue;
    input_.handle(event, now);
  }
}

bool SdlDisplay::frame(Engine& engine, float dt) {
  if (first_frame_shown_ && !sound_tried_) open_sound();
  take_events();
  if (closed_) return false;
  // A window with no area (minimised on some desktops) keeps the last screen.
  const Letterbox box = current_letterbox();
  if (box.view.width > 0 && box.view.height > 0) engine.screen() = box.view;
  // The input goes in before the step, so that this frame's step already sees it.
  input_.report(engine, seconds_now());
  engine.step(dt);
  // The step may have moved the text focus, so it is followed afterwards.
  SdlInput::follow_focus(engine);
  if (audio_) audio_->update(engine);
  // show_frame() stands first in the condition, so drawing is tried again every frame after a
  // failure; only the report is held back.
  if (!window_->show_frame(engine, box) && !draw_failed_) {
    draw_failed_ = true;
    engine.report(std::string("the window could not draw a frame: ") + SDL_GetError());
  }
  first_frame_shown_ = true;
#ifndef __EMSCRIPTEN__
  // A page's frames come when the browser draws; it must never be kept waiting.
  const double wait = pacer_.delay(seconds_now(), engine.target_frame_rate());
  std::this_thread::sleep_for(std::chrono::duration<double>(wait));
#endif
  return true;
}

std::vector<uint32_t> SdlDisplay::picture(Engine& engine) {
  window_->draw(engine, current_letterbox());
  // SDL does not keep the back buffer's content once it is presented, so the pixels are read
  // before show().
  std::vector<uint32_t> pixels = window_->read_pixels();
  window_->show();
  return pixels;
}

// The event waits in SDL's queue until the next take_events(). For a motion the button is ignored.
void SdlDisplay::push_mouse(uint32_t type, int button) {
  SDL_Event event{};
  event.type = type;
  if (type == SDL_MOUSEMOTION) {
    event.motion.windowID = window_->id();
    event.motion.which = kScriptDevice;
    event.motion.x = script_x_;
    event.motion.y = script_y_;
  } else {
    event.button.windowID = window_->id();
    event.button.which = kScriptDevice;
    event.button.button = button == kSecondaryButton ? SDL_BUTTON_RIGHT : SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = script_x_;
    event.button.y = script_y_;
  }
  SDL_PushEvent(&event);
}

// Turns a place in pixels, with y counted up, into SDL's fractions of the window, with y counted
// down: (200, 150) in 800 by 600 pixels becomes (0.25, 0.75).
void SdlDisplay::push_finger(uint32_t type, int64_t finger, Vec2 position) {
  const WindowSize pixels = window_->pixels();
  SDL_Event event{};
  event.type = type;
  event.tfinger.touchId = kScriptDevice;
  event.tfinger.fingerId = finger;
  event.tfinger.x = position.x / static_cast<float>(pixels.width);
  event.tfinger.y = 1 - position.y / static_cast<float>(pixels.height);
  event.tfinger.pressure = 1;
  event.tfinger.windowID = window_->id();
  SDL_PushEvent(&event);
}

void SdlDisplay::set_pointer(Engine&, Vec2 position) {
  const WindowSize size = window_->size();
  const WindowSize pixels = window_->pixels();
  // Mouse events count in window units from the top, not in pixels from the bottom. With 800 by
  // 600 units and 1600 by 1200 pixels, (400, 300) becomes x = 200 and y = 900 / 2 = 450.
  script_x_ = static_cast<int>(
      std::lround(position.x * static_cast<float>(size.width) / static_cast<float>(pixels.width)));
  script_y_ = static_cast<int>(std::lround((static_cast<float>(pixels.height) - position.y) *
                                           static_cast<float>(size.height) /
                                           static_cast<float>(pixels.height)));
  push_mouse(SDL_MOUSEMOTION, kPrimaryButton);
}

void SdlDisplay::set_button(Engine&, bool held, int button) {
  // The event carries no place of its own: it lands where set_pointer() last put the pointer.
  push_mouse(held ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP, button);
}

void SdlDisplay::set_screen(Engine& engine, Screen screen) {
  letterboxed_ = false;
  window_->resize(screen.width, screen.height);
  // The view is read back from the window, which may not have got the size it asked for;
  // letterboxed_ must be set by then, as it decides on the bars.
  engine.screen() = current_letterbox().view;
}

void SdlDisplay::set_window(Engine& engine, Screen window) {
  letterboxed_ = true;
  window_->resize(window.width, window.height);
  engine.screen() = current_letterbox().view;
}

// Each place in the script's list is one finger, as the headless input counts them.
void SdlDisplay::set_touches(Engine&, const std::vector<Vec2>& positions) {
  // Running to the longer list finds the lifted fingers as well. From {A, B} to {C}, finger 1
  // moves to C and finger 2 lifts at B, its last place.
  for (size_t i = 0; i < std::max(positions.size(), script_touches_.size()); ++i) {
    const auto finger = static_cast<int64_t>(i + 1);
    if (i >= positions.size()) {
      push_finger(SDL_FINGERUP, finger, script_touches_[i]);
    } else {
      push_finger(i < script_touches_.size() ? SDL_FINGERMOTION : SDL_FINGERDOWN, finger,
                  positions[i]);
    }
  }
  script_touches_ = positions;
}

}  // namespace antariksa

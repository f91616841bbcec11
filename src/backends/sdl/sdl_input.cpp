/*
 * Turns SDL events into the engine's input in two stages. handle() converts positions to the
 * view's pixels and records what happened; report(), once a frame, passes that on and empties the
 * queues. Buttons, edits and background changes are queued in order, so that a press and its
 * release between two frames both arrive. set_window() has to come before handle(), which uses its
 * scales. The wheel, or a drag with Ctrl held, plays a pinch of two fingers.
 */
#include "backends/sdl/sdl_input.hpp"

#include <SDL.h>

#include <algorithm>

#include "platform/engine.hpp"

namespace antariksa {

namespace {

// The engine's button for an SDL mouse button; -1 for one it has no use for.
int engine_button(uint8_t button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return kPrimaryButton;
    case SDL_BUTTON_RIGHT:
      return kSecondaryButton;
    default:
      return -1;
  }
}

}  // namespace

void SdlInput::set_window(int width, int height, const Letterbox& box) {
  // Pixels per window unit: 1600 pixels across 800 units give 2. A window without a size gets 1,
  // which avoids dividing by zero.
  scale_x_ = width > 0 ? static_cast<float>(box.window.width) / static_cast<float>(width) : 1;
  scale_y_ = height > 0 ? static_cast<float>(box.window.height) / static_cast<float>(height) : 1;
  pixel_width_ = static_cast<float>(box.window.width);
  pixel_height_ = static_cast<float>(box.window.height);
  box_ = box;
}

// SDL counts y down from the top, the view up from the bottom. In a window 600 units and 1200
// pixels high, y = 450 becomes 1200 - 900 = 300 before the bars are taken into account.
Vec2 SdlInput::window_to_view(float x, float y) const {
  return box_.to_view({x * scale_x_, pixel_height_ - y * scale_y_});
}

void SdlInput::press(int button) {
  // A wheel pinch under way lifts its fingers first, so that the press is a press of its own.
  if (button == kPrimaryButton && pinch_.active()) {
    // A pinch holds the button through report() alone, not through held_, so its release has to be
    // queued here.
    changes_.push_back({button, false});
    pinch_.end();
  }
  held_[static_cast<size_t>(button)] = true;
  changes_.push_back({button, true});
}

void SdlInput::release(int button) {
  // A drag pinch began in place of a press, so held_ was not set for it and there is no change to
  // queue.
  if (button == kPrimaryButton && pinch_.dragging()) {
    pinch_.end();
    return;
  }
  // A release whose press was not recorded is dropped.
  if (!held_[static_cast<size_t>(button)]) return;
  held_[static_cast<size_t>(button)] = false;
  changes_.push_back({button, false});
}

// The application counts as away while at least one of the four reasons holds. A window that loses
// focus, is minimised and is then restored stays in the background until the focus is back too.
void SdlInput::away(bool& reason, bool holds) {
  reason = holds;
  in_background_.push_back(minimised_ || hidden_ || unfocused_ || sent_away_);
}

void SdlInput::window_event(uint8_t what) {
  switch (what) {
    case SDL_WINDOWEVENT_MINIMIZED:
      return away(minimised_, true);
    case SDL_WINDOWEVENT_RESTORED:
    // A window can go from minimised straight to maximised, so that ends the reason as well.
    case SDL_WINDOWEVENT_MAXIMIZED:
      return away(minimised_, false);
    case SDL_WINDOWEVENT_HIDDEN:
      return away(hidden_, true);
    case SDL_WINDOWEVENT_SHOWN:
      return away(hidden_, false);
    case SDL_WINDOWEVENT_FOCUS_LOST:
      return away(unfocused_, true);
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      return away(unfocused_, false);
    default:
      return;
  }
}

void SdlInput::handle(const SDL_Event& event, double now) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      mouse_ =
          window_to_view(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
      mouse_seen_ = true;
      pinch_.drag_to(mouse_);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int button = engine_button(event.button.button);
      // The number becomes an index into held_, so -1 must not get past here.
      if (button < 0) break;
      mouse_ =
          window_to_view(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      mouse_seen_ = true;
      // Ctrl matters only at the press. release() asks the pinch itself, so letting go of the key
      // first changes nothing.
      if (event.type == SDL_MOUSEBUTTONUP) {
        release(button);
      } else if (button == kPrimaryButton && (SDL_GetModState() & KMOD_CTRL)) {
        pinch_.begin_drag(mouse_);
      } else {
        press(button);
      }
      break;
    }
    case SDL_MOUSEWHEEL: {
      const float notches = event.wheel.preciseY;
      if (notches == 0) break;
      // SDL marks a wheel with natural scrolling as flipped; the sign is turned back, so that the
      // same notch zooms the same way.
      pinch_.wheel(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches, mouse_,
                   now);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Fingers that SDL makes up from the mouse: the mouse is the pointer already.
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      const auto sdl_id = static_cast<int64_t>(event.tfinger.fingerId);
      const Vec2 at =
          box_.to_view({event.tfinger.x * pixel_width_, (1 - event.tfinger.y) * pixel_height_});
      const auto finger = std::find_if(fingers_.begin(), fingers_.end(),
                                       [sdl_id](const Finger& f) { return f.sdl_id == sdl_id; });
      if (event.type == SDL_FINGERUP) {
        if (finger != fingers_.end()) fingers_.erase(finger);
      } else if (finger != fingers_.end()) {
        finger->at = at;
      } else {
        // Each landing gets a new number, even if SDL uses its own id again. A motion from a
        // finger not yet known counts as a landing.
        fingers_.push_back({sdl_id, next_finger_++, at});
      }
      break;
    }
    case SDL_TEXTINPUT:
      edits_.emplace_back(event.text.text);
      break;
    case SDL_WINDOWEVENT:
      window_event(event.window.event);
      break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      away(sent_away_, true);
      break;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
      away(sent_away_, false);
      break;
    case SDL_KEYDOWN:
      switch (event.key.keysym.sym) {
        case SDLK_BACKSPACE:
          // An empty edit stands for one erased character. Sharing the list with typed text keeps
          // the order: a, backspace, b leaves b.
          edits_.emplace_back();
          break;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
          // A held key goes back once, while a held backspace goes on erasing.
          if (!event.key.repeat) back_ = true;
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

void SdlInput::report(Engine& engine, double now) {
  Input& input = engine.input();
  const Pinch pinch = pinch_.next_frame(now);
  for (const Change& change : changes_) input.set_button(change.held, change.button);
  changes_.clear();
  // A pinch holds the primary button, as the first finger on a screen would.
  input.set_button(pinch.active || held_[kPrimaryButton], kPrimaryButton);
  // During a pinch its two fingers take the place of the mouse and the real touches, which stay
  // recorded for the frames after it.
  if (pinch.active) {
    // Each pinch has fingers of its own: motion never counts from an earlier one's.
    if (pinch.landed) pinch_fingers_ = {next_finger_++, next_finger_++};
    // Two fingers are no tap: the element the pinch pressed gets no click at its release.
    if (!pinch.landed && engine.pressed_element()) engine.press_became_drag(kPrimaryButton);
    const auto at = pinch.fingers();
    input.set_pointer(pinch.centre);
    input.set_fingers({{pinch_fingers_[0], at[0]}, {pinch_fingers_[1], at[1]}});
  } else {
    // Before the first mouse event mouse_ is no real place, so the pointer is left alone.
    if (mouse_seen_) input.set_pointer(mouse_);
    std::vector<TouchReport> touches;
    for (const Finger& finger : fingers_) touches.push_back({finger.id, finger.at});
    input.set_fingers(std::move(touches));
  }
  if (back_) input.press_back();
  back_ = false;
  for (const bool background : in_background_) input.set_in_background(background);
  in_background_.clear();

  for (const std::string& edit : edits_) {
    if (edit.empty()) {
      input.erase_character();
    } else {
      input.type_text(edit);
    }
  }
  edits_.clear();
}

void SdlInput::follow_focus(Engine& engine) {
  const bool typing = engine.wants_text();
  // SDL is told only when the state differs. On a phone, starting text input also brings up the
  // screen keyboard.
  if (typing && !SDL_IsTextInputActive()) SDL_StartTextInput();
  if (!typing && SDL_IsTextInputActive()) SDL_StopTextInput();
}

}  // namespace antariksa

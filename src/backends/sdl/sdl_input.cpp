#include "backends/sdl/sdl_input.hpp"

#include <SDL.h>

#include <algorithm>

#include "platform/core/engine.hpp"
#include "platform/toolkit/input_field.hpp"

namespace antariksa {

void SdlInput::set_window(int width, int height, int pixel_width, int pixel_height) {
  scale_x_ = width > 0 ? static_cast<float>(pixel_width) / static_cast<float>(width) : 1;
  scale_y_ = height > 0 ? static_cast<float>(pixel_height) / static_cast<float>(height) : 1;
  pixel_width_ = static_cast<float>(pixel_width);
  pixel_height_ = static_cast<float>(pixel_height);
}

Vec2 SdlInput::window_to_pixels(float x, float y) const {
  return {x * scale_x_, pixel_height_ - y * scale_y_};
}

void SdlInput::press(Vec2 at) {
  // A wheel pinch under way lifts its fingers first, so that the press is a press of its own.
  if (pinch_.active()) {
    levels_.push_back({false, pinch_.centre()});
    pinch_.end();
  }
  held_ = true;
  levels_.push_back({true, at});
}

void SdlInput::release(Vec2 at) {
  if (pinch_.dragging()) {
    pinch_.end();
    return;
  }
  if (!held_) return;
  held_ = false;
  levels_.push_back({false, at});
}

void SdlInput::handle(const SDL_Event& event, double now) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      mouse_ =
          window_to_pixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
      mouse_seen_ = true;
      pinch_.drag_to(mouse_);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.button != SDL_BUTTON_LEFT) break;
      mouse_ =
          window_to_pixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      mouse_seen_ = true;
      if (event.type == SDL_MOUSEBUTTONUP) {
        release(mouse_);
      } else if (SDL_GetModState() & KMOD_CTRL) {
        pinch_.begin_drag(mouse_);
      } else {
        press(mouse_);
      }
      break;
    }
    case SDL_MOUSEWHEEL: {
      const float notches = event.wheel.preciseY;
      if (notches == 0) break;
      pinch_.wheel(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches, mouse_,
                   now);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const auto id = static_cast<int64_t>(event.tfinger.fingerId);
      const Vec2 at{event.tfinger.x * pixel_width_, (1 - event.tfinger.y) * pixel_height_};
      const auto finger = std::find_if(fingers_.begin(), fingers_.end(),
                                       [id](const Finger& f) { return f.id == id; });
      if (event.type == SDL_FINGERUP) {
        if (finger != fingers_.end()) fingers_.erase(finger);
      } else if (finger != fingers_.end()) {
        finger->at = at;
      } else {
        fingers_.push_back({id, at});
      }
      break;
    }
    case SDL_TEXTINPUT:
      edits_.push_back({event.text.text});
      break;
    case SDL_KEYDOWN:
      switch (event.key.keysym.sym) {
        case SDLK_BACKSPACE:
          edits_.push_back({});
          break;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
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
  if (pinch.active) {
    const auto fingers = pinch.fingers();
    input.set_pointer(pinch.centre);
    input.set_button(true);
    input.set_touches({fingers[0], fingers[1]});
  } else {
    Level level{held_, mouse_};
    if (!levels_.empty()) {
      level = levels_.front();
      levels_.pop_front();
    }
    if (mouse_seen_) input.set_pointer(level.at);
    input.set_button(level.held);
    std::vector<Vec2> touches;
    for (const Finger& finger : fingers_) touches.push_back(finger.at);
    input.set_touches(std::move(touches));
  }
  if (back_) input.press_back();
  back_ = false;

  // Looked up again for each edit: a field's change bindings may move the focus.
  for (const Edit& edit : edits_) {
    InputFieldBase* field = focused_input_field(engine);
    if (!field) break;
    if (edit.text.empty()) {
      field->erase_last();
    } else {
      field->type_text(edit.text);
    }
  }
  edits_.clear();
}

void SdlInput::follow_focus(Engine& engine) {
  const bool typing = focused_input_field(engine) != nullptr;
  if (typing && !SDL_IsTextInputActive()) SDL_StartTextInput();
  if (!typing && SDL_IsTextInputActive()) SDL_StopTextInput();
}

}  // namespace antariksa

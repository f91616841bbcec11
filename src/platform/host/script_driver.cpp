/*
 * Feeds a script's input straight into the engine and steps it without a window. Positions pass
 * through the current letterbox, so a change of screen or window affects how later pointer and
 * touch lines are read.
 */
#include "platform/host/script_driver.hpp"

#include "platform/core/engine.hpp"
#include "platform/input/input.hpp"

namespace antariksa {

void ScriptDriver::set_pointer(Engine& engine, Vec2 position) {
  engine.input().set_pointer(letterbox(engine).to_view(position));
}

void ScriptDriver::set_button(Engine& engine, bool held, int button) {
  engine.input().set_button(held, button);
}

void ScriptDriver::set_touches(Engine& engine, const std::vector<Vec2>& positions) {
  // One box serves the whole list, so every touch is converted by the same bars.
  const Letterbox box = letterbox(engine);
  std::vector<Vec2> in_view;
  in_view.reserve(positions.size());
  for (const Vec2 position : positions) in_view.push_back(box.to_view(position));
  engine.input().set_touches(in_view);
}

void ScriptDriver::set_screen(Engine& engine, Screen screen) {
  window_.reset();
  engine.screen() = screen;
}

void ScriptDriver::set_window(Engine& engine, Screen window) {
  // Qualified because the member function of the same name hides the free one.
  window_ = antariksa::letterbox(window);
  engine.screen() = window_->view;
}

Letterbox ScriptDriver::letterbox(Engine& engine) const {
  // Built afresh from the engine's screen, so without a window it follows the current size.
  return window_ ? *window_ : whole_window(engine.screen());
}

bool ScriptDriver::frame(Engine& engine, float dt) {
  engine.step(dt);
  return true;
}

std::string ScriptDriver::shot(Engine& engine, const std::string& path) const {
  const Letterbox box = letterbox(engine);
  return write_screenshot(engine, path, write_picture_, &box);
}

}  // namespace antariksa

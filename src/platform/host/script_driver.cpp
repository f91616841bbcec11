#include "platform/host/script_driver.hpp"

#include "platform/core/engine.hpp"
#include "platform/input/input.hpp"

namespace antariksa {

void ScriptDriver::set_pointer(Engine& engine, Vec2 position) {
  engine.input().set_pointer(position);
}

void ScriptDriver::set_button(Engine& engine, bool held, int button) {
  engine.input().set_button(held, button);
}

void ScriptDriver::set_touches(Engine& engine, const std::vector<Vec2>& positions) {
  engine.input().set_touches(positions);
}

void ScriptDriver::set_screen(Engine& engine, Screen screen) { engine.screen() = screen; }

bool ScriptDriver::frame(Engine& engine, float dt) {
  engine.step(dt);
  return true;
}

std::string ScriptDriver::shot(Engine& engine, const std::string& path) const {
  return write_screenshot(engine, path, write_picture_);
}

}  // namespace antariksa

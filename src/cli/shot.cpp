#include "cli/shot.hpp"

#include "backends/sdl/offscreen.hpp"
#include "platform/core/engine.hpp"
#include "platform/media/draw_list.hpp"

namespace antariksa {

std::string write_screenshot(Engine& engine, const std::string& path) {
  DrawList list;
  build_draw_list(engine, list);
  OffscreenRenderer renderer(list.width, list.height);
  if (!renderer.ready()) return "cannot draw offscreen: " + renderer.error();
  if (!renderer.draw(list)) return "cannot draw the picture: " + renderer.error();
  if (!renderer.save_png(path)) return "cannot write " + path + ": " + renderer.error();
  return {};
}

}  // namespace antariksa

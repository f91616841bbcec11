/*
 * Turns the engine's current frame into a PNG through a draw list and an offscreen renderer,
 * stopping at the first step that fails and returning its reason. Without SDL the same function
 * still exists but draws nothing and returns a message.
 */
#include "cli/shot.hpp"

#ifdef ANTARIKSA_SDL
#include "backends/sdl/offscreen.hpp"
#endif
#include "platform/engine.hpp"
#include "platform/media/draw_list.hpp"

namespace antariksa {

#ifndef ANTARIKSA_SDL
std::string write_screenshot(Engine&, const std::string&) {
  return "this build has no SDL backend, so it cannot draw pictures";
}
#else

std::string write_screenshot(Engine& engine, const std::string& path) {
  DrawList list;
  build_draw_list(engine, list);
  OffscreenRenderer renderer(list.width, list.height);
  if (!renderer.ready()) return "cannot draw offscreen: " + renderer.error();
  if (!renderer.draw(list)) return "cannot draw the picture: " + renderer.error();
  if (!renderer.save_png(path)) return "cannot write " + path + ": " + renderer.error();
  return {};
}
#endif

}  // namespace antariksa

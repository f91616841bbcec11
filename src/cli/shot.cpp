#include "cli/shot.hpp"

#ifdef ANTARIKSA_SDL
#include "backends/sdl/offscreen.hpp"
#endif
#include "platform/core/engine.hpp"
#include "platform/media/draw_list.hpp"

namespace antariksa {

#ifndef ANTARIKSA_SDL
std::string write_screenshot(Engine&, const std::string&) {
  return "this build has no SDL backend, so it cannot draw pictures";
}

struct FrameCheck::Renderer {};
std::string FrameCheck::draw(Engine&) {
  return "this build has no SDL backend, so it cannot draw pictures";
}
#else

struct FrameCheck::Renderer {
  DrawList list;
  OffscreenRenderer offscreen;
};

std::string FrameCheck::draw(Engine& engine) {
  const Screen screen = engine.screen();
  if (!renderer_ || renderer_->offscreen.width() != screen.width ||
      renderer_->offscreen.height() != screen.height) {
    renderer_.reset(new Renderer{{}, {screen.width, screen.height}});
  }
  if (!renderer_->offscreen.ready()) return "cannot draw offscreen: " + renderer_->offscreen.error();
  build_draw_list(engine, renderer_->list);
  if (!renderer_->offscreen.draw(renderer_->list)) {
    return "cannot draw the frame: " + renderer_->offscreen.error();
  }
  return {};
}

std::string write_screenshot(Engine& engine, const std::string& path) {
  if (path.empty()) return "the picture needs a file name";
  DrawList list;
  build_draw_list(engine, list);
  OffscreenRenderer renderer(list.width, list.height);
  if (!renderer.ready()) return "cannot draw offscreen: " + renderer.error();
  if (!renderer.draw(list)) return "cannot draw the picture: " + renderer.error();
  if (!renderer.save_png(path)) return renderer.error();
  return {};
}
#endif

FrameCheck::FrameCheck() = default;
FrameCheck::~FrameCheck() = default;

}  // namespace antariksa

#include "backends/sdl/offscreen.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/media/draw_list.hpp"

namespace antariksa {

OffscreenRenderer::OffscreenRenderer(int32_t width, int32_t height)
    : width_(width), height_(height) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface_) {
    error_ = SDL_GetError();
    return;
  }
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    error_ = SDL_GetError();
    return;
  }
  drawer_ = std::make_unique<SdlDrawer>(renderer_);
}

OffscreenRenderer::~OffscreenRenderer() {
  drawer_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

bool OffscreenRenderer::draw(const DrawList& list) {
  if (!drawer_) return false;
  const bool ok = drawer_->draw(list);
  SDL_RenderPresent(renderer_);
  if (!ok) error_ = SDL_GetError();
  return ok;
}

uint32_t OffscreenRenderer::pixel(int32_t x, int32_t y) const {
  if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
  const uint8_t* at = row + x * 4;
  return (static_cast<uint32_t>(at[0]) << 16) | (static_cast<uint32_t>(at[1]) << 8) | at[2];
}

bool OffscreenRenderer::save_png(const std::string& path) {
  if (!surface_) return false;
  if (IMG_SavePNG(surface_, path.c_str()) != 0) {
    error_ = IMG_GetError();
    return false;
  }
  return true;
}

std::string write_png(const DrawList& list, const std::string& path) {
  OffscreenRenderer renderer(list.width, list.height);
  if (!renderer.ready()) return "cannot draw offscreen: " + renderer.error();
  if (!renderer.draw(list)) return "cannot draw the picture: " + renderer.error();
  if (!renderer.save_png(path)) return "cannot write " + path + ": " + renderer.error();
  return {};
}

}  // namespace antariksa

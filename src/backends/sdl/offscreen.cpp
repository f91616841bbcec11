/*
 * Renders draw lists into an SDL surface in memory, which can then be read by pixel or saved as a
 * PNG. The constructor builds surface, renderer and drawer in turn and stops at the first failure,
 * leaving its reason in error_. write_png uses a renderer for one picture, while
 * offscreen_frame_drawer keeps one between frames.
 */
#include "backends/sdl/offscreen.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <optional>

#include "platform/data/file_text.hpp"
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
  // Released in reverse order of creation: the drawer uses the renderer, and the renderer draws
  // into the surface.
  drawer_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

bool OffscreenRenderer::draw(const DrawList& list) {
  if (!drawer_) return false;
  const bool ok = drawer_->draw(list);
  // SDL may queue drawing commands; presenting flushes them, so the surface holds the picture
  // before pixel() or save_png() reads it.
  SDL_RenderPresent(renderer_);
  if (!ok) error_ = SDL_GetError();
  return ok;
}

uint32_t OffscreenRenderer::pixel(int32_t x, int32_t y) const {
  if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  // `pitch` is the length of a row in bytes and can exceed width * 4 through padding, so rows are
  // stepped by it.
  const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
  const uint8_t* at = row + x * 4;
  // RGBA32 stores the bytes as R, G, B, A on either byte order, so 255, 128, 0 gives 0xFF8000;
  // alpha is dropped.
  return (static_cast<uint32_t>(at[0]) << 16) | (static_cast<uint32_t>(at[1]) << 8) | at[2];
}

namespace {

// An SDL stream that appends what is written to a string, so that a picture is encoded whole
// before any of it reaches the disk.
SDL_RWops* string_stream(std::string& bytes) {
  SDL_RWops* stream = SDL_AllocRW();
  if (!stream) return nullptr;
  stream->hidden.unknown.data1 = &bytes;
  stream->size = [](SDL_RWops* self) -> Sint64 {
    return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
  };
  stream->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
    const auto end =
        static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    return offset == 0 && whence != RW_SEEK_SET ? end : -1;  // appends only: where the end is
  };
  stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
    static_cast<std::string*>(self->hidden.unknown.data1)
        ->append(static_cast<const char*>(data), size * count);
    // SDL expects the number of objects written, not bytes.
    return count;
  };
  stream->close = [](SDL_RWops* self) {
    SDL_FreeRW(self);
    return 0;
  };
  return stream;
}

}  // namespace

bool OffscreenRenderer::save_png(const std::string& path) {
  if (!surface_) return false;
  std::string bytes;
  SDL_RWops* stream = string_stream(bytes);
  // The final 1 makes SDL_image close the stream, which runs the close callback and frees it;
  // `bytes` outlives it as a local of this function.
  if (!stream || IMG_SavePNG_RW(surface_, stream, 1) != 0) {
    error_ = "cannot write " + path + ": " + IMG_GetError();
    return false;
  }
  if (const std::optional<std::string> problem = write_file_whole(path, bytes)) {
    error_ = *problem;
    return false;
  }
  return true;
}

FrameDrawer offscreen_frame_drawer() {
  return [renderer = std::shared_ptr<OffscreenRenderer>()](const DrawList& list) mutable {
    // The size compared is the one asked for, so a renderer that failed to set up is kept too, and
    // returns the same error until the size changes.
    if (!renderer || renderer->width() != list.whole_width() ||
        renderer->height() != list.whole_height()) {
      renderer = std::make_shared<OffscreenRenderer>(list.whole_width(), list.whole_height());
    }
    if (!renderer->ready()) return "cannot draw offscreen: " + renderer->error();
    if (!renderer->draw(list)) return "cannot draw the frame: " + renderer->error();
    return std::string();
  };
}

std::string write_png(const DrawList& list, const std::string& path) {
  OffscreenRenderer renderer(list.whole_width(), list.whole_height());
  if (!renderer.ready()) return "cannot draw offscreen: " + renderer.error();
  if (!renderer.draw(list)) return "cannot draw the picture: " + renderer.error();
  if (!renderer.save_png(path)) return renderer.error();
  return {};
}

}  // namespace antariksa

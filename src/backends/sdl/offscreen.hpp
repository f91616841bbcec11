// Draws draw lists into memory with SDL's software renderer: screenshots and tests, with no
// window and no display.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "backends/sdl/sdl_draw.hpp"
#include "platform/host/picture.hpp"

struct SDL_Surface;

namespace antariksa {

struct DrawList;

class OffscreenRenderer {
 public:
  OffscreenRenderer(int32_t width, int32_t height);
  ~OffscreenRenderer();
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

  // False when SDL could not make the surface or the renderer; `error()` says why.
  bool ready() const { return renderer_ != nullptr; }
  const std::string& error() const { return error_; }
  int32_t width() const { return width_; }
  int32_t height() const { return height_; }

  bool draw(const DrawList& list);
  // The picture files it decoded, with their counts (null when not `ready()`).
  const SdlPictures* pictures() const { return drawer_ ? &drawer_->pictures() : nullptr; }
  // The colour at a pixel (origin top left) as 0xRRGGBB.
  uint32_t pixel(int32_t x, int32_t y) const;
  // Writes the picture as a PNG, whole or not at all; false with `error()` set to one sentence
  // ("cannot write ...") when it cannot be written.
  bool save_png(const std::string& path);

 private:
  int32_t width_, height_;
  SDL_Surface* surface_ = nullptr;
  struct SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlDrawer> drawer_;
  std::string error_;
};

// The program's `PictureWriter` (platform/host/picture.hpp): the list drawn offscreen and
// written as a PNG file.
std::string write_png(const DrawList& list, const std::string& path);

// The program's `FrameDrawer`: each list drawn offscreen, one renderer (and the textures it
// uploaded) kept while the lists keep their size.
FrameDrawer offscreen_frame_drawer();

}  // namespace antariksa

// Puts a draw list on an SDL renderer. The window and the offscreen renderer both draw through
// this.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <SDL_rect.h>

#include "backends/sdl/sdl_pictures.hpp"

struct SDL_Renderer;
struct SDL_Texture;

namespace antariksa {

struct DrawList;
struct DrawCommand;
class Texture;

class SdlDrawer {
 public:
  explicit SdlDrawer(SDL_Renderer* renderer);
  ~SdlDrawer();  // destroys the textures it uploaded
  SdlDrawer(const SdlDrawer&) = delete;
  SdlDrawer& operator=(const SdlDrawer&) = delete;

  // Clears to the list's background and draws every command with its texture and clip, in the
  // list's order. Consecutive commands with the same texture and clip go to the renderer as one
  // call. Textures are uploaded the first time they are seen and again when their version
  // changed; picture files are decoded the first time one is drawn, and let go once no texture
  // names them. Returns false when the renderer refused something (SDL_GetError() says what).
  bool draw(const DrawList& list);

  const SdlPictures& pictures() const { return pictures_; }

 private:
  SDL_Texture* upload(const Texture& texture);
  // The largest size in pixels at which each picture file is drawn in `list`.
  void measure_picture_files(const DrawList& list);
  // Draws the triangles of indices [first, end) that share one texture and one clip.
  bool draw_run(const DrawList& list, const DrawCommand& command, uint32_t first, uint32_t end);
  bool draw_triangles(const DrawList& list, SDL_Texture* texture, uint32_t first, uint32_t end);
  bool draw_plain(const DrawList& list, uint32_t first, uint32_t end);

  struct Uploaded {
    SDL_Texture* texture = nullptr;
    uint64_t version = 0;
  };
  SDL_Renderer* renderer_;
  // Whether opaque plain rectangles go through the renderer's rectangle fill, which is much
  // cheaper than its triangles only on the software renderer.
  bool fill_rectangles_ = false;
  std::unordered_map<uint32_t, Uploaded> textures_;
  SdlPictures pictures_;
  std::unordered_map<const Texture*, std::pair<float, float>> drawn_sizes_;  // of picture files
  std::vector<SDL_FRect> rectangles_;  // kept between frames, so that a warm frame allocates nothing
};

}  // namespace antariksa

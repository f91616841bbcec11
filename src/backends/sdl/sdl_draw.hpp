// Puts a draw list on an SDL renderer with SDL_RenderGeometry. The window and the offscreen
// renderer both draw through this.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "backends/sdl/sdl_pictures.hpp"

struct SDL_Renderer;
struct SDL_Texture;

namespace antariksa {

struct DrawList;
class Texture;

class SdlDrawer {
 public:
  explicit SdlDrawer(SDL_Renderer* renderer) : renderer_(renderer), pictures_(renderer) {}
  ~SdlDrawer();  // destroys the textures it uploaded
  SdlDrawer(const SdlDrawer&) = delete;
  SdlDrawer& operator=(const SdlDrawer&) = delete;

  // Clears to the list's background and draws every command with its texture and clip.
  // Textures are uploaded the first time they are seen and again when their version changed;
  // picture files are decoded the first time one is drawn, and let go once no texture names
  // them. Returns false when the renderer refused something (SDL_GetError() says what).
  bool draw(const DrawList& list);

  const SdlPictures& pictures() const { return pictures_; }

 private:
  SDL_Texture* upload(const Texture& texture);
  // The largest size in pixels at which each picture file is drawn in `list`.
  void measure_picture_files(const DrawList& list);

  struct Uploaded {
    SDL_Texture* texture = nullptr;
    uint64_t version = 0;
  };
  SDL_Renderer* renderer_;
  std::unordered_map<uint32_t, Uploaded> textures_;
  SdlPictures pictures_;
  std::unordered_map<const Texture*, std::pair<float, float>> drawn_sizes_;  // of picture files
};

}  // namespace antariksa

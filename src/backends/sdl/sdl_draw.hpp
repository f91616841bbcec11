// Puts a draw list on an SDL renderer with SDL_RenderGeometry. The window and the offscreen
// renderer both draw through this.
#pragma once

#include <cstdint>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace antariksa {

struct DrawList;

class SdlDrawer {
 public:
  explicit SdlDrawer(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~SdlDrawer();  // destroys the textures it uploaded
  SdlDrawer(const SdlDrawer&) = delete;
  SdlDrawer& operator=(const SdlDrawer&) = delete;

  // Clears to the list's background and draws every command with its texture and clip.
  // Textures are uploaded the first time they are seen and again when their version changed.
  // Returns false when the renderer refused something (SDL_GetError() says what).
  bool draw(const DrawList& list);

 private:
  SDL_Texture* upload(const class Texture& texture);

  struct Uploaded {
    SDL_Texture* texture = nullptr;
    uint64_t version = 0;
  };
  SDL_Renderer* renderer_;
  std::unordered_map<uint32_t, Uploaded> textures_;
};

}  // namespace antariksa

// The course's picture files on an SDL renderer: each decoded once and shared by every texture
// that names the same file, and destroyed once no texture names it any more. A drawing (SVG)
// is rasterised at the size it is drawn, and again only when that size changes by much.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace antariksa {

class Texture;

class SdlPictures {
 public:
  explicit SdlPictures(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~SdlPictures();
  SdlPictures(const SdlPictures&) = delete;
  SdlPictures& operator=(const SdlPictures&) = delete;

  // The decoded picture of a picture file's texture, drawn `width` by `height` pixels at the
  // most this frame; null when the file does not decode (reported once), which then shows in
  // its plain colour.
  SDL_Texture* texture(const Texture& picture, float width, float height);
  // Lets go of the pictures whose textures are gone: call once a frame is drawn.
  void release_unused();

  // Decodes and rasterisations so far: an unchanged frame adds none.
  uint64_t decode_count() const { return decode_count_; }
  // Pictures held decoded now.
  size_t held() const { return decoded_.size(); }

 private:
  struct Decoded {
    std::weak_ptr<const Texture> user;  // the latest texture that named the file
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;  // as rasterised
    bool failed = false;
  };
  void decode(const Texture& picture, Decoded& decoded, int width, int height);

  SDL_Renderer* renderer_;
  std::unordered_map<std::string, Decoded> decoded_;  // by file name
  uint64_t decode_count_ = 0;
};

}  // namespace antariksa

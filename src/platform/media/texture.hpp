// Pixels that a draw list refers to: glyph atlases and painted pictures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace antariksa {

// Straight (not premultiplied) RGBA, 8 bits per channel, rows from the top down. `version`
// grows whenever the pixels change, so a backend uploads a texture again only then. A texture
// lives as long as whoever painted it (the font, the picture library): for the whole run.
class Texture {
 public:
  Texture(int32_t width, int32_t height);
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  uint32_t id() const { return id_; }  // unique in the process, never 0
  int32_t width() const { return width_; }
  int32_t height() const { return height_; }
  uint64_t version() const { return version_; }
  const std::vector<uint8_t>& rgba() const { return rgba_; }

  // Writing pixels: call `changed()` afterwards.
  uint8_t* pixel(int32_t x, int32_t y) {
    return &rgba_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) *
                  4];
  }
  void changed() { ++version_; }
  // Every pixel clear again.
  void clear();
  // Grows to a new height, keeping the rows it had; the new rows are clear.
  void grow(int32_t height);

 private:
  uint32_t id_;
  int32_t width_, height_;
  uint64_t version_ = 1;
  std::vector<uint8_t> rgba_;
};

}  // namespace antariksa

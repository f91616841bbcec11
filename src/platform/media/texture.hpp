// Pixels that a draw list refers to: glyph atlases, painted pictures and picture files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/media/picture_header.hpp"

namespace antariksa {

// Reads at most `limit` bytes of the course's file `name` (relative to the scenes folder) into
// `bytes`; returns why it cannot, as a sentence ("cannot read ...: ...").
using PictureReader =
    std::function<std::optional<std::string>(std::string_view name, size_t limit, std::string& bytes)>;

// A picture whose pixels are in a file of the course. Only a backend that shows pictures
// decodes it; everyone else knows it by the size its header gives.
struct PictureFile {
  std::string name;  // as the scene names it
  PictureFormat format;
  PictureReader read;
};

// Straight (not premultiplied) RGBA, 8 bits per channel, rows from the top down. `version`
// grows whenever the pixels change, so a backend uploads a texture again only then. A painted
// texture lives as long as whoever painted it (the font, the picture library): for the whole
// run. A picture file's texture holds no pixels, only its size and its file; it is shared by
// the components that show it and ends with the last of them, so a backend that keeps its
// decoded pixels watches it through `weak_from_this`.
class Texture : public std::enable_shared_from_this<Texture> {
 public:
  Texture(int32_t width, int32_t height);
  Texture(int32_t width, int32_t height, PictureFile file);
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  uint32_t id() const { return id_; }  // unique in the process, never 0
  int32_t width() const { return width_; }
  int32_t height() const { return height_; }
  uint64_t version() const { return version_; }
  const std::vector<uint8_t>& rgba() const { return rgba_; }
  // The file the pixels are in, or null when `rgba` holds them.
  const PictureFile* file() const { return file_ ? &*file_ : nullptr; }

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
  std::optional<PictureFile> file_;
};

}  // namespace antariksa

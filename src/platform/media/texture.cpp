/*
 * Makes textures whose pixels lie in memory or in a picture file, numbering both kinds from one
 * atomic counter.
 */
#include "platform/media/texture.hpp"

#include <algorithm>
#include <atomic>

namespace antariksa {

namespace {
std::atomic<uint32_t> next_texture_id{1};
}

Texture::Texture(int32_t width, int32_t height)
    : id_(next_texture_id++),
      width_(width),
      height_(height),
      rgba_(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0) {}

Texture::Texture(int32_t width, int32_t height, PictureFile file)
    : id_(next_texture_id++), width_(width), height_(height), file_(std::move(file)) {}

void Texture::clear() {
  std::fill(rgba_.begin(), rgba_.end(), uint8_t{0});
  changed();
}

// The width is fixed, so resizing only appends zero bytes, but it can move the buffer and
// invalidate pointers from `pixel`.
void Texture::grow(int32_t height) {
  if (height <= height_) return;
  height_ = height;
  rgba_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
  changed();
}

}  // namespace antariksa

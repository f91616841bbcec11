/*
 * Decides whether a draw list would repeat the picture last kept. `keep` copies the list's
 * vertices and indices and reduces its size, background and commands to plain values; `shows`
 * reduces a new list the same way and compares, cheapest checks first. Until `keep` has run, or
 * after `forget`, nothing matches.
 */
#include "backends/sdl/shown_picture.hpp"

#include <algorithm>
#include <cstring>

namespace antariksa {

// Vertices compare as bytes: no padding lies between their fields. Two bytewise different
// vertices that draw the same (0 and -0) only cost a frame drawn again.
static_assert(sizeof(DrawVertex) == 2 * sizeof(Vec2) + sizeof(Rgba8));

ShownPicture::Frame ShownPicture::frame_of(const DrawList& list) {
  return {list.width,       list.height,     list.whole_width(), list.whole_height(),
          list.screen_left, list.screen_top, to_rgba8(list.background)};
}

// Keeps a texture's id and version, not its pointer, so a texture that is gone or changed later
// cannot disturb the comparison; no texture gives 0 for both.
ShownPicture::Command ShownPicture::command_of(const DrawCommand& command) {
  return {command.texture ? command.texture->id() : 0u,
          command.texture ? command.texture->version() : 0u,
          command.clipped,
          command.clip,
          command.first_index,
          command.index_count};
}

bool ShownPicture::shows(const DrawList& list) const {
  // Equal sizes must be settled here: the comparisons below read as many vertices and commands as
  // were kept.
  if (!known_ || !(frame_of(list) == frame_) || list.vertices.size() != vertices_.size() ||
      list.indices != indices_ || list.commands.size() != commands_.size()) {
    return false;
  }
  // An empty vector's data may be null, which `memcmp` must not be given.
  if (!vertices_.empty() &&
      std::memcmp(list.vertices.data(), vertices_.data(), vertices_.size() * sizeof(DrawVertex)) !=
          0) {
    return false;
  }
  return std::equal(commands_.begin(), commands_.end(), list.commands.begin(),
                    [](const Command& kept, const DrawCommand& command) {
                      return kept == command_of(command);
                    });
}

void ShownPicture::keep(const DrawList& list) {
  known_ = true;
  frame_ = frame_of(list);
  vertices_.assign(list.vertices.begin(), list.vertices.end());
  indices_.assign(list.indices.begin(), list.indices.end());
  commands_.clear();
  for (const DrawCommand& command : list.commands) commands_.push_back(command_of(command));
}

}  // namespace antariksa

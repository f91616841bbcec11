#include "backends/sdl/sdl_draw.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>

#include "platform/media/draw_list.hpp"

namespace antariksa {

// The draw list's vertices go to SDL as they are.
static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(DrawVertex, position) == offsetof(SDL_Vertex, position));
static_assert(offsetof(DrawVertex, colour) == offsetof(SDL_Vertex, color));
static_assert(offsetof(DrawVertex, uv) == offsetof(SDL_Vertex, tex_coord));

SdlDrawer::~SdlDrawer() {
  for (auto& [id, uploaded] : textures_) SDL_DestroyTexture(uploaded.texture);
}

SDL_Texture* SdlDrawer::upload(const Texture& texture) {
  Uploaded& uploaded = textures_[texture.id()];
  if (uploaded.texture) {
    int width = 0, height = 0;
    SDL_QueryTexture(uploaded.texture, nullptr, nullptr, &width, &height);
    if (width != texture.width() || height != texture.height()) {
      SDL_DestroyTexture(uploaded.texture);
      uploaded.texture = nullptr;
    }
  }
  if (!uploaded.texture) {
    uploaded.texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                          texture.width(), texture.height());
    if (!uploaded.texture) return nullptr;
    SDL_SetTextureBlendMode(uploaded.texture, SDL_BLENDMODE_BLEND);
    // Pictures are drawn larger or smaller than painted: smooth, not blocky. Glyphs, drawn
    // pixel for pixel, sample the same either way.
    SDL_SetTextureScaleMode(uploaded.texture, SDL_ScaleModeLinear);
    uploaded.version = 0;
  }
  if (uploaded.version != texture.version()) {
    // RGBA32 is the bytes R, G, B, A in memory on every machine, as the texture holds them.
    SDL_UpdateTexture(uploaded.texture, nullptr, texture.rgba().data(), texture.width() * 4);
    uploaded.version = texture.version();
  }
  return uploaded.texture;
}

void SdlDrawer::measure_picture_files(const DrawList& list) {
  drawn_sizes_.clear();
  for (const DrawCommand& command : list.commands) {
    if (!command.texture || !command.texture->file() || command.index_count == 0) continue;
    float left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
    for (uint32_t i = 0; i < command.index_count; ++i) {
      const Vec2 at = list.vertices[static_cast<size_t>(list.indices[command.first_index + i])].position;
      left = std::min(left, at.x);
      right = std::max(right, at.x);
      top = std::min(top, at.y);
      bottom = std::max(bottom, at.y);
    }
    auto& [width, height] = drawn_sizes_[command.texture];
    width = std::max(width, right - left);
    height = std::max(height, bottom - top);
  }
}

namespace {

bool same_state(const DrawCommand& a, const DrawCommand& b) {
  return a.texture == b.texture && a.clipped == b.clipped && (!a.clipped || a.clip == b.clip);
}

bool shows_nothing(const DrawCommand& command) {
  return command.index_count == 0 ||
         (command.clipped && (command.clip.width <= 0 || command.clip.height <= 0));
}

// An opaque plain rectangle, when the six indices at `at` are one: a quad as the list adds it
// (corners a b c d as triangles a b c and a c d) with sides along the axes and one colour. The
// software renderer fills such a pair of triangles as this rectangle, so filling it gives the
// same pixels.
std::optional<std::pair<SDL_FRect, Rgba8>> opaque_rectangle(const DrawList& list, uint32_t at,
                                                            uint32_t end) {
  if (end - at < 6) return std::nullopt;
  const int32_t* index = list.indices.data() + at;
  const int32_t first = index[0];
  if (index[1] != first + 1 || index[2] != first + 2 || index[3] != first ||
      index[4] != first + 2 || index[5] != first + 3) {
    return std::nullopt;
  }
  const DrawVertex* corner = list.vertices.data() + first;
  const Rgba8 colour = corner[0].colour;
  if (colour.a != 255) return std::nullopt;
  for (int i = 1; i < 4; ++i) {
    if (!(corner[i].colour == colour)) return std::nullopt;
  }
  const Vec2 a = corner[0].position, b = corner[1].position, c = corner[2].position,
             d = corner[3].position;
  const bool across_first = a.y == b.y && b.x == c.x && c.y == d.y && d.x == a.x;
  const bool down_first = a.x == b.x && b.y == c.y && c.x == d.x && d.y == a.y;
  if (!across_first && !down_first) return std::nullopt;
  const float left = std::min(a.x, c.x), top = std::min(a.y, c.y);
  return std::pair{SDL_FRect{left, top, std::max(a.x, c.x) - left, std::max(a.y, c.y) - top},
                   colour};
}

}  // namespace

SdlDrawer::SdlDrawer(SDL_Renderer* renderer) : renderer_(renderer), pictures_(renderer) {
  SDL_RendererInfo info;
  fill_rectangles_ =
      SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

bool SdlDrawer::draw(const DrawList& list) {
  measure_picture_files(list);
  const Rgba8 background = to_rgba8(list.background);
  bool ok = SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255) == 0;
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderSetViewport(renderer_, nullptr);
  ok = SDL_RenderClear(renderer_) == 0 && ok;  // the whole picture: a window's bars too
  // The list counts from the screen's corner, and so do its clips.
  const SDL_Rect screen{list.screen_left, list.screen_top, list.width, list.height};
  SDL_RenderSetViewport(renderer_, &screen);
  // The list's commands follow one another in its index buffer, so a run of them with one
  // texture and one clip is one range of indices.
  const DrawCommand* run = nullptr;
  uint32_t run_end = 0;
  for (const DrawCommand& command : list.commands) {
    if (shows_nothing(command)) continue;
    if (run && same_state(*run, command) && command.first_index == run_end) {
      run_end += command.index_count;
      continue;
    }
    if (run) ok = draw_run(list, *run, run->first_index, run_end) && ok;
    run = &command;
    run_end = command.first_index + command.index_count;
  }
  if (run) ok = draw_run(list, *run, run->first_index, run_end) && ok;
  SDL_RenderSetClipRect(renderer_, nullptr);
  pictures_.release_unused();
  return ok;
}

bool SdlDrawer::draw_run(const DrawList& list, const DrawCommand& command, uint32_t first,
                         uint32_t end) {
  if (command.clipped) {
    const SDL_Rect clip{command.clip.x, command.clip.y, command.clip.width, command.clip.height};
    SDL_RenderSetClipRect(renderer_, &clip);
  } else {
    SDL_RenderSetClipRect(renderer_, nullptr);
  }
  if (!command.texture && fill_rectangles_) return draw_plain(list, first, end);
  SDL_Texture* texture = nullptr;
  if (command.texture && command.texture->file()) {
    const auto [width, height] = drawn_sizes_[command.texture];
    texture = pictures_.texture(*command.texture, width, height);
  } else if (command.texture) {
    texture = upload(*command.texture);
  }
  return draw_triangles(list, texture, first, end);
}

bool SdlDrawer::draw_triangles(const DrawList& list, SDL_Texture* texture, uint32_t first,
                               uint32_t end) {
  if (first == end) return true;
  // Triangles without a texture blend by the renderer's draw mode, those with one by the
  // texture's: both see-through where their colour's alpha says so.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  return SDL_RenderGeometry(renderer_, texture,
                            reinterpret_cast<const SDL_Vertex*>(list.vertices.data()),
                            static_cast<int>(list.vertices.size()), list.indices.data() + first,
                            static_cast<int>(end - first)) == 0;
}

// Stretches of opaque rectangles of one colour are filled as rectangles, everything between
// them drawn as triangles, in the list's order.
bool SdlDrawer::draw_plain(const DrawList& list, uint32_t first, uint32_t end) {
  bool ok = true;
  uint32_t triangles_from = first;
  for (uint32_t at = first; at < end;) {
    auto rectangle = opaque_rectangle(list, at, end);
    if (!rectangle) {
      at += 3;
      continue;
    }
    ok = draw_triangles(list, nullptr, triangles_from, at) && ok;
    const Rgba8 colour = rectangle->second;
    rectangles_.clear();
    do {
      rectangles_.push_back(rectangle->first);
      at += 6;
      rectangle = opaque_rectangle(list, at, end);
    } while (rectangle && rectangle->second == colour);
    // Opaque: the colour replaces what is there, as blending it would.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, 255);
    ok = SDL_RenderFillRectsF(renderer_, rectangles_.data(), static_cast<int>(rectangles_.size())) ==
             0 &&
         ok;
    triangles_from = at;
  }
  return draw_triangles(list, nullptr, triangles_from, end) && ok;
}

}  // namespace antariksa

#include "backends/sdl/sdl_draw.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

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
  // Triangles without a texture blend by the renderer's draw mode, those with one by the
  // texture's: both see-through where their colour's alpha says so.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  const auto* vertices = reinterpret_cast<const SDL_Vertex*>(list.vertices.data());
  const auto vertex_count = static_cast<int>(list.vertices.size());
  bool clipped = false;
  for (const DrawCommand& command : list.commands) {
    if (command.index_count == 0) continue;
    if (command.clipped) {
      const SDL_Rect clip{command.clip.x, command.clip.y, command.clip.width, command.clip.height};
      if (clip.w <= 0 || clip.h <= 0) continue;
      SDL_RenderSetClipRect(renderer_, &clip);
      clipped = true;
    } else if (clipped) {
      SDL_RenderSetClipRect(renderer_, nullptr);
      clipped = false;
    }
    SDL_Texture* texture = nullptr;
    if (command.texture && command.texture->file()) {
      const auto [width, height] = drawn_sizes_[command.texture];
      texture = pictures_.texture(*command.texture, width, height);
    } else if (command.texture) {
      texture = upload(*command.texture);
    }
    ok = SDL_RenderGeometry(renderer_, texture, vertices, vertex_count,
                            list.indices.data() + command.first_index,
                            static_cast<int>(command.index_count)) == 0 &&
         ok;
  }
  if (clipped) SDL_RenderSetClipRect(renderer_, nullptr);
  pictures_.release_unused();
  return ok;
}

}  // namespace antariksa

/*
 * Draws one list of shapes in two ways and demands identical pixels. The reference issues one
 * geometry call per command on a plain SDL software renderer, while OffscreenRenderer draws the
 * same list through the code under test, two frames in a row. Both pictures are 64 by 48 on black
 * and are compared as packed red, green and blue. The list is order sensitive: shapes overlap, so
 * a wrongly merged or reordered command shows up as differing pixels.
 */
#include "backends/sdl/sdl_draw.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "backends/sdl/offscreen.hpp"
#include "platform/media/draw_list.hpp"

namespace antariksa {
namespace {

constexpr int32_t kWidth = 64, kHeight = 48;

DrawVertex corner(float x, float y, Rgba8 colour, float u = 0, float v = 0) {
  return {{x, y}, colour, {u, v}};
}

// Corners go clockwise from the top left with y pointing down, and the texture coordinates stretch
// a whole texture over the rectangle.
void add_rectangle(DrawList& list, float left, float top, float right, float bottom,
                   Rgba8 colour) {
  list.add_quad(corner(left, top, colour, 0, 0), corner(right, top, colour, 1, 0),
                corner(right, bottom, colour, 1, 1), corner(left, bottom, colour, 0, 1));
}

// Every command drawn on its own with the renderer's triangles: what the drawer must match.
std::vector<uint32_t> drawn_one_by_one(const DrawList& list) {
  // RGBA32 means the bytes lie in memory as red, green, blue, alpha on any byte order, which the
  // reading loop below relies on.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  // Geometry without a texture takes the renderer's blend mode, so without this the see-through
  // shapes would come out opaque.
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  std::vector<SDL_Texture*> textures;
  for (const DrawCommand& command : list.commands) {
    SDL_Texture* texture = nullptr;
    if (command.texture) {
      texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                  command.texture->width(), command.texture->height());
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
      SDL_UpdateTexture(texture, nullptr, command.texture->rgba().data(),
                        command.texture->width() * 4);
      textures.push_back(texture);
    }
    const SDL_Rect clip{command.clip.x, command.clip.y, command.clip.width, command.clip.height};
    // A clip without area shows nothing, so the command is skipped. Its texture, if it has one, is
    // already in the list and is still destroyed at the end.
    if (command.clipped && (clip.w <= 0 || clip.h <= 0)) continue;
    // Set for each drawn command, with null to turn clipping off, so that one command's clip never
    // carries over to the next.
    SDL_RenderSetClipRect(renderer, command.clipped ? &clip : nullptr);
    // The cast needs DrawVertex to have SDL_Vertex's layout: position, colour, texture
    // coordinates. All vertices are passed each time, and the command's index range picks its own.
    SDL_RenderGeometry(renderer, texture, reinterpret_cast<const SDL_Vertex*>(list.vertices.data()),
                       static_cast<int>(list.vertices.size()),
                       list.indices.data() + command.first_index,
                       static_cast<int>(command.index_count));
  }
  // SDL may queue draw calls; presenting makes sure they have reached the surface before its
  // pixels are read.
  SDL_RenderPresent(renderer);
  std::vector<uint32_t> pixels;
  for (int32_t y = 0; y < kHeight; ++y) {
    // Rows are stepped by pitch because a surface may pad them beyond four bytes a pixel.
    const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
    for (int32_t x = 0; x < kWidth; ++x) {
      const uint8_t* at = row + x * 4;
      // Alpha is dropped, so {220, 30, 30} reads as 0xDC1E1E.
      pixels.push_back((static_cast<uint32_t>(at[0]) << 16) |
                       (static_cast<uint32_t>(at[1]) << 8) | at[2]);
    }
  }
  // Textures go before their renderer, since destroying an SDL renderer frees its textures too.
  for (SDL_Texture* texture : textures) SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  return pixels;
}

// Opaque rectangles at fractional and negative corners (filled as rectangles), see-through
// ones, a texture, a turned quad and a triangle, clips, a clip with no area, and commands of
// different sources that share texture and clip (drawn as one call): later covers earlier.
TEST(SdlDrawer, DrawsTheSamePixelsAsEveryCommandOnItsOwn) {
  Texture texture(2, 2);
  const uint8_t texels[4][4] = {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 255}, {255, 255, 255, 0}};
  // Texels run row by row: i = 2 lands at column 0, row 1.
  for (int i = 0; i < 4; ++i) std::copy(texels[i], texels[i] + 4, texture.pixel(i % 2, i / 2));
  texture.changed();

  const Rgba8 red{220, 30, 30, 255}, green{20, 200, 60, 255}, glass{250, 250, 120, 128};
  const ClipRect left_half{0, 0, 30, kHeight}, nothing{10, 10, 0, 5};
  DrawList list;
  list.width = kWidth;
  list.height = kHeight;
  list.background = {0, 0, 0, 1};
  list.use(nullptr, nullptr, DrawSource::Sprite);
  add_rectangle(list, 2.3f, 3.7f, 20.6f, 15.2f, red);
  add_rectangle(list, -5.5f, -3.2f, 6.4f, 7.9f, green);
  // At most a pixel wide and high, with corners on half pixels, so the rounding rule alone decides
  // what is filled.
  add_rectangle(list, 10.5f, 12.5f, 11.5f, 13.4f, red);
  list.add_triangle(corner(8, 2, glass), corner(40, 9.5f, glass), corner(14, 30, glass));
  add_rectangle(list, 12.9f, 5.1f, 18.2f, 25.8f, red);  // over the triangle
  list.use(nullptr, nullptr, DrawSource::Image);
  add_rectangle(list, 30.5f, 20.5f, 60.5f, 40.5f, glass);
  // Sides along the axes, corners listed down first.
  list.add_quad(corner(44.2f, 2.6f, green), corner(44.2f, 18.1f, green),
                corner(58.7f, 18.1f, green), corner(58.7f, 2.6f, green));
  // No side lies along an axis, so this one cannot be filled as a plain rectangle.
  list.add_quad(corner(40, 30, red), corner(50, 25, red), corner(55, 35, red),
                corner(45, 40, red));
  list.use(&texture, nullptr, DrawSource::Image);
  add_rectangle(list, 20.25f, 18.75f, 44.5f, 44.1f, {255, 255, 255, 255});
  list.use(nullptr, &left_half, DrawSource::Image);
  add_rectangle(list, 22.4f, 30.3f, 36.6f, 46.6f, green);
  list.use(nullptr, &nothing, DrawSource::Image);
  // Covers the whole picture: if an empty clip were mistaken for no clip, everything would turn
  // red.
  add_rectangle(list, 0, 0, kWidth, kHeight, red);
  list.use(nullptr, &left_half, DrawSource::Text);
  add_rectangle(list, 24.7f, 33.3f, 39.9f, 38.8f, red);

  OffscreenRenderer renderer(kWidth, kHeight);
  ASSERT_TRUE(renderer.ready()) << renderer.error();
  // Twice: the second frame draws with the textures and buffers of the first.
  for (int frame = 0; frame < 2; ++frame) ASSERT_TRUE(renderer.draw(list)) << renderer.error();
  const std::vector<uint32_t> expected = drawn_one_by_one(list);
  int differing = 0;
  for (int32_t y = 0; y < kHeight; ++y) {
    for (int32_t x = 0; x < kWidth; ++x) {
      const uint32_t want = expected[static_cast<size_t>(y * kWidth + x)];
      // The count rises on every mismatch, but only the first five are printed.
      if (renderer.pixel(x, y) != want && ++differing <= 5) {
        ADD_FAILURE() << "at " << x << "," << y << ": " << std::hex << renderer.pixel(x, y)
                      << " where drawn one by one " << want;
      }
    }
  }
  EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace antariksa

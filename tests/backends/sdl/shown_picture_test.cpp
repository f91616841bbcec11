// A window draws a frame again only when its draw list differs from the picture it shows.
#include "backends/sdl/shown_picture.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/media/draw_list.hpp"
#include "platform/media/texture.hpp"

namespace antariksa {
namespace {

// A list as a menu draws one: a plain panel, then a textured quad clipped to a scroll view.
DrawList menu_list(const Texture& glyphs) {
  DrawList list;
  list.width = 64;
  list.height = 48;
  list.background = {0.1f, 0.2f, 0.3f, 1};
  const Rgba8 white{};
  list.use(nullptr, nullptr, DrawSource::Image);
  list.add_quad({{2, 2}, white, {}}, {{20, 2}, white, {}}, {{20, 10}, white, {}},
                {{2, 10}, white, {}});
  const ClipRect view{0, 0, 32, 24};
  list.use(&glyphs, &view, DrawSource::Text);
  list.add_quad({{4, 4}, white, {0, 0}}, {{12, 4}, white, {1, 0}}, {{12, 12}, white, {1, 1}},
                {{4, 12}, white, {0, 1}});
  return list;
}

TEST(ShownPictureTest, OnlyTheSameListIsThePictureShown) {
  Texture glyphs(8, 8);
  ShownPicture shown;
  EXPECT_FALSE(shown.shows(menu_list(glyphs))) << "nothing shown yet";
  shown.keep(menu_list(glyphs));
  EXPECT_TRUE(shown.shows(menu_list(glyphs)));

  Texture other(8, 8);
  const std::vector<std::pair<std::string, std::function<void(DrawList&)>>> changes = {
      {"a corner moved", [](DrawList& list) { list.vertices[1].position.x += 0.5f; }},
      {"a colour", [](DrawList& list) { list.vertices[0].colour.g = 0; }},
      {"a texture coordinate", [](DrawList& list) { list.vertices[5].uv.y = 0.5f; }},
      {"another background", [](DrawList& list) { list.background.r = 0.5f; }},
      {"bars beside the screen", [](DrawList& list) { list.picture_width = 80; }},
      {"the screen moved in its picture", [](DrawList& list) { list.screen_left = 8; }},
      {"another clip", [](DrawList& list) { list.commands[1].clip.width = 30; }},
      {"no clip", [](DrawList& list) { list.commands[1].clipped = false; }},
      {"another texture", [&other](DrawList& list) { list.commands[1].texture = &other; }},
      {"a triangle fewer", [](DrawList& list) {
         list.indices.resize(list.indices.size() - 3);
         list.commands[1].index_count -= 3;
       }},
  };
  for (const auto& [what, change] : changes) {
    DrawList list = menu_list(glyphs);
    change(list);
    EXPECT_FALSE(shown.shows(list)) << what;
  }

  // The same list over a texture whose pixels changed since (a glyph added to the atlas).
  glyphs.changed();
  EXPECT_FALSE(shown.shows(menu_list(glyphs)));
  shown.keep(menu_list(glyphs));
  EXPECT_TRUE(shown.shows(menu_list(glyphs)));

  // A spoilt window draws again whatever it is asked to draw.
  shown.forget();
  EXPECT_FALSE(shown.shows(menu_list(glyphs)));
}

}  // namespace
}  // namespace antariksa

/*
 * Draws picture files through an offscreen renderer and judges the result by the middle pixel and
 * by the renderer's counts of decoded and held pictures. The fixture writes the files into a
 * folder of its own and opens an empty scene with one camera. Each test then adds images, draws a
 * frame and reads the pixel or the counts.
 */
#include "backends/sdl/sdl_pictures.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "backends/sdl/offscreen.hpp"
#include "cli/course_engine.hpp"
#include "platform/data/scene_fixtures.hpp"
#include "platform/media/camera.hpp"
#include "platform/media/draw_list.hpp"
#include "platform/toolkit/image.hpp"
#include "platform/toolkit/ui_rect.hpp"
#include "support/picture_bytes.hpp"

namespace antariksa {
namespace {

namespace fs = std::filesystem;
using samples::png_bytes;
using samples::svg_text;

// A 320x180 screen of 18 pixels per world unit; images sit at the middle, (160, 90).
class SdlPicturesTest : public ::testing::Test {
 protected:
  SdlPicturesTest() {
    folder.write("merah.png", png_bytes(4, 4, {255, 0, 0, 255}));
    folder.write("biru.svg", svg_text(R"(viewBox="0 0 20 10")", "#0000ff"));
    std::string broken = png_bytes(16, 16, {255, 255, 255, 255});
    broken.replace(60, 40, 40, '\x55');  // a whole file whose pixel data is garbage
    folder.write("rusak.png", broken);
    SDL_Surface* green = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(green, nullptr, SDL_MapRGBA(green->format, 0, 255, 0, 255));
    EXPECT_EQ(IMG_SaveJPG(green, (folder.path() / "hijau.jpg").c_str(), 95), 0) << IMG_GetError();
    SDL_FreeSurface(green);
    engine = course_engine({.course = &course, .screen = Screen{320, 180}}).engine;
    // The scene builds nothing, so what a test adds is all there is to draw, and loading "s" again
    // leaves no image behind.
    engine->register_scene("s", [](Engine&) { return SceneBuild{}; });
    engine->open_scene("s");
    Object& eye = engine->create("Main Camera");
    eye.set_local_position({0, 0, -10});
    eye.add<Camera>();
    // The last test loads a scene over this one; a camera that went with the old scene would leave
    // nothing to draw through.
    engine->keep_across_scenes(eye);
  }

  // The side is in world units: 2 units at 18 pixels each cover 36 by 36 pixels around the middle,
  // so the pixel read lies well inside the image.
  Image& image(const std::string& picture, Colour colour = {1, 1, 1, 1}, float side = 2) {
    Object& object = engine->create(picture);
    object.add<UiRect>().size = {side, side, 0};
    Image& image = object.add<Image>();
    image.picture = picture;
    image.colour = colour;
    return image;
  }
  uint32_t draw_middle() {
    build_draw_list(*engine, list);
    EXPECT_TRUE(renderer.draw(list)) << renderer.error();
    return renderer.pixel(160, 90);
  }
  uint64_t decodes() const { return renderer.pictures()->decode_count(); }

  samples::SceneFolderFixture folder;
  // The course reads from the folder and the engine is handed the course's address, so the order
  // folder, course, engine matters: members are destroyed in reverse, the engine first.
  Course course{FolderSource(folder.path()), ""};
  std::unique_ptr<Engine> engine;
  DrawList list;
  OffscreenRenderer renderer{320, 180};
};

TEST_F(SdlPicturesTest, EachFormatShowsItsPixels) {
  const struct {
    const char* file;
    uint32_t colour;
  } cases[] = {{"merah.png", 0xFF0000}, {"hijau.jpg", 0x00FF00}, {"biru.svg", 0x0000FF}};
  for (const auto& c : cases) {
    Image& shown = image(c.file);
    const uint32_t pixel = draw_middle();
    // A JPEG is near its colour, not on it.
    for (int shift : {16, 8, 0}) {
      // Each channel is compared by itself. For 0x00FF00 a shift of 8 gives 255, so a green from
      // 247 up passes.
      EXPECT_NEAR(static_cast<int>((pixel >> shift) & 0xFF),
                  static_cast<int>((c.colour >> shift) & 0xFF), 8)
          << c.file;
    }
    // The three images share the middle pixel, so the old one has to be gone before the next is
    // drawn.
    engine->destroy(shown.object());
    engine->step(0.01f);
  }
}

TEST_F(SdlPicturesTest, AFileThatDoesNotDecodeShowsThePlainColour) {
  image("rusak.png", {0, 0, 1, 1});
  EXPECT_EQ(draw_middle(), 0x0000FFu);
  EXPECT_EQ(draw_middle(), 0x0000FFu);
  EXPECT_EQ(decodes(), 1u);  // tried once, not every frame
}

TEST_F(SdlPicturesTest, PicturesDecodeOnceAndDrawingsOnlyWhenTheirSizeChangesMuch) {
  image("merah.png");
  image("merah.png");  // shared
  Image& drawing = image("biru.svg");
  draw_middle();
  // Two decodes for three images: one PNG used twice and one SVG.
  EXPECT_EQ(decodes(), 2u);
  draw_middle();
  EXPECT_EQ(decodes(), 2u);  // an unchanged frame decodes nothing
  auto* rect = drawing.object().get<UiRect>();
  rect->size = {2.2f, 2.2f, 0};  // a tenth larger: the same raster
  draw_middle();
  EXPECT_EQ(decodes(), 2u);
  // The drawing grows from 36 to 108 pixels a side, where 2.2 units came to about 40.
  rect->size = {6, 6, 0};  // three times as large: rasterised again
  draw_middle();
  EXPECT_EQ(decodes(), 3u);
  draw_middle();
  EXPECT_EQ(decodes(), 3u);
}

TEST_F(SdlPicturesTest, ADecodedPictureIsLetGoWithTheLastSceneThatShowsIt) {
  image("merah.png");
  draw_middle();
  EXPECT_EQ(renderer.pictures()->held(), 1u);
  engine->load_scene("s");
  engine->step(0.01f);
  // The renderer is handed nothing but the draw list, so a frame without the picture is drawn
  // before the count is read.
  draw_middle();
  EXPECT_EQ(renderer.pictures()->held(), 0u);
}

}  // namespace
}  // namespace antariksa

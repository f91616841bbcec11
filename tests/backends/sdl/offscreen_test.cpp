#include "backends/sdl/offscreen.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/program.hpp"
#include "platform/data/scene_file.hpp"
#include "platform/data/scene_fixtures.hpp"
#include "platform/host/letterbox.hpp"
#include "platform/media/camera.hpp"
#include "platform/media/draw_list.hpp"
#include "platform/media/mesh.hpp"
#include "platform/media/font.hpp"
#include "platform/toolkit/image.hpp"
#include "platform/toolkit/scroll_view.hpp"
#include "platform/toolkit/text.hpp"
#include "support/engine_fixture.hpp"
#include "support/file_size_limit.hpp"

namespace antariksa {
namespace {

namespace fs = std::filesystem;

uint32_t rgb(Colour colour) {
  const Rgba8 c = to_rgba8(colour);
  return (static_cast<uint32_t>(c.r) << 16) | (static_cast<uint32_t>(c.g) << 8) | c.b;
}

bool near(uint32_t a, uint32_t b, int tolerance) {
  for (int shift : {16, 8, 0}) {
    const int difference =
        static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    if (std::abs(difference) > tolerance) return false;
  }
  return true;
}

class OffscreenTest : public EngineFixture {
 protected:
  OffscreenRenderer& draw() {
    build_draw_list(engine(), list_);
    renderer_ = std::make_unique<OffscreenRenderer>(list_.width, list_.height);
    EXPECT_TRUE(renderer_->ready()) << renderer_->error();
    EXPECT_TRUE(renderer_->draw(list_)) << renderer_->error();
    return *renderer_;
  }
  // Where the camera shows a world point, in pixels from the top left.
  std::pair<int32_t, int32_t> pixel_of(Vec3 world) {
    const Vec2 screen = engine().main_camera()->world_to_screen(world);
    return {static_cast<int32_t>(screen.x),
            engine().screen().height - 1 - static_cast<int32_t>(screen.y)};
  }
  uint32_t at(Vec3 world) {
    const auto [x, y] = pixel_of(world);
    return renderer_->pixel(x, y);
  }

  DrawList list_;
  std::unique_ptr<OffscreenRenderer> renderer_;
};

// The element drawn last over a point, in tree order, among the interface elements.
bool covered_after(const std::vector<UiRect*>& rects, const UiRect& element, Vec2 point) {
  bool after = false;
  for (const UiRect* rect : rects) {
    if (rect == &element) {
      after = true;
      continue;
    }
    if (!after || !rect->object().get<Image>() || !rect->world_bounds().contains(point)) continue;
    if (rect->object().get<Image>()->enabled) return true;
  }
  return false;
}

// A button's label lies over the middle of its image.
bool labelled_at(const Object& object, Vec2 point) {
  for (const auto& child : object.children()) {
    const auto* label = child->get<TextLabel>();
    if (!label || !child->active_in_hierarchy()) continue;
    for (const GlyphBox& box : label->glyph_boxes()) {
      if (box.box.contains(point)) return true;
    }
  }
  return false;
}

bool inside_scroll_view(const Object& object) {
  for (const Object* up = object.parent(); up; up = up->parent()) {
    if (up->get<ScrollView>()) return true;
  }
  return false;
}

// Every scene of the course, drawn as a child first sees it: not blank, and every plain
// image, label and mesh in its colour where the camera puts it.
TEST_F(OffscreenTest, EveryCourseSceneShowsItsObjectsWhereTheCameraPutsThem) {
  const fs::path course = fs::path(ANTARIKSA_SOURCE_DIR) / "scenes";
  ASSERT_TRUE(register_scene_folder(engine(), course).empty());
  int scenes = 0;
  for (const SceneDocument& scene : read_scene_folder(course).scenes) {
    const std::string& name = scene.name;
    SCOPED_TRACE(name);
    ++scenes;
    ASSERT_TRUE(engine().open_scene(name));
    step(2);
    ASSERT_NE(engine().main_camera(), nullptr) << "a scene of the course without a camera";
    OffscreenRenderer& picture = draw();
    const uint32_t background = rgb(engine().main_camera()->background);
    int drawn = 0;
    for (int32_t y = 0; y < picture.height(); y += 4) {
      for (int32_t x = 0; x < picture.width(); x += 4) drawn += picture.pixel(x, y) != background;
    }
    EXPECT_GT(drawn, 100) << "the picture is blank";

    const auto on_screen = [&](Vec3 world) {
      const auto [x, y] = pixel_of(world);
      return x >= 0 && y >= 0 && x < picture.width() && y < picture.height();
    };
    const auto& rects = engine().live_ui_rects();
    for (Component* component : engine().live_components()) {
      const Object& object = component->object();
      if (inside_scroll_view(object) || !on_screen(object.position())) continue;
      if (const auto* image = dynamic_cast<Image*>(component)) {
        const UiRect* rect = object.get<UiRect>();
        const Vec3 centre = object.position();
        if (!image->enabled || !rect || image->colour.a < 1 ||
            covered_after(rects, *rect, {centre.x, centre.y}) ||
            labelled_at(object, {centre.x, centre.y}))
          continue;
        if (image->texture()) {
          EXPECT_NE(at(centre), background) << object.path();
        } else {
          EXPECT_PRED3(near, at(centre), rgb(image->colour), 2) << object.path();
        }
      } else if (const auto* label = dynamic_cast<TextLabel*>(component)) {
        if (!interface_font() || label->colour.a < 1) continue;
        bool found = false;
        for (const GlyphBox& box : label->glyph_boxes()) {
          if (box.character == " " || found) continue;
          const auto [left, top] = pixel_of({box.box.min.x, box.box.max.y, 0});
          const auto [right, bottom] = pixel_of({box.box.max.x, box.box.min.y, 0});
          for (int32_t y = top; y <= bottom && !found; ++y) {
            for (int32_t x = left; x <= right && !found; ++x) {
              found = near(picture.pixel(x, y), rgb(box.colour), 24);
            }
          }
        }
        EXPECT_TRUE(found || label->glyph_boxes().empty()) << object.path() << " shows no text";
      } else if (const auto* mesh = dynamic_cast<Mesh*>(component)) {
        if (mesh->enabled) {
          EXPECT_NE(at(object.position()), background) << object.path();
        }
      }
    }
  }
  EXPECT_GE(scenes, 2);
}

TEST_F(OffscreenTest, AShadedSphereIsLitFromTheUpperLeftAndARingPassesInFront) {
  Object& eye = engine().create("Main Camera");
  eye.set_local_position({0, 0, -10});
  eye.add<Camera>().background = {0, 0, 0, 1};
  Object& planet = engine().create("saturnus");
  Mesh& mesh = planet.add<Mesh>();
  mesh.shape = MeshShape::RingedPlanet;
  mesh.size = 4;
  mesh.colour = {0, 0, 1, 1};
  mesh.ring_colour = {1, 0, 0, 1};
  draw();
  const uint32_t upper_left = at({-0.9f, 0.9f, 0});
  const uint32_t lower_right = at({0.9f, -0.9f, 0});
  EXPECT_GT(upper_left & 0xFF, lower_right & 0xFF);  // brighter blue towards the light
  EXPECT_EQ(upper_left >> 8, 0u);                    // the body's own colour, no ring over it
  // The ring leans towards the viewer: its near half crosses in front of the body below the
  // centre, its far half hides behind the body above it.
  bool ring_in_front = false, ring_behind = false;
  for (float y = -2; y <= 2; y += 0.02f) {
    const uint32_t colour = at({0, y, 0});
    if (y < 0 && (colour >> 16) > 0x40) ring_in_front = true;
    if (y > 0 && y < 1.5f && (colour >> 16) > 0x40) ring_behind = true;
  }
  EXPECT_TRUE(ring_in_front);
  EXPECT_FALSE(ring_behind);
}

// Bodies a million times wider than the view once crashed the software renderer.
TEST_F(OffscreenTest, HugeMeshesUnderACameraAreDrawn) {
  Object& eye = engine().create("Main Camera");
  eye.set_local_position({0, 0, -10});
  eye.add<Camera>().background = {0, 0, 0, 1};
  Mesh& mesh = engine().create("raksasa").add<Mesh>();
  mesh.texture = "jupiter";
  mesh.lit = false;
  for (const auto& [shape, size] : {std::pair{MeshShape::Cube, 1e6f},
                                    {MeshShape::RingedPlanet, 1e8f},
                                    {MeshShape::Sphere, 1e6f}}) {
    SCOPED_TRACE(size);
    mesh.shape = shape;
    mesh.size = size;
    draw();
    EXPECT_NE(at({0, 0, 0}), 0u);  // the body fills the view
  }
}

// The fixture scene of rounded, outlined buttons and aligned labels, as a child sees it: the
// button's corners show the panel behind them, its outline lies along its edge, and its label
// sits in its middle.
TEST_F(OffscreenTest, RoundedButtonsShowTheirOutlineAndACentredLabel) {
  ASSERT_TRUE(
      register_scene_folder(engine(), fs::path(ANTARIKSA_SOURCE_DIR) / "tests/backends/sdl/looks")
          .empty());
  ASSERT_TRUE(engine().open_scene("looks"));
  step();
  draw();
  const uint32_t panel = rgb({0.16f, 0.22f, 0.45f, 1});
  const uint32_t button = rgb({1, 0.62f, 0.2f, 1});
  // The button: 5 by 1.4 around (0, 1.2), corners rounded by 0.7, an outline 0.1 wide.
  EXPECT_EQ(at({-2.47f, 1.87f, 0}), panel);     // inside the rectangle's corner, outside the pill
  EXPECT_EQ(at({-2.46f, 1.2f, 0}), 0xFFFFFFu);  // on the outline at the left end
  EXPECT_EQ(at({-1.8f, 1.86f, 0}), 0xFFFFFFu);  // on the outline along the top
  EXPECT_EQ(at({-1.8f, 1.7f, 0}), button);      // inside it
  EXPECT_EQ(at({-2.2f, 1.2f, 0}), button);
  // Outlines along the top and the bottom run on into their corners with no seam where they
  // meet: the icon's (corners from x -5.2 and -3.8) and the panel's (from x -6.4 and 6.4).
  const auto outline_row = [&](float left, float right, float y, Colour colour) {
    const auto [from, row] = pixel_of({left, y, 0});
    const int32_t to = pixel_of({right, y, 0}).first;
    for (int32_t x = from; x <= to; ++x) EXPECT_EQ(renderer_->pixel(x, row), rgb(colour)) << x;
  };
  outline_row(-5.3f, -3.7f, -0.43f, {1, 0.85f, 0.3f, 1});
  outline_row(-5.3f, -3.7f, -2.77f, {1, 0.85f, 0.3f, 1});
  outline_row(-6.5f, 6.5f, 2.87f, {0.6f, 0.75f, 1, 1});
  outline_row(-6.5f, 6.5f, -3.67f, {0.6f, 0.75f, 1, 1});

  const Object& label = *engine().find("label");
  Bounds letters{{1e9f, 1e9f}, {-1e9f, -1e9f}};
  for (const GlyphBox& box : label.get<TextLabel>()->glyph_boxes()) {
    letters.min = {std::min(letters.min.x, box.box.min.x), std::min(letters.min.y, box.box.min.y)};
    letters.max = {std::max(letters.max.x, box.box.max.x), std::max(letters.max.y, box.box.max.y)};
  }
  EXPECT_NEAR(letters.min.x + letters.max.x, 0, 1e-4f);
  EXPECT_NEAR(0.5f * (letters.min.y + letters.max.y), 1.2f, 1e-4f);
  if (!interface_font()) GTEST_SKIP() << "no font on this system: letters are not drawn";
  // White letter strokes on both sides of the middle, on the line through it.
  int left = 0, right = 0;
  for (float x = letters.min.x; x < letters.max.x; x += 0.01f) {
    (x < 0 ? left : right) += at({x, 1.2f, 0}) == 0xFFFFFFu;
  }
  EXPECT_GT(left, 2);
  EXPECT_GT(right, 2);
}

TEST_F(OffscreenTest, SeeThroughColoursBlendAndClipsCutOff) {
  Object& eye = engine().create("Main Camera");
  eye.set_local_position({0, 0, -10});
  eye.add<Camera>().background = {0, 0, 0, 1};
  Object& glass = engine().create("kaca");
  glass.add<UiRect>().size = {4, 4, 0};
  glass.add<Image>().colour = {1, 1, 1, 0.5f};
  glass.add<ScrollView>();
  Object& inside = engine().create("isi", &glass);
  inside.set_local_position({2, 0, 0});
  inside.add<UiRect>().size = {2, 2, 0};
  inside.add<Image>().colour = {1, 0, 0, 1};
  draw();
  EXPECT_PRED3(near, at({-1, 0, 0}), 0x808080u, 2);  // half white over black
  EXPECT_EQ(at({1.5f, 0, 0}), 0xFF0000u);            // the red square inside the view
  EXPECT_EQ(at({2.5f, 0, 0}), 0x000000u);            // and cut off where the view ends
}

// A portrait window shows the view between bars of the sky's colour; a clip and a picture
// larger than the view stay inside it, and clips count from the view's corner.
TEST_F(OffscreenTest, APortraitWindowShowsTheViewBetweenBarsOfTheSky) {
  const Letterbox box = letterbox({300, 600});
  ASSERT_EQ(box.view.width, 300);
  ASSERT_EQ(box.view.height, 225);
  ASSERT_EQ(box.top, 187);
  engine().screen() = box.view;
  Object& eye = engine().create("Main Camera");
  eye.set_local_position({0, 0, -10});
  const Colour sky{0.1f, 0.1f, 0.3f, 1};
  eye.add<Camera>().background = sky;
  Object& wall = engine().create("dinding");
  wall.add<UiRect>().size = {100, 100, 0};  // far larger than the view
  wall.add<Image>().colour = {0, 1, 0, 1};
  Object& window = engine().create("jendela");
  window.add<UiRect>().size = {2, 2, 0};
  window.add<ScrollView>();
  Object& inside = engine().create("isi", &window);
  inside.set_local_position({1, 0, 0});
  inside.add<UiRect>().size = {2, 2, 0};
  inside.add<Image>().colour = {1, 0, 0, 1};
  build_draw_list(engine(), list_);
  place(list_, box);
  OffscreenRenderer picture(list_.whole_width(), list_.whole_height());
  ASSERT_TRUE(picture.draw(list_)) << picture.error();
  const auto [x, y] = pixel_of({0.5f, 0, 0});
  EXPECT_EQ(picture.pixel(x, y + box.top), 0xFF0000u);
  EXPECT_EQ(picture.pixel(x + 15, y + box.top), 0x00FF00u);  // the clip ends at x 1
  EXPECT_EQ(picture.pixel(150, box.top + 5), 0x00FF00u);
  for (const int32_t row : {0, box.top - 1, box.top + 225, 599}) {
    EXPECT_EQ(picture.pixel(150, row), rgb(sky)) << "row " << row;
  }
}

struct Ran {
  int code;
  std::string out, err;
};
Ran run(const std::vector<std::string>& arguments) {
  std::ostringstream out, err;
  // The backend's picture writer, as the program hands it over.
  const int code = run_program(arguments, out, err, {}, &write_png, offscreen_frame_drawer());
  return {code, out.str(), err.str()};
}

class ShotTest : public ::testing::Test {
 protected:
  ShotTest() {
    scenes_.write("menu.json", R"({"scene": "menu", "objects": [
      {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "camera"}]},
      {"name": "kotak", "components": [{"type": "rect", "size": [2, 2]},
        {"type": "image", "colour": [1, 0, 0]}]}]})");
  }
  ~ShotTest() override { fs::remove_all(out_); }

  // The size of a PNG file and the colour at its centre.
  static std::tuple<int, int, uint32_t> read_png(const fs::path& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return {0, 0, 0};
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    const auto* centre = static_cast<const uint8_t*>(surface->pixels) +
                         (surface->h / 2) * surface->pitch + (surface->w / 2) * 4;
    const auto result = std::tuple{surface->w, surface->h,
                                   (static_cast<uint32_t>(centre[0]) << 16) |
                                       (static_cast<uint32_t>(centre[1]) << 8) | centre[2]};
    SDL_FreeSurface(surface);
    return result;
  }

  samples::SceneFolderFixture scenes_;
  fs::path out_ = fs::temp_directory_path() / ("antariksa-shot-" + std::to_string(::getpid()));
};

// Asked to, the monkey draws what it reaches, so that a scene that cannot be drawn fails it
// (this one crashed the renderer before huge geometry was cut to the screen).
TEST_F(ShotTest, TheMonkeyDrawsFramesWhenAsked) {
  scenes_.write("loading.json", R"({"scene": "loading", "objects": [
      {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "camera"}]},
      {"name": "kubus", "components": [{"type": "mesh", "shape": "cube", "size": 1e6,
        "texture": "jupiter"}]}]})");
  const Ran ran = run({"monkey", "--scenes", scenes_.path().string(), "--frames", "6", "--seed",
                       "1", "--draw-every", "2"});
  EXPECT_EQ(ran.code, 0) << ran.err;
  const Ran refused = run({"monkey", "--scenes", scenes_.path().string(), "--draw-every", "0"});
  EXPECT_EQ(refused.code, 2);
  EXPECT_NE(refused.err.find("--draw-every needs a whole number from 1 to 100000000"),
            std::string::npos)
      << refused.err;
}

TEST_F(ShotTest, WritesWhatTheCameraShowsAtTheAskedSize) {
  fs::create_directories(out_);
  const fs::path file = out_ / "menu.png";
  const Ran ran = run(
      {"shot", "menu", file.string(), "--size", "320x200", "--scenes", scenes_.path().string()});
  EXPECT_EQ(ran.code, 0) << ran.err;
  EXPECT_EQ(read_png(file), (std::tuple{320, 200, 0xFF0000u}));
}

TEST_F(ShotTest, APathThatCannotBeWrittenIsOneLineWithItsReasonAndExitTwo) {
  fs::create_directories(out_ / "ro");
  std::vector<std::pair<std::string, std::string>> cases{
      {"/no/such/folder/menu.png",
       "cannot write in the folder /no/such/folder: No such file or directory"},
      {"/dev/full", "cannot write /dev/full: it is a device, not a regular file"},
      {"", "the picture needs a file name"},
  };
  if (::geteuid() != 0) {  // root may write in a read-only folder
    ::chmod((out_ / "ro").c_str(), 0555);
    cases.emplace_back(
        (out_ / "ro" / "x.png").string(),
        "cannot write in the folder " + (out_ / "ro").string() + ": Permission denied");
  }
  for (const auto& [picture, reason] : cases) {
    const Ran ran = run({"shot", "menu", picture, "--scenes", scenes_.path().string()});
    EXPECT_EQ(ran.code, 2) << picture;
    EXPECT_EQ(ran.err, "antariksa shot: " + reason + "\n");
  }
  ::chmod((out_ / "ro").c_str(), 0755);
  EXPECT_TRUE(fs::is_empty(out_ / "ro"));
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

// A disk that fills up mid-picture: an error, and nothing under the name, neither from the
// command nor from the playthrough line.
TEST_F(ShotTest, APictureThatCannotBeWrittenWholeIsAnErrorAndLeavesNoPart) {
  fs::create_directories(out_);
  const fs::path picture = out_ / "menu.png";
  const fs::path script = out_ / "t.play";
  std::ofstream(script) << "start menu\nshot " << picture.string() << "\n";
  for (std::vector<std::string> arguments :
       {std::vector<std::string>{"shot", "menu", picture.string()}, {"play", script.string()}}) {
    arguments.insert(arguments.end(), {"--scenes", scenes_.path().string()});
    Ran ran;
    {
      const FileSizeLimit full(512);
      ran = run(arguments);
    }
    EXPECT_EQ(ran.code, 2) << arguments[0];
    EXPECT_NE(ran.err.find("cannot write " + picture.string() + ": File too large\n"),
              std::string::npos)
        << ran.err;
    EXPECT_EQ(std::distance(fs::directory_iterator(out_), {}), 1) << "only the script is left";
  }
}

TEST_F(ShotTest, BadSizesAndUnknownScenesAreRefused) {
  for (const std::string size : {"0x10", "10", "axb", "10x99999"}) {
    const Ran ran =
        run({"shot", "menu", "x.png", "--size", size, "--scenes", scenes_.path().string()});
    EXPECT_EQ(ran.code, 2) << size;
    EXPECT_NE(ran.err.find("--size needs WIDTHxHEIGHT"), std::string::npos) << ran.err;
  }
  const Ran ran = run({"shot", "bulan", "x.png", "--scenes", scenes_.path().string()});
  EXPECT_EQ(ran.code, 2);
  EXPECT_NE(ran.err.find("cannot open the scene \"bulan\""), std::string::npos) << ran.err;
}

TEST_F(ShotTest, APlaythroughTakesPicturesAtAnyStep) {
  fs::create_directories(out_);
  const fs::path script = out_ / "t.play";
  const fs::path first = out_ / "awal.png", later = out_ / "nanti.png";
  std::ofstream(script) << "start menu\nshot " << first.string()
                        << "\nset kotak inactive\nframes 1\nshot " << later.string() << "\n";
  const Ran ran = run({"play", script.string(), "--scenes", scenes_.path().string()});
  EXPECT_EQ(ran.code, 0) << ran.err;
  EXPECT_EQ(std::get<2>(read_png(first)), 0xFF0000u);
  EXPECT_NE(std::get<2>(read_png(later)), 0xFF0000u);  // the square was switched off
  // The shot command plays the same script and pictures its end.
  const fs::path end = out_ / "akhir.png";
  const Ran shot = run({"shot", "menu", end.string(), "--script", script.string(), "--scenes",
                        scenes_.path().string()});
  EXPECT_EQ(shot.code, 0) << shot.err;
  EXPECT_NE(std::get<2>(read_png(end)), 0xFF0000u);
}

}  // namespace
}  // namespace antariksa

/*
 * Follows a picture file from its name in a scenes folder to the drawn image: the check that gives
 * a size or one reason, the store that shares a texture among its users, and the draw list that
 * falls back to a plain colour. The fixture writes the files into a folder and reads them through
 * a FolderSource on it. Tests that draw take their engine from engine_with_image, which collects
 * author mistakes in `reports`.
 */
#include "platform/media/picture_files.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>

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
using ::testing::HasSubstr;
using samples::png_bytes;
using samples::svg_text;

// Each test starts with one good file, gambar/bulan.png, 4 by 2 pixels. The size test and the
// proportions test both count on that shape.
class PictureFilesTest : public ::testing::Test {
 protected:
  PictureFilesTest() {
    fs::create_directories(folder.path() / "gambar");
    folder.write("gambar/bulan.png", png_bytes(4, 2, {200, 200, 200, 255}));
  }
  PictureReader reader() const {
    return course_file_reader(std::make_shared<const FolderSource>(folder.path()), "");
  }
  PictureCheck check(const std::string& name) const { return check_picture_file(reader(), name); }

  // An engine whose scenes and pictures are in the folder, with an image of `picture` in a
  // square seen by a camera; author mistakes go to `reports`.
  std::unique_ptr<Engine> engine_with_image(const std::string& picture) {
    // The engine gets plain pointers to the course and to `reports`, so both live in the fixture
    // and outlast the engine a test holds. A second call in the same test would destroy the course
    // under the first engine.
    course = std::make_unique<Course>(Course{FolderSource(folder.path()), ""});
    auto engine = course_engine({.course = course.get(), .reports = &reports}).engine;
    engine->register_scene("s", [](Engine&) { return SceneBuild{}; });
    // The scene is opened before the objects are made, so that they belong to it and go when it is
    // loaded again.
    engine->open_scene("s");
    Object& eye = engine->create("Main Camera");
    eye.set_local_position({0, 0, -10});
    eye.add<Camera>();
    Object& object = engine->create("gambar");
    object.add<UiRect>().size = {2, 2, 0};
    object.add<Image>().picture = picture;
    return engine;
  }

  samples::SceneFolderFixture folder;
  std::unique_ptr<Course> course;
  std::ostringstream reports;
};

TEST_F(PictureFilesTest, AGoodFileGivesItsSizeAndFormat) {
  const PictureCheck good = check("gambar/bulan.png");
  EXPECT_EQ(good.problem, "");
  EXPECT_EQ(good.format, PictureFormat::Png);
  EXPECT_EQ(good.width, 4);
  EXPECT_EQ(good.height, 2);
  EXPECT_TRUE(names_picture_file("gambar/bulan.png"));
  // Only the name counts here: no bulan.svg was ever written.
  EXPECT_TRUE(names_picture_file("bulan.svg"));
  EXPECT_FALSE(names_picture_file("dadu 1"));
}

TEST_F(PictureFilesTest, EachBadFileIsOneClearReason) {
  // A PNG's signature and header chunk take 33 bytes, so 40 leave the size readable and cut the
  // file in the chunk after it.
  folder.write("cut.png", png_bytes(8, 8, {1, 1, 1, 255}).substr(0, 40));
  folder.write("besar.svg", svg_text(R"(viewBox="0 0 1e9 1e9")"));
  // The last two arguments set the size the header claims: one real pixel is announced as 4097 by
  // 1, just over the limit of 4096.
  folder.write("lebar.png", png_bytes(1, 1, {}, 4097, 1));
  folder.write("teks.jpg", "not a picture");
  fs::create_directory(folder.path() / "folder.png");
  // Opening a pipe that nobody writes to would wait for ever, and /dev/zero never ends, so both
  // must be refused by their kind before their contents are read.
  ASSERT_EQ(::mkfifo((folder.path() / "pipa.png").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", folder.path() / "nol.png");
  // The target lies beside the folder and takes its name: a folder abc gets abc.png next to it.
  // The link luar.png has a harmless name, so only following it shows that it leads out.
  const fs::path outside = folder.path().parent_path() / (folder.path().filename().string() + ".png");
  std::ofstream(outside) << png_bytes(1, 1, {});
  fs::create_symlink(outside, folder.path() / "luar.png");
  const struct {
    const char* name;
    const char* reason;
  } cases[] = {
      {"../bulan.png", "the path leaves the scenes folder"},
      {"/etc/bulan.png", "the path leaves the scenes folder"},
      {"gambar/bulan.gif", "the extension is none of .png, .jpg, .jpeg, .svg"},
      {"gambar/matahari.png", "No such file"},
      {"folder.png", "folder"},
      {"pipa.png", "pipe"},
      {"nol.png", "device"},
      {"luar.png", "outside"},
      {"cut.png", "it does not decode: the PNG file is cut short"},
      {"teks.jpg", "it does not decode: it is not a JPEG file"},
      {"besar.svg", "the picture is 1000000000 by 1000000000 pixels, over 4096 on a side"},
      {"lebar.png", "the picture is 4097 by 1 pixels, over 4096 on a side"},
  };
  for (const auto& c : cases) {
    const PictureCheck bad = check(c.name);
    EXPECT_THAT(bad.problem, HasSubstr(std::string("the picture file \"") + c.name + "\": "));
    EXPECT_THAT(bad.problem, HasSubstr(c.reason)) << c.name;
  }
  // This file is not in the fixture's folder, so the test removes it itself. The loop above uses
  // EXPECT, which lets a failing case still get here; an ASSERT would leave the file behind.
  fs::remove(outside);
}

TEST_F(PictureFilesTest, APictureIsReadOnceWhileShownAndLetGoWithItsLastUser) {
  PictureFiles pictures(reader());
  PictureFiles::Found first = pictures.find("gambar/bulan.png");
  ASSERT_TRUE(first.texture);
  // The second result is a temporary that is gone after this line, so `first` is again the only
  // user when it is reset below.
  EXPECT_EQ(pictures.find("gambar/bulan.png").texture, first.texture);
  EXPECT_EQ(pictures.shown(), 1u);
  EXPECT_EQ(first.texture->file()->name, "gambar/bulan.png");
  EXPECT_TRUE(first.texture->rgba().empty());  // the backend holds the pixels, once
  first.texture.reset();
  EXPECT_EQ(pictures.shown(), 0u);
  EXPECT_FALSE(pictures.find("gambar/none.png").texture);
}

TEST_F(PictureFilesTest, AnImageKeepsTheFilesProportionsAndDropsItWithItsScene) {
  auto engine = engine_with_image("gambar/bulan.png");
  DrawList list;
  build_draw_list(*engine, list);
  ASSERT_EQ(list.commands.size(), 1u);
  ASSERT_TRUE(list.commands[0].texture);
  EXPECT_EQ(list.commands[0].texture->file()->name, "gambar/bulan.png");
  // 4 by 2 in a square: as wide as the square, half as high.
  const float width = list.vertices[1].position.x - list.vertices[0].position.x;
  // The quad's corners are taken in order: vertex 0 to 1 runs along its width and 1 to 2 along its
  // height.
  const float height = list.vertices[2].position.y - list.vertices[1].position.y;
  EXPECT_FLOAT_EQ(width, 2 * height);
  EXPECT_EQ(engine->pictures().shown(), 1u);
  engine->load_scene("s");
  engine->step(0.01f);
  // The list still holds its command, yet the count is 0, so a draw list does not count as a user
  // of the picture.
  EXPECT_EQ(engine->pictures().shown(), 0u);
  EXPECT_EQ(reports.str(), "");
}

TEST_F(PictureFilesTest, ABadFileIsReportedOnceAndDrawnInThePlainColour) {
  folder.write("gambar/cut.png", png_bytes(8, 8, {1, 1, 1, 255}).substr(0, 40));
  auto engine = engine_with_image("gambar/cut.png");
  DrawList list;
  for (int frame = 0; frame < 3; ++frame) build_draw_list(*engine, list);
  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_FALSE(list.commands[0].texture);
  const std::string reported = reports.str();
  EXPECT_THAT(reported, HasSubstr("\"gambar/cut.png\": it does not decode"));
  EXPECT_THAT(reported, HasSubstr("drawn in its plain colour"));
  // Each report is one line, so a single line break after three frames shows that later frames
  // stay silent.
  EXPECT_EQ(std::count(reported.begin(), reported.end(), '\n'), 1);
}

}  // namespace
}  // namespace antariksa

/*
 * Lints scenes that hold a single component and checks what is said about its picture, texture or
 * slice. The fixture fills a folder with good pictures and with ones that must be refused, and
 * each case pastes one component into a scene file there. Good components must give no line and
 * bad ones exactly one, naming the field and the reason.
 */
#include "cli/lint_assets.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "cli/lint.hpp"
#include "platform/data/scene_fixtures.hpp"
#include "support/engine_fixture.hpp"
#include "support/picture_bytes.hpp"

namespace antariksa {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using samples::png_bytes;
using samples::svg_text;

class LintAssetsTest : public EngineFixture {
 protected:
  LintAssetsTest() {
    fs::create_directories(folder.path() / "gambar");
    folder.write("gambar/bulan.png", png_bytes(2, 2, {9, 9, 9, 255}));
    folder.write("gambar/awan.svg", svg_text(R"(width="64" height="32")"));
    // The first 40 bytes hold the 8-byte signature and the 25-byte header chunk, 33 in all, and
    // stop inside the start of the next chunk. The picture's size can still be read but its pixels
    // cannot.
    folder.write("gambar/cut.png", png_bytes(8, 8, {1, 1, 1, 255}).substr(0, 40));
    // A few bytes of text that ask for a raster a thousand million units wide, so the refusal must
    // come from the stated size and not from the file's length.
    folder.write("gambar/besar.svg", svg_text(R"(viewBox="0 0 1e9 1e9")"));
    // Reading this file would never reach an end, so it has to be refused for what it is, whatever
    // its extension says.
    fs::create_symlink("/dev/zero", folder.path() / "gambar/nol.png");
    fs::create_directory(folder.path() / "gambar/folder.png");
  }

  // What lint says of one component in a scene of its own: "file: where: reason" lines,
  // the folder left out.
  std::vector<std::string> lint(const std::string& component) {
    // The component is pasted in as raw JSON and must be a valid object. Each call writes the same
    // s.json, so the folder holds one scene and a case sees no problem of an earlier one.
    folder.write("s.json", R"({"scene": "s", "objects": [{"name": "a", "components": [)" +
                               component + "]}]}");
    std::vector<std::string> lines;
    for (const SceneProblem& problem : lint_scene_folder(engine(), folder.path())) {
      lines.push_back(fs::path(problem.file).filename().string() + ": " + problem.where + ": " +
                      problem.reason);
    }
    return lines;
  }

  samples::SceneFolderFixture folder;
};

TEST_F(LintAssetsTest, PaintedNamesAndGoodFilesPass) {
  // A picture is either a name the program paints, such as "musik", or a file under the scenes
  // folder; an empty one is accepted too. The slice takes 1 pixel from each edge of a 2 by 2
  // picture, which uses up its whole width and height.
  for (const char* component :
       {R"({"type": "image", "picture": "musik"})", R"({"type": "image", "picture": ""})",
        R"({"type": "sprite", "picture": "gambar/awan.svg"})",
        R"({"type": "mesh", "texture": "gambar/bulan.png"})",
        R"({"type": "image", "picture": "gambar/bulan.png", "slice": [1, 1, 1, 1]})"}) {
    EXPECT_EQ(lint(component), std::vector<std::string>{}) << component;
  }
}

TEST_F(LintAssetsTest, EachBadPictureSaysTheFileTheFieldAndWhy) {
  const struct {
    std::string component;
    std::string line;
  } cases[] = {
      {R"({"type": "image", "picture": "musk"})",
       "s.json: /objects/0/components/0/picture: the program paints no picture \"musk\""},
      {R"({"type": "sprite", "picture": "Bintang"})",
       "s.json: /objects/0/components/0/picture: the program paints no picture \"Bintang\""},
      {R"({"type": "mesh", "texture": "gambar/matahari.png"})",
       "s.json: /objects/0/components/0/texture: the picture file \"gambar/matahari.png\": "
       "cannot read"},
      {R"({"type": "image", "picture": "gambar/bulan.bmp"})",
       "picture: the picture file \"gambar/bulan.bmp\": the extension is none of"},
      {R"({"type": "image", "picture": "gambar/cut.png"})",
       "picture: the picture file \"gambar/cut.png\": it does not decode: the PNG file is cut"},
      {R"({"type": "image", "picture": "gambar/besar.svg"})",
       "over 4096 on a side"},
      {R"({"type": "image", "picture": "../gambar/bulan.png"})",
       "the path leaves the scenes folder"},
      {R"({"type": "image", "picture": "/tmp/bulan.png"})", "the path leaves the scenes folder"},
      {R"({"type": "image", "picture": "gambar/nol.png"})", "device"},
      {R"({"type": "image", "picture": "gambar/folder.png"})", "folder"},
      {R"({"type": "image", "picture": "gambar/bulan.png", "slice": [1, 2]})",
       "slice: a slice is four numbers: left, top, right, bottom"},
      {R"({"type": "image", "picture": "gambar/bulan.png", "slice": [1, 2, -3, 4]})",
       "slice: a slice's edges are pixels of the picture, 0 or more"},
  };
  for (const auto& c : cases) {
    const std::vector<std::string> lines = lint(c.component);
    // The count comes first because lines[0] needs a line to exist, and a second line would mean
    // one mistake was reported twice.
    ASSERT_EQ(lines.size(), 1u) << c.component;
    // Only a part has to match, so a case can leave out the start of the line or the end of a long
    // reason.
    EXPECT_THAT(lines[0], HasSubstr(c.line));
  }
}

}  // namespace
}  // namespace antariksa

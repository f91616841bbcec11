/*
 * Checks which course folders and fonts program_files lists for the folder a program sits in, and
 * how course_at and find_course then use that list. Order in the lists is order of preference, so
 * the tests compare positions as well as contents. Most of the paths are plain text and need not
 * exist; the build-folder test needs the font copied into the build tree, and the last test makes
 * real folders.
 */
#include "cli/program_files.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/scene_fixtures.hpp"

namespace antariksa {
namespace {

namespace fs = std::filesystem;

// ANTARIKSA_FONT as a test sets it, put back afterwards.
class ProgramFilesTest : public ::testing::Test {
 protected:
  ProgramFilesTest() {
    // Copied into a string before the variable is unset, since the pointer from getenv need not
    // stay valid after that.
    if (const char* chosen = std::getenv("ANTARIKSA_FONT")) saved_ = chosen;
    ::unsetenv("ANTARIKSA_FONT");
  }
  ~ProgramFilesTest() override {
    if (saved_) ::setenv("ANTARIKSA_FONT", saved_->c_str(), 1);
  }

  std::optional<std::string> saved_;
};

TEST_F(ProgramFilesTest, AnInstalledProgramLooksBesideItsFolderThenInTheWorkingFolder) {
  const ProgramFiles files = program_files("/opt/antariksa/bin");
  EXPECT_EQ(files.courses,
            (std::vector<fs::path>{"/opt/antariksa/share/antariksa/scenes", "scenes"}));
  EXPECT_EQ(files.fonts,
            std::vector<std::string>{"/opt/antariksa/share/antariksa/fonts/Andika-Regular.ttf"});
  // The installed course is read through its whole tree, as its font is; any other folder is
  // a source of its own.
  const Course installed = course_at(files, files.courses[0]);
  EXPECT_EQ(installed.files.root(), fs::path("/opt/antariksa/share/antariksa"));
  EXPECT_EQ(installed.scenes, "scenes");
  // The name is the path below the root: without "/opt/antariksa/share/antariksa" it is
  // "fonts/Andika-Regular.ttf". That works because the root lies above both the scenes and the
  // fonts.
  EXPECT_EQ(installed.files.name_of(files.fonts[0]), "fonts/Andika-Regular.ttf");
  const Course working = course_at(files, "scenes");
  EXPECT_EQ(working.files.root(), fs::path("scenes"));
  EXPECT_EQ(working.scenes, "");
}

TEST_F(ProgramFilesTest, AProgramInItsBuildFolderAlsoFindsTheSourceCourseAndTheCopiedFont) {
  const ProgramFiles files = program_files(ANTARIKSA_BINARY_DIR);
  ASSERT_EQ(files.courses.size(), 3u);
  EXPECT_EQ(files.courses.back(), fs::path(ANTARIKSA_SOURCE_DIR) / "scenes");
  // Only the copy beside it: a build names no installed font, which would be missing there.
  ASSERT_EQ(files.fonts.size(), 1u);
  EXPECT_EQ(files.fonts.back(),
            (fs::path(ANTARIKSA_BINARY_DIR) / "share/antariksa/fonts/Andika-Regular.ttf").string());
  EXPECT_TRUE(fs::is_regular_file(files.fonts.back()));
}

TEST_F(ProgramFilesTest, AFontNamedInTheEnvironmentIsTriedFirst) {
  ::setenv("ANTARIKSA_FONT", "/home/anak/Huruf.ttf", 1);
  const ProgramFiles files = program_files("/usr/bin");
  ASSERT_EQ(files.fonts.size(), 2u);
  EXPECT_EQ(files.fonts[0], "/home/anak/Huruf.ttf");
}

TEST_F(ProgramFilesTest, TheFirstCourseThatIsAFolderIsUsed) {
  const samples::SceneFolderFixture prefix;
  const fs::path course = prefix.path() / "share/antariksa/scenes";
  prefix.write("scenes", "a file, not a folder");
  // The list holds a missing path, a plain file and a folder not made yet, so the first search
  // gives the empty path. Once the third exists it is found past the other two.
  ProgramFiles files{{prefix.path() / "missing", prefix.path() / "scenes", course}, {}, {}};
  EXPECT_EQ(find_course(files), fs::path());
  fs::create_directories(course);
  EXPECT_EQ(find_course(files), course);
}

}  // namespace
}  // namespace antariksa

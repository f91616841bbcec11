/*
 * Checks that write_file_whole either replaces a file completely or leaves everything as it was.
 * It returns nothing on success and otherwise a message naming what stopped it. The tests compare
 * that message, then look at the old contents and count the folder's entries to catch leftovers.
 */
#include "platform/data/file_text.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/data/scene_fixtures.hpp"
#include "support/file_size_limit.hpp"

namespace antariksa {
namespace {

namespace fs = std::filesystem;

// A missing file and an empty one both give an empty string.
std::string contents(const fs::path& file) {
  std::ostringstream text;
  text << std::ifstream(file, std::ios::binary).rdbuf();
  return text.str();
}

// Counts hidden entries too but does not go into subfolders, so a partly written file left beside
// the target would show up.
size_t entry_count(const fs::path& folder) {
  return static_cast<size_t>(std::distance(fs::directory_iterator(folder), {}));
}

TEST(FileText, AFileThatCannotBeWrittenWholeLeavesTheOldOneAndNoPart) {
  const samples::SceneFolderFixture folder;
  const std::string file = folder.write("a.png", "the old picture");
  std::optional<std::string> problem;
  {
    // The limit holds only within this block, so the later write of the new picture is not
    // affected by it.
    const FileSizeLimit full(100);
    problem = write_file_whole(file, std::string(1000, 'x'));
  }
  EXPECT_EQ(problem, "cannot write " + file + ": File too large");
  EXPECT_EQ(contents(file), "the old picture");
  EXPECT_EQ(entry_count(folder.path()), 1u);

  EXPECT_EQ(write_file_whole(file, "the new picture"), std::nullopt);
  EXPECT_EQ(contents(file), "the new picture");
}

// Neither a device nor a folder is replaced by a file, and no folder is made on the way.
TEST(FileText, OnlyRegularFilesAreReplacedAndNoFolderIsMade) {
  const samples::SceneFolderFixture folder;
  fs::create_directory(folder.path() / "map");
  const std::vector<std::pair<fs::path, std::string>> cases{
      {"/dev/full", "cannot write /dev/full: it is a device, not a regular file"},
      {folder.path() / "map",
       "cannot write " + (folder.path() / "map").string() + ": it is a folder, not a file"},
      {folder.path() / "new" / "a.png", "cannot write in the folder " +
                                            (folder.path() / "new").string() +
                                            ": No such file or directory"},
  };
  for (const auto& [file, message] : cases) {
    EXPECT_EQ(write_file_whole(file, "bytes"), message);
  }
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
  // Only "map" is there: the missing folder "new" was not created, and no partial file remains.
  EXPECT_EQ(entry_count(folder.path()), 1u);
  EXPECT_TRUE(fs::is_empty(folder.path() / "map"));
}

// A file that may be written in a folder that may not: the folder is what stops the write.
TEST(FileText, AReadOnlyFolderIsNamedAsWhatCannotBeWritten) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write in a read-only folder";
  const samples::SceneFolderFixture folder;
  const std::string file = folder.write("prefs.json", "{}");
  ::chmod(folder.path().c_str(), 0555);
  // The result is checked only after the folder's mode is restored, so a failed check cannot leave
  // it read-only.
  const std::optional<std::string> problem = write_file_whole(file, "[]");
  ::chmod(folder.path().c_str(), 0755);
  EXPECT_EQ(problem,
            "cannot write in the folder " + folder.path().string() + ": Permission denied");
  EXPECT_EQ(contents(file), "{}");
}

}  // namespace
}  // namespace antariksa

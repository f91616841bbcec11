/*
 * Checks how FolderSource lists and reads the files of a course, using real folders, files and
 * links. An index.json takes the place of a folder's own listing, and an unusable one yields a
 * single problem and no names. Reads are held to regular files inside the source's folder, given
 * by a plain relative name. The source sees changes made after it was constructed, so the tests
 * rewrite the index between calls.
 */
#include "platform/data/file_source.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/data/scene_fixtures.hpp"

namespace antariksa {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class FolderSourceTest : public ::testing::Test {
 protected:
  FolderSourceTest() {
    fs::create_directories(course.path() / "scenes");
    // Written in reverse, so that a sorted listing cannot come from the order of writing. The text
    // file is there for the suffix to leave out.
    course.write("scenes/b.json", "{}");
    course.write("scenes/a.json", "{}");
    course.write("scenes/notes.txt", "");
  }

  samples::SceneFolderFixture course;
  samples::SceneFolderFixture elsewhere;
  // Must be declared after course, whose path it takes, because members are initialised in the
  // order of their declaration.
  FolderSource files{course.path()};
};

TEST_F(FolderSourceTest, AFolderWithoutAnIndexIsListedInNameOrderByItsSuffix) {
  const FileListing listing = files.list("scenes", ".json");
  EXPECT_THAT(listing.names, ElementsAre("a.json", "b.json"));
  EXPECT_EQ(listing.index, "");
  EXPECT_FALSE(listing.problem);
}

TEST_F(FolderSourceTest, AnIndexStandsForTheFolderAndIsNeverAmongItsFiles) {
  // Neither "c.json" nor "c.txt" exists. The listing takes the index at its word, so "c.json"
  // appears and "b.json" does not, while the suffix removes "c.txt".
  course.write("scenes/index.json", index_text({"c.json", "a.json", "c.txt"}));
  const FileListing listing = files.list("scenes", ".json");
  EXPECT_THAT(listing.names, ElementsAre("a.json", "c.json"));
  EXPECT_EQ(listing.index, (course.path() / "scenes/index.json").string());
  // The folder's own listing, and how the index and the folder disagree, whatever the files.
  EXPECT_THAT(files.list_folder("scenes", ".json").names, ElementsAre("a.json", "b.json"));
  // left_out holds files the index does not name, and lacking holds names without a file. The
  // index itself is not counted as left out.
  const FolderSource::IndexDifference difference = files.index_difference("scenes");
  EXPECT_THAT(difference.left_out, ElementsAre("b.json", "notes.txt"));
  EXPECT_THAT(difference.lacking, ElementsAre("c.json", "c.txt"));
  course.write("scenes/index.json", index_text({"a.json", "b.json", "notes.txt"}));
  EXPECT_THAT(files.index_difference("scenes").left_out, IsEmpty());
  EXPECT_THAT(files.index_difference("scenes").lacking, IsEmpty());
}

TEST_F(FolderSourceTest, AnIndexNamesTheFolderOfPicturesByItsMarkAndLeavesHiddenFilesOut) {
  fs::create_directories(course.path() / "scenes/gambar");
  course.write("scenes/gambar/bulan.svg", "<svg/>");
  course.write("scenes/.a.json.swp", "");
  course.write("scenes/index.json", "{}");
  // A link back to the folder is named as a file, so that no walk of the indexes loops.
  fs::create_directory_symlink(course.path() / "scenes", course.path() / "scenes/lagi");
  // These are the names an index should hold: a real folder ends in a slash, a link to a folder
  // does not, and the hidden file and the index itself are absent.
  EXPECT_THAT(files.index_entries("scenes").names,
              ElementsAre("a.json", "b.json", "gambar/", "lagi", "notes.txt"));

  course.write("scenes/index.json", index_text({"gambar/", "a.json"}));
  // The folder mark works as a suffix like any other, so the same call picks out either folders or
  // files.
  EXPECT_THAT(files.list("scenes", kFolderMark).names, ElementsAre("gambar/"));
  EXPECT_THAT(files.list("scenes", ".json").names, ElementsAre("a.json"));
}

TEST_F(FolderSourceTest, AnIndexThatCannotBeUsedIsTheOneProblemOfTheListing) {
  // The field where points to the faulty part, as in "/files/1" for the second entry. It is empty
  // when the fault is in the document as a whole: broken JSON, a top level that is no object, or
  // an unknown key. A repeated name is blamed on its second place.
  struct Case {
    std::string text, where;
  };
  for (const Case& c : std::vector<Case>{
           {"{\"files\": [\"a.json\"", ""},
           {"[\"a.json\"]", ""},
           {"{\"files\": [\"a.json\"], \"more\": 1}", ""},
           {"{\"files\": [\"a.json\"], \"files\": []}", "/files"},
           {"{\"files\": [\"a.json\", 3]}", "/files/1"},
           {"{\"files\": [\"../a.json\"]}", "/files/0"},
           {"{\"files\": [\"sub/a.json\"]}", "/files/0"},
           {"{\"files\": [\"sub/gambar/\"]}", "/files/0"},
           {"{\"files\": [\"gambar//\"]}", "/files/0"},
           {"{\"files\": [\"../\"]}", "/files/0"},
           {"{\"files\": [\"/\"]}", "/files/0"},
           {"{\"files\": [\"..\"]}", "/files/0"},
           {"{\"files\": [\"\"]}", "/files/0"},
           {"{\"files\": [\"index.json\"]}", "/files/0"},
           {"{\"files\": [\"a.json\", \"a.json\"]}", "/files/1"},
       }) {
    course.write("scenes/index.json", c.text);
    const FileListing listing = files.list("scenes", ".json");
    ASSERT_TRUE(listing.problem) << c.text;
    EXPECT_EQ(listing.problem->file, (course.path() / "scenes/index.json").string());
    EXPECT_EQ(listing.problem->where, c.where) << c.text;
    // Good entries beside a bad one are not listed either.
    EXPECT_THAT(listing.names, IsEmpty());
  }
}

TEST_F(FolderSourceTest, OnlyRegularFilesInsideTheFolderAreRead) {
  std::string text;
  // A problem is returned only on failure, so false means the file was read.
  EXPECT_FALSE(files.read("scenes/a.json", 100, text));
  EXPECT_EQ(text, "{}");

  const std::string secret = elsewhere.write("secret.json", "rahasia");
  fs::create_symlink(secret, course.path() / "scenes/out.json");
  fs::create_symlink(course.path() / "scenes/a.json", course.path() / "scenes/in.json");
  EXPECT_FALSE(files.read("scenes/in.json", 100, text));  // a link that stays inside
  const std::string climbing = "../" + elsewhere.path().filename().string() + "/secret.json";
  // Two of these names would lead to the real a.json but are refused for their spelling, with ".."
  // or a doubled slash. The others lead outside the folder or name nothing.
  for (const std::string& name : std::vector<std::string>{
           "scenes/out.json", climbing, secret, "scenes/../scenes/a.json", "scenes//a.json", ""}) {
    const auto problem = files.read(name, 100, text);
    ASSERT_TRUE(problem) << name;
    EXPECT_EQ(problem->kind, FileProblem::Kind::NotAFile) << name;
    // The read before the loop left "{}" in text, so a failed read must empty it.
    EXPECT_EQ(text, "") << name;
  }
  EXPECT_EQ(files.read("scenes/none.json", 100, text)->kind, FileProblem::Kind::Missing);
  EXPECT_EQ(files.read("scenes", 100, text)->reason, "it is a folder, not a file");
}

TEST(FileSource, AnIndexReadsBackAsTheNamesItWasWrittenWith) {
  const samples::SceneFolderFixture folder;
  // A quote needs escaping in JSON, and the accented letters are two bytes each in UTF-8, which
  // sort after the ASCII names.
  const std::vector<std::string> names{"b \"kutip\".json", "a.json", "\xc3\xa9t\xc3\xa9.json"};
  folder.write("index.json", index_text(names));
  EXPECT_THAT(FolderSource(folder.path()).list("", ".json").names,
              ElementsAre("a.json", "b \"kutip\".json", "\xc3\xa9t\xc3\xa9.json"));
  EXPECT_EQ(index_text({}), "{\"files\": []}\n");
}

}  // namespace
}  // namespace antariksa

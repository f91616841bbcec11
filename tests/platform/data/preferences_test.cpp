/*
 * Drives the preference store through real files in a temporary folder and checks what reaches the
 * disk, what comes back and what is reported. A store is bound to a path by open, changed by the
 * setters and written by save; a second store opened on the same path then shows what the file
 * really holds. The fixture gives a test its own folder and one log, so the exact folder listing
 * and the exact report lines can be compared. Tests that take permissions away give them back
 * before they end, because the clean-up has to delete the folder.
 */
#include "platform/data/preferences.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/core/float_bits.hpp"

namespace antariksa {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Replaces the whole file. Binary mode keeps the bytes as given, NUL included, and the unnamed
// stream closes at the end of the statement, so the text is on disk before the next line opens the
// file.
void write_text(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

// Gives the raw bytes, so a comparison also covers line ends and invalid UTF-8. A file that cannot
// be opened reads as the empty string.
std::string read_text(const fs::path& file) {
  std::ostringstream text;
  text << std::ifstream(file, std::ios::binary).rdbuf();
  return text.str();
}

// The names directly inside the folder, not those deeper down. They are sorted because a directory
// iterator promises no order; a temporary or set-aside file left behind shows up as an extra name.
std::vector<std::string> entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// The name a refused file is moved to. Path += appends to the file name without a separator, so
// "prefs.json" and 1 give "prefs.json.corrupt-1"; the copy keeps the argument as it was.
fs::path aside(const fs::path& file, int n) {
  return fs::path(file) += ".corrupt-" + std::to_string(n);
}

// Gives a test an empty folder, the path "prefs.json" in it, which does not exist yet, and a log
// that the test's stores share.
class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The counter separates tests run in one process and the process id separates processes
    // running side by side, so no two of them share a folder.
    static int counter = 0;
    folder_ = fs::temp_directory_path() /
              ("antariksa-prefs-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // A process that died may have left a folder under the same id; its files would upset the
    // exact listings.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    file_ = folder_ / "prefs.json";
  }
  // Symbolic links in the folder are removed as links, so the targets outside it, such as a
  // device, stay. Deleting needs write permission on the folder.
  void TearDown() override { fs::remove_all(folder_); }

  fs::path folder_;
  fs::path file_;
  // Stores that log here add to the same lines, so a line count in a test covers the stores opened
  // before as well.
  Log diagnostics_;
};

// Writes one value under each key with one store and reads it with another, so the result comes
// from the file and not from memory.
TEST_F(PreferencesTest, EveryValueReadsBackExactlyAfterSaveAndOpen) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // The s suffix matters for "a\0b": a plain literal would end at the NUL and store only "a". The
  // value 1e-38f lies below the smallest normal float, about 1.18e-38, and so is subnormal.
  const std::vector<std::pair<std::string, Preferences::Value>> cases = {
      {"skor", int32_t{825}},
      {"int min", std::numeric_limits<int32_t>::min()},
      {"int max", std::numeric_limits<int32_t>::max()},
      {"minus one", int32_t{-1}},
      {"bgm_volume", 0.7f},
      {"subnormal", 1e-38f},
      {"smallest", std::numeric_limits<float>::denorm_min()},
      {"max float", std::numeric_limits<float>::max()},
      {"lowest float", std::numeric_limits<float>::lowest()},
      {"negative zero", -0.0f},
      {"third", 1.0f / 3.0f},
      {"inf", inf},
      {"minus inf", -inf},
      {"nan", nan},
      {"name", "Antariksa"s},
      {"empty string", ""s},
      {"escapes", "quote \" backslash \\ newline \n tab \t"s},
      {"embedded nul", "a\0b"s},
      {"puzzle salah", "bintang ★ ünïcode"s},
      {"", int32_t{7}},
      {"ünï ★ key", 2.5f},
      {"a.b/c\\d", "path-like key"s},
      // Bytes that are not UTF-8, in values and keys, come back byte for byte.
      {"invalid bytes", "a\xff\xfe b \xc3"s},
      {"overlong and surrogate", "\xc0\xaf \xed\xa0\x80"s},
      {"key \xff\x80", int32_t{3}},
      {"\xe2\x98", "both \xff"s},
  };
  const fs::path file = file_;

  Preferences written(diagnostics_);
  written.open(file);
  for (const auto& [key, value] : cases) {
    // A variant holds one alternative, so exactly one of the three setters runs for a case.
    if (const auto* number = std::get_if<int32_t>(&value)) written.set_int(key, *number);
    if (const auto* real = std::get_if<float>(&value)) written.set_float(key, *real);
    if (const auto* text = std::get_if<std::string>(&value)) written.set_string(key, *text);
  }
  ASSERT_TRUE(written.save());

  Preferences read(diagnostics_);
  read.open(file);
  // The keys are all different, so an equal count shows that no two of them were merged, not even
  // the empty key or those with invalid bytes.
  EXPECT_EQ(read.values().size(), cases.size());
  for (const auto& [key, value] : cases) {
    SCOPED_TRACE("key \"" + key + "\"");
    ASSERT_TRUE(read.has(key));
    // The getters give a default for another type, which could pass for a stored zero or empty
    // string; comparing the index first rules that out.
    EXPECT_EQ(read.values().at(key).index(), value.index());
    if (const auto* number = std::get_if<int32_t>(&value)) {
      EXPECT_EQ(read.get_int(key), *number);
    } else if (const auto* text = std::get_if<std::string>(&value)) {
      EXPECT_EQ(read.get_string(key), *text);
    } else if (const auto* real = std::get_if<float>(&value)) {
      if (std::isnan(*real)) {
        EXPECT_TRUE(std::isnan(read.get_float(key)));  // the NaN payload is not kept
      } else {
        // Compared as bits because -0.0f == 0.0f holds, so a lost sign would go unseen by the
        // float comparison.
        EXPECT_EQ(float_bits(read.get_float(key)), float_bits(*real));
      }
    }
  }
  EXPECT_TRUE(diagnostics_.lines().empty());
  // The file alone is left: the save removed its temporary file and the second open set nothing
  // aside.
  EXPECT_EQ(entries(file.parent_path()), std::vector<std::string>{"prefs.json"});
}

// Files that hold only valid UTF-8 are written exactly as before the escape for other bytes
// existed, so older files read unchanged; a damaged escape makes the file unusable.
TEST_F(PreferencesTest, TheEscapeForBytesThatAreNotUtf8LeavesValidTextAsItWas) {
  Preferences prefs(diagnostics_);
  prefs.open(file_);
  prefs.set_string("nama", "Budi ★");
  ASSERT_TRUE(prefs.save());
  // Pins the whole text, with its indentation, its final line end and no "hex_keys" member, since
  // no key here needs the escape.
  EXPECT_EQ(read_text(file_),
            "{\n  \"version\": 1,\n  \"values\": {\n    \"nama\": {\n      \"string\": \"Budi ★\"\n"
            "    }\n  }\n}\n");
  // The byte 0xff as a key goes to "hex_keys" as "ff", and the byte 0xfe as a value becomes
  // "string_hex": "fe". Key and value are escaped separately.
  prefs.set_string("\xff", "\xfe");
  ASSERT_TRUE(prefs.save());
  EXPECT_NE(read_text(file_).find("\"hex_keys\": {\n    \"ff\": {\n      \"string_hex\": \"fe\""),
            std::string::npos)
      << read_text(file_);

  // A byte takes two hex digits, so the lone "f" stands for no key. Opening the same store again
  // also drops the values it held, which is why "nama" is gone below.
  write_text(file_, R"({"version": 1, "values": {}, "hex_keys": {"f": {"int": 1}}})");
  prefs.open(file_);
  EXPECT_TRUE(prefs.values().empty());
  EXPECT_TRUE(fs::exists(aside(file_, 1)));
}

// A key written twice is told of (the last value counts, the file stays); a NUL byte, after
// which the parser would read nothing, makes the file unusable like any trailing garbage.
TEST_F(PreferencesTest, AKeyWrittenTwiceIsReportedAndANulByteIsRefused) {
  write_text(file_, R"({"version": 1, "values": {"skor": {"int": 1}, "skor": {"int": 2}}})");
  Preferences prefs(diagnostics_);
  prefs.open(file_);
  // The file is still used, so the report is a warning: one line is logged and nothing is set
  // aside.
  EXPECT_EQ(prefs.get_int("skor"), 2);
  ASSERT_EQ(diagnostics_.lines().size(), 1u);
  EXPECT_EQ(diagnostics_.lines()[0], "preferences: " + file_.string() +
                                         " holds the key at /values/skor twice; the last "
                                         "value counts");
  EXPECT_EQ(entries(folder_), std::vector<std::string>{"prefs.json"});

  // The s suffix makes this a std::string, so '\0' is appended as a byte. The JSON before it is 46
  // characters long, which puts the NUL at column 47 in the report.
  write_text(file_, R"({"version": 1, "values": {"skor": {"int": 1}}})"s + '\0' + "garbage");
  prefs.open(file_);
  EXPECT_TRUE(prefs.values().empty());
  EXPECT_TRUE(fs::exists(aside(file_, 1)));
  EXPECT_NE(diagnostics_.lines().back().find("cannot use " + file_.string() +
                                             ": not JSON at line 1, column 47: a NUL byte"),
            std::string::npos)
      << diagnostics_.lines().back();
}

TEST_F(PreferencesTest, UnwrittenOrOtherTypeReadsDefaultAndLatestTypeWins) {
  Preferences prefs(diagnostics_);
  prefs.open(file_);
  EXPECT_FALSE(prefs.has("skor"));
  EXPECT_EQ(prefs.get_int("skor"), 0);
  // The bits must be 0, which only +0.0f has; -0.0f would have its sign bit set.
  EXPECT_EQ(float_bits(prefs.get_float("skor")), 0u);
  EXPECT_EQ(prefs.get_string("skor"), "");

  prefs.set_int("skor", 5);
  // Writing the same type again and reading as another type are both silent; only the change of
  // type further down adds a line.
  prefs.set_int("skor", 6);
  EXPECT_EQ(prefs.get_float("skor"), 0.0f);
  EXPECT_EQ(prefs.get_string("skor"), "");
  EXPECT_TRUE(diagnostics_.lines().empty());

  // A key has one value of one type, so the float replaces the int: the count stays 1, get_int
  // falls back to 0, and the report names the key.
  prefs.set_float("skor", 2.5f);
  EXPECT_EQ(prefs.get_int("skor"), 0);
  EXPECT_EQ(prefs.get_float("skor"), 2.5f);
  EXPECT_EQ(prefs.values().size(), 1u);
  ASSERT_EQ(diagnostics_.lines().size(), 1u);
  EXPECT_NE(diagnostics_.lines()[0].find("\"skor\""), std::string::npos) << diagnostics_.lines()[0];

  ASSERT_TRUE(prefs.save());
  Preferences reopened(diagnostics_);
  reopened.open(file_);
  EXPECT_EQ(reopened.get_float("skor"), 2.5f);
  EXPECT_EQ(reopened.get_int("skor"), 0);
}

// The result of save says whether a file was written, and file_writes counts the same thing
// independently.
TEST_F(PreferencesTest, WritesTheFileOnlyWhenSomethingChanged) {
  Preferences prefs(diagnostics_);
  prefs.open(file_);
  // A store that was opened but not changed does not even create its file.
  EXPECT_FALSE(prefs.save());
  EXPECT_FALSE(fs::exists(file_));

  struct Step {
    const char* what;
    std::function<void()> change;
    bool writes;
  };
  // The steps run in order on one store and each relies on the state the last one left: "same int
  // again" is no change only because the step before it set 1.
  const std::vector<Step> steps = {
      {"new key", [&] { prefs.set_int("skor", 1); }, true},
      {"same int again", [&] { prefs.set_int("skor", 1); }, false},
      {"new int", [&] { prefs.set_int("skor", 2); }, true},
      {"zero", [&] { prefs.set_float("volume", 0.0f); }, true},
      {"negative zero equals zero but differs", [&] { prefs.set_float("volume", -0.0f); }, true},
      {"new string", [&] { prefs.set_string("name", "x"); }, true},
      {"same string again", [&] { prefs.set_string("name", "x"); }, false},
      {"clear", [&] { prefs.clear(); }, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    // Read after the change and before the save, so the counter shows that it is save and not a
    // setter that writes.
    const int64_t before = prefs.file_writes();
    EXPECT_EQ(prefs.save(), step.writes);
    EXPECT_EQ(prefs.file_writes(), before + (step.writes ? 1 : 0));
    // A finished save leaves nothing pending, so a second one at once returns false and the
    // counter stands still.
    EXPECT_FALSE(prefs.save());
    EXPECT_EQ(prefs.file_writes(), before + (step.writes ? 1 : 0));
  }

  // The last step was clear, so an empty store here shows that removing values reaches the file
  // too.
  Preferences reopened(diagnostics_);
  reopened.open(file_);
  EXPECT_TRUE(reopened.values().empty());
  EXPECT_EQ(entries(folder_), std::vector<std::string>{"prefs.json"});
  EXPECT_TRUE(diagnostics_.lines().empty());
}

TEST_F(PreferencesTest, UnusableFileIsSetAsideUntouchedAndTheStoreStartsEmpty) {
  // The cases go from text that is no JSON to JSON of the wrong shape and then to values out of
  // range: 2147483648 is one above the largest int32_t and 1e39 exceeds the largest float, about
  // 3.4e38. Under "bad UTF-8" a raw 0xff stands in a key, a byte the store itself would write as
  // hex.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty", ""},
      {"not JSON", "skor=825"},
      {"truncated", R"({"version":1,"values":{"skor":{"int":8)"},
      {"bad UTF-8", "{\"version\":1,\"values\":{\"\xff\":{\"int\":1}}}"},
      {"not an object", R"([1,2,3])"},
      {"no version", R"({"values":{}})"},
      {"newer version", R"({"version":2,"values":{}})"},
      {"no values", R"({"version":1})"},
      {"values not an object", R"({"version":1,"values":[]})"},
      {"untyped value", R"({"version":1,"values":{"skor":825}})"},
      {"unknown type", R"({"version":1,"values":{"skor":{"bool":true}}})"},
      {"two types", R"({"version":1,"values":{"skor":{"int":1,"float":1.0}}})"},
      {"int as string", R"({"version":1,"values":{"skor":{"int":"825"}}})"},
      {"int with fraction", R"({"version":1,"values":{"skor":{"int":8.5}}})"},
      {"int above range", R"({"version":1,"values":{"skor":{"int":2147483648}}})"},
      {"int below range", R"({"version":1,"values":{"skor":{"int":-2147483649}}})"},
      {"float above range", R"({"version":1,"values":{"v":{"float":1e39}}})"},
      {"float as other string", R"({"version":1,"values":{"v":{"float":"loud"}}})"},
      {"string as number", R"({"version":1,"values":{"name":{"string":5}}})"},
  };
  for (const auto& [what, contents] : cases) {
    SCOPED_TRACE(what);
    const fs::path file = folder_ / what / "prefs.json";
    fs::create_directories(file.parent_path());
    write_text(file, contents);
    // A log for each case, so that one line is expected each time instead of a running total.
    Log diagnostics;

    Preferences prefs(diagnostics);
    prefs.open(file);
    EXPECT_TRUE(prefs.values().empty());
    EXPECT_EQ(read_text(aside(file, 1)), contents);
    ASSERT_EQ(diagnostics.lines().size(), 1u);
    const std::string& line = diagnostics.lines()[0];
    EXPECT_NE(line.find(file.string()), std::string::npos) << line;
    EXPECT_NE(line.find(aside(file, 1).string()), std::string::npos) << line;

    // The store stays bound to the path after the bad file has moved away. The new file is written
    // beside the set-aside copy, whose bytes must not change.
    prefs.set_int("skor", 1);
    EXPECT_TRUE(prefs.save());
    EXPECT_EQ(read_text(aside(file, 1)), contents);
  }
}

TEST_F(PreferencesTest, AFolderInPlaceOfTheFileIsLeftAloneAndTheStoreStaysInMemory) {
  // With something inside, the folder also shows whether its contents survived.
  fs::create_directories(file_ / "inside");

  Preferences prefs(diagnostics_);
  prefs.open(file_);
  EXPECT_TRUE(prefs.values().empty());
  ASSERT_EQ(diagnostics_.lines().size(), 1u);
  EXPECT_NE(diagnostics_.lines()[0].find(file_.string()), std::string::npos);
  prefs.set_int("skor", 825);
  // The result is not looked at here; what counts is that the value can still be read and the
  // folder is untouched.
  prefs.save();
  EXPECT_EQ(prefs.get_int("skor"), 825);
  EXPECT_TRUE(fs::is_directory(file_ / "inside"));
  EXPECT_FALSE(fs::exists(aside(file_, 1)));
}

// A device named as the preference file (an endless one, here) is neither read without end
// nor moved aside nor written.
TEST_F(PreferencesTest, ADeviceInPlaceOfTheFileIsLeftAloneAndTheStoreStaysInMemory) {
  const fs::path zero = folder_ / "zero";
  // The link lies in the test's folder, so a rename or a leftover temporary file would change the
  // listing checked at the end.
  fs::create_symlink("/dev/zero", zero);
  Preferences prefs(diagnostics_);
  prefs.open(zero);
  ASSERT_EQ(diagnostics_.lines().size(), 1u);
  EXPECT_EQ(diagnostics_.lines()[0], "preferences: cannot read " + zero.string() +
                                         " (it is a device, not a regular file); preferences "
                                         "are kept in memory only and it is left as it is");
  prefs.set_int("skor", 825);
  EXPECT_FALSE(prefs.save());
  EXPECT_TRUE(fs::is_character_file("/dev/zero"));
  EXPECT_EQ(entries(folder_), std::vector<std::string>{"zero"});
}

TEST_F(PreferencesTest, EachCorruptFileGetsAFreshName) {
  // Takes the second name beforehand. "first" gets number 1, and "second" finds 1 and 2 in use and
  // gets 3, so an existing copy is not overwritten.
  write_text(aside(file_, 2), "older, from somewhere else");
  write_text(file_, "first");
  Preferences prefs(diagnostics_);
  prefs.open(file_);
  write_text(file_, "second");
  prefs.open(file_);

  EXPECT_EQ(read_text(aside(file_, 1)), "first");
  EXPECT_EQ(read_text(aside(file_, 2)), "older, from somewhere else");
  EXPECT_EQ(read_text(aside(file_, 3)), "second");
  ASSERT_EQ(diagnostics_.lines().size(), 2u);
  EXPECT_NE(diagnostics_.lines()[1].find(aside(file_, 3).string()), std::string::npos);
}

TEST_F(PreferencesTest, UnwritableFileIsReportedOnceAndValuesStayInMemory) {
  // One way of blocking a save, with the report expected from it; "<>" in the text stands for the
  // case's folder, whose path is known only at run time.
  struct Case {
    const char* what;
    fs::path file;     // relative to the case's folder
    fs::path blocker;  // what is in the way, relative to the case's folder
    bool blocker_is_folder;
    std::string said;  // the start of the report, after the case's folder
  };
  const std::vector<Case> cases = {
      {"parent is a regular file", "blocker/prefs.json", "blocker", false,
       "preferences: cannot write in the folder <>/blocker: Not a directory"},
      {"target is a folder with files in it", "prefs.json", "prefs.json", true,
       "preferences: cannot write <>/prefs.json: it is a folder, not a file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path folder = folder_ / c.what;
    fs::create_directories(folder);
    const fs::path file = folder / c.file;
    Log diagnostics;
    Preferences prefs(diagnostics);
    prefs.open(file);
    // The obstacle is placed after open, so it is save that meets it and the single report comes
    // from there.
    if (c.blocker_is_folder) {
      fs::create_directories(folder / c.blocker / "inside");
    } else {
      write_text(folder / c.blocker, "in the way");
    }

    prefs.set_int("skor", 825);
    EXPECT_FALSE(prefs.save());
    // A further change and two more failed saves add no line: the same obstacle is reported once.
    prefs.set_float("volume", 0.5f);
    EXPECT_FALSE(prefs.save());
    EXPECT_FALSE(prefs.save());
    ASSERT_EQ(diagnostics.lines().size(), 1u);
    std::string said = c.said;
    said.replace(said.find("<>"), 2, folder.string());
    EXPECT_EQ(diagnostics.lines()[0], said);
    EXPECT_EQ(prefs.get_int("skor"), 825);
    EXPECT_EQ(prefs.get_float("volume"), 0.5f);
    EXPECT_EQ(prefs.file_writes(), 0);
    EXPECT_EQ(entries(folder), std::vector<std::string>{c.blocker.string()});  // no temp file

    fs::remove_all(folder / c.blocker);
    // With the first case's blocker gone, the folder "blocker" that should hold the file does not
    // exist. In the second case the parent is the case's own folder, which is still there.
    if (!fs::exists(file.parent_path())) {
      EXPECT_FALSE(prefs.save());  // a store never makes the folder its file lies in
      fs::create_directory(file.parent_path());
    }
    // No setter has run since the failures, so both changes were still pending and go out in this
    // one write.
    EXPECT_TRUE(prefs.save());
    EXPECT_EQ(prefs.file_writes(), 1);
    Preferences reopened(diagnostics);
    reopened.open(file);
    EXPECT_EQ(reopened.get_int("skor"), 825);
    EXPECT_EQ(diagnostics.lines().size(), 1u);
  }
}

// Whatever lies in the folder under the old temporary name, saving neither writes through it
// nor stops at it; a link as the file itself is written through, and the file keeps its mode.
TEST_F(PreferencesTest, SavingIsSafeFromWhatOthersPutInTheFolder) {
  const fs::path victim = folder_ / "victim";
  write_text(victim, "precious");
  // The old temporary name is a link to "victim"; a save that opened that name for writing would
  // overwrite "precious".
  fs::create_symlink(victim, fs::path(file_) += ".tmp");
  // A folder that bears the mkstemp pattern itself, not a name made from it, and is not empty, so
  // it cannot be quietly replaced.
  fs::create_directories(folder_ / "prefs.json.tmp-XXXXXX" / "inside");
  Preferences prefs(diagnostics_);
  prefs.open(file_);
  prefs.set_int("skor", 825);
  ASSERT_TRUE(prefs.save());
  EXPECT_EQ(read_text(victim), "precious");
  EXPECT_TRUE(diagnostics_.lines().empty());
  ::chmod(file_.c_str(), 0600);
  prefs.set_int("skor", 830);
  ASSERT_TRUE(prefs.save());
  // The second save must give the file the mode 0600 set just before, and not the default mode of
  // a newly made file.
  struct stat info {};
  ASSERT_EQ(::stat(file_.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  const fs::path real = folder_ / "real.json";
  const fs::path link = folder_ / "link.json";
  // "real.json" does not exist yet, so the link dangles; the save has to create the target and
  // leave the link a link.
  fs::create_symlink(real, link);
  Preferences linked(diagnostics_);
  linked.open(link);
  linked.set_int("skor", 900);
  ASSERT_TRUE(linked.save());
  EXPECT_TRUE(fs::is_symlink(link));
  Preferences read(diagnostics_);
  read.open(real);
  EXPECT_EQ(read.get_int("skor"), 900);
  // Lists everything the test put there and the saved files, so an extra temporary file would fail
  // it.
  EXPECT_EQ(entries(folder_),
            (std::vector<std::string>{"link.json", "prefs.json", "prefs.json.tmp",
                                      "prefs.json.tmp-XXXXXX", "real.json", "victim"}));
}

// A save cut short leaves its temporary file; the next start clears it away.
TEST_F(PreferencesTest, TemporaryFilesOfACutShortSaveAreClearedAtOpen) {
  // The suffix "a1B2c3" has six characters like the pattern's XXXXXX and is cleared; "toolong" has
  // seven and stays, as a file that only resembles one of the store's own.
  write_text(fs::path(file_) += ".tmp-a1B2c3", "half a file");
  write_text(folder_ / "prefs.json.tmp-toolong", "not ours");
  Preferences prefs(diagnostics_);
  prefs.open(file_);
  EXPECT_EQ(entries(folder_), std::vector<std::string>{"prefs.json.tmp-toolong"});
}

// A file out of reach is not a corrupt one: it stays where it is, untouched, and the store
// keeps its values in memory.
TEST_F(PreferencesTest, AFileThatMayNotBeReadIsLeftAloneAndTheStoreStaysInMemory) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may read any file";
  write_text(file_, R"({"version": 1, "values": {"skor": {"int": 2000}}})");
  ::chmod(file_.c_str(), 0200);
  Preferences prefs(diagnostics_);
  prefs.open(file_);
  prefs.set_int("skor", 825);
  // The file's mode allows writing but not reading. Saving now would replace the stored 2000 with
  // values from a store that never saw it.
  EXPECT_FALSE(prefs.save());
  ::chmod(file_.c_str(), 0600);
  EXPECT_EQ(entries(folder_), std::vector<std::string>{"prefs.json"});
  EXPECT_EQ(read_text(file_), R"({"version": 1, "values": {"skor": {"int": 2000}}})");
  ASSERT_EQ(diagnostics_.lines().size(), 1u);
  EXPECT_NE(diagnostics_.lines()[0].find("and it is left as it is"), std::string::npos);
}

// Renaming needs write permission on the folder, so mode 0555 keeps the bad file from being moved
// away. Writing then would destroy its text, so the store gives the file up.
TEST_F(PreferencesTest, FileThatCannotBeSetAsideIsNeverOverwritten) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may rename inside a read-only folder";
  write_text(file_, "not JSON");
  ::chmod(folder_.c_str(), 0555);

  Preferences prefs(diagnostics_);
  prefs.open(file_);
  prefs.set_int("skor", 825);
  EXPECT_FALSE(prefs.save());
  ::chmod(folder_.c_str(), 0755);

  EXPECT_FALSE(prefs.save());  // still bound to no file, even once the folder is writable
  EXPECT_EQ(read_text(file_), "not JSON");
  EXPECT_EQ(prefs.get_int("skor"), 825);
  // The one line comes from the open; the two refused saves add nothing.
  ASSERT_EQ(diagnostics_.lines().size(), 1u);
  EXPECT_NE(diagnostics_.lines()[0].find(file_.string()), std::string::npos);
}

// The file may be written, the folder may not, and a save needs the folder.
TEST_F(PreferencesTest, AReadOnlyFolderIsReportedAsTheFolderThatCannotBeWritten) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write in a read-only folder";
  Preferences prefs(diagnostics_);
  prefs.open(file_);
  prefs.set_int("skor", 825);
  // The first save succeeds, so a file that may be written is in place when the folder becomes
  // read-only.
  ASSERT_TRUE(prefs.save());
  ::chmod(folder_.c_str(), 0555);
  prefs.set_int("skor", 830);
  EXPECT_FALSE(prefs.save());
  ::chmod(folder_.c_str(), 0755);
  EXPECT_EQ(diagnostics_.lines(),
            std::vector<std::string>{"preferences: cannot write in the "
                                     "folder " +
                                     folder_.string() + ": Permission denied"});
}

}  // namespace
}  // namespace antariksa

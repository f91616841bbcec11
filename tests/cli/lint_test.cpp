/*
 * Runs lint over small folders of scene files and checks its exit code and printed lines. The
 * codes seen here are 0 for a clean folder, 1 when there are problems and 2 when the folder cannot
 * be read. Most tests go through one helper that writes the files, runs lint and splits the output
 * into lines. The table of mistakes puts one faulty component at a time into the same scene, so
 * its expected lines differ only in the path's end and the reason.
 */
#include "cli/lint.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/data/scene_fixtures.hpp"
#include "platform/toolkit/text_layout.hpp"

namespace antariksa {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// A second scene for the first to name, holding the object that seekers look up.
const std::string kQuiz = R"({"scene": "kuis", "objects": [{"name": "sound flip"}]})";

// The text may be several components with commas between them; the first is then
// /objects/0/components/0, the next /objects/0/components/1.
std::string menu_with(const std::string& component) {
  return R"({"scene": "utama", "objects": [{"name": "Menu", "components": [)" + component + "]}]}";
}

struct LintRun {
  int exit_code;
  std::vector<std::string> lines;
};

class LintTest : public ::testing::Test {
 protected:
  // The sample types have to be registered before a file is linted, or the loader would not know
  // names such as "paired" and "seeker".
  LintTest() { samples::register_samples(engine.registry()); }

  // Lints the folder holding these files, named as the keys; lines lose the folder.
  LintRun lint(const std::map<std::string, std::string>& files) {
    for (const auto& [name, text] : files) folder.write(name, text);
    std::ostringstream out;
    // run_lint fills the stream while this line is carried out, so the output may be read only
    // after it.
    LintRun run{run_lint(engine, folder.path(), out), {}};
    std::istringstream printed(out.str());
    const std::string prefix = folder.path().string() + "/";
    for (std::string line; std::getline(printed, line);) {
      // A line that starts with a quoted file name does not match the prefix and keeps its folder;
      // the test of names with line breaks counts on that.
      if (line.starts_with(prefix)) line.erase(0, prefix.size());
      run.lines.push_back(line);
    }
    return run;
  }

  Engine engine{sandbox_services};
  samples::SceneFolderFixture folder;
};

TEST_F(LintTest, AFolderWithoutMistakesPrintsNothingAndSucceeds) {
  // Cases at the edge of what is allowed: three values for two keys, since only too few is a
  // mistake, and index 1 as the last of two items, where null counts as an entry. The seeker
  // passes because kuis.json holds "sound flip".
  const LintRun run =
      lint({{"kuis.json", kQuiz},
            {"utama.json", menu_with(R"({"type": "named", "scene": "kuis", "scenes": ["utama"]},
                                {"type": "paired", "keys": ["a", "b"], "values": [1, 2, 3]},
                                {"type": "indexed", "items": ["Menu", null], "pick": 1, "picks": [0, 1]},
                                {"type": "seeker"})")}});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.lines, std::vector<std::string>{});
}

// The first field also becomes the test's name, so it must be unique and hold only letters, digits
// and underscores. The lines are all that lint may print, in order.
struct Mistake {
  const char* what;
  std::string component;  // on "Menu", the one object of "utama.json"
  std::vector<std::string> lines;
};

class AuthorMistakes : public LintTest, public ::testing::WithParamInterface<Mistake> {};

TEST_P(AuthorMistakes, AreReportedWithFileAndPath) {
  // The quiz scene is always beside the menu, so "kuis" is a name that can be found and "kuiz" has
  // something close to be compared with.
  const LintRun run = lint({{"kuis.json", kQuiz}, {"utama.json", menu_with(GetParam().component)}});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_THAT(run.lines, ElementsAreArray(GetParam().lines));
}

// How a line about the menu's first component begins, once lint() has taken the folder off.
const std::string kAt = "utama.json: /objects/0/components/0";

// An index must lie from 0 to the count less one: of the picks 0, -1 and 3 into three items the
// last two are reported, each by its own place in the list. With no fields given, the pick is 0
// and already lies outside an empty list. A suggestion comes only with a near name, so "kuiz" gets
// one and "x" does not. The long text is a single character over the limit, 10001 against 10000.
INSTANTIATE_TEST_SUITE_P(
    Lint, AuthorMistakes,
    ::testing::Values(
        Mistake{"unknown_scene",
                R"({"type": "named", "scene": "kuiz"})",
                {kAt + R"(/scene: no scene file bears the name "kuiz"; did you mean "kuis"?)"}},
        Mistake{"no_scene_name", R"({"type": "named"})", {kAt + "/scene: no scene name given"}},
        Mistake{"scene_in_a_list",
                R"({"type": "named", "scene": "kuis", "scenes": ["utama", "", "x"]})",
                {kAt + "/scenes/1: no scene name given",
                 kAt + R"(/scenes/2: no scene file bears the name "x")"}},
        Mistake{"values_short",
                R"({"type": "paired", "keys": ["a", "b"], "values": [1]})",
                {kAt + R"(/values: holds 1 value for the 2 entries of "keys")"}},
        Mistake{"index_outside",
                R"({"type": "indexed", "items": ["Menu"], "pick": 1})",
                {kAt + R"(/pick: index 1 is outside "items", which holds 1 entry)"}},
        Mistake{"index_into_nothing",
                R"({"type": "indexed"})",
                {kAt + R"(/pick: index 0 is outside "items", which holds 0 entries)"}},
        Mistake{
            "indexes_outside",
            R"({"type": "indexed", "items": ["Menu", null, "Menu"], "pick": 2, "picks": [0, -1, 3]})",
            {kAt + R"(/picks/1: index -1 is outside "items", which holds 3 entries)",
             kAt + R"(/picks/2: index 3 is outside "items", which holds 3 entries)"}},
        Mistake{"own_check", R"({"type": "parent"})", {kAt + ": needs two children"}},
        Mistake{"scroll_view_motion",
                R"({"type": "scroll_view", "deceleration_rate": 1.5, "drag_threshold": -1})",
                {kAt + "/deceleration_rate: must lie from 0 (no coasting) to 1 (no slowing)",
                 kAt + "/drag_threshold: cannot be negative"}},
        Mistake{"text_too_long",
                R"({"type": "text", "text": ")" + std::string(kMostTextCharacters + 1, 'a') +
                    R"("})",
                {kAt + "/text: longer than 10000 characters; the rest would be cut, not shown"}},
        Mistake{"unknown_alignment",
                R"({"type": "text", "align": "middle"})",
                {kAt + R"(/align: expected one of "left", "center", "right", found "middle")"}},
        Mistake{"negative_inset",
                R"({"type": "rich_text", "inset": -0.1})",
                {kAt + "/inset: cannot be negative"}},
        Mistake{"negative_image_looks",
                R"({"type": "image", "radius": -1, "outline_width": -0.1})",
                {kAt + "/radius: cannot be negative", kAt + "/outline_width: cannot be negative"}},
        Mistake{"loader_problem",
                R"({"type": "named", "scene": "kuis", "sceen": "utama"})",
                {kAt + R"(/sceen: unknown field "sceen" of "named"; did you mean "scene"?)"}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(LintTest, AnObjectThatAComponentLooksUpMustBeInSomeScene) {
  // The quiz scene is left out here, so no file holds the object. The path stops at the component
  // because the looked-up name comes from the type and not from a field.
  const LintRun run = lint({{"utama.json", menu_with(R"({"type": "seeker"})")}});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_THAT(
      run.lines,
      ElementsAre(kAt +
                  R"(: "seeker" looks up an object named "sound flip", which no scene holds)"));
}

TEST_F(LintTest, FilesTheLoaderRefusesAreReportedInFileOrder) {
  const LintRun run = lint({{"a.json", "{\"scene\": \"a\",\n \"objects\": [}"},
                            {"b.json", kQuiz},
                            {"c.json", kQuiz},
                            {"d.json", menu_with(R"({"type": "sample", "probe": "Menu"})")}});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_THAT(
      run.lines,
      ElementsAre(HasSubstr("a.json: not JSON at line 2, column 14: "),
                  HasSubstr(R"(c.json: /scene: the scene "kuis" is in )"),
                  R"(d.json: /objects/0/components/0/probe: "Menu" has no "probe" component)"));
}

// One line per problem, whatever a file's name holds.
TEST_F(LintTest, ANameWithALineBreakIsQuotedAndEscaped) {
  // Each file is cut-off JSON and gives one problem. A raw line break in the first name would
  // split its line in two, and the count of lines would no longer match.
  const LintRun run = lint({{"a\nb \"c\".json", "{"}, {"d\te.json", "["}});
  EXPECT_EQ(run.exit_code, 1);
  const std::string folder_name = folder.path().string();
  EXPECT_THAT(run.lines,
              ElementsAre(HasSubstr("\"" + folder_name + "/a\\nb \\\"c\\\".json\": not JSON at "),
                          HasSubstr("\"" + folder_name + "/d\\te.json\": not JSON at ")));
}

TEST_F(LintTest, AFolderThatCannotBeReadIsReported) {
  std::ostringstream out;
  // Called directly, because the helper lints the fixture's folder, which exists. The failure
  // comes back as a code and a printed line.
  EXPECT_EQ(run_lint(engine, folder.path() / "tidak ada", out), 2);
  EXPECT_THAT(out.str(), HasSubstr("tidak ada: the folder cannot be read"));
}

}  // namespace
}  // namespace antariksa

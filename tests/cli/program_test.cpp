#include "cli/program.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/playthrough.hpp"
#include "platform/engine.hpp"
#include "platform/data/scene_fixtures.hpp"
#include "platform/services/browser.hpp"

namespace antariksa {
namespace {

namespace fs = std::filesystem;
using samples::SceneFolderFixture;

struct Ran {
  int code;
  std::string out;
  std::string err;
};

Ran run(const std::vector<std::string>& arguments, const DisplayOpener& open_display = {}) {
  std::ostringstream out;
  std::ostringstream err;
  const int code = run_program(arguments, out, err, open_display);
  return {code, out.str(), err.str()};
}

// What the program asked of a display.
struct DisplayUse {
  int opened = 0;
  DisplayOptions options;
  int runs = 0;
  double seconds = -1;
  bool opens_links = false;
  int script_frames = 0;
};

// The display's own opener, told apart from the headless one that only records.
class FakeBrowser : public RecordingBrowser {};

// Runs the course in steps of 0.1 s and a playthrough's frames as the headless driver does.
class FakeDisplay : public Display, public ScriptDriver {
 public:
  explicit FakeDisplay(DisplayUse& use) : use_(use) {}
  void run(Engine& engine, double seconds) override {
    ++use_.runs;
    use_.seconds = seconds;
    use_.opens_links = dynamic_cast<FakeBrowser*>(&engine.browser()) != nullptr;
    while (!engine.quit_requested() && engine.unscaled_time() < seconds) engine.step(0.1f);
  }
  ScriptDriver& script_driver() override { return *this; }
  std::unique_ptr<Browser> browser() override { return std::make_unique<FakeBrowser>(); }
  bool frame(Engine& engine, float dt) override {
    ++use_.script_frames;
    return ScriptDriver::frame(engine, dt);
  }

 private:
  DisplayUse& use_;
};

DisplayOpener fake_display(DisplayUse& use, bool opens = true) {
  return [&use, opens](const DisplayOptions& options, std::ostream&,
                       std::string& why) -> std::unique_ptr<Display> {
    ++use.opened;
    use.options = options;
    if (!opens) {
      why = "no display here";
      return nullptr;
    }
    return std::make_unique<FakeDisplay>(use);
  };
}

// A course of two scenes: "loading" pauses half a second and opens "main".
class ProgramTest : public ::testing::Test {
 protected:
  ProgramTest() {
    scenes_.write("loading.json", R"({"scene": "loading", "objects": [
      {"name": "loading", "components": [{"type": "loading", "load": "main", "jeda": 0.5}]}]})");
    scenes_.write("main.json", R"({"scene": "main", "objects": [{"name": "Menu"}]})");
    // The user's own data folder, where nothing but the course run may write.
    const char* previous = ::getenv("XDG_DATA_HOME");
    if (previous) previous_data_home_ = previous;
    ::setenv("XDG_DATA_HOME", user_data_.path().c_str(), 1);
  }
  ~ProgramTest() override {
    if (previous_data_home_) {
      ::setenv("XDG_DATA_HOME", previous_data_home_->c_str(), 1);
    } else {
      ::unsetenv("XDG_DATA_HOME");
    }
  }

  Ran play(const std::string& script, std::vector<std::string> extra = {}) {
    std::vector<std::string> arguments = {"play", files_.write("t.play", script), "--scenes",
                                          scenes_.path().string()};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return run(arguments);
  }
  bool user_data_touched() const { return !fs::is_empty(user_data_.path()); }

  SceneFolderFixture scenes_;
  SceneFolderFixture files_;
  SceneFolderFixture user_data_;
  std::optional<std::string> previous_data_home_;
};

TEST(Program, EachCommandHasHelp) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--help"}, {"play", "--help"}, {"lint", "-h"}}) {
    const Ran ran = run(arguments);
    EXPECT_EQ(ran.code, 0) << arguments[0];
    EXPECT_TRUE(ran.out.starts_with("usage: antariksa " +
                                    (arguments.size() > 1 ? arguments[0] : std::string("["))))
        << ran.out;
  }
}

struct Misuse {
  std::vector<std::string> arguments;
  std::string err;
};
void PrintTo(const Misuse& misuse, std::ostream* out) {
  for (const std::string& word : misuse.arguments) *out << word << ' ';
}

class Misuses : public ::testing::TestWithParam<Misuse> {};

TEST_P(Misuses, AreRefusedInPlainWords) {
  const Ran ran = run(GetParam().arguments);
  EXPECT_EQ(ran.code, 2);
  EXPECT_EQ(ran.err, GetParam().err);
}

INSTANTIATE_TEST_SUITE_P(
    Program, Misuses,
    ::testing::Values(
        Misuse{{"fly"},
               "antariksa: unknown command \"fly\"; the commands are play, lint, shot, "
               "components and monkey\n"
               "see antariksa --help\n"},
        Misuse{{"--seconds"}, "antariksa: --seconds needs a value\nsee antariksa --help\n"},
        Misuse{{"--seconds", "-1"},
               "antariksa: --seconds needs a number from 0.0001 to 86400, not \"-1\"\n"
               "see antariksa --help\n"},
        // A frame time at which the clock would stop, or that no frame would fit in.
        Misuse{{"--dt", "1e-30", "--seconds", "1"},
               "antariksa: --dt needs a number from 0.0001 to 1, not \"1e-30\"\n"
               "see antariksa --help\n"},
        Misuse{{"--dt", "1e30"},
               "antariksa: --dt needs a number from 0.0001 to 1, not \"1e30\"\nsee antariksa "
               "--help\n"},
        Misuse{{"--seconds", "1e9"},
               "antariksa: --seconds needs a number from 0.0001 to 86400, not \"1e9\"\n"
               "see antariksa --help\n"},
        Misuse{{"--prefs", ""}, "antariksa: --prefs needs a file name\nsee antariksa --help\n"},
        Misuse{{"play", "a.play", "--prefs", "/no/such/prefs.json"},
               "antariksa play: there is no folder /no/such for the preference file\n"},
        Misuse{{"play"}, "antariksa play: missing the script to play\nsee antariksa play --help\n"},
        Misuse{{"play", "a.play", "b.play"},
               "antariksa play: unexpected \"b.play\"\nsee antariksa play --help\n"},
        Misuse{{"play", "a.play", "--speed", "2"},
               "antariksa play: unknown option --speed\nsee antariksa play --help\n"},
        Misuse{{"play", "a.play", "--dt=fast"},
               "antariksa play: --dt needs a number from 0.0001 to 1, not \"fast\"\n"
               "see antariksa play --help\n"},
        Misuse{{"play", "/no/such.play"}, "antariksa play: there is no file /no/such.play\n"},
        Misuse{{"play", "a.play", "--scenes", "/no/scenes"},
               "antariksa play: there is no scene folder /no/scenes\n"},
        Misuse{{"lint", "/no/scenes"}, "antariksa lint: there is no scene folder /no/scenes\n"}));

TEST_F(ProgramTest, PlayExitsWithWhatTheScriptFound) {
  const Ran passed = play("wait 0.6\nexpect scene main\n");
  EXPECT_EQ(passed.code, 0) << passed.err;
  EXPECT_EQ(passed.out, files_.path().string() + "/t.play: passed, 1 expects\n");

  const Ran failed = play("expect scene main\nexpect scene loading\n");
  EXPECT_EQ(failed.code, 1);
  EXPECT_EQ(failed.err,
            files_.path().string() + "/t.play:1: expected scene \"main\", found \"loading\"\n");

  const Ran refused = play("frames 1\nfrmaes 2\n");
  EXPECT_EQ(refused.code, 2);
  EXPECT_EQ(refused.err, files_.path().string() +
                             "/t.play:2: unknown command \"frmaes\"; did you mean \"frames\"?\n");
}

TEST_F(ProgramTest, PlayRefusesACourseWithABadSceneFile) {
  scenes_.write("broken.json", R"({"scene": "broken", "objects": [{"name": 3}]})");
  const Ran ran = play("expect scene loading\n");
  EXPECT_EQ(ran.code, 2);
  EXPECT_NE(ran.err.find("broken.json: /objects/0/name: "), std::string::npos) << ran.err;
}

TEST_F(ProgramTest, APlaythroughKeepsItsPreferencesToItself) {
  const Ran ran = play("prefs set skor int 900\nwait 0.6\n");
  EXPECT_EQ(ran.code, 0) << ran.err;
  EXPECT_FALSE(user_data_touched());
}

TEST_F(ProgramTest, APlaythroughStartsFromAndWritesTheGivenPreferenceFile) {
  const std::string prefs = (files_.path() / "prefs.json").string();
  EXPECT_EQ(play("prefs set skor int 900\nframes 1\n", {"--prefs", prefs}).code, 0);
  const Ran again = play("expect pref skor int 900\n", {"--prefs", prefs});
  EXPECT_EQ(again.code, 0) << again.err;
}

TEST_F(ProgramTest, TheCourseRunPrintsWhereItEndedAndWhatItStored) {
  const std::string prefs = (files_.path() / "prefs.json").string();
  const Ran ran = run({"--scenes", scenes_.path().string(), "--prefs", prefs, "--seconds", "1"});
  EXPECT_EQ(ran.code, 0) << ran.err;
  EXPECT_TRUE(ran.out.starts_with("scene \"main\"\n")) << ran.out;
  EXPECT_NE(ran.out.find("pref \"volumeefek\" float 0.7\n"), std::string::npos) << ran.out;
  EXPECT_TRUE(fs::exists(prefs));
}

TEST_F(ProgramTest, TheCourseRunIsBoundedInTime) {
  const std::string prefs = (files_.path() / "prefs.json").string();
  const Ran ran = run({"--scenes", scenes_.path().string(), "--prefs", prefs, "--seconds", "0.4"});
  EXPECT_TRUE(ran.out.starts_with("scene \"loading\"\n")) << ran.out;
}

TEST_F(ProgramTest, TheCourseNeedsAStartUpScene) {
  fs::remove(scenes_.path() / "loading.json");
  const Ran ran = run(
      {"--scenes", scenes_.path().string(), "--prefs", (files_.path() / "prefs.json").string()});
  EXPECT_EQ(ran.code, 2);
  EXPECT_NE(ran.err.find("antariksa: the course in " + scenes_.path().string() +
                         " has no usable start-up scene \"loading\"\n"),
            std::string::npos)
      << ran.err;
}

// Folders, devices, endless streams and link loops where files are expected: one line and
// exit code 2, never an uncaught exception.
TEST_F(ProgramTest, FileSystemOdditiesGiveOneLineAndExitCodeTwo) {
  const Ran folder = run({"play", files_.path().string()});
  EXPECT_EQ(folder.code, 2);
  EXPECT_EQ(folder.err,
            "antariksa play: cannot read " + files_.path().string() + ": Is a directory\n");
  const Ran endless = run({"play", "/dev/zero"});
  EXPECT_EQ(endless.code, 2);
  EXPECT_EQ(endless.err, "antariksa play: cannot read /dev/zero: it is larger than 4 MiB\n");

  // Two scene files that link to each other, and a scene folder that is a link to itself.
  fs::create_symlink(scenes_.path() / "b.json", scenes_.path() / "a.json");
  fs::create_symlink(scenes_.path() / "a.json", scenes_.path() / "b.json");
  const Ran lint = run({"lint", scenes_.path().string()});
  EXPECT_EQ(lint.code, 1);
  EXPECT_NE(lint.out.find("a.json: cannot be read: Too many levels of symbolic links\n"),
            std::string::npos)
      << lint.out;
  const fs::path loop = files_.path() / "loop";
  fs::create_symlink(loop, loop);
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"lint", loop.string()}, {"--scenes", loop.string()}}) {
    const Ran ran = run(arguments);
    EXPECT_EQ(ran.code, 2) << arguments[0];
    EXPECT_NE(ran.err.find(loop.string() + ": Too many levels of symbolic links\n"),
              std::string::npos)
        << ran.err;
  }
}

// The program itself, its output going to a full device.
TEST(Program, OutputThatCannotBeWrittenIsAFailure) {
  const std::string command = std::string(ANTARIKSA_PROGRAM_COMMAND) +
                              " components > /dev/full 2> " +
                              (fs::temp_directory_path() / "antariksa-full.err").string();
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  std::ifstream err(fs::temp_directory_path() / "antariksa-full.err");
  std::string line;
  std::getline(err, line);
  EXPECT_EQ(line, "antariksa: cannot write the output");
  fs::remove(fs::temp_directory_path() / "antariksa-full.err");
}

TEST_F(ProgramTest, TheCourseRunsInTheWindowUntilItIsClosedAndOpensLinksForReal) {
  DisplayUse use;
  const std::string prefs = (files_.path() / "prefs.json").string();
  const Ran ran = run({"--scenes", scenes_.path().string(), "--prefs", prefs, "--fullscreen"},
                      fake_display(use));
  EXPECT_EQ(ran.code, 0) << ran.err;
  EXPECT_EQ(use.runs, 1);
  EXPECT_TRUE(use.options.fullscreen);
  EXPECT_TRUE(use.options.resizable);
  EXPECT_EQ(use.seconds, 0);  // no limit
  EXPECT_TRUE(use.opens_links);
  EXPECT_EQ(ran.err, "");

  const Ran bounded = run({"--scenes", scenes_.path().string(), "--prefs", prefs, "--seconds", "1"},
                          fake_display(use));
  EXPECT_EQ(use.seconds, 1);
  EXPECT_FALSE(use.options.fullscreen);
  EXPECT_TRUE(bounded.out.starts_with("scene \"main\"\n")) << bounded.out;
}

TEST_F(ProgramTest, WithoutAWindowItSaysSoInOneLineAndRunsHeadless) {
  DisplayUse use;
  const std::string prefs = (files_.path() / "prefs.json").string();
  const Ran ran =
      run({"--scenes", scenes_.path().string(), "--prefs", prefs}, fake_display(use, false));
  EXPECT_EQ(ran.code, 0);
  EXPECT_EQ(ran.err, "antariksa: no window (no display here), so it runs headless\n");
  EXPECT_TRUE(ran.out.starts_with("scene \"main\"\n")) << ran.out;

  const Ran headless =
      run({"--scenes", scenes_.path().string(), "--prefs", prefs, "--headless"}, fake_display(use));
  EXPECT_EQ(use.opened, 1);
  EXPECT_EQ(headless.err, "");
}

TEST_F(ProgramTest, APlaythroughPlaysInAWindowOfFixedSizeOnlyWhenAsked) {
  DisplayUse use;
  const std::string script = files_.write("t.play", "frames 3\n");
  const std::vector<std::string> arguments = {"play", script, "--scenes", scenes_.path().string()};
  EXPECT_EQ(run(arguments, fake_display(use)).code, 0);
  EXPECT_EQ(use.opened, 0);
  std::vector<std::string> windowed = arguments;
  windowed.push_back("--window");
  const Ran ran = run(windowed, fake_display(use));
  EXPECT_EQ(ran.code, 0) << ran.err;
  EXPECT_FALSE(use.options.resizable);
  EXPECT_EQ(use.script_frames, 3);
  EXPECT_EQ(use.runs, 0);

  const Ran fallback = run(windowed, fake_display(use, false));
  EXPECT_EQ(fallback.code, 0);
  EXPECT_EQ(fallback.err, "antariksa: no window (no display here), so it runs headless\n");
}

}  // namespace
}  // namespace antariksa

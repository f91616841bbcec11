/*
 * Runs the program's commands inside the test process through run_program and compares exit codes,
 * output and messages, mostly word for word. ProgramTest gives each test a small course in
 * temporary folders and points the user's data folder at one of them, so a run's files can be
 * inspected afterwards. A fake display stands in for the window and records what the program asked
 * of it. Two tests start the built program through a shell instead, because they need a process to
 * kill or a real output device that is full. Exit code 0 means success, 1 a failed expectation or
 * a lint finding, and 2 bad arguments or input that cannot be used.
 */
#include "cli/program.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "cli/playthrough.hpp"
#include "platform/engine.hpp"
#include "platform/data/file_source.hpp"
#include "platform/data/file_text.hpp"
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

// Both streams are new for each call, so the texts returned belong to one run alone. The default
// opener is empty; tests about windows pass one from fake_display.
Ran run(const std::vector<std::string>& arguments, const DisplayOpener& open_display = {}) {
  std::ostringstream out;
  std::ostringstream err;
  const int code = run_program(arguments, out, err, open_display);
  return {code, out.str(), err.str()};
}

// What the program asked of a display.
struct DisplayUse {
  // Counts each call of the opener, also one that is refused, so a test can tell "never asked"
  // from "asked in vain".
  int opened = 0;
  DisplayOptions options;
  // A course run goes through Display::run and is counted here; a playthrough goes frame by frame
  // and is counted in script_frames.
  int runs = 0;
  // Starts at -1 because 0 is a real value here: a run without a time limit.
  double seconds = -1;
  bool opens_links = false;
  int script_frames = 0;
};

// The display's own opener, told apart from the headless one that only records.
class FakeBrowser : public RecordingBrowser {};

// Runs the course in steps of 0.1 s and a playthrough's frames as the headless driver does.
class FakeDisplay : public Display, public ScriptDriver {
 public:
  // Keeps a reference to the test's own DisplayUse, which must outlive the display. The program
  // owns the display, so the record has to live elsewhere to be read after the run.
  explicit FakeDisplay(DisplayUse& use) : use_(use) {}
  // With seconds at 0 the loop ends before its first step, so a run without a limit returns at
  // once instead of waiting for a window to be closed. With seconds at 1 it takes about ten steps,
  // enough to get past the 0.5 s pause of the "loading" scene.
  bool run(Engine& engine, double seconds) override {
    ++use_.runs;
    use_.seconds = seconds;
    // Asks which browser the program gave the engine. The answer is kept as a bool, since the
    // engine may be gone by the time the test looks.
    use_.opens_links = dynamic_cast<FakeBrowser*>(&engine.browser()) != nullptr;
    while (!engine.quit_requested() && engine.unscaled_time() < seconds) engine.step(0.1f);
    return true;
  }
  ScriptDriver& script_driver() override { return *this; }
  std::unique_ptr<Browser> browser() override { return std::make_unique<FakeBrowser>(); }
  // Counts the frame and leaves the work to the base driver, so a script plays just as it does
  // without a window.
  bool frame(Engine& engine, float dt) override {
    ++use_.script_frames;
    return ScriptDriver::frame(engine, dt);
  }

 private:
  DisplayUse& use_;
};

// The opener keeps a reference to use, so use must live as long as the opener does. With opens
// false it fills in why and returns null, which is how a machine without a display is played; the
// program is expected to repeat that reason in its message.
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
    // Copied before setenv replaces the value, since the pointer from getenv may not survive that.
    // An empty optional means the variable was not set at all, and the destructor then removes it
    // again rather than leaving it empty.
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

  // Writes the script to t.play, in place of the one from an earlier call in the same test, and
  // plays it on the fixture's course. The extra arguments come last, so a test can add options
  // such as --prefs or --ads.
  Ran play(const std::string& script, std::vector<std::string> extra = {}) {
    std::vector<std::string> arguments = {"play", files_.write("t.play", script), "--scenes",
                                          scenes_.path().string()};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return run(arguments);
  }
  // The folder starts empty, so one entry in it is enough to show a write. It has to exist still:
  // fs::is_empty throws for a missing path, so this is no use in a test that has removed the
  // folder.
  bool user_data_touched() const { return !fs::is_empty(user_data_.path()); }

  // The course has a folder to itself: scripts, preferences and ad settings go to files_, because
  // a prefs.json among the scenes would be taken for a scene file.
  SceneFolderFixture scenes_;
  SceneFolderFixture files_;
  SceneFolderFixture user_data_;
  std::optional<std::string> previous_data_home_;
};

TEST(Program, EachCommandHasHelp) {
  // The first word picks the usage line: {"play", "--help"} must begin with "usage: antariksa
  // play", while "--help" alone must begin with "usage: antariksa [", the options of the course
  // run.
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
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Misuse.
// Without it a failing case would be shown as raw bytes instead of the command line that was
// tried.
void PrintTo(const Misuse& misuse, std::ostream* out) {
  for (const std::string& word : misuse.arguments) *out << word << ' ';
}

class Misuses : public ::testing::TestWithParam<Misuse> {};

TEST_P(Misuses, AreRefusedInPlainWords) {
  const Ran ran = run(GetParam().arguments);
  EXPECT_EQ(ran.code, 2);
  EXPECT_EQ(ran.err, GetParam().err);
}

// Wrong words on the command line end with a pointer to the help of the command at hand; a missing
// file or folder does not, as the help would not cure it. No test writes a.play, so the rows that
// use it also fix an order: a bad option or folder is named before the script is looked for.
INSTANTIATE_TEST_SUITE_P(
    Program, Misuses,
    ::testing::Values(
        Misuse{{"fly"},
               "antariksa: unknown command \"fly\"; the commands are play, lint, index, shot, "
               "components, monkey and narrate\n"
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
        Misuse{{"lint", "/no/scenes"}, "antariksa lint: there is no scene folder /no/scenes\n"},
        Misuse{{"lint", "/dev/null"},
               "antariksa lint: /dev/null is not a folder, so it holds no scene files\n"},
        Misuse{{"monkey", "--scenes", "/dev/null"},
               "antariksa monkey: /dev/null is not a folder, so it holds no scene files\n"}));

TEST_F(ProgramTest, PlayExitsWithWhatTheScriptFound) {
  // The wait of 0.6 s outlasts the 0.5 s pause, so "main" is open when the expectation is checked.
  const Ran passed = play("wait 0.6\nexpect scene main\n");
  EXPECT_EQ(passed.code, 0) << passed.err;
  EXPECT_EQ(passed.out, files_.path().string() + "/t.play: passed, 1 expects\n");

  const Ran failed = play("expect scene main\nexpect scene loading\n");
  EXPECT_EQ(failed.code, 1);
  EXPECT_EQ(failed.err,
            files_.path().string() + "/t.play:1: expected scene \"main\", found \"loading\"\n");

  // A misspelt command is exit code 2, so a caller can tell a script that cannot be played from
  // one whose expectation failed.
  const Ran refused = play("frames 1\nfrmaes 2\n");
  EXPECT_EQ(refused.code, 2);
  EXPECT_EQ(refused.err, files_.path().string() +
                             "/t.play:2: unknown command \"frmaes\"; did you mean \"frames\"?\n");
}

TEST_F(ProgramTest, PlayRefusesACourseWithABadSceneFile) {
  scenes_.write("broken.json", R"({"scene": "broken", "objects": [{"name": 3}]})");
  // The script would pass by itself and the course never opens "broken", so the refusal comes from
  // the file merely being in the folder. A course run treats such a file more gently: it reports
  // it and goes on.
  const Ran ran = play("expect scene loading\n");
  EXPECT_EQ(ran.code, 2);
  EXPECT_NE(ran.err.find("broken.json: /objects/0/name: "), std::string::npos) << ran.err;
}

TEST_F(ProgramTest, APlaythroughKeepsItsPreferencesToItself) {
  // Both a stored preference and a change of scene happen here, and neither may leave a file in
  // the user's folder.
  const Ran ran = play("prefs set skor int 900\nwait 0.6\n");
  EXPECT_EQ(ran.code, 0) << ran.err;
  EXPECT_FALSE(user_data_touched());
}

TEST_F(ProgramTest, APlaythroughStartsFromAndWritesTheGivenPreferenceFile) {
  const std::string prefs = (files_.path() / "prefs.json").string();
  EXPECT_EQ(play("prefs set skor int 900\nframes 1\n", {"--prefs", prefs}).code, 0);
  // This second script sets nothing, so the 900 it finds can only have come from the file the
  // first run wrote.
  const Ran again = play("expect pref skor int 900\n", {"--prefs", prefs});
  EXPECT_EQ(again.code, 0) << again.err;
}

// The ad network's settings are read as strictly as scene files, in the same words.
TEST_F(ProgramTest, TheAdSettingsFileIsReadAsStrictlyAsSceneFiles) {
  using namespace std::string_literals;
  const std::vector<std::pair<std::string, std::string>> cases{
      {"{\"latency\": 1}"s + '\0' + "garbage",
       ": not JSON at line 1, column 15: a NUL byte, after which nothing would be read"},
      {R"({"latency": 1, "latency": 2})",
       ": /latency: this key appears twice in its object; keep one"},
      {R"({"loads": {"banner": [{"outcome": "none", "outcome": "fill"}]}})",
       ": /loads/banner/0/outcome: this key appears twice in its object; keep one"},
      {"{\"latency\": 1\n",
       ": not JSON at line 2, column 1: syntax error while parsing object - unexpected end of "
       "input; expected '}'"},
  };
  for (const auto& [text, reason] : cases) {
    const std::string ads = files_.write("ads.json", text);
    const Ran ran = play("frames 1\n", {"--ads", ads});
    EXPECT_EQ(ran.code, 2) << text;
    EXPECT_EQ(ran.err, "antariksa play: " + ads + reason + "\n");
  }
  // An empty name is refused as a misuse, with the pointer to the help, before it is treated as a
  // path.
  const Ran unnamed = play("frames 1\n", {"--ads", ""});
  EXPECT_EQ(unnamed.err, "antariksa play: --ads needs a file name\nsee antariksa play --help\n");
}

// A playthrough or a monkey run killed midway leaves nothing in the temporary folder.
TEST_F(ProgramTest, AKilledRunLeavesNothingBehind) {
  const std::string script = files_.write("long.play", "wait 86400\n");
  // Both commands are far too long to finish within the one second they are given, so the kill
  // lands while they are at work.
  for (const std::string& command : {"play " + script, std::string("monkey --frames 100000000")}) {
    // A new folder for each command, so that what is found in it can only come from that run.
    const SceneFolderFixture temporary;
    // The program runs in the background so that $! is its process number. Signal 9 cannot be
    // caught, so no clean-up code of the program gets to run, and the wait makes sure the process
    // is gone before the folder is inspected. The last redirection hides the shell's own note
    // about the kill.
    const std::string shell = "TMPDIR=" + temporary.path().string() + " sh -c '" +
                              ANTARIKSA_PROGRAM_COMMAND + " " + command + " --scenes " +
                              scenes_.path().string() +
                              " >/dev/null 2>&1 & sleep 1; kill -9 $!; wait $!' 2>/dev/null";
    std::system(shell.c_str());
    EXPECT_TRUE(fs::is_empty(temporary.path())) << command;
  }
}

TEST_F(ProgramTest, TheCourseRunPrintsWhereItEndedAndWhatItStored) {
  const std::string prefs = (files_.path() / "prefs.json").string();
  const Ran ran = run({"--scenes", scenes_.path().string(), "--prefs", prefs, "--seconds", "1"});
  EXPECT_EQ(ran.code, 0) << ran.err;
  EXPECT_TRUE(ran.out.starts_with("scene \"main\"\n")) << ran.out;
  // Neither scene file mentions this preference, so it shows that the program's own stored values
  // are printed too.
  EXPECT_NE(ran.out.find("pref \"volumeefek\" float 0.7\n"), std::string::npos) << ran.out;
  EXPECT_TRUE(fs::exists(prefs));
}

// Only the user's own data folder is made; a folder named, also through a link, never is.
TEST_F(ProgramTest, OnlyTheUsersOwnDataFolderIsMade) {
  // The link points to a file in folders that do not exist. The message must name the folder
  // behind the link, not the one the link is in, and the run still ends with 0: preferences that
  // cannot be saved do not fail a course.
  const fs::path link = files_.path() / "l.json";
  fs::create_symlink(files_.path() / "deep" / "new" / "p.json", link);
  const Ran linked = run({"--scenes", scenes_.path().string(), "--prefs", link.string()});
  EXPECT_EQ(linked.code, 0) << linked.err;
  EXPECT_FALSE(fs::exists(files_.path() / "deep"));
  EXPECT_NE(
      linked.err.find("preferences: cannot write in the folder " +
                      (files_.path() / "deep" / "new").string() + ": No such file or directory\n"),
      std::string::npos)
      << linked.err;

  // With the whole data folder gone, the program has to make both it and the "antariksa" folder
  // inside before it can write.
  fs::remove_all(user_data_.path());
  const Ran own = run({"--scenes", scenes_.path().string(), "--seconds", "0.1"});
  EXPECT_EQ(own.code, 0) << own.err;
  EXPECT_TRUE(fs::is_regular_file(user_data_.path() / "antariksa" / "prefs.json"));
}

TEST_F(ProgramTest, AnIndexNamesTheSceneFilesAndLintSaysWhenItIsStale) {
  const std::string folder = scenes_.path().string();
  const std::string index = folder + "/index.json";
  const Ran written = run({"index", folder});
  EXPECT_EQ(written.code, 0) << written.err;
  EXPECT_EQ(run({"lint", folder}).code, 0);

  // A scene file added since is left out of the course until the index is written again.
  scenes_.write("baru.json", R"({"scene": "baru", "objects": []})");
  const Ran stale = run({"lint", folder});
  // A finding is exit code 1 and is printed to the normal output, since the findings are what lint
  // was asked for.
  EXPECT_EQ(stale.code, 1);
  EXPECT_EQ(stale.out, folder + "/baru.json: the index " + index +
                           " leaves this file out; write the index again with antariksa index\n");
  EXPECT_EQ(run({"index", folder}).code, 0);
  EXPECT_EQ(run({"lint", folder}).code, 0);

  // A file the index names and the folder lacks is said when the course starts.
  fs::remove(scenes_.path() / "main.json");
  const std::string prefs = (files_.path() / "prefs.json").string();
  const Ran missing = run({"--scenes", folder, "--prefs", prefs, "--seconds", "0.1"});
  // The same gap weighs differently by command: a course refuses to start with exit code 2, while
  // lint lists it as a finding with exit code 1.
  EXPECT_EQ(missing.code, 2);
  EXPECT_EQ(missing.err,
            folder + "/main.json: " + index + " names it, but there is no such file\n");
  EXPECT_EQ(run({"lint", folder}).code, 1);

  // A broken index leaves nothing to list.
  scenes_.write("index.json", "{\"files\": 3}");
  const Ran broken = run({"lint", folder});
  // Exit code 2 rather than 1: the index itself cannot be used, so the files in the folder are not
  // compared with it.
  EXPECT_EQ(broken.code, 2);
  EXPECT_EQ(broken.out,
            index + ": an index is an object with one key, \"files\", a list of names\n");
}

TEST_F(ProgramTest, EveryFolderOfTheCourseHasAnIndexAndLintSaysWhereOneIsStale) {
  const std::string folder = scenes_.path().string();
  fs::create_directories(scenes_.path() / "gambar" / "planet");
  scenes_.write("gambar/bulan.svg", "<svg/>");
  // The picture is empty and the lint below still ends with 0, so an empty drawing is not a
  // finding.
  scenes_.write("gambar/planet/mars.png", "");
  ASSERT_EQ(run({"index", folder}).code, 0);
  std::string text;
  // read_text_file gives a false result when it succeeds, hence ASSERT_FALSE. It replaces the
  // former content of text, so the string can be used again for the next index.
  ASSERT_FALSE(read_text_file(scenes_.path() / "index.json", 1000, text));
  // Each index covers its own folder alone: a subfolder appears as one name ending in "/", and its
  // files are listed in its own index. The names are in alphabetical order, so "gambar/" comes
  // before "loading.json".
  EXPECT_EQ(text, index_text({"gambar/", "loading.json", "main.json"}));
  ASSERT_FALSE(read_text_file(scenes_.path() / "gambar" / "index.json", 1000, text));
  EXPECT_EQ(text, index_text({"bulan.svg", "planet/"}));
  EXPECT_TRUE(fs::is_regular_file(scenes_.path() / "gambar" / "planet" / "index.json"));
  const Ran clean = run({"lint", folder});
  EXPECT_EQ(clean.code, 0) << clean.out;

  // A drawing added, one taken away, and a folder's index lost since.
  scenes_.write("gambar/bintang.svg", "<svg/>");
  fs::remove(scenes_.path() / "gambar" / "bulan.svg");
  fs::remove(scenes_.path() / "gambar" / "planet" / "index.json");
  const std::string pictures = folder + "/gambar/";
  const Ran stale = run({"lint", folder});
  EXPECT_EQ(stale.code, 1);
  // The whole output is compared, so the findings must come in path order: bintang.svg, bulan.svg,
  // then planet. The top index gives no finding, because it names just "gambar/" and that is still
  // there.
  EXPECT_EQ(stale.out,
            pictures + "bintang.svg: the index " + pictures +
                "index.json leaves this file out; write the index again with antariksa index\n" +
                pictures + "bulan.svg: " + pictures +
                "index.json names it, but there is no such file\n" + pictures +
                "planet/index.json: the folder has no index; write the index again with "
                "antariksa index\n");
  EXPECT_EQ(run({"index", folder}).code, 0);
  EXPECT_EQ(run({"lint", folder}).code, 0);
}

TEST_F(ProgramTest, TheCourseRunIsBoundedInTime) {
  const std::string prefs = (files_.path() / "prefs.json").string();
  // The limit of 0.4 s falls inside the 0.5 s pause, so the run must end while "loading" is still
  // open.
  const Ran ran = run({"--scenes", scenes_.path().string(), "--prefs", prefs, "--seconds", "0.4"});
  EXPECT_TRUE(ran.out.starts_with("scene \"loading\"\n")) << ran.out;
}

// The run reads the start-up scene's file before its first frame and the others later: a
// refused one is still said, once, and the exit code still tells, whether the run ends before
// the course needs another scene or after it has gone on to one.
TEST_F(ProgramTest, ARefusedFileBesideTheStartUpSceneIsSaidOnceAndTheCourseGoesOn) {
  scenes_.write("broken.json", R"({"scene": "broken", "objects": [{"name": 3}]})");
  // One run ends at 0.1 s, within the pause, and the other at 1 s, after "main" has opened, so the
  // message is checked on both sides of the change of scene.
  for (const auto& [seconds, scene] : {std::pair{"0.1", "loading"}, std::pair{"1", "main"}}) {
    const Ran ran = run({"--scenes", scenes_.path().string(), "--prefs",
                         (files_.path() / "prefs.json").string(), "--seconds", seconds});
    EXPECT_EQ(ran.code, 2) << seconds;
    EXPECT_TRUE(ran.out.starts_with("scene \"" + std::string(scene) + "\"\n")) << ran.out;
    const std::string problem = (scenes_.path() / "broken.json").string() + ": /objects/0/name: ";
    const size_t said = ran.err.find(problem);
    EXPECT_NE(said, std::string::npos) << ran.err;
    // Looks for a second copy after the first. Had the first search found nothing, said + 1 would
    // wrap round to 0 and this would merely search from the start again.
    EXPECT_EQ(ran.err.find(problem, said + 1), std::string::npos) << ran.err;
  }
}

TEST_F(ProgramTest, TheCourseNeedsAStartUpScene) {
  // main.json is still there and usable, so this shows that the course starts from the scene
  // called "loading" and does not fall back on another.
  fs::remove(scenes_.path() / "loading.json");
  const Ran ran = run(
      {"--scenes", scenes_.path().string(), "--prefs", (files_.path() / "prefs.json").string()});
  EXPECT_EQ(ran.code, 2);
  EXPECT_NE(ran.err.find("antariksa: the course in " + scenes_.path().string() +
                         " has no usable start-up scene \"loading\"\n"),
            std::string::npos)
      << ran.err;
}

// A course the monkey cannot start is a scene error, as its help says.
TEST_F(ProgramTest, TheMonkeyNeedsAStartUpSceneToo) {
  // An empty folder passes the check that the scene folder exists, so the failure comes from
  // starting the course and not from the arguments.
  const fs::path empty = files_.path() / "empty";
  fs::create_directory(empty);
  const Ran ran = run({"monkey", "--scenes", empty.string(), "--frames", "10", "--seed", "1"});
  EXPECT_EQ(ran.code, 2) << ran.err;
  EXPECT_NE(ran.err.find("the course has no usable start-up scene \"loading\""),
            std::string::npos)
      << ran.err;
}

// Folders, devices, endless streams and link loops where files are expected: one line and
// exit code 2, never an uncaught exception.
TEST_F(ProgramTest, FileSystemOdditiesGiveOneLineAndExitCodeTwo) {
  const Ran folder = run({"play", files_.path().string()});
  EXPECT_EQ(folder.code, 2);
  EXPECT_EQ(folder.err, "antariksa play: cannot read " + files_.path().string() +
                            ": it is a folder, not a file\n");
  const fs::path fifo = files_.path() / "pipe.json";
  // Opening a pipe for reading normally blocks until someone opens it for writing, and /dev/zero
  // has no end. A program that opened either would hang this test rather than fail it.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Nothing is ever read from a device or a pipe, so nothing waits for a writer.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"play", "/dev/zero"},
        {"play", fifo.string()},
        {"play", files_.write("ok.play", "frames 1\n"), "--scenes", scenes_.path().string(),
         "--ads", fifo.string()}}) {
    const Ran ran = run(arguments);
    EXPECT_EQ(ran.code, 2) << arguments.back();
    // In each row the file to be refused is the last argument, so back() gives the name expected
    // in the message.
    EXPECT_EQ(ran.err, "antariksa play: cannot read " + arguments.back() + ": it is a " +
                           (arguments.back() == "/dev/zero" ? "device" : "pipe") +
                           ", not a regular file\n");
  }
  // In a scene folder, whatever bears a scene file's name and is not one is reported.
  const fs::path odd = files_.path() / "odd";
  fs::create_directories(odd / "folder.json");
  fs::copy_file(scenes_.path() / "main.json", odd / "main.json");
  ASSERT_EQ(::mkfifo((odd / "pipe.json").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", odd / "zero.json");
  const Ran odd_lint = run({"lint", odd.string()});
  EXPECT_EQ(odd_lint.code, 1);
  EXPECT_EQ(
      odd_lint.out,
      (odd / "folder.json").string() + ": cannot be read: it is a folder, not a file\n" +
          (odd / "pipe.json").string() + ": cannot be read: it is a pipe, not a regular file\n" +
          (odd / "zero.json").string() + ": cannot be read: it is a device, not a regular file\n");

  // Two scene files that link to each other, and a scene folder that is a link to itself.
  fs::create_symlink(scenes_.path() / "b.json", scenes_.path() / "a.json");
  fs::create_symlink(scenes_.path() / "a.json", scenes_.path() / "b.json");
  const Ran lint = run({"lint", scenes_.path().string()});
  EXPECT_EQ(lint.code, 1);
  EXPECT_NE(lint.out.find("a.json: cannot be read: Too many levels of symbolic links\n"),
            std::string::npos)
      << lint.out;
  const fs::path loop = files_.path() / "loop";
  // The link's target is its own path, so following it never ends and the system gives up. The
  // message must carry the system's reason and not claim that the folder is missing, both for lint
  // and for a course run.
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
  // Writes to /dev/full fail as on a disk without space. Output may sit in a buffer first, so the
  // program can learn of the failure as late as when it flushes; it must still end with 2. The
  // message goes to a file because the normal output is the broken one.
  const std::string command = std::string(ANTARIKSA_PROGRAM_COMMAND) +
                              " components > /dev/full 2> " +
                              (fs::temp_directory_path() / "antariksa-full.err").string();
  const int status = std::system(command.c_str());
  // The status from std::system holds an exit code only if the process ended by itself, so that is
  // checked before WEXITSTATUS is used.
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
  // No --seconds is given, so the display must be told 0 and the fake one returns without a step.
  // The link check looks for the browser the display made, as opposed to the one that only
  // records.
  const Ran ran = run({"--scenes", scenes_.path().string(), "--prefs", prefs, "--fullscreen"},
                      fake_display(use));
  EXPECT_EQ(ran.code, 0) << ran.err;
  EXPECT_EQ(use.runs, 1);
  EXPECT_TRUE(use.options.fullscreen);
  EXPECT_TRUE(use.options.resizable);
  EXPECT_EQ(use.seconds, 0);  // no limit
  EXPECT_TRUE(use.opens_links);
  EXPECT_EQ(ran.err, "");

  // Uses the same record as the first run, so fullscreen being false again shows that the options
  // are built anew for each run.
  const Ran bounded = run({"--scenes", scenes_.path().string(), "--prefs", prefs, "--seconds", "1"},
                          fake_display(use));
  EXPECT_EQ(use.seconds, 1);
  EXPECT_FALSE(use.options.fullscreen);
  EXPECT_TRUE(bounded.out.starts_with("scene \"main\"\n")) << bounded.out;
}

TEST_F(ProgramTest, WithoutAWindowItSaysSoInOneLineAndRunsHeadless) {
  DisplayUse use;
  const std::string prefs = (files_.path() / "prefs.json").string();
  // The opener refuses, and the run carries on to "main" with exit code 0. It has no time limit,
  // so it also shows that a headless course run ends by itself.
  const Ran ran =
      run({"--scenes", scenes_.path().string(), "--prefs", prefs}, fake_display(use, false));
  EXPECT_EQ(ran.code, 0);
  EXPECT_EQ(ran.err, "antariksa: no window (no display here), so it runs headless\n");
  EXPECT_TRUE(ran.out.starts_with("scene \"main\"\n")) << ran.out;

  const Ran headless =
      run({"--scenes", scenes_.path().string(), "--prefs", prefs, "--headless"}, fake_display(use));
  // The one opening counted is the refused one above: with --headless the opener is not called at
  // all, and so there is no message about a missing window either.
  EXPECT_EQ(use.opened, 1);
  EXPECT_EQ(headless.err, "");
}

TEST_F(ProgramTest, APlaythroughPlaysInAWindowOfFixedSizeOnlyWhenAsked) {
  DisplayUse use;
  const std::string script = files_.write("t.play", "frames 3\n");
  const std::vector<std::string> arguments = {"play", script, "--scenes", scenes_.path().string()};
  EXPECT_EQ(run(arguments, fake_display(use)).code, 0);
  // An opener was offered here and left alone, so a playthrough does not open a window merely
  // because one is available.
  EXPECT_EQ(use.opened, 0);
  std::vector<std::string> windowed = arguments;
  windowed.push_back("--window");
  const Ran ran = run(windowed, fake_display(use));
  EXPECT_EQ(ran.code, 0) << ran.err;
  EXPECT_FALSE(use.options.resizable);
  // The three frames of the script pass through the display's own driver, one call for each.
  // Display::run stays unused, because the script and not the clock decides when a playthrough
  // ends.
  EXPECT_EQ(use.script_frames, 3);
  EXPECT_EQ(use.runs, 0);

  // A refused window does not change the result: the script is played headless and its own outcome
  // sets the exit code.
  const Ran fallback = run(windowed, fake_display(use, false));
  EXPECT_EQ(fallback.code, 0);
  EXPECT_EQ(fallback.err, "antariksa: no window (no display here), so it runs headless\n");
}

}  // namespace
}  // namespace antariksa

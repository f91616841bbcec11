/*
 * Checks the playthrough language from both ends: parse_script turns text into steps or reports
 * problems by line, and run_script performs the steps on an engine and reports failed expects and
 * errors. Most tests share one prepared engine, whose scene holds an object for each thing a
 * script can ask about and a probe component that logs what reaches it with the frame number.
 * Exact frame numbers matter throughout, because they show which lines run frames and which act at
 * once. The last test passes a function that makes engines instead, which is what permits restart.
 */
#include "cli/playthrough.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/declare/registry.hpp"
#include "platform/engine.hpp"
#include "platform/input/hit_area.hpp"
#include "platform/media/audio_source.hpp"
#include "platform/media/camera.hpp"
#include "platform/services/browser.hpp"
#include "platform/toolkit/image.hpp"
#include "platform/toolkit/input_field.hpp"
#include "platform/toolkit/text.hpp"
#include "platform/toolkit/ui_rect.hpp"

namespace antariksa {
namespace {

// Rounding to whole pixels keeps float noise from the camera's projection out of the logged lines,
// so 784.0001 and 783.9999 both read as 784.
std::string pixels(Vec2 point) {
  return std::to_string(std::lround(point.x)) + " " + std::to_string(std::lround(point.y));
}

// Writes what happens to it into the log, with the frame it happened in.
class probe : public Component {
 public:
  // The names given here are the ones a script writes after "probe." in a call line. The parameter
  // of each method decides how the argument is read: a string as it stands, int32_t as a whole
  // number, float as a number and Object* as a path to look up.
  static void describe(TypeBuilder<probe>& type) {
    type.op("say", &probe::say)
        .op("go", &probe::go)
        .op("roll", &probe::roll)
        .op("grow", &probe::grow)
        .op("follow", &probe::follow)
        .op("leave", &probe::leave)
        .op("visit", &probe::visit);
  }
  void say(std::string words) { note("say " + words); }
  void go(std::string scene) { engine().load_scene(std::move(scene)); }
  void roll(int32_t below) { note("roll " + std::to_string(engine().random().range(0, below))); }
  void grow(float factor) { object().set_local_scale(object().local_scale() * factor); }
  void follow(Object* other) { note("follow " + other->path()); }
  void leave() { engine().quit(); }
  void visit(std::string url) { engine().browser().open(url); }

  void pointer_down(const PointerEvent& event) override { note("down " + pixels(event.position)); }
  void pointer_drag(const PointerEvent& event) override { note("drag " + pixels(event.position)); }
  void pointer_up(const PointerEvent& event) override { note("up " + pixels(event.position)); }
  // Interface elements arrive through these two methods and hit areas through the three above.
  // Logging the button number here lets a test tell a secondary press from a primary one.
  void ui_pointer_down(const PointerEvent& event) override {
    note("ui down " + std::to_string(event.button));
  }
  void ui_pointer_up(const PointerEvent& event) override {
    note("ui up " + std::to_string(event.button));
  }

 private:
  // A line reads like "say halo @0". The number counts the frames begun so far, so anything a
  // script calls before its first frame is marked @0.
  void note(const std::string& line) {
    engine().log().write(line + " @" + std::to_string(engine().clocks().frame));
  }
};

struct Played {
  PlayReport report;
  std::string text;  // what the run reported
};

// "loading": a camera looking at the origin, a pressable "Tombol" at (2, 1), labels of every
// kind under "Canvas", an inactive "Canvas/panel", an interface element "Panel" at (-2, -1),
// a turned, coloured "Gambar" with a sound. "main": only "Menu".
void prepare(Engine& engine) {
  // The component type is registered under the name by which call lines and event bindings find
  // it.
  engine.registry().add<probe>("probe");
  engine.register_scene("loading", [](Engine& engine) {
    SceneBuild build;
    // The returned reference stays good while later roots are added: the vector may move its
    // unique_ptr elements, but the objects they own stay where they are.
    auto root = [&](std::string name) -> Object& {
      build.roots.push_back(std::make_unique<Object>(engine, std::move(name)));
      return *build.roots.back();
    };
    // A child is handed to the engine with its parent and does not enter build.roots, which lists
    // top-level objects.
    auto child = [&](Object& parent, std::string name) -> Object& {
      return engine.attach(std::make_unique<Object>(engine, std::move(name)), &parent);
    };
    Object& camera = root("Kamera");
    camera.set_local_position({0, 0, -10});
    camera.add<Camera>();
    Object& button = root("Tombol");
    button.set_local_position({2, 1, 0});
    button.add<BoxArea>();
    button.add<probe>();
    Object& canvas = root("Canvas");
    child(canvas, "teks").add<Text>().text = "Skor: 825";
    child(canvas, "kaya").add<RichText>().text = "<color=#ff0000>Merah</color>";
    child(canvas, "isian").add<InputField>().text = "Budi";
    child(canvas, "isian kaya").add<AdvancedInputField>().text = "say \"hi\" \\ ok";
    Object& panel = child(canvas, "panel");
    // Only the panel itself is switched off, not its child. A script that asks about
    // "Canvas/panel/isi" therefore shows whether the answer takes the parents into account.
    panel.set_active(false);
    child(panel, "isi").set_local_scale({2, 3, 1});
    Object& pressed = root("Panel");
    pressed.set_local_position({-2, -1, 0});
    // This object has a UiRect and no hit area, the opposite of "Tombol", so the two tell apart
    // the two ways a pointer reaches a component.
    pressed.add<UiRect>();
    pressed.add<probe>();
    Object& picture = root("Gambar");
    picture.set_local_rotation(Quat::euler({10, 20, 30}));
    picture.add<Image>().colour = {0.2f, 0.4f, 0.6f, 0.8f};
    AudioSource& sound = picture.add<AudioSource>();
    sound.clip = "musik";
    sound.volume = 0.7f;
    sound.loop = true;
    sound.play_on_awake = true;
    return build;
  });
  engine.register_scene("main", [](Engine& engine) {
    SceneBuild build;
    build.roots.push_back(std::make_unique<Object>(engine, "Menu"));
    return build;
  });
}

class PlaythroughTest : public ::testing::Test {
 protected:
  PlaythroughTest() { prepare(engine_); }

  // Parsing problems fail the test but do not stop it. Each call runs on the same engine_, so
  // frames, touches and stored values carry over from one call to the next within a test. Since
  // run_script gets a finished engine here and no way to make another, a restart line ends in an
  // error.
  Played play(std::string_view text, float dt = 1.0f / 60) {
    std::vector<ScriptProblem> problems;
    const Script script = parse_script("t.play", text, problems);
    for (const ScriptProblem& problem : problems) ADD_FAILURE() << problem.text();
    std::ostringstream report;
    const PlayReport result = run_script(engine_, script, dt, report);
    return {result, report.str()};
  }

  bool logged(const std::string& line) { return engine_.log().contains(line); }

  Engine engine_{sandbox_services};
};

// --- Parsing -------------------------------------------------------------------------------

struct BadLine {
  // The message is written without the "bad.play:3: " that the test puts before it.
  std::string line;
  std::string message;
};
// GoogleTest finds this overload through the namespace of its argument, so it must stay beside the
// type. With it a failing case is shown by its script line instead of by its raw bytes.
void PrintTo(const BadLine& bad, std::ostream* out) { *out << bad.line; }

class BadLines : public ::testing::TestWithParam<BadLine> {};

std::string touches_line(size_t fingers) {
  std::string line = "touches";
  for (size_t i = 0; i < fingers; ++i) line += " 1 2";
  return line;
}

TEST_P(BadLines, AreRefusedWithFileLineAndReason) {
  std::vector<ScriptProblem> problems;
  // The comment and the blank line in front put the tested line third, so the expected number also
  // proves that lines without a step are counted.
  parse_script("bad.play", "# a comment\n\n" + GetParam().line + "\n", problems);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].text(), "bad.play:3: " + GetParam().message);
}

// Limits are tried just past their edge: 86401 seconds against 86400, 876001 hours against 876000,
// and 21 fingers against 20. The number 1e-300 is not zero, but it would become 0 as a 32-bit
// float, while 1e300 lies beyond the largest one; both are refused rather than silently changed.
// In "press 10 20 middle" the third word is not "secondary", so the line is taken as a path "10"
// with a stray "20" after it.
INSTANTIATE_TEST_SUITE_P(
    Parser, BadLines,
    ::testing::Values(
        BadLine{"tapp Tombol", "unknown command \"tapp\"; did you mean \"tap\"?"},
        BadLine{"xyzzy", "unknown command \"xyzzy\""},
        BadLine{"expect fly",
                "\"expect\" must be followed by one of: pref, active, exists, text, scene, "
                "log, position, scale, rotation, colour, playing, volume, camera, onscreen, "
                "frame_rate, "
                "opened, quit, ad"},
        BadLine{"prefs", "\"prefs\" must be followed by one of: clear, set"},
        BadLine{"frames", "missing the number of frames (usage: frames N)"},
        BadLine{
            "frames -1",
            "the number of frames must be a whole number from 0 up, not \"-1\" (usage: frames N)"},
        BadLine{"frames 2 3", "unexpected \"3\" after the arguments (usage: frames N)"},
        BadLine{"wait -1", "the seconds cannot be negative (usage: wait SECONDS)"},
        BadLine{"wait 86401", "the seconds can be at most 86400 (usage: wait SECONDS)"},
        BadLine{"wait 1e-300",
                "the seconds \"1e-300\" is too close to 0 for a 32-bit number; "
                "write 0 or a larger number (usage: wait SECONDS)"},
        BadLine{"wait 1e300",
                "the seconds \"1e300\" is too large for a 32-bit number "
                "(usage: wait SECONDS)"},
        BadLine{"frames 2000000000",
                "the number of frames can be at most 10000000 (usage: frames N)"},
        BadLine{"wait soon", "the seconds must be a number, not \"soon\" (usage: wait SECONDS)"},
        BadLine{"seed 1.5",
                "the seed must be a whole number from 0 up, not \"1.5\" (usage: seed N)"},
        BadLine{"press 10 up",
                "Y must be a number, not \"up\" (usage: press PATH [secondary] | "
                "press X Y [secondary])"},
        BadLine{"press 10 20 middle",
                "unexpected \"20\" after the arguments (usage: press "
                "PATH [secondary] | press X Y [secondary])"},
        BadLine{"screen 0 720",
                "the screen must be from 1 to 65536 pixels each way (usage: screen W H)"},
        BadLine{"screen 1280", "missing the height (usage: screen W H)"},
        BadLine{"timescale -1", "the time scale cannot be negative (usage: timescale X)"},
        BadLine{"restart now", "unexpected \"now\" after the arguments (usage: restart)"},
        BadLine{"expect colour Gambar 1 1 1", "missing A (usage: expect colour PATH R G B A)"},
        BadLine{"expect frame_rate 6.5",
                "the frame rate must be a whole number, not \"6.5\" "
                "(usage: expect frame_rate N)"},
        BadLine{"touches 1 2 3", "each touch needs an X and a Y (usage: touches X1 Y1 X2 Y2 ...)"},
        BadLine{"prefs set skor bool 1",
                "the type must be int, float or string, not \"bool\" "
                "(usage: prefs set KEY int|float|string VALUE)"},
        BadLine{"expect pref skor int 8.5",
                "the value must be a whole number, not \"8.5\" "
                "(usage: expect pref KEY int|float|string VALUE)"},
        BadLine{"expect pref skor float nan",
                "the value must be a number, not \"nan\" "
                "(usage: expect pref KEY int|float|string VALUE)"},
        BadLine{
            "expect active Tombol yes",
            "the state must be true or false, not \"yes\" (usage: expect active PATH true|false)"},
        BadLine{"set Tombol on",
                "the state must be active or inactive, not \"on\" "
                "(usage: set PATH active|inactive)"},
        BadLine{"call Tombol say",
                "the operation must be written COMPONENT.OPERATION, not \"say\" "
                "(usage: call PATH COMPONENT.OPERATION [ARG])"},
        BadLine{
            "call Tombol probe.say a b",
            "unexpected \"b\" after the arguments (usage: call PATH COMPONENT.OPERATION [ARG])"},
        BadLine{"expect position Tombol 1", "missing Y (usage: expect position PATH X Y [Z])"},
        BadLine{"expect scale Tombol 1 2", "missing Z (usage: expect scale PATH X Y Z)"},
        BadLine{"expect text Tombol \"Skor", "a quoted word has no closing quote"},
        BadLine{"expect text \"Canvas/teks\"x \"Skor\"",
                "a closing quote must be followed by a space"},
        BadLine{"ads next kartu fill",
                "the ad format must be one of banner, interstitial, rewarded, "
                "rewarded_interstitial, app_open, not \"kartu\" (usage: ads next FORMAT "
                "fill|fail \"MESSAGE\"|none [LATENCY])"},
        BadLine{"ads next banner fail",
                "missing the message (usage: ads next FORMAT fill|fail \"MESSAGE\"|none "
                "[LATENCY])"},
        BadLine{"clock soon", "the hours must be a number, not \"soon\" (usage: clock +HOURS)"},
        BadLine{"clock +1e30",
                "the hours can be at most 876000 either way (a hundred years) (usage: clock "
                "+HOURS)"},
        BadLine{"clock -876001",
                "the hours can be at most 876000 either way (a hundred years) (usage: clock "
                "+HOURS)"},
        BadLine{touches_line(Input::kMostFingers + 1),
                "a touch screen reports at most 20 fingers, not 21 (usage: touches X1 Y1 X2 Y2 "
                "...)"}));

TEST(Parser, ReportsEveryBadLineAndKeepsTheGoodOnes) {
  std::vector<ScriptProblem> problems;
  const Script script =
      parse_script("s.play", "frames 1\r\nfly\n  # indented comment\nwait x\nrelease", problems);
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0].line, 2);
  EXPECT_EQ(problems[1].line, 4);
  ASSERT_EQ(script.steps.size(), 2u);
  EXPECT_EQ(script.steps[0].line, 1);
  EXPECT_EQ(script.steps[1].line, 5);
}

TEST(Parser, AByteOrderMarkAtTheStartIsNoPartOfTheFirstLine) {
  std::vector<ScriptProblem> problems;
  // The literal is split in two because a hex escape takes every hex digit that follows it: in one
  // piece, the f of "frames" would become part of \xBF.
  const Script script = parse_script("bom.play",
                                     "\xEF\xBB\xBF"
                                     "frames 1\n",
                                     problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(script.steps.size(), 1u);
}

TEST(Parser, QuotesRoundTrip) {
  EXPECT_EQ(quote("say \"hi\" \\ ok"), "\"say \\\"hi\\\" \\\\ ok\"");
  // The shortest text that gives back the same float is expected, so 0.7f prints as 0.7 and not as
  // 0.699999988.
  EXPECT_EQ(value_text(Preferences::Value{0.7f}), "float 0.7");
  EXPECT_EQ(value_text(Preferences::Value{-3}), "int -3");
  EXPECT_EQ(value_text(Preferences::Value{std::string("a b")}), "string \"a b\"");
}

// --- Running -------------------------------------------------------------------------------

TEST_F(PlaythroughTest, APassingScriptReportsNothing) {
  // Several lines probe a tolerance or a default. A position of 2.0005 passes for 2, and a
  // position without Z leaves Z uncompared. Angles of 10.005 and 29.995 pass for 10 and 30, and
  // 380 passes for 20 because it is one full turn more. A key that was never written reads as 0 or
  // as an empty string, depending on the type asked for. "Canvas/isi" does not exist because a
  // path must name every step, here the panel in between.
  const Played played = play(R"(# every kind of expect, each holding
expect scene loading
expect active Tombol true
expect active "Canvas/panel/isi" false
expect text "Canvas/teks" "Skor: 825"
expect text "Canvas/kaya" "<color=#ff0000>Merah</color>"
expect text "Canvas/isian" Budi
expect text "Canvas/isian kaya" "say \"hi\" \\ ok"
expect position Tombol 2 1
expect position Tombol 2.0005 1 0
expect scale "Canvas/panel/isi" 2 3 1
expect pref never_written int 0
expect pref never_written string ""
expect quit false
expect exists "Canvas/panel/isi" true
expect exists "Canvas/isi" false
expect rotation Gambar 10 20 30
expect rotation Gambar 10.005 380 29.995
expect colour Gambar 0.2 0.4 0.6 0.8
expect colour "Canvas/teks" 0 0 0 1
expect playing Gambar true
expect volume Gambar 0.7
expect camera 5
expect frame_rate 60
)");
  EXPECT_EQ(played.text, "");
  EXPECT_EQ(played.report.result, PlayResult::Passed);
  // Each line after the heading comment is one expect, and the count includes those that hold.
  EXPECT_EQ(played.report.expects, 23);
}

TEST_F(PlaythroughTest, AFailedExpectSaysWhereWhatAndWhatWasFoundAndTheRunGoesOn) {
  const Played played = play(R"(expect text "Canvas/teks" "Skor: 0"
expect scene main
call Tombol probe.say halo
expect log "say halo @0"
)");
  EXPECT_EQ(played.text,
            "t.play:1: expected text \"Skor: 0\" on \"Canvas/teks\", found \"Skor: 825\"\n"
            "t.play:2: expected scene \"main\", found \"loading\"\n");
  EXPECT_EQ(played.report.result, PlayResult::ExpectFailed);
  EXPECT_EQ(played.report.expects, 3);
  EXPECT_EQ(played.report.failed, 2);
}

struct FailedExpect {
  std::string line;
  std::string found;  // the message after "t.play:N: "
};
void PrintTo(const FailedExpect& failed, std::ostream* out) { *out << failed.line; }

// The parameter comes in through WithParamInterface because PlaythroughTest already derives from
// ::testing::Test; TestWithParam would bring in that base a second time.
class FailedExpects : public PlaythroughTest, public ::testing::WithParamInterface<FailedExpect> {};

TEST_P(FailedExpects, SayWhatWasFound) {
  // The two prefs lines store values for the cases to compare with and make the tested line the
  // third. The key "awal" is deliberately not among them.
  const Played played =
      play("prefs set skor int 825\nprefs set nama string Budi\n" + GetParam().line);
  EXPECT_EQ(played.report.result, PlayResult::ExpectFailed);
  EXPECT_EQ(played.text, "t.play:3: " + GetParam().found + "\n");
}

// A missing object is a failure of its own kind: "active Hilang false" does not hold merely
// because nothing is there. The types of stored values must agree too, so int 825 does not satisfy
// float 825. A found position is printed with as many numbers as the line gave, two or three. The
// cases 2.002 and 30.02 lie just outside the tolerance that 2.0005 and 10.005 pass in the test
// above.
INSTANTIATE_TEST_SUITE_P(
    Runner, FailedExpects,
    ::testing::Values(
        FailedExpect{"expect pref skor int 824", "expected pref \"skor\" int 824, found int 825"},
        // A key holding another type does not read as the expected one.
        FailedExpect{"expect pref skor float 825",
                     "expected pref \"skor\" float 825, found int 825"},
        FailedExpect{"expect pref nama string budi",
                     "expected pref \"nama\" string \"budi\", found string \"Budi\""},
        FailedExpect{"expect pref awal int 1",
                     "expected pref \"awal\" int 1, found nothing stored"},
        FailedExpect{"expect active \"Canvas/panel\" true",
                     "expected \"Canvas/panel\" active true, found false"},
        FailedExpect{"expect active Hilang false",
                     "expected \"Hilang\" active false, found no object at \"Hilang\""},
        FailedExpect{"expect text Tombol \"\"",
                     "expected text \"\" on \"Tombol\", found no label or input field there"},
        FailedExpect{"expect log \"selesai\"", "expected log line \"selesai\", found no log lines"},
        FailedExpect{"expect position Tombol 2.002 1",
                     "expected position of \"Tombol\" (2.002, 1), found (2, 1)"},
        FailedExpect{"expect position Tombol 2 1 5",
                     "expected position of \"Tombol\" (2, 1, 5), found (2, 1, 0)"},
        FailedExpect{"expect scale Hilang 1 1 1",
                     "expected scale of \"Hilang\" (1, 1, 1), found no object at \"Hilang\""},
        FailedExpect{"expect opened \"https://contoh.id\"",
                     "expected the browser to open \"https://contoh.id\", found nothing opened"},
        FailedExpect{"expect quit true", "expected quit true, found false"},
        FailedExpect{"expect exists Tombol false", "expected \"Tombol\" exists false, found true"},
        FailedExpect{"expect rotation Gambar 10 20 30.02",
                     "expected rotation of \"Gambar\" (10, 20, 30.02), found (10, 20, 30)"},
        FailedExpect{"expect rotation Hilang 0 0 0",
                     "expected rotation of \"Hilang\" (0, 0, 0), found no object at \"Hilang\""},
        FailedExpect{
            "expect colour Gambar 0.2 0.4 0.6 1",
            "expected colour of \"Gambar\" (0.2, 0.4, 0.6, 1), found (0.2, 0.4, 0.6, 0.8)"},
        FailedExpect{"expect colour Tombol 1 1 1 1",
                     "expected colour of \"Tombol\" (1, 1, 1, 1), "
                     "found no image, sprite or label there"},
        FailedExpect{"expect playing Tombol false",
                     "expected \"Tombol\" playing false, found no audio source there"},
        FailedExpect{"expect playing Hilang true",
                     "expected \"Hilang\" playing true, found no object at \"Hilang\""},
        FailedExpect{"expect volume Gambar 1", "expected volume of \"Gambar\" 1, found 0.7"},
        FailedExpect{"expect camera 6.64", "expected main camera size 6.64, found 5"},
        FailedExpect{"expect frame_rate 300", "expected frame rate 300, found 60"}));

TEST_F(PlaythroughTest, TapPressesAtTheObjectsCentreOnTheScreenAndReleasesInTheNextFrame) {
  // The camera shows 10 units over 720 pixels, centred on the screen (1280 × 720).
  const Played played = play("tap Tombol\n");
  EXPECT_EQ(played.report.result, PlayResult::Passed) << played.text;
  EXPECT_TRUE(logged("down 784 432 @1"));
  EXPECT_TRUE(logged("up 784 432 @2"));
  EXPECT_EQ(engine_.clocks().frame, 2);
}

TEST_F(PlaythroughTest, PressMoveAndReleaseEachRunOneFrame) {
  const Played played = play("press Tombol\nmove 790 430\nmove 800 440\nrelease\npress 0 0\n");
  EXPECT_EQ(played.report.result, PlayResult::Passed) << played.text;
  const std::vector<std::string> expected = {"down 784 432 @1", "drag 790 430 @2",
                                             "drag 800 440 @3", "up 800 440 @4"};
  EXPECT_EQ(engine_.log().lines(), expected);  // the last press missed the button
  EXPECT_EQ(engine_.clocks().frame, 5);
  // The script ends without a release, and the end of a script does not lift the button by itself.
  EXPECT_TRUE(engine_.input().button_held());
}

TEST_F(PlaythroughTest, WithoutACameraPixelsAreWorldUnits) {
  // Switching the camera off leaves nothing to project with, so the object's own position (2, 1)
  // is used as the pixel to press, and the hit test must read it back the same way.
  const Played played = play("set Kamera inactive\ntap Tombol\n");
  EXPECT_EQ(played.report.result, PlayResult::Passed) << played.text;
  EXPECT_TRUE(logged("down 2 1 @1"));
}

struct Waiting {
  float dt;
  std::string seconds;
  int frames;
};
void PrintTo(const Waiting& waiting, std::ostream* out) {
  *out << "wait " << waiting.seconds << " at dt " << waiting.dt;
}

class Waits : public PlaythroughTest, public ::testing::WithParamInterface<Waiting> {};

// A wait runs frames until at least the given time has gone by. At 0.25 s a frame, 0.3 s needs 2
// frames, because one reaches only 0.25. Three frames of 0.1 must count as 0.3, and three thirds
// as 1, although these numbers are not exact in binary; a careless comparison would add a fourth
// frame. A wait of 0 runs none.
TEST_P(Waits, RunWholeFramesUntilTheTimeHasPassed) {
  const Played played = play("wait " + GetParam().seconds + "\n", GetParam().dt);
  EXPECT_EQ(played.report.result, PlayResult::Passed) << played.text;
  EXPECT_EQ(engine_.clocks().frame, GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(Runner, Waits,
                         ::testing::Values(Waiting{1.0f / 60, "0.5", 30},
                                           Waiting{1.0f / 60, "2", 120}, Waiting{0.1f, "0.3", 3},
                                           Waiting{0.25f, "0.3", 2}, Waiting{1.0f / 3, "1", 3},
                                           Waiting{0.1f, "0", 0}));

TEST_F(PlaythroughTest, WaitCountsUnscaledTime) {
  // With the scale at 0 the scaled clock stands still, so a wait measured by it would not end.
  // Here 3 frames and then 0.5 s at 60 frames a second make 3 + 30 = 33.
  engine_.set_time_scale(0);
  const Played played = play("frames 3\nwait 0.5\n");
  EXPECT_EQ(played.report.result, PlayResult::Passed) << played.text;
  EXPECT_EQ(engine_.clocks().frame, 33);
}

TEST_F(PlaythroughTest, CallPassesEachKindOfArgumentAsABindingWould) {
  // The three grow calls multiply the scale by 2, 0.5 and 3, which ends at 3. Quotes are needed
  // only around words with spaces, and for follow the text becomes the object at that path. Calls
  // run no frame, hence @0 throughout.
  const Played played = play(R"(call Tombol probe.say "dua kata"
call Tombol probe.say satu
call Tombol probe.grow 2
call Tombol probe.grow 0.5
call Tombol probe.grow 3
call Tombol probe.follow "Canvas/isian kaya"
call Tombol probe.visit https://contoh.id
expect log "say dua kata @0"
expect log "say satu @0"
expect scale Tombol 3 3 3
expect log "follow Canvas/isian kaya @0"
expect opened "https://contoh.id"
)");
  EXPECT_EQ(played.text, "");
  EXPECT_EQ(played.report.result, PlayResult::Passed);
}

struct StoppingLine {
  std::string line;
  std::string message;  // how the one reported line begins
};
void PrintTo(const StoppingLine& stopping, std::ostream* out) { *out << stopping.line; }

class StoppingLines : public PlaythroughTest, public ::testing::WithParamInterface<StoppingLine> {};

// A step that cannot be performed stops the run: the lines after it do not run.
TEST_P(StoppingLines, StopTheRunWithAnError) {
  // The frame in front makes the tested line the second and also makes "start main" come too late.
  // The expect after it would fail if it ran, so one reported line and a count of 0 expects prove
  // that the run stopped.
  const Played played = play("frames 1\n" + GetParam().line + "\nexpect scene nowhere\n");
  EXPECT_EQ(played.report.result, PlayResult::Error);
  EXPECT_TRUE(played.text.starts_with("t.play:2: " + GetParam().message)) << played.text;
  EXPECT_EQ(std::count(played.text.begin(), played.text.end(), '\n'), 1) << played.text;
  EXPECT_EQ(played.report.expects, 0);
}

// The cases cover each part of a call line in turn: the object, the component type, the operation,
// the component on that object and finally the argument. An unknown type name is told apart from a
// known type that the object lacks.
INSTANTIATE_TEST_SUITE_P(
    Runner, StoppingLines,
    ::testing::Values(
        StoppingLine{"tap Hilang", "there is no object at \"Hilang\""},
        StoppingLine{"set Hilang active", "there is no object at \"Hilang\""},
        StoppingLine{"call Hilang probe.say a", "there is no object at \"Hilang\""},
        StoppingLine{"call Tombol probr.say a",
                     "there is no component type \"probr\"; did you mean \"probe\"?"},
        StoppingLine{"call Tombol probe.shout a", "\"probe\" has no operation \"shout\""},
        StoppingLine{"call Kamera probe.say a", "\"Kamera\" has no \"probe\" component"},
        // The binding layer words these two.
        StoppingLine{"call Tombol probe.say", "\"probe.say\" takes a string"},
        StoppingLine{"call Tombol probe.leave now", "\"probe.leave\" takes no argument"},
        StoppingLine{"call Tombol probe.roll 1.5",
                     "the argument of \"roll\" must be a whole number, not \"1.5\""},
        StoppingLine{"call Tombol probe.grow big",
                     "the argument of \"grow\" must be a number, not \"big\""},
        StoppingLine{"call Tombol probe.follow Hilang", "there is no object at \"Hilang\""},
        StoppingLine{"type abc", "no input field has the focus (a tap on one gives it)"},
        StoppingLine{"restart", "this playthrough cannot restart the program"},
        StoppingLine{
            "start main",
            "start must come before the first line that runs a frame or looks at the scene"}));

// Every line and every restart together play at most a day of frames; a frames or wait line
// that would go past it is refused before it runs a frame. Frames of 100 s reach the day in
// 864 frames.
TEST_F(PlaythroughTest, AWholeScriptPlaysAtMostADayOfFrames) {
  // At 100 s a frame, 865 frames would take 86500 s, so that line is refused whole and runs 0.
  // After 864 frames the day is used up, and a wait of 1 s would need one more. A tap is not
  // refused in advance: its press runs as frame 864, and its release is the frame that no longer
  // fits.
  for (const auto& [script, frames] : {std::pair<std::string, int64_t>{"frames 865\n", 0},
                                       {"frames 864\nwait 1\n", 864},
                                       {"frames 863\ntap Tombol\n", 864}}) {
    SCOPED_TRACE(script);
    // The loop reuses one engine whose frame counter keeps rising, so the difference is what one
    // script ran. The allowance of a day belongs to the script and starts anew with each play.
    const int64_t before = engine_.clocks().frame;
    const Played played = play(script, 100.0f);
    EXPECT_EQ(played.report.result, PlayResult::Error);
    EXPECT_NE(played.text.find("a playthrough plays at most 86400 seconds of frames in all"),
              std::string::npos)
        << played.text;
    EXPECT_EQ(engine_.clocks().frame - before, frames);
  }
}

TEST_F(PlaythroughTest, StartsInTheNamedSceneOnceTheSetUpLinesHaveRun) {
  // Setting a preference or the seed neither runs a frame nor looks at the scene, so start may
  // still follow these lines. The value stored before it must be there once the scene is open.
  const Played played = play(R"(prefs set skor int 900
seed 7
start main
expect scene main
expect active Menu true
expect pref skor int 900
)");
  EXPECT_EQ(played.text, "");
  EXPECT_EQ(played.report.result, PlayResult::Passed);
}

TEST_F(PlaythroughTest, AStartSceneThatDoesNotExistIsAnError) {
  const Played played = play("# nothing else\nstart nowhere\n");
  EXPECT_EQ(played.report.result, PlayResult::Error);
  EXPECT_EQ(played.text, "t.play:2: there is no scene named \"nowhere\" to start in\n");
}

TEST_F(PlaythroughTest, SceneLoadsHappenAtTheEndOfTheFrame) {
  // The call only asks for the new scene: the next line still finds "loading", and the exchange
  // takes place within the one frame that follows.
  const Played played = play(R"(call Tombol probe.go main
expect scene loading
frames 1
expect scene main
expect active Menu true
)");
  EXPECT_EQ(played.text, "");
}

TEST_F(PlaythroughTest, PrefsAreSetClearedAndComparedExactly) {
  const Played played = play(R"(prefs set volumeefek float 0.7
prefs set "puzzle salah" int -2
prefs set nama string "Budi Santoso"
expect pref volumeefek float 0.7
expect pref volumeefek float 0.7000001
expect pref "puzzle salah" int -2
expect pref nama string "Budi Santoso"
prefs clear
expect pref nama string ""
)");
  EXPECT_EQ(played.text,
            "t.play:5: expected pref \"volumeefek\" float 0.7000001, found float 0.7\n");
  EXPECT_TRUE(engine_.prefs().values().empty());
}

TEST_F(PlaythroughTest, SeedSetsTheSharedRandomGenerator) {
  // A second generator with the same seed predicts the first number drawn. This holds only as long
  // as nothing else draws from the engine's generator between the seed line and the call.
  Random reference;
  reference.seed(42);
  const std::string roll = "roll " + std::to_string(reference.range(0, 1000)) + " @0";
  const Played played = play("seed 42\ncall Tombol probe.roll 1000\nexpect log \"" + roll + "\"\n");
  EXPECT_EQ(played.text, "");
}

TEST_F(PlaythroughTest, TouchesHoldFromTheNextFrameOnUntilReplaced) {
  // The touches line itself runs no frame; the fingers come down in the first of the two frames
  // and stay for the second. Index 1 is the second pair, (30, 40).
  play("touches 10 20 30 40\nframes 2\n");
  ASSERT_EQ(engine_.input().touch_count(), 2);
  EXPECT_EQ(engine_.input().touch(1).position, (Vec2{30, 40}));
  // A touches line without numbers lifts all fingers. The second play continues on the same
  // engine, so the two fingers are still down when it begins.
  play("touches\nframes 1\n");
  EXPECT_EQ(engine_.input().touch_count(), 0);
}

TEST_F(PlaythroughTest, SetSwitchesObjectsWithoutRunningAFrame) {
  // Once the panel is on, its child counts as active. Switching off the canvas above them makes
  // the child inactive again, although the panel itself was left on.
  const Played played = play(R"(set "Canvas/panel" active
expect active "Canvas/panel/isi" true
set Canvas inactive
expect active "Canvas/panel/isi" false
expect active Canvas false
)");
  EXPECT_EQ(played.text, "");
  EXPECT_EQ(engine_.clocks().frame, 0);
}

TEST_F(PlaythroughTest, NoFramesRunOnceTheProgramHasQuit) {
  // Lines that would run frames are passed over after the quit and are not errors, so the counter
  // stays at 2. Lines that only ask still get their answer.
  const Played played = play(R"(frames 2
call Tombol probe.leave
frames 5
tap Tombol
wait 1
expect quit true
)");
  EXPECT_EQ(played.text, "");
  EXPECT_EQ(engine_.clocks().frame, 2);
}

TEST_F(PlaythroughTest, TheScreenSizeMapsThePointerFromTheNextLineOn) {
  // 720 × 720: the camera still shows 10 units over 720 pixels, now centred at (360, 360).
  const Played played = play("screen 720 720\ntap Tombol\n");
  EXPECT_EQ(played.report.result, PlayResult::Passed) << played.text;
  EXPECT_TRUE(logged("down 504 432 @1"));
  EXPECT_EQ(engine_.screen().width, 720);
}

TEST_F(PlaythroughTest, TimescaleSetsTheTimeScaleWithoutRunningAFrame) {
  const Played played = play("timescale 0.25\n");
  EXPECT_EQ(played.report.result, PlayResult::Passed) << played.text;
  // The value 0.25 is exact in binary, so a plain comparison is enough.
  EXPECT_EQ(engine_.time_scale(), 0.25f);
  EXPECT_EQ(engine_.clocks().frame, 0);
}

TEST_F(PlaythroughTest, TheSecondaryButtonReachesInterfaceElementsAndNotHitAreas) {
  // The taps on "Panel" and "Tombol" take frames 1 to 4, and the second leaves no trace because
  // hit areas ignore this button. The press and release follow as frames 5 and 6; a release needs
  // no button name and lifts the one that is down. Two numbers after press are pixels, not world
  // units, so "-2 -1" misses the panel, which is drawn at (496, 288). That last press logs nothing
  // but keeps the button held.
  const Played played = play(
      "tap Panel secondary\ntap Tombol secondary\npress Panel secondary\n"
      "release\npress -2 -1 secondary\n");
  EXPECT_EQ(played.report.result, PlayResult::Passed) << played.text;
  const std::vector<std::string> expected = {"ui down 1 @1", "ui up 1 @2", "ui down 1 @5",
                                             "ui up 1 @6"};
  EXPECT_EQ(engine_.log().lines(), expected);
  EXPECT_TRUE(engine_.input().button_held(kSecondaryButton));
}

TEST_F(PlaythroughTest, TypeEntersTheTextIntoTheFocusedFieldOneCharacterAtATime) {
  engine_.register_scene("form", [](Engine& engine) {
    SceneBuild build;
    build.roots.push_back(std::make_unique<Object>(engine, "nama"));
    build.roots.back()->add<UiRect>().size = {4, 1, 0};
    InputField& field = build.roots.back()->add<InputField>();
    field.character_limit = 4;
    // The binding names its component and operation as text, so it can be set before the probe is
    // added to the object on the next line.
    field.on_value_changed = {{build.roots.back().get(), "probe", "say", std::string("ketik")}};
    build.roots.back()->add<probe>();
    return build;
  });
  // The text has 5 characters and the field takes 4, so the final "i" is dropped. The é is two
  // bytes in UTF-8 but counts as one character. Each accepted character fires the change event
  // once, which gives 4 log lines. They carry @2 because the tap used two frames and typing runs
  // none.
  const Played played = play("start form\ntap nama\ntype \"Sé ti\"\nexpect text nama \"Sé t\"\n");
  EXPECT_EQ(played.text, "");
  EXPECT_EQ(std::count(engine_.log().lines().begin(), engine_.log().lines().end(), "say ketik @2"),
            4);
}

// A restart makes the program anew on the same device: the stored values and the screen stay,
// everything else (objects, log, quit, the start scene) starts over.
TEST(PlaythroughRestart, StartsTheProgramAgainOnTheSamePreferenceFile) {
  // The process number in the name keeps test processes that run at the same time out of each
  // other's files.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("antariksa-restart-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  int starts = 0;
  // Each call makes a wholly new engine, with its own log, clock and scenes, and opens the same
  // preference file. That file is the one thing here through which a stored value can pass from
  // one engine to the next.
  const ProgramStart start = [&]() {
    ++starts;
    auto engine = std::make_unique<Engine>(sandbox_services);
    prepare(*engine);
    engine->prefs().open(folder / "prefs.json");
    return engine;
  };
  std::vector<ScriptProblem> problems;
  // The first program stores skor, logs a line and quits, and a restart still works after that.
  // The second has run no frame yet, so start is allowed again; it finds skor in the file and no
  // sign of the quit. The third opens in "loading", where "Tombol" exists again, and logs with @0
  // because its frame counter is new.
  const Script script = parse_script("r.play", R"(prefs set skor int 900
screen 800 600
frames 2
call Tombol probe.say halo
call Tombol probe.leave
restart
start main
expect quit false
expect pref skor int 900
expect scene main
expect exists Tombol false
restart
call Tombol probe.say lagi
expect log "say lagi @0"
)",
                                     problems);
  ASSERT_TRUE(problems.empty());
  std::ostringstream report;
  EXPECT_EQ(run_script(start, script, 1.0f / 60, report).result, PlayResult::Passed)
      << report.str();
  EXPECT_EQ(report.str(), "");
  // One start at the beginning and one for each of the two restart lines.
  EXPECT_EQ(starts, 3);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace antariksa

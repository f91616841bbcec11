/*
 * Runs the monkey command through run_program and checks its exit code, its output and its error
 * text. The fixture writes two linked scenes into a folder, a test may replace one or add another,
 * and the helper then plays that folder with a given seed. The expected codes are 0 for a run that
 * reaches its end, 1 for a problem met while playing and 2 for a course or options that cannot be
 * used.
 */
#include "cli/monkey.hpp"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/program.hpp"
#include "platform/data/scene_fixtures.hpp"

namespace antariksa {
namespace {

using samples::SceneFolderFixture;

struct Ran {
  int code;
  std::string out;
  std::string err;
};

// A start-up scene with a button to "main", and a "main" with a button back and an exit.
class MonkeyTest : public ::testing::Test {
 protected:
  MonkeyTest() {
    scenes_.write("loading.json", R"({"scene": "loading", "objects": [
      {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "camera"}]},
      {"name": "loading", "components": [{"type": "loading", "load": "main", "jeda": 0.5}]}]})");
    scenes_.write("main.json", R"({"scene": "main", "objects": [
      {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "camera"}]},
      {"name": "kembali", "position": [-2, 0],
       "components": [{"type": "box_area"}, {"type": "open_scene", "scene_name": "loading"}]},
      {"name": "keluar", "position": [2, 0], "components": [{"type": "box_area"}, {"type": "exitapp"}]}]})");
  }
  Ran monkey(const std::string& seed, const std::string& frames = "3000") {
    std::ostringstream out, err;
    const int code = run_program(
        {"monkey", "--scenes", scenes_.path().string(), "--seed", seed, "--frames", frames}, out,
        err);
    return {code, out.str(), err.str()};
  }
  SceneFolderFixture scenes_;
};

TEST_F(MonkeyTest, PlaysACourseWithoutProblemsToTheEndAndAgainTheSameWay) {
  const Ran ran = monkey("7");
  EXPECT_EQ(ran.code, 0) << ran.err;
  EXPECT_EQ(ran.err, "");
  EXPECT_TRUE(ran.out.starts_with("monkey: seed 7, 3000 frames, 2 scenes seen, ")) << ran.out;
  // A second complete run on the unchanged folder must print the same text, so nothing in the
  // output may depend on time or on an earlier run.
  EXPECT_EQ(monkey("7").out, ran.out);
}

TEST_F(MonkeyTest, AnAuthorMistakeFailsTheRunWithTheSeedAndTheLastInputs) {
  // A camera fitter on an object without a camera reports its mistake at once.
  scenes_.write("main.json", R"({"scene": "main", "objects": [
    {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "camera"}]},
    {"name": "salah", "components": [{"type": "screen"}]}]})");
  const Ran ran = monkey("11");
  EXPECT_EQ(ran.code, 1);
  EXPECT_NE(ran.err.find("monkey: the course reported: screen on \"salah\": its object has no "
                         "camera\nmonkey: in scene \"main\" after "),
            std::string::npos)
      << ran.err;
  EXPECT_NE(ran.err.find("; to repeat it: antariksa monkey --seed 11 --frames "),
            std::string::npos);
  // Matching the heading and the entry together pins restart as the first input listed, not merely
  // as one that occurs somewhere.
  EXPECT_NE(ran.err.find("monkey: the last inputs:\n  restart\n"), std::string::npos) << ran.err;
}

TEST_F(MonkeyTest, AScoreBelowZeroFailsTheRun) {
  // Nothing needs to be pressed in this scene: onstart applies -5 to skor, and the message must
  // repeat that number.
  scenes_.write("main.json", R"({"scene": "main", "objects": [
    {"name": "hutang", "components": [
      {"type": "set_perf", "onstart": true, "perf_int": ["skor"], "value_int": [-5]}]}]})");
  const Ran ran = monkey("3");
  EXPECT_EQ(ran.code, 1);
  EXPECT_NE(ran.err.find("monkey: the score fell below 0, to -5\n"), std::string::npos) << ran.err;
}

TEST_F(MonkeyTest, ACourseThatCannotBeLoadedIsAnError) {
  // The two scenes of the fixture stay valid, so one unreadable file is enough to refuse the
  // folder.
  scenes_.write("broken.json", "{");
  EXPECT_EQ(monkey("1").code, 2);
  EXPECT_EQ(run_program({"monkey", "--frames", "0"}, std::cout, std::cerr), 2);
}

}  // namespace
}  // namespace antariksa

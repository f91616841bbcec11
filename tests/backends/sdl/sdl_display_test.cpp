// The frame loop's pacing, and the real window under a display (ctest runs WindowTest under
// Xvfb: tools/xvfb-test).
#include "backends/sdl/sdl_display.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "app/sounds.hpp"
#include "components.hpp"
#include "platform/core/engine.hpp"
#include "platform/data/scene_file.hpp"

namespace antariksa {
namespace {

TEST(FramePacerTest, FramesAreSpacedEvenlyAndALateOneIsNotMadeUpFor) {
  FramePacer pacer;
  EXPECT_NEAR(pacer.delay(10.0, 50), 0.02, 1e-9);
  EXPECT_NEAR(pacer.delay(10.025, 50), 0.015, 1e-9);  // the frame took 5 ms
  EXPECT_NEAR(pacer.delay(10.2, 50), 0.0, 1e-9);      // it took far too long
  EXPECT_NEAR(pacer.delay(10.2, 50), 0.02, 1e-9);
  // No target rate of its own: the default.
  EXPECT_NEAR(pacer.delay(10.22, 0), 1.0 / FramePacer::kDefaultRate, 1e-9);
}

std::string read_text(const std::string& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The course with its playthrough of the music switch, played through window events.
TEST(WindowTest, APlaythroughOfTheMenuRunsOnWindowEvents) {
  std::ostringstream notes;
  std::string why;
  const std::unique_ptr<SdlDisplay> display = SdlDisplay::open({.resizable = false}, notes, why);
  if (!display) GTEST_SKIP() << "no window: " << why;
  EXPECT_EQ(display->window().pixels().width, 1280);
  EXPECT_EQ(display->window().pixels().height, 720);

  Engine engine;
  register_components(engine.registry());
  register_sound_lengths(engine.audio());
  ASSERT_TRUE(register_scene_folder(engine, ANTARIKSA_SOURCE_DIR "/scenes").empty());
  const std::string file = ANTARIKSA_SOURCE_DIR "/tests/scripts/music_switch.play";
  std::vector<ScriptProblem> problems;
  const Script script = parse_script(file, read_text(file), problems);
  ASSERT_TRUE(problems.empty());
  std::ostringstream report;
  const PlayReport played =
      run_script(engine, script, 1.0f / 60, report, &display->script_driver());
  EXPECT_EQ(played.result, PlayResult::Passed) << report.str();
  EXPECT_GT(played.expects, 0);
}

}  // namespace
}  // namespace antariksa

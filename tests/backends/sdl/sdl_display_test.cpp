// The frame loop's pacing, and the real window under a display (ctest runs WindowTest under
// Xvfb: tools/xvfb-test).
#include "backends/sdl/sdl_display.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "app/components.hpp"
#include "app/sounds.hpp"
#include "backends/sdl/offscreen.hpp"
#include "cli/playthrough.hpp"
#include "lesson/pinch_zoom.hpp"
#include "platform/data/scene_file.hpp"
#include "platform/engine.hpp"
#include "platform/media/camera.hpp"
#include "platform/media/draw_list.hpp"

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

// How far two pictures of the same frame differ: the share of pixels whose colour differs in
// some channel by more than a rounding of the renderers would.
double differing_share(const std::vector<uint32_t>& window, const OffscreenRenderer& offscreen) {
  size_t differing = 0;
  for (int32_t y = 0; y < offscreen.height(); ++y) {
    for (int32_t x = 0; x < offscreen.width(); ++x) {
      const uint32_t a = window[static_cast<size_t>(y * offscreen.width() + x)];
      const uint32_t b = offscreen.pixel(x, y);
      for (const int shift : {0, 8, 16}) {
        const int difference =
            static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (difference > 8 || difference < -8) {
          ++differing;
          break;
        }
      }
    }
  }
  return static_cast<double>(differing) / static_cast<double>(window.size());
}

// Plays one of the course's playthroughs in the window, as `play --window` does.
void play_in_window(SdlDisplay& display, Engine& engine, const std::string& name) {
  register_components(engine.registry());
  register_sounds(engine.audio());
  ASSERT_TRUE(register_scene_folder(engine, ANTARIKSA_SOURCE_DIR "/scenes").empty());
  const std::string file = ANTARIKSA_SOURCE_DIR "/tests/scripts/" + name;
  std::vector<ScriptProblem> problems;
  const Script script = parse_script(file, read_text(file), problems);
  ASSERT_TRUE(problems.empty());
  std::ostringstream report;
  const PlayReport played = run_script(engine, script, 1.0f / 60, report, &display.script_driver());
  EXPECT_EQ(played.result, PlayResult::Passed) << report.str();
  EXPECT_GT(played.expects, 0);
}

// The course with its playthrough of the music switch, played through window events; then
// the window shows what the offscreen renderer draws of the same frame.
TEST(WindowTest, APlaythroughOfTheMenuRunsOnWindowEventsAndLooksAsOffscreen) {
  std::ostringstream notes;
  std::string why;
  const std::unique_ptr<SdlDisplay> display = SdlDisplay::open({.resizable = false}, notes, why);
  if (!display) GTEST_SKIP() << "no window: " << why;
  EXPECT_EQ(display->window().pixels().width, 1280);
  EXPECT_EQ(display->window().pixels().height, 720);

  Engine engine{sandbox_services};
  play_in_window(*display, engine, "music_switch.play");

  const std::vector<uint32_t> shown = display->picture(engine);
  DrawList list;
  build_draw_list(engine, list);
  OffscreenRenderer offscreen(list.width, list.height);
  ASSERT_TRUE(offscreen.draw(list)) << offscreen.error();
  ASSERT_EQ(shown.size(), static_cast<size_t>(list.width * list.height));
  // Glyph quads fall on fractional pixels, which the two renderers round a pixel apart at
  // letter edges; a menu full of labels differs by about 1% of its pixels that way.
  EXPECT_LT(differing_share(shown, offscreen), 0.03);
  // Not two blank pictures: the menu's title and buttons stand out from the sky.
  size_t background = 0;
  for (const uint32_t pixel : shown) background += pixel == shown.front();
  EXPECT_LT(background, shown.size() * 99 / 100);
}

// The mouse wheel over the course's picture pinches it, through the same events a person's
// wheel makes: spreading makes it the largest, closing the smallest a pinch may give.
TEST(WindowTest, TheWheelPinchesThePictureOfTheCourse) {
  std::ostringstream notes;
  std::string why;
  const std::unique_ptr<SdlDisplay> display = SdlDisplay::open({}, notes, why);
  if (!display) GTEST_SKIP() << "no window: " << why;
  Engine engine{sandbox_services};
  register_components(engine.registry());
  ASSERT_TRUE(register_scene_folder(engine, ANTARIKSA_SOURCE_DIR "/scenes").empty());
  ASSERT_TRUE(engine.open_scene("perbesar_gambar"));
  display->run(engine, 0.1);
  Object* picture = engine.find_path("bingkai/gambar");
  ASSERT_NE(picture, nullptr);
  const Vec2 at = engine.main_camera()->world_to_screen(engine.find_path("bingkai")->position());

  const auto turn = [&](float notches) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = static_cast<int>(at.x);
    event.motion.y = engine.screen().height - static_cast<int>(at.y);
    SDL_PushEvent(&event);
    event = {};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = notches > 0 ? 1 : -1;
    event.wheel.preciseY = notches;
    SDL_PushEvent(&event);
    // Long enough for the fingers to land, move and lift again.
    display->run(engine, engine.unscaled_time() + 0.6);
  };
  // One notch spreads the fingers far enough for the largest size, and back for the smallest.
  const auto* pinch = engine.find_path("bingkai")->get<zoom_pinch>();
  ASSERT_NE(pinch, nullptr);
  turn(1);
  EXPECT_FLOAT_EQ(picture->local_scale().x, pinch->maxzoom);
  turn(-1);
  EXPECT_FLOAT_EQ(picture->local_scale().x, pinch->minzoom);
}

// The letterbox's playthrough in a window: `window` lines resize it and its presses, in window
// pixels, reach the buttons of the view between the bars.
TEST(WindowTest, APortraitWindowShowsTheCourseBetweenBarsAndTakesPressesInIt) {
  std::ostringstream notes;
  std::string why;
  const std::unique_ptr<SdlDisplay> display = SdlDisplay::open({.resizable = false}, notes, why);
  if (!display) GTEST_SKIP() << "no window: " << why;
  Engine engine{sandbox_services};
  play_in_window(*display, engine, "letterbox.play");
}

// A resize reaches the engine's screen by the next frame, and closing the window ends the run
// however long it was to last.
TEST(WindowTest, TheWindowsSizeIsTheScreenAndClosingItEndsTheRun) {
  std::ostringstream notes;
  std::string why;
  const std::unique_ptr<SdlDisplay> display = SdlDisplay::open({}, notes, why);
  if (!display) GTEST_SKIP() << "no window: " << why;
  Engine engine{sandbox_services};
  engine.register_scene("kosong", [](Engine&) { return SceneBuild{}; });
  ASSERT_TRUE(engine.open_scene("kosong"));
  display->window().resize(800, 600);
  display->run(engine, 0.1);
  EXPECT_EQ(engine.screen().width, 800);
  EXPECT_EQ(engine.screen().height, 600);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  const double before = engine.unscaled_time();
  display->run(engine, 0);  // no limit: only the close ends it
  EXPECT_EQ(engine.unscaled_time(), before);
}

}  // namespace
}  // namespace antariksa

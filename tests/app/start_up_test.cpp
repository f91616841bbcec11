/*
 * Runs the small components of the start-up and menu scenes inside a test engine and checks what
 * they leave behind: the current scene, stored preferences, camera size, object visibility, quit
 * flag or frame rate. A test puts a component on an object, sets its fields, then drives it with
 * frames, simulated presses or calls by component and method name, as a scene's bindings would.
 * Since effects show up only as frames run, the number of steps before a check is often what is
 * being tested.
 */
#include "app/start_up.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/media/camera.hpp"
#include "support/engine_fixture.hpp"

namespace antariksa {
namespace {

class StartUpTest : public EngineFixture {
 protected:
  // The start-up scene with its `loading`, pausing `jeda` before it loads "menu".
  Object& start_up(float jeda) {
    add_scene("menu");
    enter_scene("loading");
    Object& object = engine().create("loader");
    auto& component = object.add<loading>();
    // Both fields are set after add() but before any step, so the component has to read them when
    // it starts, not when it is added.
    component.load = "menu";
    component.jeda = jeda;
    return object;
  }
};

// The seeded values all differ from the expected defaults, so each check proves a write. With
// quarter-second steps the start falls at 0.25 s and the pause ends at 1.25 s: after three more
// steps the clock is at 1.0 s and the scene must still be "loading", and the fifth step reaches
// 1.25 s.
TEST_F(StartUpTest, LoadingWritesTheDefaultsAsItStartsThenLoadsAfterThePause) {
  prefs().set_int("sound", 5);
  prefs().set_float("voicevolume", 0.1f);
  prefs().set_float("musicvolume", 0.2f);
  prefs().set_float("volume", 0.3f);
  prefs().set_float("volumeefek", 0.4f);
  start_up(1.0f);

  step(1, 0.25f);  // starts at 0.25 s: due at 1.25 s
  EXPECT_EQ(prefs().get_int("sound"), 0);
  EXPECT_EQ(prefs().get_float("voicevolume"), 1.0f);
  EXPECT_EQ(prefs().get_float("musicvolume"), 1.0f);
  EXPECT_EQ(prefs().get_float("volume"), 1.0f);
  EXPECT_EQ(prefs().get_float("volumeefek"), 0.7f);

  step(3, 0.25f);
  EXPECT_EQ(engine().scene_name(), "loading");
  step(1, 0.25f);
  EXPECT_EQ(engine().scene_name(), "menu");
}

// At time scale 0 even 600 frames must not use up the half second. Back at scale 1, the pause has
// to run out within 31 default steps.
TEST_F(StartUpTest, LoadingPausesInScaledTime) {
  start_up(0.5f);
  engine().set_time_scale(0);
  step(600);
  EXPECT_EQ(engine().scene_name(), "loading");

  engine().set_time_scale(1);
  step(31);
  EXPECT_EQ(engine().scene_name(), "menu");
}

// A zero or negative pause must neither load in the frame that starts the component nor hang: the
// first step stays in "loading" and the second reaches "menu". start_up() enters "loading" again
// on each pass, so the second value does not begin in the menu.
TEST_F(StartUpTest, LoadingWithNoPauseStillLoadsOnALaterFrame) {
  for (const float jeda : {0.0f, -1.0f}) {
    SCOPED_TRACE(jeda);
    start_up(jeda);
    step();
    EXPECT_EQ(engine().scene_name(), "loading");
    step();
    EXPECT_EQ(engine().scene_name(), "menu");
  }
}

TEST_F(StartUpTest, LoadingSwitchedOffDuringThePauseLoadsNothing) {
  Object& loader = start_up(0.5f);
  // This step starts the component, so the object is switched off in the middle of its pause; the
  // 120 steps that follow are far more than the pause needs.
  step();
  loader.set_active(false);
  step(120);
  EXPECT_EQ(engine().scene_name(), "loading");
}

TEST_F(StartUpTest, CameraSizeFollowsTheScreenShapeEveryFrame) {
  struct Case {
    int width, height;
    float size;  // 7 is the scene's own size, kept for wide screens
  };
  // Width divided by height picks the size, and neighbouring cases sit on both sides of a change:
  // 1.399 still gives 6.64 while 1.4 gives 5.92, and 1.799 gives 5.0 while 1.8 gives back the
  // scene's 7.
  const std::vector<Case> cases{
      {720, 1280, 6.64f},  {1399, 1000, 6.64f}, {1400, 1000, 5.92f}, {1500, 1000, 5.92f},
      {1510, 1000, 5.55f}, {1649, 1000, 5.55f}, {1650, 1000, 5.32f}, {1700, 1000, 5.2f},
      {1750, 1000, 5.0f},  {1799, 1000, 5.0f},  {1800, 1000, 7.0f},  {2400, 1000, 7.0f},
  };
  auto& camera = engine().create("Main Camera").add<Camera>();
  camera.object().add<screen>();
  // One camera through all the shapes, as a turned device shows them: a wide screen after a
  // narrow one gets the scene's size back.
  camera.orthographic_size = 7.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    engine().screen() = {c.width, c.height};
    step();
    EXPECT_EQ(camera.orthographic_size, c.size);
  }
}

// The three steps must leave one line in total, not one for each frame.
TEST_F(StartUpTest, ScreenWithoutACameraReportsOnce) {
  engine().create("not a camera").add<screen>();
  step(3);
  EXPECT_EQ(engine().diagnostics().lines().size(), 1u);
}

// Only a stored 1 hides the notice; a missing flag or another value such as 2 shows it. The same
// step also stores 1, so the old value has to be read before it is overwritten.
TEST_F(StartUpTest, NoticeShowsUntilItHasBeenShownOnce) {
  struct Case {
    const char* stored;
    int flag;  // -1: never written
    bool shown;
  };
  for (const Case c : {Case{"never", -1, true}, Case{"1", 1, false}, Case{"2", 2, true}}) {
    SCOPED_TRACE(c.stored);
    // Drops the 1 left by the previous pass; without this the unwritten case could not be set up
    // reliably.
    prefs().clear();
    if (c.flag >= 0) prefs().set_int("informasi_awal", c.flag);
    Object& notice = engine().create("notice");
    notice.add<informasi_awal>();
    step();
    EXPECT_EQ(notice.active_self(), c.shown);
    EXPECT_EQ(prefs().get_int("informasi_awal"), 1);

    // The flag is stored at once: the notice stays hidden when its scene comes back.
    Object& again = engine().create("notice again");
    again.add<informasi_awal>();
    step();
    EXPECT_FALSE(again.active_self());
  }
}

// Both scenes exist, so loading the old name would end in "a" instead of failing to load.
TEST_F(StartUpTest, OpeningLoadsTheNameSetAtRunTime) {
  add_scene("a");
  add_scene("b");
  Object& button = engine().create("button");
  button.add<opening>().scene_name = "a";
  call(button, "opening", "setscenename", std::string("b"));
  call(button, "opening", "open_scene");
  step();
  EXPECT_EQ(engine().scene_name(), "b");
}

TEST_F(StartUpTest, OpenSceneCapsTheFrameRateWithoutBeingPressed) {
  pressable("button").add<open_scene>();
  step();
  EXPECT_EQ(engine().target_frame_rate(), 300);
}

TEST_F(StartUpTest, OpenSceneLoadsItsSceneOnReleaseOrWhenOpened) {
  add_scene("game");
  // Each pass goes back to "main" first, or the second would already be in "game" and prove
  // nothing. A press alone must not load.
  for (const bool by_binding : {false, true}) {
    SCOPED_TRACE(by_binding ? "open()" : "release");
    enter_scene("main");
    Object& button = pressable("button");
    button.add<open_scene>().scene_name = "game";
    if (by_binding) {
      call(button, "open_scene", "open");
      step();
    } else {
      press();
      EXPECT_EQ(engine().scene_name(), "main");
      release();
    }
    EXPECT_EQ(engine().scene_name(), "game");
  }
}

// "game" is never added as a scene: the argument alone decides what loads, and the field must come
// through unchanged.
TEST_F(StartUpTest, OpenSceneBaruLoadsItsArgumentAndKeepsTheSceneName) {
  add_scene("other");
  Object& button = pressable("button");
  auto& component = button.add<open_scene>();
  component.scene_name = "game";
  call(button, "open_scene", "open_scene_baru", std::string("other"));
  EXPECT_EQ(component.scene_name, "game");
  step();
  EXPECT_EQ(engine().scene_name(), "other");
}

TEST_F(StartUpTest, BukasceneLoadsOnTheReleaseOfAColliderOrAnInterfaceElement) {
  add_scene("set at run time");
  for (const bool on_interface : {false, true}) {
    SCOPED_TRACE(on_interface ? "interface" : "collider");
    enter_scene("main");
    Object& button = on_interface ? interface_element("button") : pressable("button");
    button.add<bukascene>().scene = "author's";
    // Replaces the name given in the field, and the release must load the new one.
    call(button, "bukascene", "set_scene", std::string("set at run time"));
    press();
    EXPECT_EQ(engine().scene_name(), "main");
    release();
    EXPECT_EQ(engine().scene_name(), "set at run time");
  }
}

TEST_F(StartUpTest, ExitButtonsQuitOnReleaseOrWhenBound) {
  for (const char* name : {"exitapp", "yes_exit"}) {
    for (const bool by_binding : {false, true}) {
      SCOPED_TRACE(std::string(name) + (by_binding ? " Quit()" : " release"));
      // A quit request from the previous pass would otherwise still be set and satisfy the final
      // check.
      restart();
      Object& button = pressable("button");
      button.add(engine().registry().find(name)->make());
      step();
      if (by_binding) {
        call(button, name, "Quit");
      } else {
        press();
        EXPECT_FALSE(engine().quit_requested());
        release();
      }
      EXPECT_TRUE(engine().quit_requested());
    }
  }
}

// The other three names must leave their objects active.
TEST_F(StartUpTest, OnlyObjandroidHidesItsObject) {
  for (const char* name : {"objandroid", "objdesktop", "objhtml", "exitdisable"}) {
    SCOPED_TRACE(name);
    Object& object = engine().create(name);
    object.add(engine().registry().find(name)->make());
    step();
    EXPECT_EQ(object.active_self(), std::string(name) != "objandroid");
  }
}

}  // namespace
}  // namespace antariksa

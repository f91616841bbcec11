/*
 * Exercises the music object, its on/off switch and the click sound by building objects, stepping
 * frames and reading back audio sources and preferences. The stored float bgm_volume links the
 * music to the switch: set_volume flips it, and the source's volume and the switch's colour follow
 * when a frame runs. restart() begins a new run that keeps the preferences, so a test that calls
 * it creates its scene and objects again.
 */
#include "app/audio.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/media/audio_source.hpp"
#include "platform/toolkit/image.hpp"
#include "support/engine_fixture.hpp"

namespace antariksa {
namespace {

class AudioTest : public EngineFixture {
 protected:
  // The music object as the first scenes carry it.
  AudioSource& music() {
    Object& object = engine().create("music");
    auto& source = object.add<AudioSource>();
    source.clip = "lagu";
    object.add<bgm>();
    object.add<sound_volume>();
    return source;
  }

  // Pressers are given no reference to this source, so the object's name is what lets them find
  // it.
  AudioSource& click_sound() {
    auto& source = engine().create("sfx_klik").add<AudioSource>();
    source.clip = "klik";
    return source;
  }
};

// Two keys with opposite rules: skor is granted once and then left alone, while volume_bgm is set
// back to 1 at the next start. The integer volume_bgm is a different key from the float bgm_volume
// that the other tests use.
TEST_F(AudioTest, ANewPlayerStartsWith825PointsOncePerDevice) {
  enter_scene("loading");
  music();
  step();
  EXPECT_EQ(prefs().get_int("skor"), 825);
  EXPECT_EQ(prefs().get_int("awal"), 1);
  EXPECT_EQ(prefs().get_int("volume_bgm"), 1);

  prefs().set_int("skor", 410);  // what the games and the shop left
  prefs().set_int("volume_bgm", 0);
  // Gives the running components a frame with the changed values, so 410 has to survive both that
  // frame and the restart.
  step();
  restart();
  enter_scene("loading");
  music();
  step();
  EXPECT_EQ(prefs().get_int("skor"), 410);
  EXPECT_EQ(prefs().get_int("volume_bgm"), 1);
}

TEST_F(AudioTest, MusicSwitchedOffStaysOffAcrossScenesUntilTheNextStart) {
  add_scene("main");
  enter_scene("loading");
  AudioSource& source = music();
  Object& toggle = engine().create("switch");
  toggle.add<Image>();
  toggle.add<sound_setting>();
  step(2);
  EXPECT_EQ(source.volume, 1.0f);

  call(toggle, "sound_setting", "set_volume");
  engine().load_scene("main");
  step(2);
  ASSERT_EQ(engine().find("music"), &source.object());  // kept across the load
  EXPECT_EQ(source.volume, 0.0f);
  EXPECT_TRUE(source.is_playing());  // silenced, not stopped

  // The switch left 0 in the preferences, yet the new run has to play at full volume.
  restart();
  enter_scene("loading");
  AudioSource& next_run = music();
  step(2);
  EXPECT_EQ(next_run.volume, 1.0f);
}

TEST_F(AudioTest, MusicStartsAgainWhenItEndsInTheMainMenuOnly) {
  for (const bool in_main : {true, false}) {
    SCOPED_TRACE(in_main ? "main" : "other scene");
    restart();
    engine().audio().set_length("lagu", 0.5f);
    enter_scene(in_main ? "main" : "puzzle");
    AudioSource& source = music();
    source.play();
    // A clip begun again at 0.5 s is then about halfway through its second round, well away from
    // the next end at 1.0 s.
    step(45);  // 0.75 s: past the end of the clip
    EXPECT_EQ(source.is_playing(), in_main);
  }
}

TEST_F(AudioTest, SwitchTogglesTheMusicAndShowsIt) {
  struct Case {
    const char* name;
    float stored;  // negative: never written
    bool shows_on;
    float after_press;
  };
  // A key never written counts as off, and any value other than zero counts as on. Pressing at 0.5
  // therefore stores 0, not 1.
  const std::vector<Case> cases{
      {"never written", -1.0f, false, 1.0f},
      {"off", 0.0f, false, 1.0f},
      {"on", 1.0f, true, 0.0f},
      {"half", 0.5f, true, 0.0f},
  };
  // No music object is made here, so the switch has to work from the preference alone.
  Object& toggle = engine().create("switch");
  auto& image = toggle.add<Image>();
  auto& setting = toggle.add<sound_setting>();
  setting.nyala = {0, 1, 0, 1};
  setting.mati = {1, 0, 0, 1};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prefs().clear();
    if (c.stored >= 0) prefs().set_float("bgm_volume", c.stored);
    step();
    EXPECT_EQ(image.colour, c.shows_on ? setting.nyala : setting.mati);

    call(toggle, "sound_setting", "set_volume");
    // Read before any step, so the press itself must store the value; the colour is checked only
    // after another frame.
    EXPECT_EQ(prefs().get_float("bgm_volume"), c.after_press);
    step();
    EXPECT_EQ(image.colour, c.after_press != 0.0f ? setting.nyala : setting.mati);
  }
}

TEST_F(AudioTest, HalfVolumePlaysAtHalf) {
  enter_scene("main");
  AudioSource& source = music();
  prefs().set_float("bgm_volume", 0.5f);
  step();
  EXPECT_EQ(source.volume, 0.5f);
}

TEST_F(AudioTest, PressesPlayTheClickSoundFromTheStart) {
  for (const char* presser : {"suaratombol", "sound_btn"}) {
    SCOPED_TRACE(presser);
    restart();
    engine().audio().set_length("klik", 1.0f);
    AudioSource& click = click_sound();
    // The two components need different kinds of button to receive a tap, and making them by
    // registry name lets one body test both.
    Object& button =
        std::string(presser) == "sound_btn" ? interface_element("button") : pressable("button");
    button.add(engine().registry().find(presser)->make());
    prefs().set_float("bgm_volume", 0.0f);  // the music switch leaves the click alone

    tap();
    EXPECT_TRUE(click.is_playing());
    step(34);  // 0.6 s into the click
    tap();
    step(34);  // 1.2 s after the first press: only a restarted click is still playing
    EXPECT_TRUE(click.is_playing());
    EXPECT_EQ(click.volume, 1.0f);
  }
}

// The button is a plain object that receives no taps, so only the bound call can start the sound.
TEST_F(AudioTest, TekanIsAlsoBound) {
  AudioSource& click = click_sound();
  Object& button = engine().create("button");
  button.add<suaratombol>();
  call(button, "suaratombol", "tekan");
  EXPECT_TRUE(click.is_playing());
}

TEST_F(AudioTest, WithoutAClickSoundPressesStaySilent) {
  AudioSource& click = click_sound();
  click.object().set_active(false);  // inactive objects are not found
  pressable("button").add<suaratombol>();
  tap();
  EXPECT_FALSE(click.is_playing());
  EXPECT_TRUE(engine().diagnostics().lines().empty());
}

}  // namespace
}  // namespace antariksa

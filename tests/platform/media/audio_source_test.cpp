/*
 * Follows one audio source through playing, restarting, running out and being switched off. The
 * fixture gives its clip a length of 0.5 s, which is 30 frames, and step() moves time on;
 * is_playing() and generation() then show the result.
 */
#include "platform/media/audio_source.hpp"

#include <gtest/gtest.h>

#include "support/engine_fixture.hpp"

namespace antariksa {
namespace {

class AudioSourceTest : public EngineFixture {
 protected:
  AudioSourceTest() : source(engine().create("sfx_klik").add<AudioSource>()) {
    engine().audio().set_length("klik", 0.5f);
    source.clip = "klik";
  }
  AudioSource& source;
};

TEST_F(AudioSourceTest, PlaysForTheClipLengthInRealTimeWhileTheGameIsPaused) {
  engine().set_time_scale(0);
  source.play();
  step(29);  // 0.483 s
  EXPECT_TRUE(source.is_playing());
  step(2);
  EXPECT_FALSE(source.is_playing());

  // Looping is switched on after the clip ran out, and the source counts as playing again without
  // another play().
  source.loop = true;
  EXPECT_TRUE(source.is_playing());
}

TEST_F(AudioSourceTest, PlayRestartsFromTheBeginning) {
  source.play();
  step(24);  // 0.4 s
  source.play();
  EXPECT_EQ(source.generation(), 2u);
  EXPECT_NEAR(source.playing_for(), 0.0, 1e-9);
  // 0.8 s after the first play but only 0.4 s after the second, so the clip is still running.
  step(24);
  EXPECT_TRUE(source.is_playing());
  source.stop();
  EXPECT_FALSE(source.is_playing());
}

TEST_F(AudioSourceTest, WithoutAClipNothingPlays) {
  source.clip.clear();
  source.play();
  EXPECT_FALSE(source.is_playing());
}

TEST_F(EngineFixture, PlayOnAwakeStartsOnceAndSwitchingOffStops) {
  Object& music = engine().create("music");
  music.set_active(false);
  auto& source = music.add<AudioSource>();
  source.clip = "lagu";
  source.loop = true;
  source.play_on_awake = true;
  source.play();  // an inactive object plays nothing
  EXPECT_FALSE(source.is_playing());
  EXPECT_FALSE(engine().diagnostics().lines().empty());

  music.set_active(true);
  EXPECT_TRUE(source.is_playing());
  music.set_active(false);
  EXPECT_FALSE(source.is_playing());
  music.set_active(true);
  EXPECT_FALSE(source.is_playing());
  // Only the first activation started it: neither the refused play() nor switching on again raised
  // the count.
  EXPECT_EQ(source.generation(), 1u);
}

}  // namespace
}  // namespace antariksa

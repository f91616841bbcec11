/*
 * Checks which audio sources reach the list that a sound backend plays from, and what each entry
 * carries. Four sources are put into different states through play(), stop() and their object's
 * active flag, then build_audio_list() gathers those still playing. No frame is stepped, so the
 * clips have no time to run out.
 */
#include "platform/media/audio_list.hpp"

#include <gtest/gtest.h>

#include "platform/media/audio_source.hpp"
#include "support/engine_fixture.hpp"

namespace antariksa {
namespace {

TEST_F(EngineFixture, TheAudioListHoldsEverySourceThatPlaysNowInTreeOrder) {
  enter_scene("uji");
  auto source = [this](const char* name, const char* clip) -> AudioSource& {
    auto& made = engine().create(name).add<AudioSource>();
    made.clip = clip;
    made.loop = true;
    return made;
  };
  AudioSource& musik = source("musik", "bgm");
  AudioSource& klik = source("klik", "klik");
  AudioSource& diam = source("diam", "salah");
  AudioSource& mati = source("mati", "benar");
  musik.volume = 0.25f;
  musik.play();
  klik.loop = false;
  klik.play();
  klik.play();
  mati.play();
  mati.object().set_active(false);  // switched off: it stops
  (void)diam;                       // never played

  AudioList list;
  build_audio_list(engine(), list);
  ASSERT_EQ(list.entries.size(), 2u);
  const AudioEntry& first = list.entries[0];
  EXPECT_EQ(first.source, &musik);
  EXPECT_EQ(first.clip, "bgm");
  EXPECT_EQ(first.volume, 0.25f);
  EXPECT_TRUE(first.loop);
  EXPECT_EQ(first.generation, 1u);
  const AudioEntry& second = list.entries[1];
  EXPECT_EQ(second.source, &klik);
  EXPECT_FALSE(second.loop);
  // The generation counts plays: two calls on this source give 2, where the first source has 1.
  EXPECT_EQ(second.generation, 2u);  // played again: the backend starts it afresh

  musik.stop();
  // The same list is passed again, so entries left from the first build must not survive.
  build_audio_list(engine(), list);  // the list is built anew each frame
  ASSERT_EQ(list.entries.size(), 1u);
  EXPECT_EQ(list.entries[0].source, &klik);
}

}  // namespace
}  // namespace antariksa

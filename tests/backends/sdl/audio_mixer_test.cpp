// The mixer's sample math: sums, volumes, loops, restarts and ends.
#include "backends/sdl/audio_mixer.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace antariksa {
namespace {

// The buffer starts at 9, a value no test expects, so the mixer has to overwrite every sample,
// silence included; one it skipped would show up as 9.
std::vector<float> mixed(AudioMixer& mixer, size_t count) {
  std::vector<float> out(count, 9.0f);
  mixer.mix(out);
  return out;
}

const int kFirst = 1, kSecond = 2;  // two sources, told apart by their addresses

// A PlayingSound lists the source's address, a play number, the samples, the volume and whether it
// loops. Here the second source adds 0.4 * 0.5 = 0.2 to each sample of the first, and past the end
// of both clips the output is 0.
TEST(AudioMixerTest, SourcesAddUpEachTimesItsVolume) {
  const std::vector<float> a{0.1f, 0.2f, 0.3f}, b{0.4f, 0.4f, 0.4f};
  AudioMixer mixer;
  const PlayingSound playing[] = {{&kFirst, 1, &a, 1.0f, false}, {&kSecond, 1, &b, 0.5f, false}};
  mixer.set_playing(playing);
  EXPECT_EQ(mixed(mixer, 4), (std::vector<float>{0.1f + 0.2f, 0.2f + 0.2f, 0.3f + 0.2f, 0}));
}

TEST(AudioMixerTest, TheSumIsClampedAndVolumesOutside0To1CountAsTheNearest) {
  const std::vector<float> loud{0.8f, -0.8f};
  AudioMixer mixer;
  const PlayingSound playing[] = {{&kFirst, 1, &loud, 1.0f, false},
                                  {&kSecond, 1, &loud, 7.0f, false}};
  mixer.set_playing(playing);
  EXPECT_EQ(mixed(mixer, 2), (std::vector<float>{1.0f, -1.0f}));
  // Volume -3 counts as 0. Play number 2 makes this a new play, which begins at its own volume; a
  // glide down from 1 would leave the first sample audible.
  const PlayingSound silent[] = {{&kFirst, 2, &loud, -3.0f, false}};
  mixer.set_playing(silent);
  EXPECT_EQ(mixed(mixer, 2), (std::vector<float>{0, 0}));
}

// Four samples of a three-sample loop end one sample into the second round, so the next buffer
// goes on from 0.2.
TEST(AudioMixerTest, ALoopWrapsAroundAndAnEndedSoundStaysSilentUntilPlayedAgain) {
  const std::vector<float> clip{0.1f, 0.2f, 0.3f};
  AudioMixer mixer;
  const PlayingSound looping[] = {{&kFirst, 1, &clip, 1.0f, true}};
  mixer.set_playing(looping);
  EXPECT_EQ(mixed(mixer, 4), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.1f}));
  EXPECT_EQ(mixed(mixer, 3), (std::vector<float>{0.2f, 0.3f, 0.1f}));

  // Leaving the first source out of the list stops its loop. Three samples use up this clip
  // exactly, and the sound no longer counts as sounding once they are mixed.
  const PlayingSound once[] = {{&kSecond, 1, &clip, 1.0f, false}};
  mixer.set_playing(once);
  EXPECT_EQ(mixed(mixer, 3), clip);
  EXPECT_EQ(mixer.sounding(), 0u);
  // The engine still counts it as playing for a moment: that is no new play.
  mixer.set_playing(once);
  EXPECT_EQ(mixed(mixer, 2), (std::vector<float>{0, 0}));
  // The higher play number is what tells a new play from the ended one, as source and samples are
  // the same.
  const PlayingSound again[] = {{&kSecond, 2, &clip, 1.0f, false}};
  mixer.set_playing(again);
  EXPECT_EQ(mixed(mixer, 1), (std::vector<float>{0.1f}));
}

TEST(AudioMixerTest, APlayRestartsFromTheFirstSampleAndAMissingSourceFallsSilent) {
  const std::vector<float> clip{0.1f, 0.2f, 0.3f, 0.4f};
  AudioMixer mixer;
  const PlayingSound first[] = {{&kFirst, 1, &clip, 1.0f, false}};
  mixer.set_playing(first);
  EXPECT_EQ(mixed(mixer, 2), (std::vector<float>{0.1f, 0.2f}));
  mixer.set_playing(first);  // the same play goes on
  EXPECT_EQ(mixed(mixer, 1), (std::vector<float>{0.3f}));
  // Two samples in, the same play number went on at 0.3; a new number goes back to 0.1. The empty
  // list then silences the source with 0.3 and 0.4 still unplayed.
  const PlayingSound restarted[] = {{&kFirst, 2, &clip, 1.0f, false}};
  mixer.set_playing(restarted);
  EXPECT_EQ(mixed(mixer, 2), (std::vector<float>{0.1f, 0.2f}));
  mixer.set_playing({});
  EXPECT_EQ(mixed(mixer, 2), (std::vector<float>{0, 0}));
}

// The music switch fades over one buffer instead of cutting the wave off mid-swing.
TEST(AudioMixerTest, AChangedVolumeGlidesOverOneBuffer) {
  // With every sample at 1 the output is the volume itself. Going from 1 to 0 over four samples
  // takes steps of 0.25, the first already applied to the first sample, so the last one lands on 0
  // and the next buffer stays there.
  const std::vector<float> ones(8, 1.0f);
  AudioMixer mixer;
  const PlayingSound on[] = {{&kFirst, 1, &ones, 1.0f, true}};
  mixer.set_playing(on);
  // A new play starts at its full volume, with no glide up from 0.
  EXPECT_EQ(mixed(mixer, 2), (std::vector<float>{1, 1}));
  const PlayingSound off[] = {{&kFirst, 1, &ones, 0.0f, true}};
  mixer.set_playing(off);
  EXPECT_EQ(mixed(mixer, 4), (std::vector<float>{0.75f, 0.5f, 0.25f, 0}));
  EXPECT_EQ(mixed(mixer, 2), (std::vector<float>{0, 0}));
}

}  // namespace
}  // namespace antariksa

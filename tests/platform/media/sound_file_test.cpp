/*
 * Checks that WAV and Ogg Vorbis bytes, handed to decode_sound as strings, come back as mono float
 * samples with a rate and a length in seconds, or else as one problem text and no samples. The
 * input is built by small helpers, then cut short or given odd header values to reach the failing
 * paths. The last tests cover telling a format from a file name and changing the rate of decoded
 * samples.
 */
#include "platform/media/sound_file.hpp"

#include <gtest/gtest.h>

#include "support/sound_files.hpp"

namespace antariksa {
namespace {

// Takes ints so that values above 127 can be listed without a narrowing error where char is
// signed; the cast keeps the low eight bits.
std::string bytes_of(std::initializer_list<int> values) {
  std::string out;
  for (const int value : values) out += static_cast<char>(value);
  return out;
}

TEST(SoundFileTest, WavSamplesOfEveryLayoutBecomeMonoBetweenMinusOneAndOne) {
  struct Case {
    const char* what;
    WavLayout layout;
    std::string data;
    std::vector<float> samples;
  };
  // 8-bit samples are unsigned around 128, so 255 gives (255 - 128) / 128 and 0 gives -1. 16-bit
  // ones are signed with the low byte first: 00 40 is 16384, and 16384 / 32768 = 0.5, while 00 80
  // is -32768, or -1. In the first stereo frame 0.5 and -0.5 average to 0.
  const Case cases[] = {
      {"8-bit mono",
       {.rate = 1000, .channels = 1, .bits = 8},
       bytes_of({128, 255, 0}),
       {0.0f, 127.0f / 128, -1.0f}},
      {"16-bit mono",
       {.rate = 1000, .channels = 1, .bits = 16},
       bytes_of({0x00, 0x40, 0x00, 0x80}),
       {0.5f, -1.0f}},
      // Stereo is the mean of its two channels; a frame cut short at the end is left out.
      {"16-bit stereo",
       {.rate = 1000, .channels = 2, .bits = 16},
       bytes_of({0x00, 0x40, 0x00, 0xC0, 0x00, 0x40, 0x00, 0x40, 0x01}),
       {0.0f, 0.5f}},
  };
  for (const Case& c : cases) {
    const DecodedSound sound = decode_sound(SoundFormat::Wav, wav_file(c.layout, c.data));
    EXPECT_EQ(sound.problem, "") << c.what;
    EXPECT_EQ(sound.samples, c.samples) << c.what;
    EXPECT_EQ(sound.rate, 1000) << c.what;
    EXPECT_DOUBLE_EQ(sound.seconds, c.samples.size() / 1000.0) << c.what;
  }
}

TEST(SoundFileTest, OggVorbisDecodesToItsLengthAndATruncatedOneToWhatItHolds) {
  const std::string ogg = tone_ogg();
  const DecodedSound whole = decode_sound(SoundFormat::Ogg, ogg);
  ASSERT_EQ(whole.problem, "");
  EXPECT_EQ(whole.rate, 22050);
  EXPECT_NEAR(whole.seconds, 2.0, 1e-3);
  EXPECT_EQ(whole.samples.size(), 44100u);
  float loudest = 0;
  for (const float sample : whole.samples) loudest = std::max(loudest, std::fabs(sample));
  EXPECT_NEAR(loudest, 0.25f,
              0.1f);  // the tone (as the lossy encoding left it), its channels mixed

  // Cut short in its last page, the first page still plays; the length follows what was decoded.
  const DecodedSound cut = decode_sound(SoundFormat::Ogg, ogg.substr(0, 7926 + 100));
  EXPECT_EQ(cut.problem, "");
  EXPECT_GT(cut.seconds, 0.5);
  EXPECT_LT(cut.seconds, 1.9);
  // Multiplying the length by the rate can land just beside a whole number, so it is rounded
  // before the comparison.
  EXPECT_EQ(cut.samples.size(), static_cast<size_t>(std::lround(cut.seconds * 22050)));
}

TEST(SoundFileTest, BadFilesGiveOneReasonAndNoSamples) {
  // The last argument is the data size the header claims: 0xFFFFFFF0 is 4294967280, though only
  // the four bytes of "abcd" follow.
  std::string four_gigabytes = wav_file({}, "abcd", 0xFFFFFFF0);
  const std::string ogg = tone_ogg();
  struct Case {
    const char* what;
    SoundFormat format;
    std::string bytes;
    std::string problem;
  };
  // A plain WAV has 12 bytes of file header and 24 of format chunk, so a cut at 30 falls inside
  // the format and a cut at 36 leaves no data chunk. The last row holds 66000 one-byte samples at
  // 100 a second: 660 seconds, or 11.0 minutes.
  const Case cases[] = {
      {"text named .ogg", SoundFormat::Ogg, "Ini bukan suara.\n", "it is not an Ogg Vorbis file"},
      {"empty ogg", SoundFormat::Ogg, "", "it is not an Ogg Vorbis file"},
      {"ogg cut in its headers", SoundFormat::Ogg, ogg.substr(0, 1000),
       "it is cut short or damaged before its sound begins"},
      {"text named .wav", SoundFormat::Wav, "Ini bukan suara.\n", "it is not a WAV file"},
      {"a header claiming 4 GB", SoundFormat::Wav, four_gigabytes,
       "its header claims 4294967280 bytes of sound, but the file holds only 4 after it"},
      {"wav cut in its format", SoundFormat::Wav, wav_file({}, "").substr(0, 30),
       "its format chunk is cut short"},
      {"wav without data", SoundFormat::Wav, wav_file({}, "").substr(0, 36),
       "it has no sound data"},
      {"compressed wav", SoundFormat::Wav, wav_file({.format = 2}, "ab"),
       "it holds sound in format 2"},
      {"24-bit wav", SoundFormat::Wav, wav_file({.bits = 24}, "abc"), "its samples have 24 bits"},
      {"six channels", SoundFormat::Wav, wav_file({.channels = 6}, "ab"), "it has 6 channels"},
      {"no rate", SoundFormat::Wav, wav_file({.rate = 0}, "ab"), "its rate of 0 samples"},
      {"eleven minutes", SoundFormat::Wav,
       wav_file({.rate = 100, .bits = 8}, std::string(66000, '\x80')),
       "it lasts 11.0 minutes, longer than the 10.0 minutes a sound may last"},
  };
  for (const Case& c : cases) {
    const DecodedSound sound = decode_sound(c.format, c.bytes);
    // Compares only the beginning, so a row may give just the opening words of a longer reason.
    EXPECT_EQ(sound.problem.substr(0, c.problem.size()), c.problem) << c.what;
    EXPECT_TRUE(sound.samples.empty()) << c.what;
  }
}

TEST(SoundFileTest, FileNamesAndTheirFormats) {
  EXPECT_EQ(sound_format("suara/lagu.ogg"), SoundFormat::Ogg);
  EXPECT_EQ(sound_format("REKAMAN.WAV"), SoundFormat::Wav);
  EXPECT_EQ(sound_format("lagu.mp3"), std::nullopt);
  EXPECT_EQ(sound_format("ogg"), std::nullopt);
  EXPECT_TRUE(names_sound_file("lagu.mp3"));
  EXPECT_TRUE(names_sound_file("suara/lagu"));
  EXPECT_FALSE(names_sound_file("klik"));
}

TEST(SoundFileTest, ResamplingKeepsTheLengthAndDrawsStraightLines) {
  // Doubling the rate reads the source at 0, 0.5, 1 and 1.5: the second value is the midpoint, and
  // the last, past the final sample, repeats it.
  EXPECT_EQ(resampled({0.0f, 1.0f}, 1, 2), (std::vector<float>{0.0f, 0.5f, 1.0f, 1.0f}));
  EXPECT_EQ(resampled(std::vector<float>(22050, 0.5f), 22050, 48000).size(), 48000u);
  EXPECT_EQ(resampled({0.25f}, 8000, 8000), std::vector<float>{0.25f});
}

}  // namespace
}  // namespace antariksa

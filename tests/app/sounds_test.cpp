// The sounds the program makes: every clip a scene can name is there, audible, and clean at
// its ends.
#include "app/sounds.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/data/file_source.hpp"
#include "platform/data/scene_file.hpp"
#include "platform/media/audio_library.hpp"

namespace antariksa {
namespace {

TEST(SoundsTest, EveryClipIsAudibleWithinRangeAndStartsAndEndsInSilence) {
  for (const int rate : {22050, 44100, 48000}) {
    for (const Sound& sound : sounds()) {
      SCOPED_TRACE(std::string(sound.name) + " at " + std::to_string(rate));
      const std::vector<float> samples = synthesise(sound, rate);
      ASSERT_EQ(samples.size(), static_cast<size_t>(std::lround(sound.seconds * rate)));
      float loudest = 0;
      for (const float sample : samples) loudest = std::max(loudest, std::fabs(sample));
      EXPECT_GT(loudest, 0.1f);
      EXPECT_LE(loudest, 1.0f);
      // No click where a sound begins, ends, or (for the music) joins itself.
      EXPECT_LT(std::fabs(samples.front()), 0.01f);
      EXPECT_LT(std::fabs(samples.back()), 0.01f);
    }
  }
}

TEST(SoundsTest, TheEngineLearnsEachLengthAndTheNamesAreTheOnesScenesUse) {
  AudioLibrary library;
  register_sounds(library);
  for (const char* name : {"klik", "benar", "salah", "flip", "langkah", "ambil", "tempel", "balik",
                           "hore", "kocok", "koin", "bintang", "bgm"}) {
    const Sound* sound = find_sound(name);
    ASSERT_NE(sound, nullptr) << name;
    EXPECT_EQ(library.length(name), sound->seconds) << name;
  }
  EXPECT_LT(library.length("klik"), 0.1f);
  EXPECT_GE(library.length("bgm"), 60.0f);
  // The backend plays the library's samples, made at its device's rate.
  EXPECT_EQ(*library.samples("klik", 22050), synthesise(*find_sound("klik"), 22050));
  EXPECT_EQ(library.samples("ledakan", 22050), nullptr);
  EXPECT_EQ(library.sounding_names().substr(0, 19), "klik, benar, salah,");  // in table order
  EXPECT_EQ(find_sound("dor"), nullptr);
  EXPECT_EQ(library.length("dor"), library.unknown_length);
}

// The music lasts over a minute in sections that follow one another to its end, is never
// clipped, and no section sounds as another does, so that it does not tire a child.
TEST(SoundsTest, TheMusicIsALongTuneOfSectionsThatDifferAndNeverClips) {
  constexpr int kRate = 22050;
  const Sound& music = *find_sound("bgm");
  EXPECT_GE(music.seconds, 60.0f);
  std::vector<float> samples(static_cast<size_t>(std::lround(music.seconds * kRate)), 0.0f);
  music.synthesise(samples, kRate);  // before the clamp, which would hide clipping
  float loudest = 0;
  for (const float sample : samples) loudest = std::max(loudest, std::fabs(sample));
  EXPECT_GT(loudest, 0.2f);
  EXPECT_LT(loudest, 0.9f);

  const std::vector<MusicSection> sections = music_sections();
  ASSERT_GE(sections.size(), 3u);
  double next = 0;
  for (const MusicSection& section : sections) {
    EXPECT_NEAR(section.start, next, 1e-9) << section.name;
    next = section.start + section.seconds;
  }
  EXPECT_NEAR(next, music.seconds, 1e-3);
  // How far apart two sections sound: 0 for the same samples, about 1 for unrelated ones.
  // A section played again with only a quiet part added measures about 0.03.
  const auto difference = [&](const MusicSection& a, const MusicSection& b) {
    const auto first = [&](const MusicSection& s) { return static_cast<size_t>(s.start * kRate); };
    const auto count = static_cast<size_t>(std::min(a.seconds, b.seconds) * kRate);
    double apart = 0, energy = 0;
    for (size_t i = 0; i < count && first(a) + i < samples.size() && first(b) + i < samples.size();
         ++i) {
      const double x = samples[first(a) + i], y = samples[first(b) + i];
      apart += (x - y) * (x - y);
      energy += x * x + y * y;
    }
    return apart / energy;
  };
  for (size_t i = 0; i < sections.size(); ++i) {
    for (size_t j = i + 1; j < sections.size(); ++j) {
      EXPECT_GT(difference(sections[i], sections[j]), 0.05)
          << sections[i].name << " and " << sections[j].name;
    }
  }
}

// Every clip named anywhere in a course scene: an audio source's clip, or the press sound of
// press feedback.
void named_clips(const nlohmann::json& node, std::vector<std::string>& clips) {
  if (node.is_object()) {
    for (const auto& [key, value] : node.items()) {
      if ((key == "clip" || key == "suaratombol") && value.is_string()) {
        clips.push_back(value.get<std::string>());
      }
      named_clips(value, clips);
    }
  } else if (node.is_array()) {
    for (const auto& value : node) named_clips(value, clips);
  }
}

TEST(SoundsTest, EveryClipTheCourseNamesIsOneTheProgramMakes) {
  std::vector<std::string> clips;
  const FolderSource course(ANTARIKSA_SOURCE_DIR "/scenes");
  for (const std::string& name : course.list("", ".json").names) {
    std::string text;
    ASSERT_FALSE(course.read(name, kMaxSceneFileBytes, text)) << name;
    named_clips(nlohmann::json::parse(text), clips);
  }
  EXPECT_FALSE(clips.empty());
  AudioLibrary library;
  register_sounds(library);
  // Sound files are the linter's to check (lint_course).
  std::erase_if(clips, [](const std::string& clip) { return names_sound_file(clip); });
  for (const std::string& clip : clips) {
    EXPECT_NE(find_sound(clip), nullptr)
        << clip << "; the program makes " << library.sounding_names();
  }
}

}  // namespace
}  // namespace antariksa

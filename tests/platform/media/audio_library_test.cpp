// Sound files through the audio library and audio sources: read once and shared, released with
// the last source, their own length headless, and silence with one report when they are bad.
#include "platform/media/audio_library.hpp"

#include <gtest/gtest.h>

#include <map>

#include "platform/data/scene_file.hpp"
#include "platform/media/audio_source.hpp"
#include "support/engine_fixture.hpp"
#include "support/sound_files.hpp"

namespace antariksa {
namespace {

class SoundFilesTest : public EngineFixture {
 protected:
  SoundFilesTest() {
    files["suara/nada.wav"] = tone_wav(0.5);
    files["suara/nada.ogg"] = tone_ogg();
    files["suara/teks.ogg"] = "Ini bukan suara.\n";
    engine().audio().read_files_with([this](const std::string& name, size_t) {
      ++reads;
      const auto found = files.find(name);
      if (found == files.end()) return AudioLibrary::FileRead{{}, "No such file or directory"};
      return AudioLibrary::FileRead{found->second, {}};
    });
    enter_scene("uji");
  }
  AudioSource& source(const std::string& clip, const std::string& name = "suara") {
    auto& source = engine().create(name).add<AudioSource>();
    source.clip = clip;
    return source;
  }
  // A scene whose audio source on an inactive object names `clip`.
  void add_sound_scene(const std::string& name, const std::string& clip) {
    SceneProblem problem;
    auto scene = std::make_shared<const SceneDocument>(
        parse_scene(name + ".json",
                    R"({"scene": ")" + name + R"(", "objects": [{"name": "musik", "active": false,
            "components": [{"type": "audio_source", "clip": ")" +
                        clip + R"("}]}]})",
                    problem));
    ASSERT_EQ(problem.reason, "");
    engine().register_scene(name, [scene](Engine& target) { return build_scene(target, *scene); });
  }

  std::map<std::string, std::string> files;
  int reads = 0;
};

TEST_F(SoundFilesTest, AFilePlaysForItsOwnLengthHeadlessAndNoLonger) {
  // A header's length (0.5 s) and a decoded one (2 s), in frames of 1/60 s.
  for (const auto& [clip, frames] : {std::pair{"suara/nada.wav", 30}, {"suara/nada.ogg", 120}}) {
    AudioSource& nada = source(clip);
    nada.play();
    step(frames - 1);
    EXPECT_TRUE(nada.is_playing()) << clip;
    step(2);
    EXPECT_FALSE(nada.is_playing()) << clip;
  }
}

TEST_F(SoundFilesTest, AFileIsReadWhenItsSceneIsBuiltSharedAndReleasedWithItsLastSource) {
  add_sound_scene("satu", "suara/nada.ogg");
  add_sound_scene("dua", "suara/nada.ogg");
  add_sound_scene("sepi", "");
  engine().open_scene("satu");
  // Read while the scene was built, though its source has not woken.
  EXPECT_EQ(engine().audio().decodes(), 1u);
  const SampleBuffer heard = engine().audio().samples("suara/nada.ogg", 48000);
  ASSERT_NE(heard, nullptr);
  EXPECT_EQ(heard->size(), 96000u);  // made at the device's rate
  // The next scene names it too: built while the first still holds it, it shares it.
  engine().load_scene("dua");
  step();
  EXPECT_EQ(engine().audio().decodes(), 1u);
  engine().load_scene("sepi");
  step(2);
  EXPECT_EQ(engine().audio().samples("suara/nada.ogg", 48000), nullptr);
  EXPECT_EQ(heard.use_count(), 1);  // only this test holds the samples now
  engine().open_scene("satu");
  EXPECT_EQ(engine().audio().decodes(), 2u);
  EXPECT_EQ(reads, 2);
}

TEST_F(SoundFilesTest, AFileThatCannotPlayIsReportedOnceAndSilentEvenLooping) {
  struct Case {
    const char* clip;
    const char* report;
  };
  const Case cases[] = {
      {"suara/teks.ogg", "cannot be played: it is not an Ogg Vorbis file"},
      {"suara/hilang.wav", "cannot be read: No such file or directory"},
      {"suara/lagu.mp3", "is not a sound file this program plays"},
  };
  for (const Case& c : cases) {
    AudioSource& bad = source(c.clip);
    bad.loop = true;
    const size_t before = engine().diagnostics().lines().size();
    bad.play();
    bad.play();
    step();
    EXPECT_FALSE(bad.is_playing()) << c.clip;
    const auto& lines = engine().diagnostics().lines();
    ASSERT_EQ(lines.size(), before + 1) << c.clip;
    EXPECT_NE(lines.back().find(std::string("\"") + c.clip + "\" " + c.report), std::string::npos)
        << lines.back();
  }
}

}  // namespace
}  // namespace antariksa

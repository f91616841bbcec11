// The audio backend on SDL's dummy device: what the engine's sources say is what is mixed.
#include "backends/sdl/sdl_audio.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include "app/sounds.hpp"
#include "platform/media/audio_source.hpp"
#include "support/engine_fixture.hpp"
#include "support/sound_files.hpp"

namespace antariksa {
namespace {

class SdlAudioTest : public EngineFixture {
 protected:
  SdlAudioTest() {
    // SDL picks its audio driver when audio is initialised, so the hint has to be set before the
    // backend opens.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    std::string why;
    audio_ = SdlAudio::open(why);
    // A fatal assertion cannot be used in a constructor, so a failed open is only noted here and
    // each test asserts audio_ again before using it.
    EXPECT_TRUE(audio_) << why;
    register_sounds(engine().audio());  // as the program does
    enter_scene("uji");
  }
  // Gives back a source that is set up but not playing; the engine's object owns it, so the
  // reference is of no use once that object is destroyed.
  AudioSource& source(const std::string& name, const std::string& clip) {
    auto& source = engine().create(name).add<AudioSource>();
    source.clip = clip;
    return source;
  }

  // As a member of the derived class it is destroyed before the EngineFixture base.
  std::unique_ptr<SdlAudio> audio_;
};

TEST_F(SdlAudioTest, EverySourceThatPlaysIsHeardAndAStoppedOneIsNot) {
  ASSERT_TRUE(audio_);
  EXPECT_GT(audio_->rate(), 0);
  // Both loop, so that the device's own thread cannot end one while the test looks.
  AudioSource& klik = source("sfx_klik", "klik");
  klik.loop = true;
  AudioSource& musik = source("musik", "bgm");
  musik.loop = true;
  audio_->update(engine());
  EXPECT_EQ(audio_->sounding(), 0u);
  klik.play();
  musik.play();
  audio_->update(engine());
  EXPECT_EQ(audio_->sounding(), 2u);
  musik.stop();
  audio_->update(engine());
  EXPECT_EQ(audio_->sounding(), 1u);
  engine().destroy(klik.object());
  audio_->update(engine());
  EXPECT_EQ(audio_->sounding(), 0u);
}

TEST_F(SdlAudioTest, AClipTheProgramDoesNotMakeIsReportedOnceAndSilent) {
  ASSERT_TRUE(audio_);
  source("dor", "ledakan").play();
  // Counted before both updates, so the single extra line below shows that the second update did
  // not report the clip again.
  const size_t before = engine().diagnostics().lines().size();
  audio_->update(engine());
  audio_->update(engine());
  const auto& lines = engine().diagnostics().lines();
  ASSERT_EQ(lines.size(), before + 1);
  EXPECT_NE(lines.back().find("\"ledakan\", a sound the program does not make"), std::string::npos)
      << lines.back();
  EXPECT_EQ(audio_->sounding(), 0u);
}

TEST_F(SdlAudioTest, ASoundFileIsHeardAtTheDevicesRateAndLetGoWithItsSource) {
  ASSERT_TRUE(audio_);
  // The reader ignores the path it is given and answers with the same tone bytes, so no file has
  // to exist.
  engine().audio().read_files_with([](const std::string&, size_t) {
    return AudioLibrary::FileRead{tone_ogg(), {}};
  });
  AudioSource& nada = source("nada", "suara/nada.ogg");
  nada.loop = true;
  nada.play();
  audio_->update(engine());
  EXPECT_EQ(audio_->sounding(), 1u);
  // Held weakly so that the test itself does not keep the samples alive: if they have not expired,
  // something else owns them.
  std::weak_ptr<const std::vector<float>> heard =
      engine().audio().samples("suara/nada.ogg", audio_->rate());
  ASSERT_FALSE(heard.expired());
  // The length follows the device: at a rate of 48000 it would be 96000 floats.
  EXPECT_EQ(heard.lock()->size(), static_cast<size_t>(2 * audio_->rate()));
  engine().destroy(nada.object());
  // The engine takes a step after the destroy and the backend an update after that; only then are
  // the samples expected to be gone.
  step();
  audio_->update(engine());
  EXPECT_EQ(audio_->sounding(), 0u);
  EXPECT_TRUE(heard.expired());
}

}  // namespace
}  // namespace antariksa

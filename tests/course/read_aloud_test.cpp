/*
 * Checks a component that plays a clip when its object is clicked. It uses the audio source
 * already on the object, or adds one on first use and keeps it for later clicks.
 */
#include "course/read_aloud.hpp"

#include <gtest/gtest.h>

#include "platform/media/audio_source.hpp"
#include "support/engine_fixture.hpp"

namespace antariksa {
namespace {

class ReadAloudTest : public EngineFixture {
 protected:
  dengarkan& listen(Object& on) {
    auto& read_aloud = on.add<dengarkan>();
    read_aloud.clip = "benar";  // a made sound stands in for a spoken one: 0.54 s
    read_aloud.teks = "Halo";
    return read_aloud;
  }
  // The comma operator enters the scene before the button is created in it.
  Object& button = (enter_scene("uji"), interface_element("tombol dengarkan"));
};

TEST_F(ReadAloudTest, AClickPlaysTheClipThroughASourceOfItsOwnOnceAndAgain) {
  listen(button);
  point_at(button);
  tap();
  const AudioSource* source = button.get<AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->clip, "benar");
  EXPECT_TRUE(source->is_playing());
  // 33 frames of 1/60 s just outlast the clip.
  step(33);  // 0.55 s
  EXPECT_FALSE(source->is_playing());
  tap();
  EXPECT_TRUE(source->is_playing());
  EXPECT_EQ(button.components().size(), 3u);  // the rect, the reader and one source
}

TEST_F(ReadAloudTest, ASourceOnTheObjectPlaysTheClipWithItsOwnVolume) {
  auto& own = button.add<AudioSource>();
  own.clip = "salah";
  own.volume = 0.3f;
  listen(button).putar();
  // The clip of the existing source is replaced and its volume kept; the component count shows
  // that no second source was added.
  EXPECT_EQ(own.clip, "benar");
  EXPECT_TRUE(own.is_playing());
  EXPECT_FLOAT_EQ(own.volume, 0.3f);
  EXPECT_EQ(button.components().size(), 3u);
}

}  // namespace
}  // namespace antariksa

/*
 * Checks which pointer actions make a button run its on_click bindings. The binding plays an audio
 * source, whose generation goes up with each play and so counts the clicks that got through.
 */
#include "platform/toolkit/button.hpp"

#include <gtest/gtest.h>

#include "platform/media/audio_source.hpp"
#include "support/engine_fixture.hpp"

namespace antariksa {
namespace {

// A button at the origin whose clicks play a sound.
class ButtonTest : public EngineFixture {
 protected:
  ButtonTest()
      : button(interface_element("tombol").add<Button>()),
        sound(engine().create("sound").add<AudioSource>()) {
    button.on_click = {{&sound.object(), "audio_source", "play", {}}};
  }
  Button& button;
  AudioSource& sound;
};

TEST_F(ButtonTest, ClickRunsTheBindingsOnlyWhileInteractable) {
  tap();
  EXPECT_EQ(sound.generation(), 1u);

  button.interactable = false;
  tap();
  // Still 1 from the first tap: the disabled button added nothing.
  EXPECT_EQ(sound.generation(), 1u);
}

TEST_F(ButtonTest, ReleaseAwayFromTheButtonIsNoClick) {
  press();
  // The pointer leaves before the release, so the press began on the button but does not end
  // there.
  engine().input().set_pointer({5, 0});
  release();
  EXPECT_EQ(sound.generation(), 0u);
}

TEST_F(ButtonTest, TheSecondaryButtonClicksNothing) {
  engine().input().set_button(true, kSecondaryButton);
  step();
  engine().input().set_button(false, kSecondaryButton);
  step();
  EXPECT_EQ(sound.generation(), 0u);
}

}  // namespace
}  // namespace antariksa

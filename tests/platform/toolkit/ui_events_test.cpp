/*
 * Checks that a press and a release on one interface element each run their own list of calls,
 * using the generation of two audio sources to count the plays.
 */
#include "platform/toolkit/ui_events.hpp"

#include <gtest/gtest.h>

#include "platform/media/audio_source.hpp"
#include "support/engine_fixture.hpp"

namespace antariksa {
namespace {

TEST_F(EngineFixture, PointerDownAndUpRunTheirOwnLists) {
  auto& events = interface_element("panel").add<UiEvents>();
  auto& down = engine().create("down").add<AudioSource>();
  auto& up = engine().create("up").add<AudioSource>();
  events.on_pointer_down = {{&down.object(), "audio_source", "play", {}}};
  events.on_pointer_up = {{&up.object(), "audio_source", "play", {}}};

  // The pointer still lies at the origin, on the panel, so this press reaches it.
  press();
  EXPECT_EQ(down.generation(), 1u);
  EXPECT_EQ(up.generation(), 0u);
  engine().input().set_pointer({5, 0});  // released elsewhere: still the element's pointer-up
  release();
  EXPECT_EQ(down.generation(), 1u);
  EXPECT_EQ(up.generation(), 1u);
}

}  // namespace
}  // namespace antariksa

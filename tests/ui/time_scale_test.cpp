/*
 * Checks the component that sets the engine's time scale, either when its object shows or through
 * a call with an argument. The scale belongs to the engine, so it outlives the object's hiding and
 * a scene load.
 */
#include "ui/time_scale.hpp"

#include <gtest/gtest.h>

#include "support/engine_fixture.hpp"

namespace antariksa {
namespace {

class TimeScaleTest : public EngineFixture {};

TEST_F(TimeScaleTest, OnStartSetsTheTimeScaleEachTimeTheObjectShowsAndABindingSetsItsArgument) {
  Object& pause = engine().create("jeda");
  pause.set_active(false);
  auto& component = pause.add<set_scale_time>();
  component.onstart = true;
  component.time = 0;
  pause.set_active(true);
  EXPECT_EQ(engine().time_scale(), 0.0f);

  // The argument wins over the field: time is still 0, yet the scale becomes 1.
  call(pause, "set_scale_time", "scale_time", 1.0f);
  EXPECT_EQ(engine().time_scale(), 1.0f);
  // Hiding restores nothing, while the next showing applies the field's 0 again.
  pause.set_active(false);
  EXPECT_EQ(engine().time_scale(), 1.0f);
  pause.set_active(true);
  EXPECT_EQ(engine().time_scale(), 0.0f);
}

TEST_F(TimeScaleTest, WithoutOnStartShowingChangesNothing) {
  Object& pause = engine().create("jeda");
  pause.set_active(false);
  // Differs from the starting scale of 1, so an unwanted change would be noticed.
  pause.add<set_scale_time>().time = 0;
  pause.set_active(true);
  EXPECT_EQ(engine().time_scale(), 1.0f);
}

TEST_F(TimeScaleTest, TheTimeScaleStaysAcrossSceneLoads) {
  add_scene("next");
  Object& pause = engine().create("jeda");
  pause.add<set_scale_time>().scale_time(0.5f);
  engine().load_scene("next");
  step();
  EXPECT_EQ(engine().scene_name(), "next");
  EXPECT_EQ(engine().time_scale(), 0.5f);
}

}  // namespace
}  // namespace antariksa

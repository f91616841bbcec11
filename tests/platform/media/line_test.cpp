/*
 * Checks that a line's points are used unchanged in world space and follow the object's scale,
 * rotation and position once world_space is off.
 */
#include "platform/media/line.hpp"

#include <gtest/gtest.h>

#include "support/engine_fixture.hpp"

namespace antariksa {
namespace {

TEST_F(EngineFixture, LocalPointsMoveWithTheObjectWorldPointsDoNot) {
  Object& holder = engine().create("garis");
  holder.set_local_position({1, 2, 0});
  holder.set_local_scale({2, 2, 1});
  holder.set_local_rotation(Quat::euler({0, 0, 90}));
  auto& line = holder.add<Line>();
  line.points = {{0, 0, 0}, {1, 0, 0}};
  EXPECT_EQ(line.world_points(), line.points);

  line.world_space = false;
  const auto world = line.world_points();
  ASSERT_EQ(world.size(), 2u);
  EXPECT_EQ(world[0], (Vec3{1, 2, 0}));
  EXPECT_NEAR(world[1].x, 1, 1e-5f);
  // The point (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 2, 0) and moved to (1, 4, 0).
  EXPECT_NEAR(world[1].y, 4, 1e-5f);
}

}  // namespace
}  // namespace antariksa

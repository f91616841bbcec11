/*
 * Tests three components of a sky scene: a view that follows a goal turned in steps, an object
 * that copies the position of another, and a line drawn between two stars. Each test builds a
 * small object tree, adds the component, moves what it depends on and runs frames before reading
 * the result. Parents are shifted or rotated on purpose, so that world and local coordinates
 * differ.
 */
#include "lesson/sky.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "lesson/lesson_lint.hpp"
#include "platform/media/line.hpp"
#include "support/engine_fixture.hpp"

namespace antariksa {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

float yaw_of(const Object& object) { return object.rotation().to_euler().y; }

class SkyTest : public EngineFixture {
 protected:
  SkyTest() { enter_scene("langit"); }
};

TEST_F(SkyTest, TheStarViewStepsItsGoalBy30DegreesAndFollowsItGradually) {
  Object& goal = engine().create("goal");
  goal.set_local_rotation(Quat::euler({10, 0, 20}));  // every press zeroes the other angles
  Object& view = engine().create("bintang");
  view.add<navigasi_bintang>().target = &goal;
  // Three steps forward and one back make 3 * 30 - 30 = 60 degrees. The goal has them at once,
  // before any frame; only the view lags behind.
  for (const char* op : {"next", "next", "next", "prev"}) call(view, "navigasi_bintang", op);
  EXPECT_TRUE(same_rotation(goal.local_rotation(), Quat::euler({0, 60, 0})));
  step();
  // About a tenth of the way in the first frame (a tenth of the quaternions' difference).
  EXPECT_NEAR(yaw_of(view), 6.0f, 0.5f);
  step(199);
  EXPECT_NEAR(yaw_of(view), 60.0f, 1e-3f);
  // Twelve more steps add 360 to the 60 already reached.
  for (int i = 0; i < 12; ++i) call(view, "navigasi_bintang", "next");  // 420: no wrapping
  EXPECT_TRUE(same_rotation(goal.local_rotation(), Quat::euler({0, 420, 0})));
}

TEST_F(SkyTest, TheEarthTakesItsTargetsWorldPositionAndKeepsItsOwnTurnAndSize) {
  Object& orbit = engine().create("orbit");
  orbit.set_local_position({1, 0, 0});
  orbit.set_local_rotation(Quat::euler({0, 0, 90}));
  Object& point = engine().create("titik", &orbit);
  point.set_local_position({3, 0, 0});
  Object& earth = engine().create("bumi");
  earth.set_local_rotation(Quat::euler({0, 0, 23}));
  earth.set_local_scale({0.5f, 0.5f, 0.5f});
  earth.add<posisi_bumi>().target = &point;
  // The orbit turns the point's (3, 0, 0) into (0, 3, 0) and adds its own (1, 0, 0), giving (1, 3,
  // 0). At 180 degrees the offset becomes (-3, 0, 0), hence x = -2.
  step();
  EXPECT_NEAR(earth.position().x, 1.0f, 1e-5f);
  EXPECT_NEAR(earth.position().y, 3.0f, 1e-5f);
  orbit.set_local_rotation(Quat::euler({0, 0, 180}));
  step();
  EXPECT_NEAR(earth.position().x, -2.0f, 1e-5f);
  EXPECT_NEAR(earth.position().y, 0.0f, 1e-5f);
  EXPECT_TRUE(same_rotation(earth.rotation(), Quat::euler({0, 0, 23})));
  EXPECT_EQ(earth.local_scale(), (Vec3{0.5f, 0.5f, 0.5f}));
}

TEST_F(SkyTest, AStarLineJoinsTheFirstTwoChildrenAndIgnoresTheRest) {
  Object& figure = engine().create("rasi");
  figure.set_local_position({1, 1, 0});
  auto& line = figure.add<Line>();
  Object& first = engine().create("bintang 1", &figure);
  Object& second = engine().create("bintang 2", &figure);
  engine().create("bintang 3", &figure).set_local_position({9, 9, 0});
  figure.add<line_star>();
  // The stars move after the component was added, so the line has to be read from them during the
  // frame. With the figure at (1, 1, 0), the local (-1, 0, 0) becomes (0, 1, 0) in world space and
  // (2, 1, 0) becomes (3, 2, 0).
  first.set_local_position({-1, 0, 0});
  second.set_local_position({2, 1, 0});
  step();
  ASSERT_EQ(line.points.size(), 2u);
  EXPECT_EQ(line.points[0], (Vec3{0, 1, 0}));
  EXPECT_EQ(line.points[1], (Vec3{3, 2, 0}));
  // Moving a star again shows that the points are refreshed and not fixed by the first frame.
  second.set_local_position({0, -1, 0});
  step();
  EXPECT_EQ(line.points[1], (Vec3{1, 0, 0}));
}

TEST_F(SkyTest, FiguresWithoutWhatTheyNeedAreReportedOnceAndLeftAlone) {
  engine().create("bumi").add<posisi_bumi>();
  engine().create("rasi").add<line_star>();
  engine().create("bintang").add<navigasi_bintang>();
  // Three frames give each component the chance to repeat its complaint, yet one line apiece is
  // expected.
  step(3);
  EXPECT_THAT(engine().diagnostics().lines(),
              ElementsAre(HasSubstr("no target to follow"), HasSubstr("has no line"),
                          HasSubstr("no goal object to follow")));
  // The line's points are world positions, so a line that reads them locally is reported,
  // separately from the missing second child.
  EXPECT_THAT(lint_objects(R"({"name": "rasi", "children": [{"name": "a"}],
      "components": [{"type": "line", "world_space": false}, {"type": "line_star"}]})"),
              ElementsAre(HasSubstr("reads its points locally"), HasSubstr("needs two children")));
}

}  // namespace
}  // namespace antariksa

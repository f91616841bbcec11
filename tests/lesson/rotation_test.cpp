/*
 * Exercises two components that turn a model by dragging: one turns a separate object, with a
 * hint, optional axis markers and a double-tap return to rest, and the other turns the object it
 * sits on. Fixture helpers build the scene and play presses, so a test configures a turner, drags
 * by whole units and compares the model's rotation with a product of axis turns. Objects that a
 * turner finds by name must exist before it is created. Tests of the return also count frames,
 * because the time between taps decides whether it starts.
 */
#include "lesson/rotation.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "lesson/lesson_lint.hpp"
#include "support/engine_fixture.hpp"
#include "support/vector_expect.hpp"

namespace antariksa {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr Vec3 kUp{0, 1, 0};
constexpr Vec3 kRight{1, 0, 0};

void expect_rotation(Quat actual, Quat wanted) {
  // A quaternion and its negative describe the same rotation, hence the absolute value. For unit
  // quaternions the limit allows a difference of about half a degree, as 2 * acos(0.99999) is
  // roughly 0.51 degrees.
  EXPECT_GT(std::abs(dot(actual, wanted)), 0.99999f)
      << "(" << actual.x << ", " << actual.y << ", " << actual.z << ", " << actual.w << ")";
}

// A pressable turner at the origin, its model elsewhere and a hint. One pixel of pointer
// motion is one unit of the motion axes.
class RotationTest : public EngineFixture {
 protected:
  RotationTest() {
    enter_scene("model");
    engine().input().axis_sensitivity = 1;
  }

  rotatebaru& turner(bool x, bool y) {
    model_ = &engine().create("planet");
    // The model stands away from the origin so that turning it about any pivot but its own would
    // also move it, which the position check would notice.
    model_->set_local_position({3, 1, 0});
    hint_ = &engine().create("tangan");
    turner_ = &pressable("pemutar");
    auto& turn = turner_->add<rotatebaru>();
    turn.X = x;
    turn.Y = y;
    turn.objek = model_;
    turn.objekdisable = hint_;
    step();
    return turn;
  }

  // An axis-mode object with its two markers, both off.
  Object& axis_mode() {
    // The tree is root, holder, two branches, then one marker under each branch; marker() walks
    // the same path, so both must change together. Index 0 is the horizontal branch and 1 the
    // vertical one.
    Object& root = engine().create("titik rotasi");
    Object& holder = engine().create("pilihan", &root);
    for (const char* name : {"horizontal", "vertikal"}) {
      Object& branch = engine().create(name, &holder);
      engine().create("penanda", &branch).set_active(false);
    }
    return root;
  }
  static Object& marker(Object& axis_mode, size_t which) {
    return *axis_mode.child(0)->child(which)->child(0);
  }

  // A press at the origin, the pointer moved by (dx, dy) in the next frame, then the release
  // back at the origin.
  void drag(float dx, float dy) {
    engine().input().set_pointer({0, 0});
    press();
    engine().input().set_pointer({dx, dy});
    step();
    engine().input().set_pointer({0, 0});  // the release frame sends no drag
    release();
  }

  Object* model_ = nullptr;
  Object* hint_ = nullptr;
  Object* turner_ = nullptr;
};

TEST_F(RotationTest, TurnsFollowTheWorldAxesWithTheirSigns) {
  // A positive turn about the vertical axis carries +z toward +x; about the horizontal axis
  // it carries +y toward +z.
  Object& probe = engine().create("probe");
  // The sign of a positive turn is pinned down first, because the expected values in the table
  // below are written as axis turns.
  turn_about_world_axis(probe, kUp, 90);
  expect_near(probe.rotation().rotate({0, 0, 1}), {1, 0, 0});
  probe.set_rotation({});
  turn_about_world_axis(probe, kRight, 90);
  expect_near(probe.rotation().rotate({0, 1, 0}), {0, 0, 1});

  struct Case {
    bool x, y;
    float dx, dy;
    Quat turned;
  };
  // One unit of motion is 8 degrees, with the sign reversed for horizontal motion: dx = -2 gives
  // -8 * -2 = 16 about the vertical axis. The last two cases move only along the axis whose flag
  // is clear, so nothing may turn.
  const Case cases[] = {
      {true, false, 1, 0, Quat::axis_angle(kUp, -8)},
      {false, true, 0, 1, Quat::axis_angle(kRight, 8)},
      {true, true, -2, 0, Quat::axis_angle(kUp, 16)},
      {true, true, 1, 1, Quat::axis_angle(kRight, 8) * Quat::axis_angle(kUp, -8)},
      {false, true, 1, 0, Quat{}},
      {true, false, 0, 1, Quat{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dx) + ", " + std::to_string(c.dy));
    // The fixture's constructor does not run again inside the loop, so each case enters the scene
    // and sets the sensitivity itself.
    restart();
    enter_scene("model");
    engine().input().axis_sensitivity = 1;
    turner(c.x, c.y);
    // Starting from a tilt tells world-side turns from local ones; from the identity both orders
    // of multiplication would give the same result.
    const Quat start = Quat::euler({0, 0, 30});
    model_->set_rotation(start);
    drag(c.dx, c.dy);
    expect_rotation(model_->rotation(), c.turned * start);  // on the world side
    expect_near(model_->position(), {3, 1, 0});             // about its own pivot
  }
}

TEST_F(RotationTest, WithBothAxesClearNothingTurnsAndTheHintStays) {
  turner(false, false);
  drag(5, 5);
  expect_rotation(model_->rotation(), {});
  EXPECT_TRUE(hint_->active_self());
}

TEST_F(RotationTest, TheHintGoesOnceTheModelHasReallyTurned) {
  turner(true, true);
  // A press alone must not dismiss the hint; the following drag of one unit turns the model by 8
  // degrees and does.
  drag(0, 0);  // a press and release without motion
  EXPECT_TRUE(hint_->active_self());
  drag(1, 0);
  EXPECT_FALSE(hint_->active_self());
}

TEST_F(RotationTest, TheMarkersOfTheAxisModeObjectLimitTheTurnToOneAxis) {
  struct Case {
    bool h, v, x;
    Quat turned;
  };
  // Every case drags by (1, 1) with Y set, so a result about one axis proves that the other was
  // held back. A marker narrows the turn but does not replace the flag: the horizontal marker with
  // X clear turns nothing. With both markers off, both axes are free.
  const Case cases[] = {
      {true, false, true, Quat::axis_angle(kUp, -8)},  // horizontal only, even with Y set
      {false, true, true, Quat::axis_angle(kRight, 8)},
      {true, true, true, Quat::axis_angle(kUp, -8)},  // marker H wins
      {true, false, false, Quat{}},                   // horizontal only, and X clear
      {false, false, true, Quat::axis_angle(kRight, 8) * Quat::axis_angle(kUp, -8)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.h ? "H" : "-") + (c.v ? "V" : "-") + (c.x ? "X" : "-"));
    restart();
    enter_scene("model");
    engine().input().axis_sensitivity = 1;
    Object& mode = axis_mode();  // found by its name when the turner is created
    marker(mode, 0).set_active(c.h);
    marker(mode, 1).set_active(c.v);
    turner(c.x, true);
    drag(1, 1);
    expect_rotation(model_->rotation(), c.turned);
  }
}

TEST_F(RotationTest, AnAxisModeObjectWithoutMarkersIsReportedAndTurnsNothing) {
  engine().create("titik rotasi");
  turner(true, true);
  // Dragging twice checks that the missing child is reported once and not again for each drag.
  drag(1, 1);
  drag(1, 1);
  expect_rotation(model_->rotation(), {});
  EXPECT_THAT(engine().diagnostics().lines(), ElementsAre(HasSubstr("needs a first child")));
  EXPECT_THAT(lint_objects(R"({"name": "planet"}, {"name": "mode"},
      {"name": "pemutar", "components": [{"type": "rotatebaru", "objek": "planet",
       "objekdisable": "planet", "titikrotasi": "mode"}]})"),
              ElementsAre(HasSubstr("\"mode\" needs a first child")));
}

TEST_F(RotationTest, ASecondFingerStopsTurningForTheRestOfThePress) {
  turner(true, false);
  engine().input().set_pointer({0, 0});
  press();
  engine().input().set_touches({{0, 0}, {10, 0}});
  engine().input().set_pointer({1, 0});
  step();
  // The second finger is gone but the press goes on, and the pointer moves another unit. That
  // motion must be ignored too; only a new press lifts the block.
  engine().input().set_touches({});
  engine().input().set_pointer({2, 0});
  step();
  release();
  expect_rotation(model_->rotation(), {});
  drag(1, 0);  // the next press turns again
  expect_rotation(model_->rotation(), Quat::axis_angle(kUp, -8));
}

TEST_F(RotationTest, TwoQuickTapsGlideTheModelBackToRestOnPhysicsSteps) {
  auto& turn = turner(true, false);
  drag(5, 0);
  const Quat turned = model_->rotation();
  step(30);  // the drag's release is forgotten after 0.3 s
  tap();
  tap();
  ASSERT_TRUE(turn.reset_rotasi);
  // With the physics step equal to the frame time, the next frame runs exactly one physics step.
  // It covers a tenth of the way: the drag left the model at -40 degrees, and about -36 remain.
  engine().set_fixed_step(0.02f);
  step(1, 0.02f);
  expect_rotation(model_->rotation(), nlerp(turned, {}, 0.1f));
  // Roughly nine tenths of the remaining angle survive each step, so after 200 steps nothing
  // measurable is left.
  step(200, 0.02f);
  expect_rotation(model_->rotation(), {});
  EXPECT_TRUE(turn.reset_rotasi);  // it never ends by itself
}

TEST_F(RotationTest, WhatStartsNoReturn) {
  struct Case {
    const char* name;
    bool turn_between;
    int frames_between;
  };
  // No frames are added after the drag in the first case, so the turn itself, not the time passed,
  // has to prevent the return. The second case has no turn and relies on the gap alone.
  const Case cases[] = {
      {"a drag that turns the model between the taps", true, 0},
      {"taps 0.4 s apart", false, 23},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    enter_scene("model");
    engine().input().axis_sensitivity = 1;
    auto& turn = turner(true, false);
    tap();
    if (c.turn_between) drag(3, 0);
    step(c.frames_between);
    tap();
    EXPECT_FALSE(turn.reset_rotasi);
  }
}

TEST_F(RotationTest, APressStopsTheReturnWhereItIsAndReactivationSnapsToRest) {
  auto& turn = turner(true, false);
  drag(5, 0);
  step(30);
  tap();
  tap();
  // A few frames let the return get under way before the press interrupts it. Holding, releasing
  // and waiting afterwards must not set it going again.
  step(3);
  engine().input().set_button(true);
  step();
  const Quat stopped = model_->rotation();
  EXPECT_FALSE(turn.reset_rotasi);
  step(10);
  release();
  step(10);
  expect_rotation(model_->rotation(), stopped);
  EXPECT_GT(std::abs(dot(stopped, {})), 0.0f);

  drag(5, 0);
  step(30);
  tap();
  tap();
  // Reactivation happens while a second return is pending, and no frame runs before the checks, so
  // both the cleared flag and the rest pose must come from becoming active.
  turner_->set_active(false);
  turner_->set_active(true);
  EXPECT_FALSE(turn.reset_rotasi);
  expect_rotation(model_->rotation(), {});
}

TEST_F(RotationTest, ResetObjekSnapsToRestAndStopsTheReturn) {
  auto& turn = turner(true, false);
  drag(5, 0);
  step(30);
  tap();
  tap();
  // The operation takes effect within the call: the model is at rest without another frame,
  // although a return had just been started.
  call(*turner_, "rotatebaru", "reset_objek");
  EXPECT_FALSE(turn.reset_rotasi);
  expect_rotation(model_->rotation(), {});
}

TEST_F(RotationTest, TheSimpleTurnerTurnsItsOwnObjectFiveDegreesPerUnit) {
  struct Case {
    bool x, y;
    Quat turned;
  };
  // Here the flags restrict instead of permit: with neither set, both axes turn, whereas the other
  // turner would stay still. With both set, x wins and only the vertical-axis turn remains.
  const Case cases[] = {
      {true, true, Quat::axis_angle(kUp, -5)},  // x wins
      {false, true, Quat::axis_angle(kRight, 5)},
      {false, false, Quat::axis_angle(kRight, 5) * Quat::axis_angle(kUp, -5)},
  };
  for (const Case& c : cases) {
    restart();
    enter_scene("model");
    engine().input().axis_sensitivity = 1;
    Object& model = pressable("bulan");
    auto& turn = model.add<rotate_obj>();
    turn.x = c.x;
    turn.y = c.y;
    drag(1, 1);
    expect_rotation(model.rotation(), c.turned);
  }
}

}  // namespace
}  // namespace antariksa

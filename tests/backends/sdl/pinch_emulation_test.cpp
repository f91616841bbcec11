// Two fingers made from the wheel and from Ctrl + drag.
#include "backends/sdl/pinch_emulation.hpp"

#include <gtest/gtest.h>

namespace antariksa {
namespace {

// Expected distances are built from the emulation's own constants, so retuning either value leaves
// these checks valid.
constexpr float kStart = PinchEmulation::kStartDistance;
constexpr float kStep = PinchEmulation::kWheelStep;

TEST(PinchEmulationTest, TheWheelLandsTwoFingersAroundThePointerThenSpreadsThem) {
  PinchEmulation pinch;
  EXPECT_FALSE(pinch.next_frame(0).active);
  pinch.wheel(1, {400, 300}, 0.0);
  pinch.wheel(1, {400, 300}, 0.01);
  // The fingers land first; the two notches move them in the next frame.
  const Pinch landed = pinch.next_frame(0.02);
  ASSERT_TRUE(landed.active);
  EXPECT_EQ(landed.centre, (Vec2{400, 300}));
  EXPECT_EQ(landed.distance, kStart);
  EXPECT_EQ(landed.fingers()[0], (Vec2{400 - kStart / 2, 300}));
  EXPECT_EQ(landed.fingers()[1], (Vec2{400 + kStart / 2, 300}));
  EXPECT_EQ(pinch.next_frame(0.03).distance, kStart + 2 * kStep);
  // Half a notch backwards takes the two pending steps down to 2 - 0.5 = 1.5 steps.
  pinch.wheel(-0.5f, {999, 999}, 0.04);  // the pinch stays where it began
  const Pinch closed = pinch.next_frame(0.05);
  EXPECT_EQ(closed.distance, kStart + 1.5f * kStep);
  EXPECT_EQ(closed.centre, (Vec2{400, 300}));
}

TEST(PinchEmulationTest, TheFingersLiftWhenTheWheelHasRested) {
  PinchEmulation pinch;
  pinch.wheel(1, {10, 10}, 0.0);
  EXPECT_TRUE(pinch.next_frame(0.0).active);
  // Rest is counted from the last notch, at 0.0, and the limit is inclusive: nine tenths of it
  // keeps the fingers down, exactly kWheelRest lifts them.
  EXPECT_TRUE(pinch.next_frame(PinchEmulation::kWheelRest * 0.9).active);
  EXPECT_FALSE(pinch.next_frame(PinchEmulation::kWheelRest).active);
  EXPECT_FALSE(pinch.active());
  // The next turn is a new pinch that lands afresh.
  pinch.wheel(-1, {20, 20}, 3.0);
  EXPECT_EQ(pinch.next_frame(3.0).distance, kStart);
  EXPECT_EQ(pinch.next_frame(3.01).distance, kStart - kStep);
}

TEST(PinchEmulationTest, ACtrlDragSpreadsUpOrRightAndClosesDownOrLeftUntilTheButtonComesUp) {
  PinchEmulation pinch;
  pinch.begin_drag({500, 400});
  // Up and right both count as spreading, and they add up: (530 - 500) + (410 - 400) = 40.
  pinch.drag_to({530, 410});
  EXPECT_EQ(pinch.next_frame(0).distance, kStart);
  EXPECT_EQ(pinch.next_frame(0).distance, kStart + 40);
  // Distance is measured from where the drag began, not from the last position: (480 - 500) + (380
  // - 400) = -40.
  pinch.drag_to({480, 380});
  const Pinch closer = pinch.next_frame(10);  // a drag never rests
  EXPECT_EQ(closer.distance, kStart - 40);
  EXPECT_EQ(closer.centre, (Vec2{500, 400}));
  // Unclamped, this would be 500 + 400 = 900 less than the start.
  pinch.drag_to({0, 0});  // the fingers never meet
  EXPECT_EQ(pinch.next_frame(10).distance, PinchEmulation::kMinDistance);
  pinch.end();
  EXPECT_FALSE(pinch.next_frame(10).active);
}

TEST(PinchEmulationTest, ADragTakesOverAWheelPinchWhereItLeftTheFingers) {
  PinchEmulation pinch;
  pinch.wheel(1, {100, 100}, 0);
  pinch.next_frame(0);
  EXPECT_EQ(pinch.next_frame(0).distance, kStart + kStep);
  // This notch is still waiting when the drag begins. It must not be lost: the final distance
  // holds both notches plus the drag's own 160 - 150 = 10.
  pinch.wheel(1, {100, 100}, 0);
  pinch.begin_drag({150, 100});
  pinch.drag_to({160, 100});
  const Pinch dragged = pinch.next_frame(5);
  EXPECT_TRUE(dragged.active);
  // The drag began at 150, but the centre stays at 100, where the wheel put it.
  EXPECT_EQ(dragged.centre, (Vec2{100, 100}));
  EXPECT_EQ(dragged.distance, kStart + 2 * kStep + 10);
}

}  // namespace
}  // namespace antariksa

// The pointer and touches: what each frame sees of them.
#include "platform/input/input.hpp"

#include <gtest/gtest.h>

#include "platform/engine.hpp"

namespace antariksa {
namespace {

TEST(InputTest, TheButtonGoesDownAndComesUpInOneFrameEachAndIsHeldBetween) {
  Input input;
  struct Frame {
    bool reported;
    bool down, held, up;
  };
  const Frame frames[] = {{false, false, false, false}, {true, true, true, false},
                          {true, false, true, false},   {true, false, true, false},
                          {false, false, false, true},  {false, false, false, false},
                          {true, true, true, false},    {false, false, false, true}};
  int index = 0;
  for (const Frame& frame : frames) {
    input.set_button(frame.reported);
    input.begin_frame();
    EXPECT_EQ(input.button_down(), frame.down) << "frame " << index;
    EXPECT_EQ(input.button_held(), frame.held) << "frame " << index;
    EXPECT_EQ(input.button_up(), frame.up) << "frame " << index;
    ++index;
  }
}

TEST(InputTest, PointerMotionIsTheChangeSinceThePreviousFrame) {
  Input input;
  input.set_pointer({100, 50});
  input.begin_frame();
  EXPECT_EQ(input.pointer(), (Vec2{100, 50}));
  input.set_pointer({130, 40});
  input.begin_frame();
  EXPECT_EQ(input.pointer(), (Vec2{130, 40}));
  EXPECT_EQ(input.pointer_delta(), (Vec2{30, -10}));
  input.begin_frame();  // nothing reported: it stays where it was
  EXPECT_EQ(input.pointer(), (Vec2{130, 40}));
  EXPECT_EQ(input.pointer_delta(), (Vec2{0, 0}));
}

// A backend reports the pointer where it first finds it: that is no motion.
TEST(InputTest, TheFirstReportedPositionIsNoMotion) {
  Input input;
  input.begin_frame();
  input.set_pointer({400, 300});
  input.begin_frame();
  EXPECT_EQ(input.pointer(), (Vec2{400, 300}));
  EXPECT_EQ(input.axis("Mouse X"), 0.0f);
  EXPECT_EQ(input.axis("Mouse Y"), 0.0f);
  input.set_pointer({410, 300});
  input.begin_frame();
  EXPECT_FLOAT_EQ(input.axis("Mouse X"), 1.0f);
}

TEST(InputTest, ReportsBetweenFramesCountOnlyWhenTheNextFrameBegins) {
  Input input;
  input.set_pointer({10, 10});
  input.set_button(true);
  EXPECT_EQ(input.pointer(), (Vec2{0, 0}));
  EXPECT_FALSE(input.button_held());
  input.set_pointer({20, 20});  // the last report before the frame wins
  input.begin_frame();
  EXPECT_EQ(input.pointer(), (Vec2{20, 20}));
  EXPECT_TRUE(input.button_down());
}

TEST(InputTest, MouseAxesArePixelMotionTimesTheSensitivity) {
  Input input;
  input.set_pointer({0, 0});
  input.begin_frame();
  input.set_pointer({20, -30});
  input.begin_frame();
  EXPECT_FLOAT_EQ(input.axis("Mouse X"), 2.0f);
  EXPECT_FLOAT_EQ(input.axis("Mouse Y"), -3.0f);
  input.axis_sensitivity = 0.5f;
  EXPECT_FLOAT_EQ(input.axis("Mouse X"), 10.0f);
  EXPECT_EQ(input.axis("Horizontal"), 0.0f);
  EXPECT_EQ(input.axis("mouse x"), 0.0f);
  input.begin_frame();
  EXPECT_EQ(input.axis("Mouse X"), 0.0f);
}

TEST(InputTest, TouchesHavePositionsAndMotionAndANewTouchHasNotMoved) {
  Input input;
  input.set_touches({{10, 10}});
  input.begin_frame();
  ASSERT_EQ(input.touch_count(), 1);
  EXPECT_EQ(input.touch(0).position, (Vec2{10, 10}));
  EXPECT_EQ(input.touch(0).delta, (Vec2{0, 0}));

  input.set_touches({{15, 8}, {100, 100}});
  input.begin_frame();
  ASSERT_EQ(input.touch_count(), 2);
  EXPECT_EQ(input.touch(0).delta, (Vec2{5, -2}));
  EXPECT_EQ(input.touch(1).position, (Vec2{100, 100}));
  EXPECT_EQ(input.touch(1).delta, (Vec2{0, 0}));

  input.begin_frame();  // held still
  EXPECT_EQ(input.touch_count(), 2);
  EXPECT_EQ(input.touch(0).delta, (Vec2{0, 0}));

  input.set_touches({});
  input.begin_frame();
  EXPECT_EQ(input.touch_count(), 0);
}

TEST(InputTest, ATouchOutsideTheCountReadsAsOneAtTheOriginThatDoesNotMove) {
  Input input;
  input.set_touches({{10, 10}});
  input.begin_frame();
  for (int index : {-1, 1, 7}) {
    EXPECT_EQ(input.touch(index).position, (Vec2{0, 0}));
    EXPECT_EQ(input.touch(index).delta, (Vec2{0, 0}));
  }
}

// A quick tap reports its press and its release between the same two frames.
TEST(InputTest, APressAndReleaseBetweenTwoFramesMakeAPressThenAReleaseInTheNext) {
  Input input;
  input.set_button(true);
  input.set_button(false);
  input.begin_frame();
  EXPECT_TRUE(input.button_down());
  EXPECT_TRUE(input.button_held());
  input.begin_frame();
  EXPECT_TRUE(input.button_up());
  EXPECT_FALSE(input.button_held());
  input.begin_frame();
  EXPECT_FALSE(input.button_up());

  // Held, then released and pressed again between frames: a release, then a press.
  input.set_button(true);
  input.begin_frame();
  input.set_button(false);
  input.set_button(true);
  input.begin_frame();
  EXPECT_TRUE(input.button_up());
  input.begin_frame();
  EXPECT_TRUE(input.button_down());
  // Reporting the level it has already is no change.
  input.set_button(true);
  input.begin_frame();
  EXPECT_FALSE(input.button_down());
  EXPECT_TRUE(input.button_held());
}

TEST(InputTest, TheSecondaryButtonIsAButtonOfItsOwn) {
  Input input;
  input.set_button(true, kSecondaryButton);
  input.begin_frame();
  EXPECT_TRUE(input.button_down(kSecondaryButton));
  EXPECT_FALSE(input.button_held());
  input.set_button(false, kSecondaryButton);
  input.begin_frame();
  EXPECT_TRUE(input.button_up(kSecondaryButton));
}

// When a finger that is not the last lifts, the fingers after it keep their ids and their
// motion is measured from their own previous positions.
TEST(InputTest, EachFingersMotionIsMeasuredFromItsOwnPreviousPosition) {
  Input input;
  input.set_fingers({{7, {100, 100}}, {3, {500, 400}}});
  input.begin_frame();
  input.set_fingers({{3, {510, 400}}});  // finger 7 lifts, finger 3 moves 10 pixels
  input.begin_frame();
  ASSERT_EQ(input.touch_count(), 1);
  EXPECT_EQ(input.touch(0).id, 3);
  EXPECT_EQ(input.touch(0).delta, (Vec2{10, 0}));

  // A new finger comes after the ones down, whatever order the backend lists them in, and
  // has not moved in its first frame.
  input.set_fingers({{9, {0, 0}}, {3, {520, 400}}});
  input.begin_frame();
  ASSERT_EQ(input.touch_count(), 2);
  EXPECT_EQ(input.touch(0).id, 3);
  EXPECT_EQ(input.touch(0).delta, (Vec2{10, 0}));
  EXPECT_EQ(input.touch(1).id, 9);
  EXPECT_EQ(input.touch(1).delta, (Vec2{0, 0}));
}

// A device or script reporting far more fingers than hands have keeps only the first few,
// and an id reported twice is one finger, at its first report.
TEST(InputTest, OnlyTheFirstFingersReportedCountAndEachIdOnce) {
  Input input;
  std::vector<TouchReport> many;
  for (int32_t id = 0; id < 1000; ++id) many.push_back({id, {static_cast<float>(id), 0}});
  input.set_fingers(many);
  input.begin_frame();
  ASSERT_EQ(input.touch_count(), static_cast<int>(Input::kMostFingers));
  EXPECT_EQ(input.touch(static_cast<int>(Input::kMostFingers) - 1).id,
            static_cast<int32_t>(Input::kMostFingers) - 1);

  input.set_touches(std::vector<Vec2>(1000, Vec2{5, 5}));
  input.begin_frame();
  EXPECT_EQ(input.touch_count(), static_cast<int>(Input::kMostFingers));

  input.set_fingers({{4, {1, 1}}, {4, {9, 9}}, {2, {3, 3}}});
  input.begin_frame();
  ASSERT_EQ(input.touch_count(), 2);
  EXPECT_EQ(input.touch(0).id, 2);  // down before, so first
  EXPECT_EQ(input.touch(1).position, (Vec2{1, 1}));
}

// The back key is a key press, not a level: it counts in one frame only, however often it
// went down before that frame.
TEST(InputTest, TheBackKeyCountsInTheNextFrameOnly) {
  Input input;
  input.begin_frame();
  EXPECT_FALSE(input.back_pressed());
  input.press_back();
  input.press_back();
  EXPECT_FALSE(input.back_pressed());
  input.begin_frame();
  EXPECT_TRUE(input.back_pressed());
  input.begin_frame();
  EXPECT_FALSE(input.back_pressed());
}

// Leaving and coming back between two frames (a quick look at another app) is not lost: each
// change takes a frame of its own, and a report of the state the app is in changes nothing.
TEST(InputTest, GoingToTheBackgroundAndBackTakesOneFrameEach) {
  Input input;
  input.set_in_background(false);
  input.begin_frame();
  EXPECT_FALSE(input.went_to_background() || input.came_to_foreground() || input.in_background());
  input.set_in_background(true);
  input.set_in_background(true);
  input.set_in_background(false);
  input.begin_frame();
  EXPECT_TRUE(input.went_to_background());
  EXPECT_TRUE(input.in_background());
  input.begin_frame();
  EXPECT_TRUE(input.came_to_foreground());
  EXPECT_FALSE(input.in_background());
  input.begin_frame();
  EXPECT_FALSE(input.came_to_foreground());
}

TEST(InputTest, EachEngineFrameBeginsWithThatFramesInput) {
  Engine engine{sandbox_services};
  engine.input().set_button(true);
  engine.input().set_pointer({5, 5});
  engine.step(0.01f);
  EXPECT_TRUE(engine.input().button_down());
  EXPECT_EQ(engine.input().pointer(), (Vec2{5, 5}));
  engine.input().set_pointer({8, 9});
  engine.step(0.01f);
  EXPECT_FALSE(engine.input().button_down());
  EXPECT_TRUE(engine.input().button_held());
  EXPECT_EQ(engine.input().pointer_delta(), (Vec2{3, 4}));
}

}  // namespace
}  // namespace antariksa

/*
 * Checks that an AnimationClip poses its object from key lists while the Animator beside it plays
 * the state the clip names. The Animator supplies the state, its length and whether it loops; the
 * clip blends position, rotation, scale and image colour between the keys around the current time.
 * The last test gives the linter a clip that does not fit its animator or its own times.
 */
#include "platform/media/animation_clip.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "lesson/lesson_lint.hpp"
#include "platform/media/animator.hpp"
#include "platform/toolkit/image.hpp"
#include "support/engine_fixture.hpp"

namespace antariksa {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class AnimationClipTest : public EngineFixture {
 protected:
  AnimationClipTest() { enter_scene("orbit"); }

  // An animator with a looping "putar" of 4 s and a "diam" that stops at its end.
  Animator& animator(Object& object) {
    // The three lists are matched by index: "diam" has length 2 and no loop, "putar" length 4 and
    // a loop.
    auto& player = object.add<Animator>();
    player.states = {"diam", "putar"};
    player.lengths = {2, 4};
    player.loops = {false, true};
    return player;
  }
};

TEST_F(AnimationClipTest, APlayedStateMovesItsObjectLinearlyBetweenKeys) {
  Object& object = engine().create("titik");
  auto& image = object.add<Image>();
  Animator& player = animator(object);
  auto& clip = object.add<AnimationClip>();
  clip.state = "putar";
  clip.times = {0, 1, 4};
  clip.positions = {{0, 0, 0}, {2, 0, 0}, {2, 6, 0}};
  // The last angle is a full turn, the same orientation as the first key, so the loop joins
  // without a jump.
  clip.rotations = {{0, 0, 0}, {0, 0, 90}, {0, 0, 360}};
  clip.scales = {{1, 1, 1}, {3, 3, 3}, {3, 3, 3}};
  clip.colours = {{1, 1, 1, 1}, {0, 0, 1, 1}, {0, 0, 1, 0}};
  player.play("putar");
  EXPECT_EQ(object.local_position(), (Vec3{0, 0, 0}));  // the first key at once

  step(30, 1.0f / 60);  // 0.5 s: half way to the second key
  EXPECT_NEAR(object.local_position().x, 1.0f, 1e-4f);
  EXPECT_NEAR(object.local_scale().x, 2.0f, 1e-4f);
  EXPECT_NEAR(object.local_rotation().to_euler().z, 45.0f, 1e-2f);
  EXPECT_NEAR(image.colour.r, 0.5f, 1e-4f);

  // The keys lie at 1 s and 4 s, so 3 s is (3 - 1) / 3 of the way: y is 6 * 2/3 = 4 and alpha
  // falls to 1/3.
  step(150, 1.0f / 60);  // 3 s: two thirds of the way to the last key
  EXPECT_NEAR(object.local_position().y, 4.0f, 1e-3f);
  EXPECT_NEAR(image.colour.a, 1.0f / 3, 1e-3f);
  // 4.5 s is 0.5 s into the second round, so x is 1 again.
  step(90, 1.0f / 60);  // 4.5 s: the loop has begun again
  EXPECT_NEAR(object.local_position().x, 1.0f, 1e-3f);
}

TEST_F(AnimationClipTest, AStateThatDoesNotLoopHoldsItsLastKeyAndOtherStatesLeaveTheClipAlone) {
  Object& object = engine().create("titik");
  Animator& player = animator(object);
  auto& clip = object.add<AnimationClip>();
  clip.state = "diam";
  clip.times = {0, 1};
  clip.positions = {{0, 0, 0}, {5, 0, 0}};
  object.set_local_rotation(Quat::euler({0, 0, 10}));  // no rotation keys: left alone
  player.play("diam");
  step(180);
  // The keys end at 1 s, though the state lasts 2 s; the last one holds exactly.
  EXPECT_EQ(object.local_position(), (Vec3{5, 0, 0}));
  EXPECT_TRUE(same_rotation(object.local_rotation(), Quat::euler({0, 0, 10})));
  player.play("putar");
  // The clip names "diam", so while "putar" plays, a position set by hand must stay.
  object.set_local_position({7, 0, 0});
  step(10);
  EXPECT_EQ(object.local_position(), (Vec3{7, 0, 0}));
}

TEST_F(AnimationClipTest, TheDefaultStatePlaysWhenTheAnimatorStarts) {
  Object& object = engine().create("titik");
  Animator& player = animator(object);
  player.default_state = "putar";
  step();
  EXPECT_EQ(player.state(), "putar");
}

TEST_F(AnimationClipTest, TheLinterReportsAnUnknownStateAndKeyListsThatDoNotMatchTheTimes) {
  // ElementsAre wants exactly these three messages in this order, so the two-number positions draw
  // none of their own.
  EXPECT_THAT(lint_objects(R"({"name": "titik", "components": [
      {"type": "animator", "states": ["diam"]}, {"type": "animation_clip",
      "state": "putar", "times": [0, 2, 1], "positions": [[0, 0], [1, 0]]}]})"),
              ElementsAre(HasSubstr("\"putar\" is no state"), HasSubstr("must not go backwards"),
                          HasSubstr("holds 2 keys for 3")));
}

}  // namespace
}  // namespace antariksa

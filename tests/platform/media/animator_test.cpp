/*
 * Plays named states on an animator and reads back how far each layer has got, as a fraction of
 * its state's length. The fixture sets up two states on two layers; the tests start them with
 * play() and, where time matters, advance the engine with step() in frames of 1/60 s.
 */
#include "platform/media/animator.hpp"

#include <gtest/gtest.h>

#include "support/engine_fixture.hpp"

namespace antariksa {
namespace {

// "buka" lasts 2 s and stops at its end; "putar" keeps the default 1 s and loops.
class AnimatorTest : public EngineFixture {
 protected:
  AnimatorTest() : animator(engine().create("panel").add<Animator>()) {
    animator.states = {"buka", "putar"};
    animator.lengths = {2.0f};
    animator.loops = {false, true};
    animator.layers = 2;
  }
  Animator& animator;
};

TEST_F(AnimatorTest, PlaysFromANormalisedTimeOverScaledTimeTimesSpeed) {
  animator.play("buka", 0, 0.5f);
  EXPECT_EQ(animator.state(0), "buka");
  step(30);  // 0.5 s of 2 s
  EXPECT_NEAR(animator.normalized_time(0), 0.75f, 1e-4f);

  animator.speed = 0;
  step(30);
  EXPECT_NEAR(animator.normalized_time(0), 0.75f, 1e-4f);

  animator.speed = 2;
  engine().set_time_scale(0.5f);
  // Half of the state's 2 s is added to 0.75; the sum of 1.25 is held at exactly 1.
  step(60);  // 0.5 s scaled, twice as fast: past the end
  EXPECT_EQ(animator.normalized_time(0), 1.0f);
}

TEST_F(AnimatorTest, LoopingStateWrapsOnItsOwnLayer) {
  animator.play("buka");
  animator.play("putar", 1, 0.9f);
  step(12);  // 0.2 s
  EXPECT_EQ(animator.state(1), "putar");
  // 0.9 + 0.2 / 1 is 1.1, which wraps to 0.1.
  EXPECT_NEAR(animator.normalized_time(1), 0.1f, 1e-4f);
  EXPECT_NEAR(animator.normalized_time(0), 0.1f, 1e-4f);

  animator.enabled = false;
  step(12);
  EXPECT_NEAR(animator.normalized_time(1), 0.1f, 1e-4f);
}

TEST_F(AnimatorTest, UnknownStateOrLayerIsReportedAndSkipped) {
  animator.play("buka", 0, 0.25f);
  const size_t reports = engine().diagnostics().lines().size();
  animator.play("tutup");
  // Two layers make 0 and 1 the valid indices, so 2 is the first one past the end.
  animator.play("putar", 2);
  animator.play("putar", -1);
  EXPECT_EQ(engine().diagnostics().lines().size(), reports + 3);
  EXPECT_EQ(animator.state(0), "buka");
  EXPECT_EQ(animator.normalized_time(0), 0.25f);
  EXPECT_EQ(animator.state(1), "");
}

}  // namespace
}  // namespace antariksa

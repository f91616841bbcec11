/*
 * Checks that tambah_skor adds its poin to the stored "skor", by itself at each activation when
 * onstart is set and otherwise when tambah is called. Panels are switched off before the component
 * is added, so its fields are set before the activation under test.
 */
#include "games/reward_points.hpp"

#include <gtest/gtest.h>

#include <cstdint>

#include "support/engine_fixture.hpp"

namespace antariksa {
namespace {

class RewardPointsTest : public EngineFixture {};

TEST_F(RewardPointsTest, EachShowingAddsThePointsAndTheScoreStopsAtTheTop) {
  Object& panel = engine().create("panel hadiah");
  panel.set_active(false);
  auto& reward = panel.add<tambah_skor>();
  reward.onstart = true;
  reward.poin = 20;
  engine().prefs().set_int("skor", 100);

  panel.set_active(true);
  EXPECT_EQ(engine().prefs().get_int("skor"), 120);
  panel.set_active(false);
  EXPECT_EQ(engine().prefs().get_int("skor"), 120);
  panel.set_active(true);
  EXPECT_EQ(engine().prefs().get_int("skor"), 140);

  // Five below the top, adding 20 would overflow 32 bits; the score must end at the top.
  engine().prefs().set_int("skor", INT32_MAX - 5);
  reward.tambah();
  EXPECT_EQ(engine().prefs().get_int("skor"), INT32_MAX);
}

TEST_F(RewardPointsTest, WithoutOnstartOnlyABindingAddsThem) {
  Object& panel = engine().create("panel");
  panel.set_active(false);
  panel.add<tambah_skor>().poin = 5;
  panel.set_active(true);
  EXPECT_EQ(engine().prefs().get_int("skor"), 0);
  panel.get<tambah_skor>()->tambah();
  EXPECT_EQ(engine().prefs().get_int("skor"), 5);
}

}  // namespace
}  // namespace antariksa

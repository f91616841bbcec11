/*
 * Fixes the exact values that Random draws from given seeds, so that a change to the generator or
 * to the way a draw is mapped to a range makes a test fail. The function draw runs one generator
 * through a set sequence of calls and gathers the results in a Draws, which is compared with a
 * table. The calls share the generator's state, so adding, dropping or reordering one shifts the
 * values after it. Further tests cover empty ranges and the limits of each kind of range.
 */
#include "platform/core/random.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace antariksa {
namespace {

// The tables fill this struct by position, so the fields must keep their order. Integer ranges
// leave out the upper end; the closed float range may return it.
struct Draws {
  std::vector<int32_t> dice;  // range(0, 6)
  std::vector<int32_t> wide;  // range(INT32_MIN, INT32_MAX)
  std::vector<int32_t> odd;   // range(-7, 1000003)
  std::vector<float> closed;  // range(0.0f, 5.0f)
  std::vector<float> half;    // range_half_open(-30, 30)
};

Draws draw(uint32_t seed) {
  Random random(seed);
  Draws out;
  for (int i = 0; i < 8; ++i) out.dice.push_back(random.range(0, 6));
  // The width of this range, 4294967295, does not fit in an int32_t, so it catches signed overflow
  // in the mapping.
  for (int i = 0; i < 4; ++i) out.wide.push_back(random.range(INT32_MIN, INT32_MAX));
  for (int i = 0; i < 4; ++i) out.odd.push_back(random.range(-7, 1000003));
  for (int i = 0; i < 4; ++i) out.closed.push_back(random.range(0.0f, 5.0f));
  for (int i = 0; i < 4; ++i) out.half.push_back(random.range_half_open(-30.0f, 30.0f));
  return out;
}

// The values the course has always drawn from these seeds, on every compiler, library and
// word size: the board game's dice, the quiz order and the monkey's runs depend on them.
TEST(Random, ASeedDrawsTheSameValuesEverywhere) {
  struct Case {
    uint32_t seed;
    Draws expected;
  };
  const Case cases[] = {
      {1,
       {{2, 5, 4, 5, 0, 0, 1, 5},
        {-1517171890, -1133489217, -1750892401, -444182400},
        {186255, 387907, 345557, 669745},
        {1.98383749f, 4.67769575f, 2.69408393f, 4.23155499f},
        {-4.84832954f, -11.2035885f, 11.1131706f, 1.47289085f}}},
      {8,
       {{5, 0, 5, 1, 5, 2, 3, 4},
        {-1147923097, -333500738, -2098526161, 481179500},
        {430466, 766063, 402348, 401922},
        {2.61337376f, 4.36044359f, 2.39195919f, 4.63219261f},
        {3.32138824f, -21.208519f, 2.60316086f, 12.0916748f}}},
      {2026,
       {{1, 4, 2, 5, 5, 5, 0, 4},
        {-88949349, -2062817870, 2094013438, 523372484},
        {198136, 791565, 911717, 290375},
        {2.79125094f, 0.365172684f, 3.91614771f, 3.80732179f},
        {-11.8514042f, 7.91545486f, -6.16194153f, 10.6719093f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    const Draws drawn = draw(c.seed);
    EXPECT_EQ(drawn.dice, c.expected.dice);
    EXPECT_EQ(drawn.wide, c.expected.wide);
    EXPECT_EQ(drawn.odd, c.expected.odd);
    // Floats are compared exactly. Nine significant digits, as in the table, are enough to name
    // one float.
    EXPECT_EQ(drawn.closed, c.expected.closed);
    EXPECT_EQ(drawn.half, c.expected.half);
  }
}

TEST(Random, AnEmptyRangeGivesItsLowEndWithoutDrawing) {
  // Both generators start from the same seed. If one of the calls on empty or reversed ranges had
  // used up a draw, the last line would compare different places in the sequence.
  Random random(8), fresh(8);
  EXPECT_EQ(random.range(3, 3), 3);
  EXPECT_EQ(random.range(3, -1), 3);
  EXPECT_EQ(random.range(2.5f, 2.5f), 2.5f);
  EXPECT_EQ(random.range(2.5f, 1.0f), 2.5f);
  EXPECT_EQ(random.range_half_open(2.5f, 2.5f), 2.5f);
  EXPECT_EQ(random.range(0, 6), fresh.range(0, 6));
}

TEST(Random, ValuesStayInTheirRanges) {
  Random random(3);
  for (int i = 0; i < 10000; ++i) {
    const int32_t die = random.range(1, 7);
    ASSERT_TRUE(die >= 1 && die < 7) << die;
    const float closed = random.range(-1.0f, 1.0f);
    ASSERT_TRUE(closed >= -1.0f && closed <= 1.0f) << closed;
    // Scaling a draw to a float range can round up to the upper end, which this range must
    // exclude.
    const float half = random.range_half_open(0.0f, 1.0f);
    ASSERT_TRUE(half >= 0.0f && half < 1.0f) << half;
  }
}

}  // namespace
}  // namespace antariksa

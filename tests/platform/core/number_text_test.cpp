/*
 * Checks the conversion of floats and doubles to text by write_number and back by read_number.
 * Both work on a range of characters given by the caller and return the end of the text together
 * with an error code. Tables fix the expected texts, lengths and errors one by one, including the
 * smallest and largest values. Where the standard library can write floats itself, a last test
 * compares both outputs over a wide sweep of bit patterns and reads each text back.
 */
#include "platform/core/number_text.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "platform/core/float_bits.hpp"

namespace antariksa {
namespace {

using F = std::numeric_limits<float>;
using D = std::numeric_limits<double>;

// The type of the argument picks the precision: 0.1f is written as a float and 0.1 as a double, so
// a dropped suffix tests something else.
template <class Number>
std::string text_of(Number value, NumberLayout layout = NumberLayout::shortest) {
  // Room to spare: the longest text expected here, the smallest float in fixed layout, has 47
  // characters.
  char buffer[64];
  const auto [end, error] = write_number(buffer, buffer + sizeof buffer, value, layout);
  EXPECT_EQ(error, std::errc());
  // The string is cut at the returned end, so nothing relies on a terminating zero in the buffer.
  return std::string(buffer, end);
}

// The texts the program has always shown, in scene references, playthrough reports and labels.
TEST(NumberText, WritesTheShortestTextThatReadsBackTheSame) {
  struct Case {
    float value;
    NumberLayout layout;
    std::string_view text;
  };
  // Worked lengths for the shortest layout: "0.001" and "1e-03" both have five characters, so
  // plain wins; "0.0001" has six against five for "1e-04", so the exponent wins. The fixed layout
  // stays plain at any length.
  const Case cases[] = {
      {0.1f, NumberLayout::shortest, "0.1"},
      {0.7f, NumberLayout::shortest, "0.7"},
      {-2.5f, NumberLayout::shortest, "-2.5"},
      {1e30f, NumberLayout::shortest, "1e+30"},
      {F::max(), NumberLayout::shortest, "3.4028235e+38"},
      {F::lowest(), NumberLayout::shortest, "-3.4028235e+38"},
      {-0.0f, NumberLayout::shortest, "-0"},
      {0.0f, NumberLayout::shortest, "0"},
      {F::denorm_min(), NumberLayout::shortest, "1e-45"},
      {1e-40f, NumberLayout::shortest, "1e-40"},
      {F::min(), NumberLayout::shortest, "1.1754944e-38"},
      // Plain and with an exponent: the shorter wins, plain on a tie.
      {0.001f, NumberLayout::shortest, "0.001"},
      {0.0001f, NumberLayout::shortest, "1e-04"},
      {10000.0f, NumberLayout::shortest, "10000"},
      {100000.0f, NumberLayout::shortest, "1e+05"},
      {1e10f, NumberLayout::shortest, "1e+10"},
      // A plain number past its shortest digits shows its exact value.
      {123456789.0f, NumberLayout::shortest, "123456792"},
      {16777216.0f, NumberLayout::shortest, "16777216"},
      {F::infinity(), NumberLayout::shortest, "inf"},
      {-F::infinity(), NumberLayout::shortest, "-inf"},
      {F::quiet_NaN(), NumberLayout::shortest, "nan"},
      {0.0001f, NumberLayout::fixed, "0.0001"},
      {86400.0f, NumberLayout::fixed, "86400"},
      {1e10f, NumberLayout::fixed, "10000000000"},
      {F::denorm_min(), NumberLayout::fixed, "0.000000000000000000000000000000000000000000001"},
      {F::max(), NumberLayout::fixed, "340282346638528859811704183484516925440"},
  };
  for (const Case& c : cases) EXPECT_EQ(text_of(c.value, c.layout), c.text);

  EXPECT_EQ(text_of(0.1), "0.1");
  EXPECT_EQ(text_of(0.1 + 0.2), "0.30000000000000004");
  EXPECT_EQ(text_of(1e22), "1e+22");
  EXPECT_EQ(text_of(1e100), "1e+100");
  EXPECT_EQ(text_of(D::denorm_min()), "5e-324");
  EXPECT_EQ(text_of(D::max()), "1.7976931348623157e+308");
  // Doubles of this size are 16 apart, and the nearest to ...678 is ...680.
  EXPECT_EQ(text_of(123456789012345678.0), "123456789012345680");
}

TEST(NumberText, ATextLongerThanTheBufferIsRefused) {
  // Eight characters are too few for "3.4028235e+38" (13) and for the fixed "10000000000" (11),
  // but enough for "0.25".
  char buffer[8];
  EXPECT_EQ(write_number(buffer, buffer + sizeof buffer, F::max()).ec, std::errc::value_too_large);
  EXPECT_EQ(write_number(buffer, buffer + sizeof buffer, 1e10f, NumberLayout::fixed).ec,
            std::errc::value_too_large);
  EXPECT_EQ(write_number(buffer, buffer + sizeof buffer, 0.25f).ec, std::errc());
}

TEST(NumberText, ReadsNumbersAndRefusesThoseOutOfRangeLeavingTheValue) {
  struct Case {
    std::string_view text;
    std::errc error;
    size_t length;  // of the text read
    float value;    // 7 where the value stays as it was
  };
  // Out of range is judged after rounding. 3.40282356e38 is nearer to the largest float than to
  // the next step above and is accepted; 3.4028236e38 is past the midpoint and refused. Likewise
  // -7e-46 is just under half the smallest subnormal and would round to zero, while "0e999" really
  // is zero.
  const Case cases[] = {
      {"0.1", std::errc(), 3, 0.1f},
      {"-0", std::errc(), 2, -0.0f},
      {"2.5e", std::errc(), 3, 2.5f},  // the exponent is not one, so it is left
      {".5", std::errc(), 2, 0.5f},
      {"1e-40", std::errc(), 5, 1e-40f},  // subnormal
      {"1.4e-45", std::errc(), 7, F::denorm_min()},
      {"0e999", std::errc(), 5, 0.0f},
      {"3.40282356e38", std::errc(), 13, F::max()},
      {"inf", std::errc(), 3, F::infinity()},
      {"1e-46", std::errc::result_out_of_range, 5, 7},
      {"-7e-46", std::errc::result_out_of_range, 6, 7},
      {"3.4028236e38", std::errc::result_out_of_range, 12, 7},
      {"1e39", std::errc::result_out_of_range, 4, 7},
      {"+1", std::errc::invalid_argument, 0, 7},
      {" 1", std::errc::invalid_argument, 0, 7},
      {"e5", std::errc::invalid_argument, 0, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The 7 is a marker: if it is still there after an error, read_number has not written to the
    // value.
    float value = 7;
    const auto [end, error] = read_number(c.text.data(), c.text.data() + c.text.size(), value);
    EXPECT_EQ(error, c.error);
    // A number out of range still reports where its text ends, so a caller can continue after it.
    if (error != std::errc::invalid_argument) {
      EXPECT_EQ(static_cast<size_t>(end - c.text.data()), c.length);
    }
    // Bits are compared because -0.0f == 0.0f holds, which would hide a lost sign.
    EXPECT_EQ(float_bits(value), float_bits(c.value));
  }
  double wide = 7;
  const std::string_view huge = "1e400";
  EXPECT_EQ(read_number(huge.data(), huge.data() + huge.size(), wide).ec,
            std::errc::result_out_of_range);
  EXPECT_EQ(wide, 7);
  // This is below the smallest normal double but still a subnormal one, so it is read and not
  // refused.
  const std::string_view tiny = "1e-320";
  EXPECT_EQ(read_number(tiny.data(), tiny.data() + tiny.size(), wide).ec, std::errc());
  EXPECT_EQ(wide, 1e-320);
}

#if defined(__cpp_lib_to_chars)
// Where the standard library has floating-point text of its own, ours is the same for floats
// spread over every exponent and sign, and reads back to the same bits.
TEST(NumberText, MatchesTheStandardLibraryOverFloatsOfEveryMagnitude) {
  // The counter has 64 bits because a 32-bit one would wrap round and never reach the limit. The
  // step gives about 107,000 patterns, some 209 for each exponent and sign.
  for (uint64_t bits = 0; bits < (uint64_t{1} << 32); bits += 40'009) {
    const auto pattern = static_cast<uint32_t>(bits);
    float value = 0;
    std::memcpy(&value, &pattern, sizeof value);
    char ours[64], theirs[64];
    const char* our_end = write_number(ours, ours + sizeof ours, value).ptr;
    const char* their_end = std::to_chars(theirs, theirs + sizeof theirs, value).ptr;
    ASSERT_EQ(std::string_view(ours, static_cast<size_t>(our_end - ours)),
              std::string_view(theirs, static_cast<size_t>(their_end - theirs)));
    // The text of a NaN does not hold its payload bits, so they cannot come back.
    if (std::isnan(value)) continue;
    float read = 0;
    // The end must match as well, which shows that the whole text was read and not just a valid
    // beginning.
    ASSERT_EQ(read_number(ours, our_end, read).ptr, our_end);
    ASSERT_EQ(float_bits(read), pattern);
  }
}
#endif

}  // namespace
}  // namespace antariksa

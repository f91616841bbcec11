// Numbers to and from text, the same on every standard library: some lack the floating-point
// std::from_chars or std::to_chars, and each would lay numbers out its own way.
#pragma once

#include <charconv>
#include <cstdint>

namespace antariksa {

// Reads a number from the start of [first, last) as std::from_chars does in its general
// format: no leading '+' or space; "inf" and "nan" are read; a number beyond the type's range
// (too large, or too close to 0 to be other than 0) is result_out_of_range and leaves `value`
// as it was.
std::from_chars_result read_number(const char* first, const char* last, float& value);
std::from_chars_result read_number(const char* first, const char* last, double& value);

enum class NumberLayout {
  shortest,  // plain ("0.25", "100") or with an exponent ("1e+30"), whichever is shorter
  fixed,     // always plain ("0.0001")
};

// Writes the fewest digits that read back as the same value, as std::to_chars does: 0.1f is
// "0.1", -0.0 is "-0". A plain number whose digits end before the units shows its exact
// integer value ("123456792" for 123456789.0f).
std::to_chars_result write_number(char* first, char* last, float value,
                                  NumberLayout layout = NumberLayout::shortest);
std::to_chars_result write_number(char* first, char* last, double value,
                                  NumberLayout layout = NumberLayout::shortest);
// Whole numbers, which every library writes alike, under the same name.
inline std::to_chars_result write_number(char* first, char* last, int32_t value) {
  return std::to_chars(first, last, value);
}

}  // namespace antariksa

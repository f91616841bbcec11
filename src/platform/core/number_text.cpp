#include "platform/core/number_text.hpp"

#include <fast_float/fast_float.h>
#include <fmt/compile.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>
#include <system_error>

namespace antariksa {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// fast_float gives an infinity or a zero where the value is out of range; std::from_chars
// says so instead.
template <class Number>
std::from_chars_result read(const char* first, const char* last, Number& value) {
  Number read_value{};
  const fast_float::from_chars_result result = fast_float::from_chars(first, last, read_value);
  if (result.ec != std::errc()) return {result.ptr, result.ec};
  const std::string_view text(first, static_cast<size_t>(result.ptr - first));
  const char lead = text[0] == '-' ? text[1] : text[0];
  const bool numeral = is_digit(lead) || lead == '.';
  if (numeral && std::isinf(read_value)) return {result.ptr, std::errc::result_out_of_range};
  if (read_value == 0) {
    const std::string_view mantissa = text.substr(0, text.find_first_of("eE"));
    if (mantissa.find_first_of("123456789") != std::string_view::npos)
      return {result.ptr, std::errc::result_out_of_range};
  }
  value = read_value;
  return {result.ptr, std::errc()};
}

// A finite number's shortest digits: value = 0.digits * 10^(exponent + 1), the first digit
// not 0 (no digits for zero).
struct Digits {
  char digits[24] = {};
  int count = 0;
  int exponent = 0;  // of the first digit, as in 1.5e+03
};

// fmt's shortest digits (Dragonbox) as a whole significand and a power of ten, without fmt's
// own layout, which differs from std::to_chars'. fmt offers this step only in its detail
// namespace; a test holds the texts, so a change there shows at once.
template <class Number>
Digits shortest_digits(Number magnitude) {
  Digits out;
  if (magnitude == 0) return out;
  auto decimal = fmt::detail::dragonbox::to_decimal(magnitude);
  while (decimal.significand % 10 == 0) {
    decimal.significand /= 10;
    ++decimal.exponent;
  }
  out.count = static_cast<int>(
      std::to_chars(out.digits, out.digits + sizeof out.digits, decimal.significand).ptr -
      out.digits);
  out.exponent = decimal.exponent + out.count - 1;
  return out;
}

size_t exponent_width(int exponent) {
  const int size = std::abs(exponent);
  return size >= 100 ? 3 : 2;
}

size_t scientific_size(const Digits& d) {
  return static_cast<size_t>(d.count) + (d.count > 1 ? 1 : 0) + 2 + exponent_width(d.exponent);
}

size_t plain_size(const Digits& d) {
  if (d.exponent >= d.count - 1) return static_cast<size_t>(d.exponent) + 1;
  if (d.exponent >= 0) return static_cast<size_t>(d.count) + 1;
  return static_cast<size_t>(d.count + 1 - d.exponent);
}

// Text put into the caller's buffer, as long as it fits.
struct Output {
  char* at;
  char* last;
  bool fits = true;
  void put(std::string_view text) {
    if (text.size() > static_cast<size_t>(last - at)) {
      fits = false;
      return;
    }
    at = std::copy(text.begin(), text.end(), at);
  }
};

template <class Number>
void put_finite(Output& out, Number value, NumberLayout layout) {
  const Digits d = shortest_digits(std::fabs(value));
  const std::string_view digits(d.digits, static_cast<size_t>(d.count));
  if (std::signbit(value)) out.put("-");
  if (d.count == 0) {
    out.put("0");
  } else if (layout == NumberLayout::fixed || plain_size(d) <= scientific_size(d)) {
    if (d.exponent > d.count - 1 && std::fabs(value) < 0x1p64) {
      // Past the shortest digits a plain number shows its exact value, not zeros; here a
      // whole number.
      char exact[24];
      const auto whole = static_cast<uint64_t>(std::fabs(value));
      out.put(std::string_view(
          exact, static_cast<size_t>(std::to_chars(exact, std::end(exact), whole).ptr - exact)));
    } else if (d.exponent > d.count - 1) {
      const auto written = fmt::format_to_n(out.at, static_cast<size_t>(out.last - out.at),
                                            FMT_COMPILE("{:.0f}"), std::fabs(value));
      out.fits = out.fits && written.size <= static_cast<size_t>(out.last - out.at);
      if (out.fits) out.at = written.out;
    } else if (d.exponent >= 0) {
      out.put(digits.substr(0, static_cast<size_t>(d.exponent) + 1));
      if (d.exponent < d.count - 1) {
        out.put(".");
        out.put(digits.substr(static_cast<size_t>(d.exponent) + 1));
      }
    } else {
      out.put("0.");
      for (int zero = d.exponent + 1; zero < 0; ++zero) out.put("0");
      out.put(digits);
    }
  } else {
    out.put(digits.substr(0, 1));
    if (d.count > 1) {
      out.put(".");
      out.put(digits.substr(1));
    }
    char exponent[8] = {'e', d.exponent < 0 ? '-' : '+', '0'};
    const int size = std::abs(d.exponent);
    const char* const end =
        std::to_chars(exponent + (size < 10 ? 3 : 2), std::end(exponent), size).ptr;
    out.put(std::string_view(exponent, static_cast<size_t>(end - exponent)));
  }
}

template <class Number>
std::to_chars_result write(char* first, char* last, Number value, NumberLayout layout) {
  Output out{first, last};
  if (std::isfinite(value)) {
    put_finite(out, value, layout);
  } else {
    if (std::signbit(value)) out.put("-");
    out.put(std::isnan(value) ? "nan" : "inf");
  }
  if (!out.fits) return {last, std::errc::value_too_large};
  return {out.at, std::errc()};
}

}  // namespace

std::from_chars_result read_number(const char* first, const char* last, float& value) {
  return read(first, last, value);
}
std::from_chars_result read_number(const char* first, const char* last, double& value) {
  return read(first, last, value);
}

std::to_chars_result write_number(char* first, char* last, float value, NumberLayout layout) {
  return write(first, last, value, layout);
}
std::to_chars_result write_number(char* first, char* last, double value, NumberLayout layout) {
  return write(first, last, value, layout);
}

}  // namespace antariksa

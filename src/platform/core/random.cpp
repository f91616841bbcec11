#include "platform/core/random.hpp"

#include <cmath>

namespace antariksa {

// Multiplies a 32-bit draw by the count and keeps the high half; draws whose low half falls
// in the short first stretch of 2^32 mod count are drawn again, so that no value is favoured.
uint32_t Random::below(uint32_t count) {
  uint64_t product = uint64_t{next()} * count;
  auto low = static_cast<uint32_t>(product);
  if (low < count) {
    const uint32_t rejected = (0u - count) % count;
    while (low < rejected) {
      product = uint64_t{next()} * count;
      low = static_cast<uint32_t>(product);
    }
  }
  return static_cast<uint32_t>(product >> 32);
}

// One draw scaled by 2^-32 in float arithmetic; a draw that rounds up to 1 becomes the float
// just below it.
float Random::fraction() {
  const float share = static_cast<float>(next()) / 4294967296.0f;
  return share < 1.0f ? share : std::nextafter(1.0f, 0.0f);
}

int32_t Random::range(int32_t min, int32_t max) {
  if (max <= min) return min;
  const uint32_t count = static_cast<uint32_t>(max) - static_cast<uint32_t>(min);
  return static_cast<int32_t>(static_cast<uint32_t>(min) + below(count));
}

float Random::range(float min, float max) {
  if (max <= min) return min;
  return range_half_open(min, std::nextafter(max, max + 1.0f));
}

float Random::range_half_open(float min, float max) {
  if (max <= min) return min;
  // Two statements, so that no compiler fuses the product and the sum into one rounding.
  const float offset = fraction() * (max - min);
  return offset + min;
}

}  // namespace antariksa

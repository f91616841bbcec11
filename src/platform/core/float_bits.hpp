// A float's bits, for telling floats apart exactly (-0 from 0, one NaN from another), without
// std::bit_cast, which an older standard library (the web toolchain's) lacks.
#pragma once

#include <cstdint>
#include <cstring>

namespace antariksa {

inline uint32_t float_bits(float value) {
  static_assert(sizeof(float) == sizeof(uint32_t));
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

}  // namespace antariksa

// The shared, seedable random generator.
//
// The generator is the standard mt19937, whose stream the standard fixes; the mapping of its
// output to ranges is the engine's own arithmetic, because each standard library maps it its
// own way. It is the mapping GCC's library has always given the course, so every seed keeps
// its dice, its quiz order and its monkey run on every compiler, library and word size.
#pragma once

#include <cstdint>
#include <random>

namespace antariksa {

class Random {
 public:
  Random() = default;
  explicit Random(uint32_t seed) : generator_(seed) {}
  void seed(uint32_t seed) { generator_.seed(seed); }
  // An integer from min up to but not including max; min when the range is empty.
  int32_t range(int32_t min, int32_t max);
  // A float from min to max, both included.
  float range(float min, float max);
  // A float from min up to but not including max; min when the range is empty.
  float range_half_open(float min, float max);

 private:
  uint32_t next() { return static_cast<uint32_t>(generator_()); }
  // One of `count` values from 0 (count at least 1), every one as likely.
  uint32_t below(uint32_t count);
  // A float from 0 up to but not including 1.
  float fraction();

  std::mt19937 generator_{5489u};
};

}  // namespace antariksa

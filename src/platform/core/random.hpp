// The shared, seedable random generator.
#pragma once

#include <cstdint>
#include <random>

namespace antariksa {

class Random {
 public:
  void seed(uint32_t seed) { generator_.seed(seed); }
  // An integer from min up to but not including max; min when the range is empty.
  int32_t range(int32_t min, int32_t max);
  // A float from min to max, both included.
  float range(float min, float max);

 private:
  std::mt19937 generator_{5489u};
};

}  // namespace antariksa

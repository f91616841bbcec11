#include "platform/core/random.hpp"

namespace antariksa {

int32_t Random::range(int32_t min, int32_t max) {
  if (max <= min) return min;
  return std::uniform_int_distribution<int32_t>(min, max - 1)(generator_);
}

float Random::range(float min, float max) {
  if (max <= min) return min;
  return std::uniform_real_distribution<float>(min, std::nextafter(max, max + 1.0f))(generator_);
}

}  // namespace antariksa

// A vector compared component by component, so that a failure names the component that is off.
#pragma once

#include <gtest/gtest.h>

#include "platform/core/math.hpp"

namespace antariksa {

inline void expect_near(Vec3 actual, Vec3 expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace antariksa

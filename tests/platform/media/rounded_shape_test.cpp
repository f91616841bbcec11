#include "platform/media/rounded_shape.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace antariksa {
namespace {

TEST(RoundedShape, CornersTakeAsManyPiecesAsTheirDrawnSizeNeeds) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float endless = std::numeric_limits<float>::infinity();
  int32_t before = 0;
  for (const float radius : {0.1f, 2.0f, 8.0f, 36.0f, 200.0f, 1000.0f}) {
    const int32_t pieces = corner_segments(radius);
    EXPECT_GE(pieces, before) << radius;
    before = pieces;
    // Each piece strays from the circle by at most a quarter of a pixel.
    const float half_piece = 0.25f * std::numbers::pi_v<float> / static_cast<float>(pieces);
    EXPECT_LE(radius * (1 - std::cos(half_piece)), 0.25f + 1e-4f) << radius;
  }
  EXPECT_EQ(corner_segments(0.1f), 1);
  EXPECT_EQ(corner_segments(36), 7);
  for (const float radius : {1e9f, endless}) EXPECT_EQ(corner_segments(radius), 64) << radius;
  for (const float radius : {0.0f, -5.0f, nan}) EXPECT_EQ(corner_segments(radius), 1) << radius;
}

TEST(RoundedShape, TheOutlineGoesClockwiseAroundOnItsCorners) {
  const RoundedRect shape{{{10, 20}, {110, 80}}, {20, 20}};
  std::vector<Vec2> points;
  rounded_outline(shape, 4, points);
  ASSERT_EQ(points.size(), 20u);
  // Each corner begins and ends exactly on the straight edges, clockwise from the top left.
  const Vec2 ends[8] = {{10, 40},  {30, 20}, {90, 20}, {110, 40},
                        {110, 60}, {90, 80}, {30, 80}, {10, 60}};
  for (size_t corner = 0; corner < 4; ++corner) {
    EXPECT_EQ(points[corner * 5], ends[corner * 2]) << corner;
    EXPECT_EQ(points[corner * 5 + 4], ends[corner * 2 + 1]) << corner;
  }
  const Vec2 centres[4] = {{30, 40}, {90, 40}, {90, 60}, {30, 60}};
  for (size_t i = 0; i < points.size(); ++i) {
    const Vec2 from = points[i] - centres[i / 5];
    EXPECT_NEAR(std::hypot(from.x, from.y), 20, 1e-3f) << i;
  }

  // Sharp corners are one point each; an inner edge keeps the count where its radius is gone.
  points.clear();
  rounded_outline({{{0, 0}, {4, 2}}, {0, 0}}, 0, points);
  EXPECT_EQ(points, (std::vector<Vec2>{{0, 0}, {4, 0}, {4, 2}, {0, 2}}));
  const RoundedRect inner = shape.inset({25, 25});
  EXPECT_EQ(inner.radius, (Vec2{0, 0}));
  points.clear();
  rounded_outline(inner, 4, points);
  ASSERT_EQ(points.size(), 20u);
  EXPECT_EQ(points[0], (Vec2{35, 45}));
  EXPECT_EQ(points[4], (Vec2{35, 45}));
}

TEST(RoundedShape, RadiusAndInsetStopAtHalfTheShorterSide) {
  const Bounds wide{{0, 0}, {100, 20}};
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    Vec2 wanted, kept;
  } cases[] = {
      {{5, 5}, {5, 5}},     {{50, 50}, {10, 10}},  // a pill, not a lemon
      {{40, 20}, {20, 10}},                        // an uneven scale keeps its proportions
      {{-3, -3}, {0, 0}},   {{nan, 4}, {0, 4}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(within_half_side(c.wanted, wide), c.kept) << c.wanted.x << ", " << c.wanted.y;
  }
}

}  // namespace
}  // namespace antariksa

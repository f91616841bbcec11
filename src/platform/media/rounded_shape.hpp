// The outline of a rectangle with rounded corners, as points around it on the screen, for the
// draw list to fill as a fan and to ring with an outline.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.hpp"

namespace antariksa {

// How many straight pieces make a quarter circle of this many pixels' radius look round: each
// piece strays from the true circle by at most a quarter of a pixel, so the count grows with
// the drawn size (about 7 at 36 pixels, 16 at 200) and stops at kMostCornerSegments.
inline constexpr int32_t kMostCornerSegments = 64;
int32_t corner_segments(float radius_pixels);

// A rectangle in screen pixels (origin top left, y down) and the radius of its corners along
// each axis (an ellipse's quarter where the object is scaled unevenly).
struct RoundedRect {
  Bounds pixels;  // min: the top left corner
  Vec2 radius;

  // The same shape moved in by `inset` along each axis, its corners rounded by what is left
  // of the radius: the inner edge of an outline.
  RoundedRect inset(Vec2 by) const;
};

// Both the radius and an inset scaled down together, when needed, so that neither passes half
// of the shorter side: a very large radius makes a pill, not a lemon.
Vec2 within_half_side(Vec2 wanted, const Bounds& pixels);

// Appends the outline's points clockwise on the screen, starting at the top left corner's left
// end: `segments` + 1 points per corner (0 segments for sharp corners; at most
// kMostCornerSegments), so that two outlines drawn with the same count pair up point by point,
// even where the inner one's corners have no radius left. A corner's end points lie exactly on
// the straight edges.
void rounded_outline(const RoundedRect& shape, int32_t segments, std::vector<Vec2>& out);

}  // namespace antariksa

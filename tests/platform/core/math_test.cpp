// Vectors, rotations and interpolation.
#include "platform/core/math.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "support/vector_expect.hpp"

namespace antariksa {
namespace {

// Flipping the sign of all four components gives another quaternion for the same rotation. The
// tests use it to check that the sign of an input makes no difference.
Quat negated(Quat q) { return {-q.x, -q.y, -q.z, -q.w}; }

TEST(MathTest, RotationsTurnVectorsByTheRightHandRule) {
  // Quarter turns about z, x and y carry x to y, y to z and z to x. A wrong handedness would give
  // the negative of each result.
  expect_near(Quat::axis_angle({0, 0, 1}, 90).rotate({1, 0, 0}), {0, 1, 0});
  expect_near(Quat::axis_angle({1, 0, 0}, 90).rotate({0, 1, 0}), {0, 0, 1});
  expect_near(Quat::axis_angle({0, 1, 0}, 90).rotate({0, 0, 1}), {1, 0, 0});
  // The axis need not be of unit length.
  expect_near(Quat::axis_angle({0, 0, 5}, 180).rotate({1, 2, 3}), {-1, -2, 3});
  // A zero axis has no direction and cannot be scaled to unit length, so the angle is ignored.
  EXPECT_EQ(Quat::axis_angle({0, 0, 0}, 45), Quat::identity());
}

TEST(MathTest, AProductAppliesTheRightRotationFirst) {
  const Quat z = Quat::axis_angle({0, 0, 1}, 90);
  const Quat x = Quat::axis_angle({1, 0, 0}, 90);
  // z first: (1,0,0) -> (0,1,0); then x: -> (0,0,1).
  expect_near((x * z).rotate({1, 0, 0}), {0, 0, 1});
  // Here x is applied first and leaves (1,0,0) alone, since it lies on the axis; z then turns it
  // to (0,1,0).
  expect_near((z * x).rotate({1, 0, 0}), {0, 1, 0});
  EXPECT_TRUE(same_rotation(z * z, Quat::axis_angle({0, 0, 1}, 180)));
  EXPECT_TRUE(same_rotation(z * z.conjugate(), Quat::identity()));
}

TEST(MathTest, EulerAnglesApplyZThenXThenY) {
  const Vec3 degrees{30, 40, 50};
  const Quat expected = Quat::axis_angle({0, 1, 0}, 40) * Quat::axis_angle({1, 0, 0}, 30) *
                        Quat::axis_angle({0, 0, 1}, 50);
  EXPECT_TRUE(same_rotation(Quat::euler(degrees), expected));
}

class EulerRoundTrip : public ::testing::TestWithParam<Vec3> {};

// Rotations are compared, not angles, because several triples describe one rotation: -90 about z
// comes back as 270.
TEST_P(EulerRoundTrip, DegreesComeBackAsTheSameRotationInZeroTo360) {
  const Quat q = Quat::euler(GetParam());
  const Vec3 back = q.to_euler();
  for (float angle : {back.x, back.y, back.z}) {
    EXPECT_GE(angle, 0.0f);
    // The upper bound is strict. Adding 360 to a tiny negative angle such as -1e-6 rounds to
    // exactly 360 in a float, which would fail here.
    EXPECT_LT(angle, 360.0f);
  }
  EXPECT_TRUE(same_rotation(Quat::euler(back), q)) << back.x << " " << back.y << " " << back.z;
}

// At x = 90 or -90 the turns about y and z share one axis, so the split between them is not
// unique. 89.9 lies just beside that case, and 720 and the negative angles need wrapping.
INSTANTIATE_TEST_SUITE_P(Angles, EulerRoundTrip,
                         ::testing::Values(Vec3{0, 0, 0}, Vec3{0, 0, 90}, Vec3{0, 0, 270},
                                           Vec3{10, 20, 30}, Vec3{-10, -20, -30},
                                           Vec3{80, 200, 350}, Vec3{90, 30, 0}, Vec3{-90, 0, 45},
                                           Vec3{89.9f, 10, 10}, Vec3{0, 180, 0}, Vec3{45, 45, 45},
                                           Vec3{720, -45, 1}));

TEST(MathTest, SimpleEulerAnglesReadBackExactlyAsWritten) {
  for (const Vec3 degrees : {Vec3{0, 0, 90}, Vec3{30, 0, 0}, Vec3{0, 270, 0}, Vec3{10, 20, 30}}) {
    expect_near(Quat::euler(degrees).to_euler(), degrees, 1e-3f);
  }
  expect_near(Quat::euler({0, 0, -90}).to_euler(), {0, 0, 270}, 1e-3f);
}

TEST(MathTest, DotAndSameRotation) {
  const Quat a = Quat::euler({0, 0, 30});
  EXPECT_NEAR(dot(a, a), 1.0f, 1e-6f);
  // The dot product of unit quaternions is the cosine of half the angle between them, and half of
  // 180 degrees gives cos 90 = 0.
  EXPECT_NEAR(dot(Quat::identity(), Quat::axis_angle({0, 0, 1}, 180)), 0.0f, 1e-6f);
  EXPECT_TRUE(same_rotation(a, negated(a))) << "q and -q are one rotation";
  // One degree apart gives a dot product of about 0.99996, so the tolerance of same_rotation must
  // be tighter than that.
  EXPECT_FALSE(same_rotation(a, Quat::euler({0, 0, 31})));
}

TEST(MathTest, NlerpGoesTheShorterWayAndClampsT) {
  const Quat from = Quat::identity();
  const Quat to = Quat::axis_angle({0, 0, 1}, 90);
  EXPECT_TRUE(same_rotation(nlerp(from, to, 0.5f), Quat::axis_angle({0, 0, 1}, 45)));
  EXPECT_TRUE(same_rotation(nlerp(from, negated(to), 0.5f), Quat::axis_angle({0, 0, 1}, 45)))
      << "-to is the same target; the shorter way is still 45 degrees";
  EXPECT_TRUE(same_rotation(nlerp(from, to, 0), from));
  EXPECT_TRUE(same_rotation(nlerp(from, to, 1), to));
  EXPECT_TRUE(same_rotation(nlerp(from, to, 7), to));
  EXPECT_TRUE(same_rotation(nlerp(from, to, -3), from));
  // Plain blending at 0.3 between rotations 60 degrees apart would leave a squared length of about
  // 0.944, so the result has to be normalised.
  const Quat mid = nlerp(from, Quat::axis_angle({0, 0, 1}, 60), 0.3f);
  EXPECT_NEAR(dot(mid, mid), 1.0f, 1e-5f) << "the result is a unit quaternion";
}

TEST(MathTest, NormalisingNothingGivesTheIdentity) {
  // Dividing by a length of zero would give NaN, so this input has a result of its own.
  EXPECT_EQ((Quat{0, 0, 0, 0}).normalised(), Quat::identity());
  const Quat q = Quat{0, 0, 2, 2}.normalised();
  EXPECT_NEAR(dot(q, q), 1.0f, 1e-6f);
}

TEST(MathTest, LerpClampsTToZeroToOne) {
  EXPECT_FLOAT_EQ(lerp(2.0f, 4.0f, 0.25f), 2.5f);
  EXPECT_FLOAT_EQ(lerp(2.0f, 4.0f, -1.0f), 2.0f);
  EXPECT_FLOAT_EQ(lerp(2.0f, 4.0f, 2.0f), 4.0f);
  expect_near(lerp(Vec3{0, 10, -2}, Vec3{4, 20, 2}, 0.5f), {2, 15, 0});
  expect_near(lerp(Vec3{0, 10, -2}, Vec3{4, 20, 2}, 3.0f), {4, 20, 2});
  expect_near(lerp(Vec3{0, 10, -2}, Vec3{4, 20, 2}, -3.0f), {0, 10, -2});
}

TEST(MathTest, VectorsAndBounds) {
  EXPECT_EQ((Vec3{1, 2, 3} + Vec3{1, 1, 1}), (Vec3{2, 3, 4}));
  // Scaling works component by component: 1*2, 2*0, 3*-1.
  EXPECT_EQ((Vec3{1, 2, 3}).scaled({2, 0, -1}), (Vec3{2, 0, -3}));
  EXPECT_FLOAT_EQ((Vec3{3, 4, 0}).length(), 5.0f);
  const Bounds b{{0, 0}, {2, 1}};
  EXPECT_TRUE(b.contains({2, 1})) << "edges are inside";
  EXPECT_FALSE(b.contains({2.01f, 0.5f}));
  // The boxes share just the corner (2, 1), and that counts as overlapping, in keeping with edges
  // being inside.
  EXPECT_TRUE(b.overlaps({{2, 1}, {3, 3}}));
  EXPECT_FALSE(b.overlaps({{2.1f, 0}, {3, 3}}));
}

}  // namespace
}  // namespace antariksa

/*
 * Turns degrees into unit quaternions and back, and composes, applies and blends them. euler()
 * chains three axis_angle() turns through the product, which rotate() also uses, and to_euler()
 * undoes that order. nlerp() relies on normalised() to restore unit length after blending.
 */
#include "platform/core/math.hpp"

#include <numbers>

namespace antariksa {

namespace {
constexpr float kRadians = std::numbers::pi_v<float> / 180.0f;
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
}  // namespace

Quat Quat::axis_angle(Vec3 axis, float degrees) {
  const float length = axis.length();
  // A zero axis has no direction and would divide by zero below.
  if (length == 0.0f) return identity();
  const float half = degrees * kRadians * 0.5f;
  const float s = std::sin(half) / length;
  return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quat Quat::euler(Vec3 degrees) {
  return axis_angle({0, 1, 0}, degrees.y) * axis_angle({1, 0, 0}, degrees.x) *
         axis_angle({0, 0, 1}, degrees.z);
}

Vec3 Quat::to_euler() const {
  // Inverse of euler(): R = Ry * Rx * Rz.
  const float sin_x = std::clamp(2.0f * (w * x - y * z), -1.0f, 1.0f);
  float ex = std::asin(sin_x);
  float ey, ez;
  // Within about 0.26 degrees of x = ±90, y and z turn about the same line, so z becomes 0 and y
  // carries both.
  if (std::abs(sin_x) < 0.99999f) {
    ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
    ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
  } else {
    ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
    ez = 0.0f;
  }
  // Negative angles move up one turn: -90 reads as 270.
  auto wrap = [](float degrees) { return degrees < 0.0f ? degrees + 360.0f : degrees; };
  return {wrap(ex * kDegrees), wrap(ey * kDegrees), wrap(ez * kDegrees)};
}

Quat operator*(Quat a, Quat b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
          a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
          a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
          a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vec3 Quat::rotate(Vec3 v) const {
  const Quat p{v.x, v.y, v.z, 0.0f};
  // The conjugate is the inverse only at unit length; a quaternion of length 2 would scale v by 4.
  const Quat r = *this * p * conjugate();
  return {r.x, r.y, r.z};
}

Quat Quat::normalised() const {
  const float n = std::sqrt(x * x + y * y + z * z + w * w);
  if (n == 0.0f) return identity();
  return {x / n, y / n, z / n, w / n};
}

float dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

// q and -q are the same rotation.
bool same_rotation(Quat a, Quat b) { return std::abs(dot(a, b)) > 0.999999f; }

Quat nlerp(Quat a, Quat b, float t) {
  t = clamp01(t);
  // Without the flip, halfway from q to -q would sum to zero and normalise to identity.
  if (dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
  return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
              a.w + (b.w - a.w) * t}
      .normalised();
}

}  // namespace antariksa

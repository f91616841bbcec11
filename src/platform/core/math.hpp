// Small value types of the engine: vectors, rotations and colours.
#pragma once

#include <algorithm>
#include <cmath>

namespace antariksa {

struct Vec2 {
  float x = 0, y = 0;
  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend bool operator==(Vec2, Vec2) = default;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend bool operator==(Vec3, Vec3) = default;
  Vec3 scaled(Vec3 s) const { return {x * s.x, y * s.y, z * s.z}; }
  float length() const { return std::sqrt(x * x + y * y + z * z); }
};

// An axis-aligned rectangle.
struct Bounds {
  Vec2 min, max;
  friend bool operator==(const Bounds&, const Bounds&) = default;
  bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  bool overlaps(const Bounds& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
  }
};

inline float clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }
inline float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
inline Vec3 lerp(Vec3 a, Vec3 b, float t) {
  return {lerp(a.x, b.x, t), lerp(a.y, b.y, t), lerp(a.z, b.z, t)};
}

// A unit quaternion. Euler angles are in degrees and apply z first, then x, then y, so
// that a rotation about z alone is the familiar turn in the screen plane.
struct Quat {
  float x = 0, y = 0, z = 0, w = 1;

  static Quat identity() { return {}; }
  static Quat axis_angle(Vec3 axis, float degrees);
  static Quat euler(Vec3 degrees);
  Vec3 to_euler() const;

  friend Quat operator*(Quat a, Quat b);  // a after b
  Vec3 rotate(Vec3 v) const;
  Quat conjugate() const { return {-x, -y, -z, w}; }
  Quat normalised() const;
  friend bool operator==(Quat, Quat) = default;
};

float dot(Quat a, Quat b);
// Two rotations count as the same when the magnitude of their dot product is within a
// millionth of 1 (q and -q are the same rotation).
bool same_rotation(Quat a, Quat b);
// Normalised linear interpolation along the shorter way; t is clamped to 0..1.
Quat nlerp(Quat a, Quat b, float t);

struct Colour {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(Colour, Colour) = default;
  // Channel by channel: a tint.
  friend Colour operator*(Colour x, Colour y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
};

}  // namespace antariksa

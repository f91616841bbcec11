/*
 * Builds the triangles of a sphere, a ringed planet and a cube around the origin, with a body one
 * unit wide, and registers the fields of the component that picks one. Each shape is put together
 * once, on the first request, and then shared read-only. The builders append corners, normals and
 * texture coordinates; the planet is then leaned as a whole, and the face normals are computed
 * last, from the final corners.
 */
#include "platform/media/mesh.hpp"

#include <cmath>
#include <numbers>
#include <tuple>
#include <utility>

#include "platform/declare/registry.hpp"

namespace antariksa {

void Mesh::describe(TypeBuilder<Mesh>& type) {
  type.summary("draws a 3D sphere, ringed planet or cube, shaded under one light")
      .field("shape", &Mesh::shape,
             {{"sphere", MeshShape::Sphere},
              {"ringed_planet", MeshShape::RingedPlanet},
              {"cube", MeshShape::Cube}})
      .field("size", &Mesh::size)
      .field("colour", &Mesh::colour)
      .field("texture", &Mesh::texture)
      .picture()
      .field("shading", &Mesh::shading, {{"smooth", Shading::Smooth}, {"flat", Shading::Flat}})
      .field("ring_colour", &Mesh::ring_colour)
      .field("lit", &Mesh::lit)
      .field("enabled", &Mesh::enabled);
}

// Scaled to length 1, so that its dot product with a unit normal is the cosine of the angle
// between them.
Vec3 mesh_light_direction() {
  const Vec3 towards{0.5f, -0.55f, 0.67f};
  return towards * (1.0f / towards.length());
}

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Slices and stacks both step 7.5 degrees (360 / 48 and 180 / 24); ring segments step 3.75, which
// keeps the wider outline round.
constexpr int kSlices = 48;
constexpr int kStacks = 24;
constexpr int kRingSegments = 96;
// Radii in body widths: the ring reaches out to a little more than twice the body's radius.
constexpr float kRingBands[] = {0.62f, 0.72f, 0.86f, 0.92f, 1.1f};
// One tone for each gap between neighbouring radii, so this array is one shorter than kRingBands:
// 0.45 colours the band from 0.86 to 0.92. Add a radius and a tone together.
constexpr float kRingBandTones[] = {0.7f, 1.0f, 0.45f, 0.85f};
// A ringed planet leans its axis towards the viewer, so that its ring shows from the front.
constexpr float kRingedLeanDegrees = 22.0f;

float dot3(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 cross3(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Corners in the order that makes the face look outwards, away from the body's centre.
void outwards(MeshTriangle& triangle) {
  // The body surrounds the origin, so the vector to a triangle's centre points outwards; a face
  // normal against it means the corners run the wrong way round. Normals and texture coordinates
  // are swapped along with the corners, so each corner keeps its own.
  const Vec3 centre = (triangle.corner[0] + triangle.corner[1] + triangle.corner[2]) * (1.0f / 3);
  const Vec3 face =
      cross3(triangle.corner[1] - triangle.corner[0], triangle.corner[2] - triangle.corner[0]);
  if (dot3(face, centre) < 0) {
    std::swap(triangle.corner[1], triangle.corner[2]);
    std::swap(triangle.normal[1], triangle.normal[2]);
    std::swap(triangle.uv[1], triangle.uv[2]);
  }
}

// Latitude from the top (v = 0) to the bottom (v = 1), longitude all the way round.
Vec3 sphere_point(float u, float v) {
  // The result has length 1: v = 0 gives the top (0, 1, 0), while on the equator (v = 0.5) u = 0
  // gives (1, 0, 0) and u = 0.25 gives (0, 0, 1).
  const float latitude = (0.5f - v) * kPi;
  const float longitude = u * 2.0f * kPi;
  return {std::cos(latitude) * std::cos(longitude), std::sin(latitude),
          std::cos(latitude) * std::sin(longitude)};
}

void add_sphere(std::vector<MeshTriangle>& triangles) {
  for (int stack = 0; stack < kStacks; ++stack) {
    for (int slice = 0; slice < kSlices; ++slice) {
      // The last slice ends at u = 1, not back at 0. It meets the first slice in space, but its
      // texture coordinates run on to the edge instead of jumping back across the whole picture.
      const float u0 = static_cast<float>(slice) / kSlices,
                  u1 = static_cast<float>(slice + 1) / kSlices;
      const float v0 = static_cast<float>(stack) / kStacks,
                  v1 = static_cast<float>(stack + 1) / kStacks;
      const auto corner = [](float u, float v) {
        return std::pair{sphere_point(u, v), Vec2{u, v}};
      };
      const std::pair<Vec3, Vec2> quad[4] = {corner(u0, v0), corner(u1, v0), corner(u1, v1),
                                             corner(u0, v1)};
      for (const auto& [a, b, c] : {std::tuple{0, 1, 2}, std::tuple{0, 2, 3}}) {
        MeshTriangle triangle;
        const int picked[3] = {a, b, c};
        for (int i = 0; i < 3; ++i) {
          // On a unit sphere a point is its own normal; halving it gives the corner of a body with
          // radius 0.5.
          triangle.corner[i] = quad[picked[i]].first * 0.5f;
          triangle.normal[i] = quad[picked[i]].first;
          triangle.uv[i] = quad[picked[i]].second;
        }
        // At the poles one of the two triangles of a quad has no area.
        const Vec3 edge1 = triangle.corner[1] - triangle.corner[0];
        // Corners at a pole may differ by rounding, as the cosine there is not exactly 0, so the
        // area is held against a small threshold. A triangle without area would also make
        // set_faces divide by zero.
        const Vec3 edge2 = triangle.corner[2] - triangle.corner[0];
        if (cross3(edge1, edge2).length() < 1e-9f) continue;
        outwards(triangle);
        triangles.push_back(triangle);
      }
    }
  }
}

// Lays flat bands in the plane y = 0, each segment a quad of two triangles. They do not go through
// outwards(): their centres lie in that same plane, so the test there would have no side to
// choose.
void add_ring(std::vector<MeshTriangle>& triangles) {
  for (size_t band = 0; band + 1 < std::size(kRingBands); ++band) {
    for (int segment = 0; segment < kRingSegments; ++segment) {
      const float a0 = 2.0f * kPi * static_cast<float>(segment) / kRingSegments;
      const float a1 = 2.0f * kPi * static_cast<float>(segment + 1) / kRingSegments;
      const auto at = [](float radius, float angle) {
        return Vec3{radius * std::cos(angle), 0, radius * std::sin(angle)};
      };
      const Vec3 quad[4] = {at(kRingBands[band], a0), at(kRingBands[band + 1], a0),
                            at(kRingBands[band + 1], a1), at(kRingBands[band], a1)};
      for (const auto& [a, b, c] : {std::tuple{0, 1, 2}, std::tuple{0, 2, 3}}) {
        MeshTriangle triangle;
        triangle.ring = true;
        triangle.tone = kRingBandTones[band];
        const int picked[3] = {a, b, c};
        for (int i = 0; i < 3; ++i) {
          triangle.corner[i] = quad[picked[i]];
          triangle.normal[i] = {0, 1, 0};
        }
        triangles.push_back(triangle);
      }
    }
  }
}

void add_cube(std::vector<MeshTriangle>& triangles) {
  // Each face: its outward normal and two edges across it.
  const Vec3 faces[6][3] = {
      {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
      {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
  };
  for (const auto& face : faces) {
    const Vec3 normal = face[0], across = face[1], up = face[2];
    // x and y of -1 or 1 pick a corner, and halving puts it 0.5 from the centre along each axis:
    // on the first face, corner(-1, 1) is (-0.5, 0.5, -0.5) and takes texture coordinate (0, 0).
    const auto corner = [&](float x, float y) { return (normal + across * x + up * y) * 0.5f; };
    const Vec3 quad[4] = {corner(-1, 1), corner(1, 1), corner(1, -1), corner(-1, -1)};
    const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const auto& [a, b, c] : {std::tuple{0, 1, 2}, std::tuple{0, 2, 3}}) {
      MeshTriangle triangle;
      const int picked[3] = {a, b, c};
      for (int i = 0; i < 3; ++i) {
        triangle.corner[i] = quad[picked[i]];
        triangle.normal[i] = normal;
        triangle.uv[i] = uvs[picked[i]];
      }
      outwards(triangle);
      triangles.push_back(triangle);
    }
  }
}

// Relies on the corner order being final and on no triangle being without area, since it divides
// by the length of the cross product.
void set_faces(std::vector<MeshTriangle>& triangles) {
  for (MeshTriangle& triangle : triangles) {
    const Vec3 face =
        cross3(triangle.corner[1] - triangle.corner[0], triangle.corner[2] - triangle.corner[0]);
    triangle.face = face * (1.0f / face.length());
  }
}

// Turns corners and corner normals but not `face`, so it has to run before set_faces. A rotation
// keeps lengths, so the normals stay unit length.
void lean(std::vector<MeshTriangle>& triangles, float degrees) {
  const Quat turn = Quat::axis_angle({1, 0, 0}, degrees);
  for (MeshTriangle& triangle : triangles) {
    for (int i = 0; i < 3; ++i) {
      triangle.corner[i] = turn.rotate(triangle.corner[i]);
      triangle.normal[i] = turn.rotate(triangle.normal[i]);
    }
  }
}

std::vector<MeshTriangle> build(MeshShape shape) {
  std::vector<MeshTriangle> triangles;
  switch (shape) {
    case MeshShape::Sphere:
      add_sphere(triangles);
      break;
    case MeshShape::RingedPlanet:
      add_sphere(triangles);
      add_ring(triangles);
      // Comes after both parts are added, so that body and ring tilt together and the ring stays
      // around the equator.
      lean(triangles, -kRingedLeanDegrees);
      break;
    case MeshShape::Cube:
      add_cube(triangles);
      break;
  }
  set_faces(triangles);
  return triangles;
}

}  // namespace

const std::vector<MeshTriangle>& shape_triangles(MeshShape shape) {
  // Built on the first call and kept until the program ends, so callers may hold on to the
  // reference. The cast below uses the enum's value as the index, so this order has to match the
  // values of MeshShape.
  static const std::vector<MeshTriangle> shapes[] = {
      build(MeshShape::Sphere), build(MeshShape::RingedPlanet), build(MeshShape::Cube)};
  return shapes[static_cast<int>(shape)];
}

}  // namespace antariksa

// A 3D model drawn through the main camera: a sphere, a planet with a ring, or a cube, shaded
// under one light, in a plain colour or with a painted surface.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/media/painted.hpp"

namespace antariksa {

template <class T>
class TypeBuilder;
class Texture;

enum class MeshShape { Sphere, RingedPlanet, Cube };
enum class Shading { Smooth, Flat };

class Mesh : public Component {
 public:
  MeshShape shape = MeshShape::Sphere;
  float size = 1.0f;    // the width of the body (sphere or cube) in world units, times world scale
  Colour colour;        // multiplies the texture
  std::string texture;  // a painted picture's name; empty: the plain colour
  Shading shading = Shading::Smooth;
  Colour ring_colour{0.85f, 0.78f, 0.6f, 0.9f};
  bool lit = true;      // false: shines by itself at full brightness, as the sun does
  bool enabled = true;  // false: not drawn

  static void describe(TypeBuilder<Mesh>& type);
  const Texture* surface() const { return surface_.find(*this, texture, true); }

 private:
  PictureLookup surface_;
};

// The light every mesh is shaded with: from the upper left, in front, towards the scene.
Vec3 mesh_light_direction();

}  // namespace antariksa

namespace antariksa {

// One triangle of a shape in its own space, the body one unit wide, corners counter-clockwise
// seen from outside. Ring triangles are seen from both sides.
struct MeshTriangle {
  Vec3 corner[3];
  Vec3 normal[3];  // per corner, for smooth shading
  Vec3 face;       // the outward normal of the triangle itself
  Vec2 uv[3];
  bool ring = false;
  float tone = 1;  // brightness of the ring's band
};
const std::vector<MeshTriangle>& shape_triangles(MeshShape shape);

}  // namespace antariksa

#include "platform/media/draw_list.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "platform/core/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/media/camera.hpp"
#include "platform/media/font.hpp"
#include "platform/media/line.hpp"
#include "platform/media/mesh.hpp"
#include "platform/media/rounded_shape.hpp"
#include "platform/media/sprite.hpp"
#include "platform/toolkit/image.hpp"
#include "platform/toolkit/input_field.hpp"
#include "platform/toolkit/scroll_view.hpp"
#include "platform/toolkit/text.hpp"
#include "platform/toolkit/ui_rect.hpp"

namespace antariksa {

Rgba8 to_rgba8(Colour colour) {
  // Rounded to the nearest step; clamped first, so the sum is never negative.
  const auto channel = [](float value) {
    return static_cast<uint8_t>(clamp01(value) * 255.0f + 0.5f);
  };
  return {channel(colour.r), channel(colour.g), channel(colour.b), channel(colour.a)};
}

void DrawList::clear() {
  vertices.clear();
  indices.clear();
  commands.clear();
  sources.clear();
}

void DrawList::use(const Texture* texture, const ClipRect* clip, DrawSource source) {
  if (!commands.empty()) {
    const DrawCommand& last = commands.back();
    const bool same_clip = clip ? last.clipped && last.clip == *clip : !last.clipped;
    if (last.texture == texture && same_clip && sources.back() == source) return;
  }
  DrawCommand command;
  command.texture = texture;
  command.clipped = clip != nullptr;
  if (clip) command.clip = *clip;
  command.first_index = static_cast<uint32_t>(indices.size());
  commands.push_back(command);
  sources.push_back(source);
}

namespace {

enum class Placement { Outside, Inside, Crossing };

// The box around some corners, and whether each of them is a finite number.
struct Extent {
  float left = std::numeric_limits<float>::infinity(), right = -left, top = left, bottom = -left;
  bool finite = true;

  void add(Vec2 p) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) finite = false;
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
};

// Where corners lie: outside the screen (or not finite), inside the band of one screen around
// it, or reaching beyond the band.
Placement place(const Extent& extent, float width, float height) {
  if (!extent.finite) return Placement::Outside;
  if (extent.right < 0 || extent.left > width || extent.bottom < 0 || extent.top > height) {
    return Placement::Outside;
  }
  const bool inside = extent.left >= -width && extent.right <= 2 * width && extent.top >= -height &&
                      extent.bottom <= 2 * height;
  return inside ? Placement::Inside : Placement::Crossing;
}

Placement place(std::initializer_list<const DrawVertex*> corners, float width, float height) {
  Extent extent;
  for (const DrawVertex* corner : corners) extent.add(corner->position);
  return place(extent, width, height);
}

// A corner as far from `a` towards `b` as `t` (0..1) says; in double, since the corners may be
// far apart.
DrawVertex between(const DrawVertex& a, const DrawVertex& b, double t) {
  const auto mix = [t](double from, double to) { return from + (to - from) * t; };
  const auto channel = [&](uint8_t from, uint8_t to) {
    return static_cast<uint8_t>(std::lround(mix(from, to)));
  };
  return {{static_cast<float>(mix(a.position.x, b.position.x)),
           static_cast<float>(mix(a.position.y, b.position.y))},
          {channel(a.colour.r, b.colour.r), channel(a.colour.g, b.colour.g),
           channel(a.colour.b, b.colour.b), channel(a.colour.a, b.colour.a)},
          {static_cast<float>(mix(a.uv.x, b.uv.x)), static_cast<float>(mix(a.uv.y, b.uv.y))}};
}

// The part of a convex polygon on the side of one edge of the band where `inside` is not
// negative (`inside` is linear across the screen).
template <class Inside>
std::vector<DrawVertex> cut(const std::vector<DrawVertex>& polygon, const Inside& inside) {
  std::vector<DrawVertex> kept;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const DrawVertex& from = polygon[i];
    const DrawVertex& to = polygon[(i + 1) % polygon.size()];
    const double a = inside(from.position), b = inside(to.position);
    if (a >= 0) kept.push_back(from);
    if ((a < 0) != (b < 0)) kept.push_back(between(from, to, a / (a - b)));
  }
  return kept;
}

}  // namespace

void DrawList::add_triangle(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) {
  const auto w = static_cast<float>(width), h = static_cast<float>(height);
  switch (place({&a, &b, &c}, w, h)) {
    case Placement::Outside:
      return;
    case Placement::Crossing: {
      std::vector<DrawVertex> polygon{a, b, c};
      polygon = cut(polygon, [w](Vec2 p) { return double(p.x) + w; });
      polygon = cut(polygon, [w](Vec2 p) { return 2.0 * w - p.x; });
      polygon = cut(polygon, [h](Vec2 p) { return double(p.y) + h; });
      polygon = cut(polygon, [h](Vec2 p) { return 2.0 * h - p.y; });
      // What is left is convex: a fan of triangles from its first corner.
      for (size_t i = 2; i < polygon.size(); ++i) {
        if (place({&polygon[0], &polygon[i - 1], &polygon[i]}, w, h) == Placement::Inside) {
          add_triangle(polygon[0], polygon[i - 1], polygon[i]);
        }
      }
      return;
    }
    case Placement::Inside:
      break;
  }
  const auto first = static_cast<int32_t>(vertices.size());
  vertices.insert(vertices.end(), {a, b, c});
  indices.insert(indices.end(), {first, first + 1, first + 2});
  commands.back().index_count += 3;
}

void DrawList::add_quad(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c,
                        const DrawVertex& d) {
  switch (place({&a, &b, &c, &d}, static_cast<float>(width), static_cast<float>(height))) {
    case Placement::Outside:
      return;
    case Placement::Crossing:
      add_triangle(a, b, c);
      add_triangle(a, c, d);
      return;
    case Placement::Inside:
      break;
  }
  const auto first = static_cast<int32_t>(vertices.size());
  vertices.insert(vertices.end(), {a, b, c, d});
  indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  commands.back().index_count += 6;
}

void DrawList::add_shape(std::span<const DrawVertex> corners, std::span<const int32_t> triangles) {
  Extent extent;
  for (const DrawVertex& corner : corners) extent.add(corner.position);
  const Placement placement = place(extent, static_cast<float>(width), static_cast<float>(height));
  // One corner that is not finite leaves out only its own triangles.
  if (placement == Placement::Outside && extent.finite) return;
  if (placement != Placement::Inside) {
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
      const auto corner = [&](size_t at) -> const DrawVertex& {
        return corners[static_cast<size_t>(triangles[at])];
      };
      add_triangle(corner(i), corner(i + 1), corner(i + 2));
    }
    return;
  }
  const auto first = static_cast<int32_t>(vertices.size());
  vertices.insert(vertices.end(), corners.begin(), corners.end());
  for (const int32_t index : triangles) indices.push_back(first + index);
  commands.back().index_count += static_cast<uint32_t>(triangles.size());
}

namespace {

// World units to screen pixels through an orthographic camera.
struct View {
  Vec3 eye;
  float pixels_per_unit = 0;
  float half_width = 0, half_height = 0;

  Vec2 to_pixels(Vec3 world) const {
    return {(world.x - eye.x) * pixels_per_unit + half_width,
            half_height - (world.y - eye.y) * pixels_per_unit};
  }
  // Kept within one screen beyond the screen's edges, so that whole pixels hold it however
  // large the view (and NaN counts as the nearest edge).
  ClipRect clip(const Bounds& world) const {
    const auto pixel = [](float value, float half) {
      return static_cast<int32_t>(std::fmin(std::fmax(value, -2 * half), 4 * half));
    };
    const Vec2 top_left = to_pixels({world.min.x, world.max.y, 0});
    const Vec2 bottom_right = to_pixels({world.max.x, world.min.y, 0});
    const int32_t x = pixel(std::floor(top_left.x), half_width);
    const int32_t y = pixel(std::floor(top_left.y), half_height);
    return {x, y, std::max(0, pixel(std::ceil(bottom_right.x), half_width) - x),
            std::max(0, pixel(std::ceil(bottom_right.y), half_height) - y)};
  }
};

ClipRect intersect(const ClipRect& a, const ClipRect& b) {
  const int32_t left = std::max(a.x, b.x), top = std::max(a.y, b.y);
  const int32_t right = std::min(a.x + a.width, b.x + b.width);
  const int32_t bottom = std::min(a.y + a.height, b.y + b.height);
  return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

DrawVertex vertex(Vec2 position, Rgba8 colour, Vec2 uv = {}) { return {position, colour, uv}; }

// A rectangle of `size` around the object's position, turned with the object.
void add_object_quad(DrawList& out, const View& view, const Object& object, Vec2 size,
                     Rgba8 colour) {
  const Vec3 centre = object.position();
  const Quat rotation = object.rotation();
  const Vec2 half = size * 0.5f;
  const auto corner = [&](float x, float y, Vec2 uv) {
    return vertex(view.to_pixels(centre + rotation.rotate({x, y, 0})), colour, uv);
  };
  out.add_quad(corner(-half.x, half.y, {0, 0}), corner(half.x, half.y, {1, 0}),
               corner(half.x, -half.y, {1, 1}), corner(-half.x, -half.y, {0, 1}));
}

void add_bounds_quad(DrawList& out, const View& view, const Bounds& bounds, Rgba8 colour) {
  const auto corner = [&](float x, float y, Vec2 uv) {
    return vertex(view.to_pixels({x, y, 0}), colour, uv);
  };
  out.add_quad(
      corner(bounds.min.x, bounds.max.y, {0, 0}), corner(bounds.max.x, bounds.max.y, {1, 0}),
      corner(bounds.max.x, bounds.min.y, {1, 1}), corner(bounds.min.x, bounds.min.y, {0, 1}));
}

// A picture keeps its proportions: the largest size of its shape inside `size`, so that a
// planet stays round in any rectangle. A plain colour fills all of it.
Vec2 fitted(Vec2 size, const Texture* picture) {
  if (!picture || size.x <= 0 || size.y <= 0) return size;
  const float shape = static_cast<float>(picture->width()) / static_cast<float>(picture->height());
  return size.x / size.y > shape ? Vec2{size.y * shape, size.y} : Vec2{size.x, size.x / shape};
}

void add_sprite(DrawList& out, const View& view, const Sprite& sprite) {
  const Vec3 scale = sprite.object().world_scale();
  const Texture* picture = sprite.texture();
  out.use(picture, nullptr, DrawSource::Sprite);
  add_object_quad(
      out, view, sprite.object(),
      fitted({std::abs(sprite.size.x * scale.x), std::abs(sprite.size.y * scale.y)}, picture),
      to_rgba8(sprite.colour));
}

void add_line(DrawList& out, const View& view, const Line& line) {
  const std::vector<Vec3> points = line.world_points();
  const float half_width = 0.5f * line.width * view.pixels_per_unit;
  const Rgba8 colour = to_rgba8(line.colour);
  out.use(nullptr, nullptr, DrawSource::Line);
  for (size_t i = 1; i < points.size(); ++i) {
    const Vec2 from = view.to_pixels(points[i - 1]);
    const Vec2 to = view.to_pixels(points[i]);
    const Vec2 along = to - from;
    const float length = std::hypot(along.x, along.y);
    if (length <= 0) continue;
    // Each segment runs on by half the width at both ends, so that bends have no gaps.
    const Vec2 unit = along * (1.0f / length);
    const Vec2 side{-unit.y * half_width, unit.x * half_width};
    const Vec2 start = from - unit * half_width, end = to + unit * half_width;
    out.add_quad(vertex(start + side, colour), vertex(end + side, colour),
                 vertex(end - side, colour), vertex(start - side, colour));
  }
}

Vec3 normalised(Vec3 v) {
  const float length = v.length();
  return length > 0 ? v * (1.0f / length) : v;
}
float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// A mesh's triangles back to front: the back half of a ring, the body's faces that look at
// the camera, then the front half of the ring. The body is convex, so its front faces never
// hide one another; a ring point nearer than the body's centre is always nearer than the
// body's surface in front of it.
void add_mesh(DrawList& out, const View& view, const Mesh& mesh) {
  const Object& object = mesh.object();
  const Vec3 centre = object.position();
  const Quat rotation = object.rotation();
  const Vec3 scale = object.world_scale() * mesh.size;
  const Vec3 light = mesh_light_direction();
  const Colour base = mesh.colour;
  const bool flat = mesh.shading == Shading::Flat;
  const Texture* surface = mesh.surface();
  struct Placed {
    DrawVertex corner[3];
    float depth;
    int layer;  // 0 the back of the ring, 1 the body, 2 the front of the ring
  };
  thread_local std::vector<Placed> placed;
  placed.clear();
  // Flat as paper along an axis: nothing to see. Otherwise normals go through the inverse of
  // the scale, so that a squashed body still faces the right way.
  if (scale.x == 0 || scale.y == 0 || scale.z == 0) return;
  const Vec3 inverse{1 / scale.x, 1 / scale.y, 1 / scale.z};
  for (const MeshTriangle& triangle : shape_triangles(mesh.shape)) {
    const Vec3 face = normalised(rotation.rotate(triangle.face.scaled(inverse)));
    // The camera looks along +z: a face that looks at it has a normal with negative z.
    if (!triangle.ring && face.z >= 0) continue;
    Vec3 world[3];
    for (int i = 0; i < 3; ++i) world[i] = rotation.rotate(triangle.corner[i].scaled(scale));
    const float depth = (world[0].z + world[1].z + world[2].z) / 3.0f;
    Placed entry{{}, depth, triangle.ring ? (depth > 0 ? 0 : 2) : 1};
    const Colour tint = triangle.ring ? mesh.ring_colour : base;
    for (int i = 0; i < 3; ++i) {
      Vec3 normal = flat ? face : normalised(rotation.rotate(triangle.normal[i]));
      // A ring is lit on whichever side faces the light.
      float lit = dot(normal, light * -1.0f);
      if (triangle.ring) lit = std::abs(lit);
      const float light_amount =
          (mesh.lit ? 0.25f + 0.75f * std::max(0.0f, lit) : 1.0f) * triangle.tone;
      const Colour shaded{tint.r * light_amount, tint.g * light_amount, tint.b * light_amount,
                          tint.a};
      entry.corner[i] = vertex(view.to_pixels(centre + world[i]), to_rgba8(shaded), triangle.uv[i]);
    }
    placed.push_back(entry);
  }
  // A body alone needs no order: its faces that look at the camera never overlap.
  if (mesh.shape == MeshShape::RingedPlanet) {
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
      if (a.layer != b.layer) return a.layer < b.layer;
      return a.layer != 1 && a.depth > b.depth;
    });
  }
  for (const Placed& entry : placed) {
    // Rings take no surface picture; the body takes the mesh's.
    const bool ring = entry.layer != 1;
    out.use(ring ? nullptr : surface, nullptr, DrawSource::Mesh);
    out.add_triangle(entry.corner[0], entry.corner[1], entry.corner[2]);
  }
}

// An image with rounded corners or an outline: its picture or colour as a fan from the middle,
// the picture's coordinates following the shape, then the outline as a ring over its edge.
// Built in whole screen pixels: each corner gets as many pieces as its drawn size needs, an
// outline is equally wide all round, and the straight edges meet the corners on pixel
// boundaries, where a renderer that fills upright rectangles by a rule of its own (SDL's
// software one does) agrees with its triangles instead of leaving a seam.
void add_rounded_image(DrawList& out, const View& view, const Image& image, Colour tint,
                       const Bounds& drawn, const ClipRect* clip) {
  const auto whole = [](Vec2 p) { return Vec2{std::round(p.x), std::round(p.y)}; };
  const Bounds pixels{whole(view.to_pixels({drawn.min.x, drawn.max.y, 0})),
                      whole(view.to_pixels({drawn.max.x, drawn.min.y, 0}))};
  const Vec2 size = pixels.max - pixels.min;
  if (!(size.x > 0 && size.y > 0)) return;
  const Vec3 scale = image.object().world_scale();
  // A length along each axis in whole pixels, at least `least` of them where it is not zero.
  const auto to_pixels = [&](float length, float least) {
    const auto pixels_along = [&](float axis_scale) {
      const float exact = length * std::abs(axis_scale) * view.pixels_per_unit;
      return exact > 0 ? std::max(least, std::round(exact)) : 0.0f;  // NaN too
    };
    const Vec2 kept = within_half_side({pixels_along(scale.x), pixels_along(scale.y)}, pixels);
    return Vec2{std::floor(kept.x), std::floor(kept.y)};
  };
  const RoundedRect shape{pixels, to_pixels(image.radius, 0)};
  // Sharp corners are one point each: the fill is then four triangles in the same whole
  // pixels as its outline.
  const bool round = shape.radius.x > 0 || shape.radius.y > 0;
  const int32_t segments = round ? corner_segments(std::max(shape.radius.x, shape.radius.y)) : 0;
  thread_local std::vector<Vec2> edge;
  thread_local std::vector<DrawVertex> corners;
  thread_local std::vector<int32_t> triangles;
  edge.clear();
  rounded_outline(shape, segments, edge);
  const auto count = static_cast<int32_t>(edge.size());
  const auto next = [count](int32_t i) { return (i + 1) % count; };

  const Rgba8 fill = to_rgba8(image.colour * tint);
  const auto corner = [&](Vec2 at) {
    return vertex(at, fill, {(at.x - pixels.min.x) / size.x, (at.y - pixels.min.y) / size.y});
  };
  corners.assign({corner((pixels.min + pixels.max) * 0.5f)});
  triangles.clear();
  for (int32_t i = 0; i < count; ++i) {
    corners.push_back(corner(edge[static_cast<size_t>(i)]));
    triangles.insert(triangles.end(), {0, 1 + i, 1 + next(i)});
  }
  out.add_shape(corners, triangles);

  const Vec2 width = to_pixels(image.outline_width, 1);
  if (!(width.x > 0 || width.y > 0)) return;
  rounded_outline(shape.inset(width), segments, edge);  // the inner edge, after the outer one
  const Rgba8 colour = to_rgba8(image.outline_colour * tint);
  corners.clear();
  triangles.clear();
  for (const Vec2 at : edge) corners.push_back(vertex(at, colour));
  for (int32_t i = 0; i < count; ++i) {
    triangles.insert(triangles.end(), {i, next(i), count + next(i), i, count + next(i), count + i});
  }
  out.use(nullptr, clip, DrawSource::Image);
  out.add_shape(corners, triangles);
}

// A sliced picture's edges are drawn one picture pixel to one screen pixel on a screen this
// high, and grow and shrink with the screen, so a panel looks alike on every screen.
constexpr float kSliceScreenHeight = 720;

// Nine quads: the corners as the picture has them, the edges stretched along, the middle
// both ways. Where the rectangle is smaller than two edges together, they shrink to meet.
void add_sliced(DrawList& out, const View& view, const Bounds& bounds, const Texture& picture,
                const std::vector<float>& slice, Rgba8 colour) {
  const Vec2 top_left = view.to_pixels({bounds.min.x, bounds.max.y, 0});
  const Vec2 bottom_right = view.to_pixels({bounds.max.x, bounds.min.y, 0});
  const float scale = static_cast<float>(out.height) / kSliceScreenHeight;
  const auto cuts = [scale](float from, float to, float near, float far, float picture_size) {
    const float size = to - from;
    float a = near * scale, b = far * scale;
    if (a + b > size && a + b > 0) {
      const float fit = size / (a + b);
      a *= fit;
      b *= fit;
    }
    return std::array<std::pair<float, float>, 4>{{{from, 0},
                                                   {from + a, std::min(near / picture_size, 1.0f)},
                                                   {to - b, std::max(1 - far / picture_size, 0.0f)},
                                                   {to, 1}}};
  };
  const auto xs = cuts(top_left.x, bottom_right.x, slice[0], slice[2],
                       static_cast<float>(picture.width()));
  const auto ys = cuts(top_left.y, bottom_right.y, slice[1], slice[3],
                       static_cast<float>(picture.height()));
  const auto corner = [&](size_t column, size_t row) {
    return DrawVertex{{xs[column].first, ys[row].first},
                      colour,
                      {xs[column].second, ys[row].second}};
  };
  for (size_t row = 0; row < 3; ++row) {
    for (size_t column = 0; column < 3; ++column) {
      out.add_quad(corner(column, row), corner(column + 1, row), corner(column + 1, row + 1),
                   corner(column, row + 1));
    }
  }
}

void add_image(DrawList& out, const View& view, const Image& image, const ClipRect* clip) {
  const auto* rect = image.object().get<UiRect>();
  if (!rect) return;
  const Texture* picture = image.texture();
  const Colour tint = image.tint();
  out.use(picture, clip, DrawSource::Image);
  const Bounds bounds = rect->world_bounds();
  if (picture && !image.slice.empty() && slice_problem(image.slice).empty()) {
    add_sliced(out, view, bounds, *picture, image.slice, to_rgba8(image.colour * tint));
    return;
  }
  const Vec2 centre = (bounds.min + bounds.max) * 0.5f;
  const Vec2 half = fitted(bounds.max - bounds.min, picture) * 0.5f;
  const Bounds drawn{centre - half, centre + half};
  if (image.radius > 0 || image.outline_width > 0) {
    add_rounded_image(out, view, image, tint, drawn, clip);
  } else {
    add_bounds_quad(out, view, drawn, to_rgba8(image.colour * tint));
  }
}

// Above this many pixels per em a glyph's picture is drawn enlarged instead of rasterised
// anew, so a huge label cannot fill the atlas.
constexpr int32_t kLargestRasterisedEm = 256;

void add_glyphs(DrawList& out, const View& view, const std::vector<GlyphBox>& glyphs,
                const ClipRect* clip) {
  Font* font = interface_font();
  if (!font || glyphs.empty()) return;
  const Texture& atlas = font->atlas();
  const float atlas_width = static_cast<float>(atlas.width());
  for (const GlyphBox& glyph : glyphs) {
    const float em_pixels = glyph.em * view.pixels_per_unit;
    if (!(em_pixels >= 1.0f) || glyph.colour.a <= 0) continue;  // NaN included
    const auto pixels = static_cast<int32_t>(
        std::lround(std::min(em_pixels, static_cast<float>(kLargestRasterisedEm))));
    const AtlasGlyph& picture = font->rasterised(glyph.glyph, pixels);
    if (picture.width == 0 || picture.height == 0) continue;
    // Pictures up to the largest size are drawn pixel for pixel from a whole pixel, which
    // keeps thin strokes sharp; the size rounded to whole pixels per em moves no glyph out
    // of its box.
    const bool enlarged = pixels == kLargestRasterisedEm;
    const float enlarge = enlarged ? em_pixels / static_cast<float>(pixels) : 1.0f;
    Vec2 pen = view.to_pixels({glyph.box.min.x, glyph.baseline, 0});
    if (!enlarged) pen = {std::round(pen.x), std::round(pen.y)};
    const float left = pen.x + static_cast<float>(picture.left) * enlarge;
    const float top = pen.y - static_cast<float>(picture.top) * enlarge;
    const float right = left + static_cast<float>(picture.width) * enlarge;
    const float bottom = top + static_cast<float>(picture.height) * enlarge;
    // Across in the atlas's fixed width; down in its rows, made relative once the frame is
    // built (`to_atlas_height`), since a later glyph may grow the atlas.
    const float u0 = static_cast<float>(picture.x) / atlas_width;
    const float v0 = static_cast<float>(picture.y);
    const float u1 = static_cast<float>(picture.x + picture.width) / atlas_width;
    const float v1 = static_cast<float>(picture.y + picture.height);
    const Rgba8 colour = to_rgba8(glyph.colour);
    out.use(&atlas, clip, DrawSource::Text);
    out.add_quad(vertex({left, top}, colour, {u0, v0}), vertex({right, top}, colour, {u1, v0}),
                 vertex({right, bottom}, colour, {u1, v1}),
                 vertex({left, bottom}, colour, {u0, v1}));
  }
}

// What a drawable's triangles were built from besides the view: equal keys build equal
// triangles. Compared byte for byte, so it has no padding (a NaN that stays NaN compares
// equal; -0 and 0 differ and only build once more).
struct DrawKey {
  uint64_t transform = 0;  // the object's world transform version
  const void* picture = nullptr;
  uint32_t flags = 0;
  ClipRect clip;
  std::array<float, 19> values{};

  // Word by word, inline: the one comparison every drawable makes every frame.
  friend bool operator==(const DrawKey& a, const DrawKey& b) {
    // Copied, not bit_cast: the web toolchain's standard library has no std::bit_cast.
    using Words = std::array<uint64_t, sizeof(DrawKey) / 8>;
    Words x, y;
    std::memcpy(x.data(), &a, sizeof a);
    std::memcpy(y.data(), &b, sizeof b);
    uint64_t differ = 0;
    for (size_t i = 0; i < x.size(); ++i) differ |= x[i] ^ y[i];
    return differ == 0;
  }
};
static_assert(sizeof(DrawKey) == 2 * 8 + 4 + sizeof(ClipRect) + 19 * 4 && sizeof(DrawKey) % 8 == 0,
              "DrawKey has padding");

struct KeyWriter {
  DrawKey key;
  size_t count = 0;

  void add(float value) { key.values[count++] = value; }
  void add(Colour colour) {
    for (const float channel : {colour.r, colour.g, colour.b, colour.a}) add(channel);
  }
  void add(Vec3 v) {
    for (const float axis : {v.x, v.y, v.z}) add(axis);
  }
  void flag(bool set) { key.flags = key.flags << 1 | (set ? 1u : 0u); }
};

enum class DrawKind : uint8_t { Sprite, Line, Mesh, Image, Label, Field };

// A scroll view's clip: its rect within its parent view's clip (-1: none).
struct ClipNode {
  const UiRect* rect;
  int32_t parent;
  ClipRect clip;
};

// What a drawable was last built into, and from beyond its key: kept apart from the keys, so
// that the check of an unchanged frame reads little memory.
struct Built {
  DrawList piece;                 // indexes count from the piece's own first vertex
  std::vector<Vec3> points;       // a line's
  std::string text, placeholder;  // a label's or field's
};

// One drawable and the triangles it was last built into, kept from frame to frame. Its kind
// and its image's rect are found once, when the tree's shape or what is enabled changes.
struct Drawn {
  const Component* component = nullptr;
  const UiRect* rect = nullptr;  // an image's or a text's rect, if it has one
  DrawKind kind = DrawKind::Sprite;
  int32_t clip = -1;  // into the clip nodes
  float depth = 0;  // the world's order, from the last build
  DrawKey key;
  std::unique_ptr<Built> kept;                 // null until first built
  uint32_t first_vertex = 0, first_index = 0;  // where it lies in the whole list
};

bool is_text(DrawKind kind) { return kind == DrawKind::Label || kind == DrawKind::Field; }

// `moved`: some object's transform was set since the last frame.
DrawKey key_of(const Drawn& drawn, const std::vector<ClipNode>& clips, bool moved) {
  KeyWriter w;
  w.key.transform =
      moved ? drawn.component->object().world_transform_version() : drawn.key.transform;
  if (drawn.clip >= 0) {
    w.key.clip = clips[static_cast<size_t>(drawn.clip)].clip;
    w.flag(true);
  }
  switch (drawn.kind) {
    case DrawKind::Sprite: {
      const auto& sprite = static_cast<const Sprite&>(*drawn.component);
      w.key.picture = sprite.texture();
      w.flag(sprite.enabled);
      w.add(sprite.colour);
      w.add(sprite.size);
      break;
    }
    case DrawKind::Line: {
      const auto& line = static_cast<const Line&>(*drawn.component);
      w.flag(line.world_space);
      w.add(line.colour);
      w.add(line.width);
      break;
    }
    case DrawKind::Mesh: {
      const auto& mesh = static_cast<const Mesh&>(*drawn.component);
      w.key.picture = mesh.surface();
      w.flag(mesh.enabled);
      w.flag(mesh.lit);
      w.key.flags = w.key.flags << 4 | static_cast<uint32_t>(mesh.shape) << 1 |
                    static_cast<uint32_t>(mesh.shading);
      w.add(mesh.colour);
      w.add(mesh.ring_colour);
      w.add(mesh.size);
      break;
    }
    case DrawKind::Image: {
      const auto& image = static_cast<const Image&>(*drawn.component);
      w.key.picture = image.texture();
      w.flag(image.enabled);
      const Colour tint = image.tint();
      w.add(image.colour * tint);
      w.add(image.radius);
      w.add(image.outline_width);
      w.add(image.outline_colour * tint);
      w.add(drawn.rect->size);
      // A slice of any length but four draws as none, so its length and first four say all.
      w.add(static_cast<float>(image.slice.size()));
      for (size_t i = 0; i < 4; ++i) w.add(i < image.slice.size() ? image.slice[i] : 0.0f);
      break;
    }
    // What a text is laid out from besides its characters, which `same_contents` compares.
    case DrawKind::Label: {
      const auto& label = static_cast<const TextLabel&>(*drawn.component);
      w.key.flags = w.key.flags << 4 | static_cast<uint32_t>(label.align) << 2 |
                    static_cast<uint32_t>(label.valign);
      w.add(label.colour);
      w.add(label.font_size);
      w.add(label.inset);
      if (drawn.rect) w.add(drawn.rect->size);
      break;
    }
    case DrawKind::Field: {
      const auto& field = static_cast<const InputFieldBase&>(*drawn.component);
      w.flag(field.caret().has_value());
      w.add(field.colour);
      w.add(field.font_size);
      if (drawn.rect) w.add(drawn.rect->size);
      break;
    }
  }
  return w.key;
}

// The drawable's lists of points or characters are what it was last built from.
bool same_contents(const Drawn& drawn) {
  switch (drawn.kind) {
    case DrawKind::Line: {
      const std::vector<Vec3>& points = static_cast<const Line&>(*drawn.component).points;
      const std::vector<Vec3>& kept = drawn.kept->points;
      return points.size() == kept.size() &&
             std::memcmp(points.data(), kept.data(), points.size() * sizeof(Vec3)) == 0;
    }
    case DrawKind::Label:
      return static_cast<const TextLabel&>(*drawn.component).text == drawn.kept->text;
    case DrawKind::Field: {
      const auto& field = static_cast<const InputFieldBase&>(*drawn.component);
      return field.text == drawn.kept->text && field.placeholder == drawn.kept->placeholder;
    }
    default:
      return true;
  }
}

float line_depth(const std::vector<Vec3>& points, const Object& object) {
  if (points.empty()) return object.position().z;
  float sum = 0;
  for (const Vec3& point : points) sum += point.z;
  return sum / static_cast<float>(points.size());
}

// Builds the drawable's triangles into its piece, and its depth in the world.
void build_piece(Drawn& drawn, const View& view, const std::vector<ClipNode>& clips) {
  DrawList& piece = drawn.kept->piece;
  piece.clear();
  const ClipRect* clip = drawn.clip >= 0 ? &clips[static_cast<size_t>(drawn.clip)].clip : nullptr;
  const Object& object = drawn.component->object();
  switch (drawn.kind) {
    case DrawKind::Sprite: {
      const auto& sprite = static_cast<const Sprite&>(*drawn.component);
      if (!sprite.enabled) return;
      drawn.depth = object.position().z;
      add_sprite(piece, view, sprite);
      return;
    }
    case DrawKind::Line: {
      const auto& line = static_cast<const Line&>(*drawn.component);
      drawn.kept->points = line.points;
      drawn.depth = line_depth(line.world_points(), object);
      add_line(piece, view, line);
      return;
    }
    case DrawKind::Mesh: {
      const auto& mesh = static_cast<const Mesh&>(*drawn.component);
      if (!mesh.enabled) return;
      drawn.depth = object.position().z;
      add_mesh(piece, view, mesh);
      return;
    }
    case DrawKind::Image: {
      const auto& image = static_cast<const Image&>(*drawn.component);
      if (image.enabled) add_image(piece, view, image, clip);
      return;
    }
    case DrawKind::Label: {
      const auto& label = static_cast<const TextLabel&>(*drawn.component);
      drawn.kept->text = label.text;
      add_glyphs(piece, view, label.glyph_boxes(), clip);
      return;
    }
    case DrawKind::Field: {
      const auto& field = static_cast<const InputFieldBase&>(*drawn.component);
      drawn.kept->text = field.text;
      drawn.kept->placeholder = field.placeholder;
      add_glyphs(piece, view, field.glyph_boxes(), clip);
      if (const std::optional<Bounds> caret = field.caret()) {
        piece.use(nullptr, clip, DrawSource::Text);
        add_bounds_quad(piece, view, *caret, to_rgba8(field.colour));
      }
      return;
    }
  }
}

// Two pieces that take the same room in the whole list: one can be written over the other.
bool same_room(const DrawList& a, const DrawList& b) {
  if (a.vertices.size() != b.vertices.size() || a.indices != b.indices ||
      a.commands.size() != b.commands.size() || a.sources != b.sources) {
    return false;
  }
  for (size_t i = 0; i < a.commands.size(); ++i) {
    const DrawCommand &x = a.commands[i], &y = b.commands[i];
    if (x.texture != y.texture || x.clipped != y.clipped || !(x.clip == y.clip) ||
        x.index_count != y.index_count) {
      return false;
    }
  }
  return true;
}

// Glyph vertices hold atlas rows in their pieces; in the whole list they are relative to the
// atlas's height when the frame is built, since a later glyph may grow the atlas.
void copy_vertices(const Drawn& drawn, float atlas_height, DrawVertex* to) {
  const std::vector<DrawVertex>& from = drawn.kept->piece.vertices;
  std::copy(from.begin(), from.end(), to);
  if (!is_text(drawn.kind)) return;
  for (size_t i = 0; i < from.size(); ++i) to[i].uv.y /= atlas_height;
}

}  // namespace

// The drawables of the last frame, each with its triangles, and what the whole list was built
// from.
struct RetainedDrawing {
  uint64_t lists_version = 0, transforms_version = 0;
  bool collected = false;
  const Camera* camera = nullptr;
  int32_t width = 0, height = 0;
  View view;
  uint64_t glyphs = 0;  // glyph pictures rasterised when the text was last built
  float atlas_height = 0;
  std::vector<ClipNode> clips;
  std::vector<Drawn> world, interface;  // each in tree order
  std::vector<uint32_t> world_order;    // into `world`, farthest first
  size_t vertex_count = 0, index_count = 0, command_count = 0;  // the whole list as left

  void collect(const Engine& engine);
  void walk(const Object& object, int32_t clip);
  void build(const Engine& engine, const Camera* now_camera, const View& now_view, DrawList& out);
  void assemble(DrawList& out);
};

void RetainedDrawing::collect(const Engine& engine) {
  clips.clear();
  world.clear();
  interface.clear();
  for (const auto& root : engine.scene_roots()) walk(*root, -1);
  for (const auto& root : engine.kept_roots()) walk(*root, -1);
}

void RetainedDrawing::walk(const Object& object, int32_t clip) {
  if (!object.active_self()) return;
  int32_t children_clip = clip;
  for (const auto& owned : object.components()) {
    const Component& component = *owned;
    if (!component.active()) continue;
    const auto add = [&](std::vector<Drawn>& to, DrawKind kind, const UiRect* rect = nullptr) {
      Drawn& drawn = to.emplace_back();
      drawn.component = &component;
      drawn.rect = rect;
      drawn.kind = kind;
      drawn.clip = clip;
    };
    if (dynamic_cast<const Sprite*>(&component)) {
      add(world, DrawKind::Sprite);
    } else if (dynamic_cast<const Line*>(&component)) {
      add(world, DrawKind::Line);
    } else if (dynamic_cast<const Mesh*>(&component)) {
      add(world, DrawKind::Mesh);
    } else if (dynamic_cast<const Image*>(&component)) {
      if (const auto* rect = object.get<UiRect>()) add(interface, DrawKind::Image, rect);
    } else if (dynamic_cast<const TextLabel*>(&component)) {
      add(interface, DrawKind::Label, object.get<UiRect>());
    } else if (dynamic_cast<const InputFieldBase*>(&component)) {
      add(interface, DrawKind::Field, object.get<UiRect>());
    } else if (dynamic_cast<const ScrollView*>(&component)) {
      if (const auto* rect = object.get<UiRect>()) {
        clips.push_back({rect, clip, {}});
        children_clip = static_cast<int32_t>(clips.size()) - 1;
      }
    }
  }
  for (const auto& child : object.children()) walk(*child, children_clip);
}

void RetainedDrawing::build(const Engine& engine, const Camera* now_camera, const View& now_view,
                            DrawList& out) {
  bool rebuild_all = !collected || now_camera != camera || width != out.width ||
                     height != out.height || std::memcmp(&view, &now_view, sizeof(View)) != 0;
  if (!collected || lists_version != engine.lists_version()) {
    collect(engine);
    collected = true;
    lists_version = engine.lists_version();
    rebuild_all = true;
  }
  camera = now_camera;
  width = out.width;
  height = out.height;
  view = now_view;
  for (ClipNode& node : clips) {
    node.clip = view.clip(node.rect->world_bounds());
    if (node.parent >= 0) node.clip = intersect(node.clip, clips[static_cast<size_t>(node.parent)].clip);
  }
  // A glyph rasterised since the text was built may have started the atlas again.
  const bool moved = rebuild_all || transforms_version != engine.transforms_version();
  transforms_version = engine.transforms_version();
  const Font* font = interface_font();
  const uint64_t glyphs_before = font ? font->rasterise_count() : 0;
  const bool text_stale = glyphs_before != glyphs;

  // The whole list is assembled again when a piece's room in it changed or the world's order
  // did; otherwise changed pieces are written over their old selves.
  bool reassemble = rebuild_all || out.vertices.size() != vertex_count ||
                    out.indices.size() != index_count || out.commands.size() != command_count;
  bool reorder = rebuild_all;
  thread_local DrawList built;
  thread_local std::vector<Drawn*> rewritten;
  rewritten.clear();
  const auto refresh = [&](Drawn& drawn) {
    const DrawKey key = key_of(drawn, clips, moved);
    if (drawn.kept && !rebuild_all && key == drawn.key && !(text_stale && is_text(drawn.kind)) &&
        same_contents(drawn)) {
      return false;
    }
    drawn.key = key;
    const bool first = !drawn.kept;
    if (first) drawn.kept = std::make_unique<Built>();
    const float depth = drawn.depth;
    DrawList& piece = drawn.kept->piece;
    std::swap(built, piece);
    built.width = piece.width = out.width;
    built.height = piece.height = out.height;
    build_piece(drawn, view, clips);
    if (!first && drawn.depth != depth) reorder = true;
    if (first || !same_room(built, piece)) reassemble = true;
    return true;
  };
  for (Drawn& drawn : world) {
    if (refresh(drawn)) rewritten.push_back(&drawn);
  }
  for (Drawn& drawn : interface) {
    if (refresh(drawn)) rewritten.push_back(&drawn);
  }
  const uint64_t glyphs_after = font ? font->rasterise_count() : 0;
  // Rasterised while building: an atlas started again part way leaves the text built before it
  // stale, so the next frame builds it all once more.
  glyphs = glyphs_after == glyphs_before ? glyphs_after : ~uint64_t{0};
  const float now_atlas_height = font ? static_cast<float>(font->atlas_height()) : 0;
  if (now_atlas_height != atlas_height) reassemble = true;
  atlas_height = now_atlas_height;

  if (reorder) {
    world_order.resize(world.size());
    for (size_t i = 0; i < world.size(); ++i) world_order[i] = static_cast<uint32_t>(i);
    std::stable_sort(world_order.begin(), world_order.end(), [this](uint32_t a, uint32_t b) {
      return world[a].depth > world[b].depth;
    });
    reassemble = true;
  }
  if (reassemble) return assemble(out);
  for (const Drawn* drawn : rewritten) {
    copy_vertices(*drawn, atlas_height, out.vertices.data() + drawn->first_vertex);
  }
}

void RetainedDrawing::assemble(DrawList& out) {
  out.vertices.clear();
  out.indices.clear();
  out.commands.clear();
  out.sources.clear();
  const auto append = [&](Drawn& drawn) {
    const DrawList& piece = drawn.kept->piece;
    drawn.first_vertex = static_cast<uint32_t>(out.vertices.size());
    drawn.first_index = static_cast<uint32_t>(out.indices.size());
    out.vertices.resize(out.vertices.size() + piece.vertices.size());
    copy_vertices(drawn, atlas_height, out.vertices.data() + drawn.first_vertex);
    for (size_t i = 0; i < piece.commands.size(); ++i) {
      const DrawCommand& command = piece.commands[i];
      out.use(command.texture, command.clipped ? &command.clip : nullptr, piece.sources[i]);
      const auto begin = piece.indices.begin() + command.first_index;
      for (auto at = begin; at != begin + command.index_count; ++at) {
        out.indices.push_back(*at + static_cast<int32_t>(drawn.first_vertex));
      }
      out.commands.back().index_count += command.index_count;
    }
  };
  for (const uint32_t i : world_order) append(world[i]);
  for (Drawn& drawn : interface) append(drawn);
  vertex_count = out.vertices.size();
  index_count = out.indices.size();
  command_count = out.commands.size();
}

RetainedDrawingHolder::RetainedDrawingHolder() = default;
RetainedDrawingHolder::~RetainedDrawingHolder() = default;
RetainedDrawingHolder::RetainedDrawingHolder(RetainedDrawingHolder&&) noexcept = default;
RetainedDrawingHolder& RetainedDrawingHolder::operator=(RetainedDrawingHolder&&) noexcept = default;
RetainedDrawingHolder& RetainedDrawingHolder::operator=(const RetainedDrawingHolder&) {
  state.reset();
  return *this;
}

void build_draw_list(Engine& engine, DrawList& out) {
  out.width = engine.screen().width;
  out.height = engine.screen().height;
  out.picture_width = out.picture_height = out.screen_left = out.screen_top = 0;
  out.background = {0, 0, 0, 1};
  const Camera* camera = engine.main_camera();
  const bool seen = camera && out.width > 0 && out.height > 0;
  if (seen) out.background = camera->background;
  const float units_per_pixel = seen ? camera->units_per_pixel() : 0;
  if (units_per_pixel <= 0) {
    out.clear();
    out.retained.state.reset();
    return;
  }
  View view;
  view.eye = camera->object().position();
  view.pixels_per_unit = 1.0f / units_per_pixel;
  view.half_width = static_cast<float>(out.width) * 0.5f;
  view.half_height = static_cast<float>(out.height) * 0.5f;
  if (!out.retained.state) out.retained.state = std::make_unique<RetainedDrawing>();
  out.retained.state->build(engine, camera, view, out);
}

void rebuild_draw_list(Engine& engine, DrawList& out) {
  out.retained.state.reset();
  build_draw_list(engine, out);
}

}  // namespace antariksa

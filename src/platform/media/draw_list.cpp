#include "platform/media/draw_list.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>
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
void add_rounded_image(DrawList& out, const View& view, const Image& image, const Bounds& drawn,
                       const ClipRect* clip) {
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

  const Rgba8 fill = to_rgba8(image.colour);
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
  const Rgba8 colour = to_rgba8(image.outline_colour);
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
  out.use(picture, clip, DrawSource::Image);
  const Bounds bounds = rect->world_bounds();
  if (picture && !image.slice.empty() && slice_problem(image.slice).empty()) {
    add_sliced(out, view, bounds, *picture, image.slice, to_rgba8(image.colour));
    return;
  }
  const Vec2 centre = (bounds.min + bounds.max) * 0.5f;
  const Vec2 half = fitted(bounds.max - bounds.min, picture) * 0.5f;
  const Bounds drawn{centre - half, centre + half};
  if (image.radius > 0 || image.outline_width > 0) {
    add_rounded_image(out, view, image, drawn, clip);
  } else {
    add_bounds_quad(out, view, drawn, to_rgba8(image.colour));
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

// Glyph vertices hold atlas rows until the list is built; then the atlas's final height makes
// them relative. Each text command's vertices lie together.
void to_atlas_height(DrawList& list) {
  const Font* font = interface_font();
  if (!font) return;
  const float height = static_cast<float>(font->atlas().height());
  for (size_t i = 0; i < list.commands.size(); ++i) {
    const DrawCommand& command = list.commands[i];
    if (list.sources[i] != DrawSource::Text || command.index_count == 0) continue;
    const auto begin = list.indices.begin() + command.first_index;
    const auto [low, high] = std::minmax_element(begin, begin + command.index_count);
    for (int32_t v = *low; v <= *high; ++v) list.vertices[static_cast<size_t>(v)].uv.y /= height;
  }
}

struct WorldItem {
  float depth;
  const Component* component;
};

class Builder {
 public:
  Builder(DrawList& out, const View& view) : out_(out), view_(view) { world_.clear(); }

  void walk(const Object& object, const ClipRect* clip) {
    if (!object.active_self()) return;
    const ClipRect* children_clip = clip;
    ClipRect view_clip;
    for (const auto& owned : object.components()) {
      const Component& component = *owned;
      if (!component.active()) continue;
      collect(component, clip);
      if (dynamic_cast<const ScrollView*>(&component)) {
        if (const auto* rect = object.get<UiRect>()) {
          view_clip = view_.clip(rect->world_bounds());
          if (clip) view_clip = intersect(view_clip, *clip);
          children_clip = &view_clip;
        }
      }
    }
    for (const auto& child : object.children()) walk(*child, children_clip);
  }

  // Interface elements were drawn into `interface` as they were met; the world goes first.
  void finish(DrawList& interface) {
    std::stable_sort(world_.begin(), world_.end(),
                     [](const WorldItem& a, const WorldItem& b) { return a.depth > b.depth; });
    for (const WorldItem& item : world_) {
      if (const auto* sprite = dynamic_cast<const Sprite*>(item.component))
        add_sprite(out_, view_, *sprite);
      else if (const auto* line = dynamic_cast<const Line*>(item.component))
        add_line(out_, view_, *line);
      else if (const auto* mesh = dynamic_cast<const Mesh*>(item.component))
        add_mesh(out_, view_, *mesh);
    }
    append(interface);
  }

  DrawList& interface() { return interface_; }

 private:
  void collect(const Component& component, const ClipRect* clip) {
    if (const auto* sprite = dynamic_cast<const Sprite*>(&component)) {
      if (sprite->enabled) world_.push_back({sprite->object().position().z, sprite});
    } else if (const auto* line = dynamic_cast<const Line*>(&component)) {
      world_.push_back({line_depth(*line), line});
    } else if (const auto* mesh = dynamic_cast<const Mesh*>(&component)) {
      if (mesh->enabled) world_.push_back({mesh->object().position().z, mesh});
    } else if (const auto* image = dynamic_cast<const Image*>(&component)) {
      if (image->enabled) add_image(interface_, view_, *image, clip);
    } else if (const auto* label = dynamic_cast<const TextLabel*>(&component)) {
      add_glyphs(interface_, view_, label->glyph_boxes(), clip);
    } else if (const auto* field = dynamic_cast<const InputFieldBase*>(&component)) {
      add_glyphs(interface_, view_, field->glyph_boxes(), clip);
    }
  }

  static float line_depth(const Line& line) {
    const std::vector<Vec3> points = line.world_points();
    if (points.empty()) return line.object().position().z;
    float sum = 0;
    for (const Vec3& point : points) sum += point.z;
    return sum / static_cast<float>(points.size());
  }

  // Moves the interface's triangles and commands after the world's.
  void append(DrawList& interface) {
    const auto vertex_offset = static_cast<int32_t>(out_.vertices.size());
    const auto index_offset = static_cast<uint32_t>(out_.indices.size());
    out_.vertices.insert(out_.vertices.end(), interface.vertices.begin(), interface.vertices.end());
    for (const int32_t index : interface.indices) out_.indices.push_back(index + vertex_offset);
    for (size_t i = 0; i < interface.commands.size(); ++i) {
      DrawCommand command = interface.commands[i];
      command.first_index += index_offset;
      out_.commands.push_back(command);
      out_.sources.push_back(interface.sources[i]);
    }
  }

  DrawList& out_;
  const View& view_;
  thread_local static std::vector<WorldItem> world_;
  thread_local static DrawList interface_;
};

thread_local std::vector<WorldItem> Builder::world_;
thread_local DrawList Builder::interface_;

}  // namespace

void build_draw_list(Engine& engine, DrawList& out) {
  out.clear();
  out.width = engine.screen().width;
  out.height = engine.screen().height;
  out.picture_width = out.picture_height = out.screen_left = out.screen_top = 0;
  out.background = {0, 0, 0, 1};
  const Camera* camera = engine.main_camera();
  if (!camera || out.width <= 0 || out.height <= 0) return;
  out.background = camera->background;
  View view;
  view.eye = camera->object().position();
  const float units_per_pixel = camera->units_per_pixel();
  if (units_per_pixel <= 0) return;
  view.pixels_per_unit = 1.0f / units_per_pixel;
  view.half_width = static_cast<float>(out.width) * 0.5f;
  view.half_height = static_cast<float>(out.height) * 0.5f;

  Builder builder(out, view);
  DrawList& interface = builder.interface();
  interface.clear();
  interface.width = out.width;
  interface.height = out.height;
  for (const auto& root : engine.scene_roots()) builder.walk(*root, nullptr);
  for (const auto& root : engine.kept_roots()) builder.walk(*root, nullptr);
  builder.finish(interface);
  to_atlas_height(out);
}

}  // namespace antariksa

// The draw list: everything the main camera sees in one frame, as textured, coloured
// triangles in screen pixels. It knows no window; a backend only puts it on a screen.
//
// Order, back to front (each later command is drawn over the earlier ones):
//  1. The camera's background colour fills the screen (`background`).
//  2. The world: sprites, lines and meshes of active objects, by depth: the largest world z
//     (farthest from the camera, which looks along +z) first; equal depths in tree order.
//     A mesh's own triangles are drawn back to front.
//  3. The interface: images, text labels and input fields, in tree order (a parent before its
//     children, children in order), the same order in which the topmost element takes a press.
//     Everything inside a scroll view (its content's descendants) is clipped to the view's
//     rectangle, and nested views to the overlap of theirs.
//
// Coordinates are pixels with the origin at the top left and y going down, as most screens
// count them (the engine's pointer counts from the bottom left). Colours multiply the texture.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/media/texture.hpp"

namespace antariksa {

class Engine;

struct Rgba8 {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  friend bool operator==(Rgba8, Rgba8) = default;
};
Rgba8 to_rgba8(Colour colour);

// Laid out as SDL_Vertex is (position, colour, texture coordinate), so a backend can hand the
// vertices over as they are.
struct DrawVertex {
  Vec2 position;  // pixels, origin top left, y down
  Rgba8 colour;
  Vec2 uv;  // 0..1 across the texture; unused without one
};

struct ClipRect {
  int32_t x = 0, y = 0, width = 0, height = 0;  // pixels, origin top left
  friend bool operator==(ClipRect, ClipRect) = default;
};

// A run of triangles with one texture and one clip.
struct DrawCommand {
  const Texture* texture = nullptr;  // null: plain colour
  bool clipped = false;              // false: the whole screen
  ClipRect clip;
  uint32_t first_index = 0;  // into DrawList::indices, three per triangle
  uint32_t index_count = 0;
};

// What a command was drawn for; tests and tools read it, backends need not.
enum class DrawSource : uint8_t { Sprite, Line, Mesh, Image, Text };

struct RetainedDrawing;

// What a list keeps from one build to the next, so that the next builds only what changed. A
// copy keeps nothing and builds everything the first time.
struct RetainedDrawingHolder {
  RetainedDrawingHolder();
  ~RetainedDrawingHolder();
  RetainedDrawingHolder(const RetainedDrawingHolder&) : RetainedDrawingHolder() {}
  RetainedDrawingHolder& operator=(const RetainedDrawingHolder&);
  RetainedDrawingHolder(RetainedDrawingHolder&&) noexcept;
  RetainedDrawingHolder& operator=(RetainedDrawingHolder&&) noexcept;
  std::unique_ptr<RetainedDrawing> state;
};

// Triangles reach a renderer only where they can show: those wholly outside the screen, or
// with a corner that is not a finite number, are left out, and those reaching further than
// one screen beyond its edges are cut there. So a renderer never meets coordinates far larger
// than a screen (a cube a million units wide under a camera would put corners 1e8 pixels
// away, where a software rasteriser's arithmetic overflows).
struct DrawList {
  int32_t width = 0, height = 0;  // the screen; set before triangles are added
  Colour background;
  // The picture the screen is drawn into, when that is larger (a window with bars): the screen
  // sits `screen_left`, `screen_top` pixels from its top left and the rest shows the
  // background. Left at zero, the picture is the screen.
  int32_t picture_width = 0, picture_height = 0, screen_left = 0, screen_top = 0;
  int32_t whole_width() const { return picture_width > 0 ? picture_width : width; }
  int32_t whole_height() const { return picture_height > 0 ? picture_height : height; }
  std::vector<DrawVertex> vertices;
  std::vector<int32_t> indices;
  std::vector<DrawCommand> commands;
  std::vector<DrawSource> sources;  // one per command

  void clear();
  // Starts a new command unless the last one has the same texture, clip and source.
  void use(const Texture* texture, const ClipRect* clip, DrawSource source);
  // Appends a triangle or a quad (corners in order around it) to the current command, cut or
  // left out as above.
  void add_triangle(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c);
  void add_quad(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, const DrawVertex& d);
  // Appends triangles that share their corners (`triangles` holds three indexes into `corners`
  // for each), cut or left out as above.
  void add_shape(std::span<const DrawVertex> corners, std::span<const int32_t> triangles);
  size_t triangle_count() const { return indices.size() / 3; }

  RetainedDrawingHolder retained;
};

// Fills `out` with what the engine's main camera shows on a screen of the engine's screen
// size. With no active main camera the list holds only a black background. `out` keeps its
// memory from frame to frame, and each drawable's triangles: a drawable is built again only
// when something it is drawn from changed (its object's or a parent's transform, its fields,
// its picture, its rect, its scroll view's clip, the tree's shape or what is enabled, the
// camera, the screen), and a drawable that still takes the same room in the list is written
// over its old triangles in place. A list whose triangles were changed from outside since is
// assembled anew.
void build_draw_list(Engine& engine, DrawList& out);
// The same, built from nothing, as the first build of a new list is.
void rebuild_draw_list(Engine& engine, DrawList& out);

}  // namespace antariksa

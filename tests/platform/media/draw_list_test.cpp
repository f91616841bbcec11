#include "platform/media/draw_list.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "platform/media/camera.hpp"
#include "platform/media/line.hpp"
#include "platform/media/mesh.hpp"
#include "platform/media/sprite.hpp"
#include "platform/media/font.hpp"
#include "platform/toolkit/button.hpp"
#include "platform/toolkit/image.hpp"
#include "platform/toolkit/scroll_view.hpp"
#include "platform/toolkit/text.hpp"
#include "support/engine_fixture.hpp"

namespace antariksa {
namespace {

// A camera of half-height 5 at the origin on a 1280x720 screen: 72 pixels per world unit,
// the world's origin at pixel (640, 360).
class DrawListTest : public EngineFixture {
 protected:
  DrawListTest() {
    Object& eye = engine().create("Main Camera");
    eye.set_local_position({0, 0, -10});
    eye.add<Camera>().background = {0, 0, 0.5f, 1};
  }

  const DrawList& build() {
    build_draw_list(engine(), list_);
    return list_;
  }
  Image& image(const std::string& name, Vec3 position, Colour colour, Object* parent = nullptr) {
    Object& object = engine().create(name, parent);
    object.set_local_position(position);
    object.add<UiRect>().size = {2, 2, 0};
    Image& image = object.add<Image>();
    image.colour = colour;
    return image;
  }
  Sprite& sprite(const std::string& name, Vec3 position) {
    Object& object = engine().create(name);
    object.set_local_position(position);
    return object.add<Sprite>();
  }
  // The colour of the first vertex of each command, with what drew it.
  std::vector<std::pair<DrawSource, Rgba8>> commands() const {
    std::vector<std::pair<DrawSource, Rgba8>> out;
    for (size_t i = 0; i < list_.commands.size(); ++i) {
      const auto first = static_cast<size_t>(list_.indices[list_.commands[i].first_index]);
      out.emplace_back(list_.sources[i], list_.vertices[first].colour);
    }
    return out;
  }

  DrawList list_;
};

TEST_F(DrawListTest, ImageFillsItsRectangleAsTheCameraShowsIt) {
  image("kotak", {1, 1, 0}, {1, 0, 0, 1});
  const DrawList& list = build();
  EXPECT_EQ(list.width, 1280);
  EXPECT_EQ(list.height, 720);
  EXPECT_EQ(list.background, (Colour{0, 0, 0.5f, 1}));
  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_EQ(list.commands[0].texture, nullptr);
  EXPECT_EQ(list.triangle_count(), 2u);
  // World x 0..2, y 0..2: pixels 640..784 across and 216..360 down.
  float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
  for (const DrawVertex& vertex : list.vertices) {
    left = std::min(left, vertex.position.x);
    right = std::max(right, vertex.position.x);
    top = std::min(top, vertex.position.y);
    bottom = std::max(bottom, vertex.position.y);
    EXPECT_EQ(vertex.colour, (Rgba8{255, 0, 0, 255}));
  }
  EXPECT_FLOAT_EQ(left, 640);
  EXPECT_FLOAT_EQ(right, 784);
  EXPECT_FLOAT_EQ(top, 216);
  EXPECT_FLOAT_EQ(bottom, 360);
}

TEST_F(DrawListTest, WorldByDepthThenInterfaceInTreeOrder) {
  image("depan", {0, 0, -5}, {0, 0, 1, 1});  // an interface element: drawn after the world
  Sprite& near = sprite("dekat", {0, 0, -1});
  near.colour = {1, 0, 0, 1};
  Sprite& far = sprite("jauh", {0, 0, 4});
  far.colour = {0, 1, 0, 1};
  Object& path = engine().create("garis");
  path.set_local_position({0, 0, 2});
  Line& line = path.add<Line>();
  line.points = {{0, 0, 2}, {1, 1, 2}};
  line.colour = {1, 1, 0, 1};
  Object& earth = engine().create("bumi");
  earth.set_local_position({0, 0, 3});
  earth.add<Mesh>().colour = {1, 1, 1, 1};
  image("belakang", {0, 0, 9}, {0, 1, 1, 1});
  Image& hidden = image("mati", {0, 0, 0}, {1, 1, 1, 1});
  hidden.enabled = false;
  Object& off = image("padam", {0, 0, 0}, {1, 0, 1, 1}).object();
  off.set_active(false);

  build();
  std::vector<DrawSource> sources;
  for (const auto& [source, colour] : commands()) {
    if (sources.empty() || sources.back() != source) sources.push_back(source);
  }
  EXPECT_EQ(sources,
            (std::vector<DrawSource>{DrawSource::Sprite, DrawSource::Mesh, DrawSource::Line,
                                     DrawSource::Sprite, DrawSource::Image}));
  const auto drawn = commands();
  EXPECT_EQ(drawn.front().second, (Rgba8{0, 255, 0, 255}));  // the farthest sprite first
  EXPECT_EQ(drawn[drawn.size() - 2].second, (Rgba8{255, 0, 0, 255}));
  // Both images share one command, in tree order; the switched-off ones are not drawn.
  const DrawCommand& images = list_.commands.back();
  ASSERT_EQ(images.index_count, 12u);
  const auto colour_of = [&](uint32_t index) {
    return list_.vertices[static_cast<size_t>(list_.indices[images.first_index + index])].colour;
  };
  EXPECT_EQ(colour_of(0), (Rgba8{0, 0, 255, 255}));
  EXPECT_EQ(colour_of(6), (Rgba8{0, 255, 255, 255}));
}

TEST_F(DrawListTest, ScrollViewClipsWhatItHolds) {
  Image& view = image("gulir", {0, 0, 0}, {0.2f, 0.2f, 0.2f, 1});
  Object& content = engine().create("isi", &view.object());
  content.add<UiRect>().size = {2, 6, 0};
  content.add<ScrollView>();  // a view inside the view: clipped to the overlap of both
  view.object().add<ScrollView>().content = Ref<Object>(&content);
  Image& row = image("baris", {0, 2, 0}, {1, 1, 1, 1}, &content);
  row.object().get<UiRect>()->size = {4, 1, 0};
  image("luar", {5, 0, 0}, {1, 0, 0, 1});

  const DrawList& list = build();
  ASSERT_EQ(list.commands.size(), 3u);
  EXPECT_FALSE(list.commands[0].clipped);  // the view itself
  ASSERT_TRUE(list.commands[1].clipped);   // the row: inside the view's 2x2 square
  EXPECT_EQ(list.commands[1].clip, (ClipRect{568, 288, 144, 144}));
  EXPECT_FALSE(list.commands[2].clipped);  // beside the view
}

TEST_F(DrawListTest, NoCameraDrawsOnlyBlack) {
  engine().find("Main Camera")->set_active(false);
  image("kotak", {0, 0, 0}, {1, 0, 0, 1});
  const DrawList& list = build();
  EXPECT_TRUE(list.commands.empty());
  EXPECT_EQ(list.background, (Colour{0, 0, 0, 1}));
}

TEST_F(DrawListTest, PicturesByNameAndAPlainColourForAnUnknownOne) {
  Image& known = image("musik", {0, 0, 0}, {1, 1, 1, 1});
  known.picture = "musik";
  Image& unknown = image("aneh", {3, 0, 0}, {1, 0, 0, 1});
  unknown.picture = "tidak ada";
  build();
  build();
  ASSERT_EQ(list_.commands.size(), 2u);
  EXPECT_EQ(list_.commands[0].texture, painted_picture("musik"));
  EXPECT_EQ(list_.commands[1].texture, nullptr);
  int reports = 0;
  for (const std::string& line : engine().diagnostics().lines()) {
    reports += line.find("\"tidak ada\"") != std::string::npos;
  }
  EXPECT_EQ(reports, 1);
}

TEST_F(DrawListTest, APictureKeepsItsProportionsInsideItsRectangle) {
  Image& planet = image("saturnus", {0, 0, 0}, {1, 1, 1, 1});  // a 2x2 square
  planet.picture = "saturnus";                                 // twice as wide as high
  build();
  float top = 1e9f, bottom = -1e9f, left = 1e9f, right = -1e9f;
  for (const DrawVertex& vertex : list_.vertices) {
    top = std::min(top, vertex.position.y);
    bottom = std::max(bottom, vertex.position.y);
    left = std::min(left, vertex.position.x);
    right = std::max(right, vertex.position.x);
  }
  EXPECT_FLOAT_EQ(right - left, 144);  // the whole width of the square
  EXPECT_FLOAT_EQ(bottom - top, 72);   // half its height, centred
  EXPECT_FLOAT_EQ(top, 324);
}

// The distinct values of one coordinate among the list's vertices, in order.
std::vector<float> distinct(const DrawList& list, float (*pick)(const DrawVertex&)) {
  std::vector<float> values;
  for (const DrawVertex& vertex : list.vertices) values.push_back(pick(vertex));
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
  return values;
}

TEST_F(DrawListTest, ASlicedPictureKeepsItsEdgesAndStretchesItsMiddle) {
  // A 2x2 square is 144 pixels a side; "musik" is 128 pixels a side.
  Image& panel = image("panel", {0, 0, 0}, {1, 1, 1, 1});
  panel.picture = "musik";
  panel.slice = {32, 16, 32, 48};
  build();
  EXPECT_EQ(list_.triangle_count(), 18u);  // nine quads, filling the whole rectangle
  const auto x = [](const DrawVertex& v) { return v.position.x; };
  const auto y = [](const DrawVertex& v) { return v.position.y; };
  const auto u = [](const DrawVertex& v) { return v.uv.x; };
  const auto v = [](const DrawVertex& vertex) { return vertex.uv.y; };
  EXPECT_EQ(distinct(list_, x), (std::vector<float>{568, 600, 680, 712}));
  EXPECT_EQ(distinct(list_, y), (std::vector<float>{288, 304, 384, 432}));
  EXPECT_EQ(distinct(list_, u), (std::vector<float>{0, 0.25f, 0.75f, 1}));
  EXPECT_EQ(distinct(list_, v), (std::vector<float>{0, 0.125f, 0.625f, 1}));

  // Edges wider than the rectangle shrink to meet in its middle; a slice that cannot be used
  // draws the picture whole.
  panel.slice = {100, 0, 100, 0};
  build();
  EXPECT_EQ(distinct(list_, x), (std::vector<float>{568, 640, 712}));
  panel.slice = {1, 2, 3};
  build();
  EXPECT_EQ(list_.triangle_count(), 2u);
}

TEST_F(DrawListTest, EveryPaintedPictureIsPainted) {
  for (const std::string_view name : painted_picture_names()) {
    const Texture* texture = painted_picture(name);
    ASSERT_NE(texture, nullptr) << name;
    bool visible = false;
    for (size_t i = 3; i < texture->rgba().size() && !visible; i += 4)
      visible = texture->rgba()[i] > 0;
    EXPECT_TRUE(visible) << name;
  }
}

// The pixels the triangles of one command cover, and the box around their corners.
struct Covered {
  double area = 0;
  Bounds box{{1e9f, 1e9f}, {-1e9f, -1e9f}};
};
Covered covered(const DrawList& list, const DrawCommand& command) {
  Covered out;
  for (uint32_t i = 0; i < command.index_count; i += 3) {
    Vec2 p[3];
    for (uint32_t k = 0; k < 3; ++k) {
      p[k] = list.vertices[static_cast<size_t>(list.indices[command.first_index + i + k])].position;
      out.box.min = {std::min(out.box.min.x, p[k].x), std::min(out.box.min.y, p[k].y)};
      out.box.max = {std::max(out.box.max.x, p[k].x), std::max(out.box.max.y, p[k].y)};
    }
    const Vec2 u = p[1] - p[0], v = p[2] - p[0];
    out.area += 0.5 * std::abs(double(u.x) * v.y - double(u.y) * v.x);
  }
  return out;
}

// A 2x2 square is 144 pixels a side; a radius of 0.5 rounds its corners by 36 pixels. The
// pieces of a corner stray from the circle by a quarter of a pixel at most, so the area drawn
// falls short of the round shape's by less than a quarter of a pixel along its edge.
TEST_F(DrawListTest, RoundedCornersCutTheSquareAndTheOutlineRingsItsEdge) {
  Image& button = image("tombol", {0, 0, 0}, {1, 0, 0, 1});
  button.radius = 0.5f;
  build();
  ASSERT_EQ(list_.commands.size(), 1u);
  const double square = 144.0 * 144.0, corners = (4 - std::numbers::pi) * 36.0 * 36.0;
  const double quarter_pixel_band = 0.25 * (4 * 72 + 2 * std::numbers::pi * 36);
  Covered fill = covered(list_, list_.commands[0]);
  EXPECT_NEAR(fill.area, square - corners, quarter_pixel_band);
  EXPECT_EQ(fill.box, (Bounds{{568, 288}, {712, 432}}));

  button.outline_width = 0.12f;  // 8.64 pixels, drawn 9 wide
  button.outline_colour = {1, 1, 1, 1};
  build();
  ASSERT_EQ(list_.commands.size(), 1u);  // fill and outline share the plain-colour command
  fill = covered(list_, list_.commands[0]);
  const double inner = 126.0 * 126.0 - (4 - std::numbers::pi) * 27.0 * 27.0;
  const double ring = square - corners - inner;
  EXPECT_NEAR(fill.area, square - corners + ring, 2 * quarter_pixel_band);
  const auto last = static_cast<size_t>(list_.indices.back());
  EXPECT_EQ(list_.vertices[last].colour, (Rgba8{255, 255, 255, 255}));  // the ring comes last
}

// A button that cannot be pressed now shows it: its image, fill and outline, is tinted by its
// `disabled_colour` (white by default: unchanged), and drawn as before once it can be pressed.
TEST_F(DrawListTest, AButtonThatCannotBePressedTintsItsImage) {
  Image& shape = image("tombol", {0, 0, 0}, {1, 0.5f, 0, 1});
  shape.radius = 0.5f;
  shape.outline_width = 0.12f;
  shape.outline_colour = {0, 0, 1, 1};
  Button& button = shape.object().add<Button>();
  const auto fill_and_outline = [&] {
    build();
    const auto last = static_cast<size_t>(list_.indices.back());
    return std::pair{list_.vertices.front().colour, list_.vertices[last].colour};
  };
  button.interactable = false;
  EXPECT_EQ(fill_and_outline(), std::pair(Rgba8{255, 128, 0, 255}, Rgba8{0, 0, 255, 255}));
  button.disabled_colour = {0.5f, 0.5f, 0.5f, 0.5f};
  EXPECT_EQ(fill_and_outline(), std::pair(Rgba8{128, 64, 0, 128}, Rgba8{0, 0, 128, 128}));
  button.interactable = true;
  EXPECT_EQ(fill_and_outline(), std::pair(Rgba8{255, 128, 0, 255}, Rgba8{0, 0, 255, 255}));
}

// Where the looks are not set, or not usable, an image is the plain rectangle it always was;
// where they are too large, the shape stops at the middle.
TEST_F(DrawListTest, ImageLooksOutOfRangeDrawPlainOrStopAtTheMiddle) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    float radius, outline_width;
    bool plain;
  } cases[] = {{0, 0, true},   {-1, 0, true},  {nan, nan, true}, {-1, -1, true},
               {50, 0, false}, {0, 50, false}, {50, 50, false}};
  Image& button = image("tombol", {0, 0, 0}, {1, 0, 0, 1});
  button.object().get<UiRect>()->size = {4, 2, 0};  // a pill of 288 by 144 pixels at most
  for (const auto& c : cases) {
    button.radius = c.radius;
    button.outline_width = c.outline_width;
    build();
    SCOPED_TRACE(testing::Message() << c.radius << ", " << c.outline_width);
    ASSERT_EQ(list_.commands.size(), 1u);
    if (c.plain) {
      EXPECT_EQ(list_.triangle_count(), 2u);
    }
    const Covered drawn = covered(list_, list_.commands[0]);
    EXPECT_EQ(drawn.box, (Bounds{{496, 288}, {784, 432}}));
    const double pill = 144.0 * 144.0 + std::numbers::pi * 72.0 * 72.0;
    const double round = c.radius > 0 ? pill : 288.0 * 144.0;
    const double quarter_pixel_band = 0.25 * (2 * 144 + 2 * std::numbers::pi * 72);
    EXPECT_NEAR(drawn.area, c.outline_width > 0 ? 2 * round : round, 2 * quarter_pixel_band);
  }
}

// A picture's coordinates follow the rounded shape across it, clipped as a plain image is,
// and its outline comes after it without the picture.
TEST_F(DrawListTest, APictureTakesTheRoundedShapeAndItsClip) {
  Image& view = image("gulir", {0, 0, 0}, {0.2f, 0.2f, 0.2f, 1});
  Object& content = engine().create("isi", &view.object());
  view.object().add<ScrollView>().content = Ref<Object>(&content);
  Image& icon = image("ikon", {0, 0, 0}, {1, 1, 1, 1}, &content);
  icon.picture = "musik";
  icon.radius = 0.5f;
  icon.outline_width = 0.05f;
  build();
  ASSERT_EQ(list_.commands.size(), 3u);
  const DrawCommand& picture = list_.commands[1];
  EXPECT_EQ(picture.texture, painted_picture("musik"));
  EXPECT_TRUE(picture.clipped);
  EXPECT_EQ(list_.commands[2].texture, nullptr);
  EXPECT_TRUE(list_.commands[2].clipped);
  const Bounds square{{568, 288}, {712, 432}};
  for (uint32_t i = 0; i < picture.index_count; ++i) {
    const DrawVertex& corner =
        list_.vertices[static_cast<size_t>(list_.indices[picture.first_index + i])];
    EXPECT_NEAR(corner.uv.x, (corner.position.x - square.min.x) / 144, 1e-5f);
    EXPECT_NEAR(corner.uv.y, (corner.position.y - square.min.y) / 144, 1e-5f);
  }
}

TEST_F(DrawListTest, MeshShowsOnlyTheFacesThatLookAtTheCamera) {
  Object& ball = engine().create("bola");
  ball.add<Mesh>();
  build();
  const size_t all = shape_triangles(MeshShape::Sphere).size();
  EXPECT_GT(list_.triangle_count(), all / 3);
  EXPECT_LT(list_.triangle_count(), all * 2 / 3);
  for (const DrawVertex& vertex : list_.vertices) {
    // Body width 1: 72 pixels across around the centre.
    EXPECT_LE(std::abs(vertex.position.x - 640), 36.01f);
    EXPECT_LE(std::abs(vertex.position.y - 360), 36.01f);
  }
}

// Geometry far larger than the screen reaches a renderer cut to one screen beyond each edge,
// geometry wholly off the screen not at all, and a corner that is not finite never.
TEST_F(DrawListTest, HugeAndFarGeometryIsCutToTheScreenOrLeftOut) {
  Mesh& cube = engine().create("kubus").add<Mesh>();
  cube.shape = MeshShape::Cube;
  cube.size = 1e6f;
  Sprite& far = sprite("jauh", {1e4f, 0, 0});
  Sprite& endless = sprite("tak hingga", {0, 0, 0});
  endless.size = {1e30f, 1e30f};
  endless.object().set_local_scale({1e30f, 1e30f, 1});
  build();
  ASSERT_GT(list_.triangle_count(), 0u);  // the cube's face fills the screen
  for (const DrawVertex& vertex : list_.vertices) {
    EXPECT_GE(vertex.position.x, -1280.0f);
    EXPECT_LE(vertex.position.x, 2 * 1280.0f);
    EXPECT_GE(vertex.position.y, -720.0f);
    EXPECT_LE(vertex.position.y, 2 * 720.0f);
  }
  for (size_t i = 0; i < list_.commands.size(); ++i) {
    if (list_.commands[i].index_count > 0) {
      EXPECT_EQ(list_.sources[i], DrawSource::Mesh);
    }
  }

  // The cut keeps what shows: a sprite half off the left edge keeps its right half.
  cube.enabled = false;
  endless.enabled = false;
  far.object().set_local_position({-8.9f, 0, 0});  // 2 units wide, 8.9 left: x -1 to 1 pixel
  far.size = {200, 2};                              // 14400 pixels wide, 7200 beyond each edge
  build();
  float left = 1e9f, right = -1e9f;
  for (const DrawVertex& vertex : list_.vertices) {
    left = std::min(left, vertex.position.x);
    right = std::max(right, vertex.position.x);
  }
  EXPECT_FLOAT_EQ(left, -1280);
  EXPECT_FLOAT_EQ(right, 2 * 1280);
}

TEST_F(DrawListTest, TextIsGlyphsFromTheAtlasInTheirTagColours) {
  if (!interface_font()) GTEST_SKIP() << "no font on this system";
  Object& label = engine().create("teks");
  RichText& text = label.add<RichText>();
  text.text = "a<color=#ff0000>b</color>";
  text.colour = {1, 1, 1, 1};
  build();
  ASSERT_EQ(list_.commands.size(), 1u);
  EXPECT_EQ(list_.commands[0].texture, &interface_font()->atlas());
  ASSERT_EQ(list_.triangle_count(), 4u);
  EXPECT_EQ(list_.vertices[0].colour, (Rgba8{255, 255, 255, 255}));
  EXPECT_EQ(list_.vertices[4].colour, (Rgba8{255, 0, 0, 255}));
  // Each glyph's picture lies inside its box, where a press hits it.
  const auto boxes = text.glyph_boxes();
  for (size_t glyph = 0; glyph < 2; ++glyph) {
    const Bounds box = boxes[glyph].box;
    for (size_t corner = 0; corner < 4; ++corner) {
      const Vec2 at = list_.vertices[glyph * 4 + corner].position;
      const Vec2 world{(at.x - 640) / 72, (360 - at.y) / 72};
      EXPECT_GE(world.y, box.min.y - 0.02f);
      EXPECT_LE(world.y, box.max.y + 0.02f);
      EXPECT_GE(world.x, box.min.x - 0.05f);
      EXPECT_LE(world.x, box.max.x + 0.05f);
    }
  }
}

TEST_F(DrawListTest, GlyphsStayRightWhenALaterGlyphGrowsTheAtlas) {
  if (!interface_font()) GTEST_SKIP() << "no font on this system";
  Object& label = engine().create("teks");
  Text& text = label.add<Text>();
  text.font_size = 2.9f;  // large: a hundred new pictures do not fit the atlas as it starts
  engine().screen() = {10000, 720};  // wide enough to show the whole line
  for (char c = '!'; c <= '~'; ++c) text.text += c;
  const int32_t height = interface_font()->atlas().height();
  build();
  EXPECT_GT(interface_font()->atlas().height(), height);
  // Drawn pixel for pixel, each glyph spans as many atlas rows as screen rows.
  const float rows = static_cast<float>(interface_font()->atlas().height());
  ASSERT_GT(list_.vertices.size(), 300u);
  for (size_t quad = 0; quad + 3 < list_.vertices.size(); quad += 4) {
    const DrawVertex& top = list_.vertices[quad];
    const DrawVertex& bottom = list_.vertices[quad + 2];
    EXPECT_NEAR((bottom.uv.y - top.uv.y) * rows, bottom.position.y - top.position.y, 0.01f)
        << "glyph " << quad / 4;
  }
}

TEST_F(DrawListTest, AFrameWhereNothingChangedLaysOutAndRasterisesNothing) {
  if (!interface_font()) GTEST_SKIP() << "no font on this system";
  Object& label = engine().create("teks");
  Text& text = label.add<Text>();
  text.text = "Halo, Budi!";
  build();
  const uint64_t layouts = layout_count();
  const uint64_t rasterised = interface_font()->rasterise_count();
  step();
  build();
  EXPECT_EQ(layout_count(), layouts);
  EXPECT_EQ(interface_font()->rasterise_count(), rasterised);

  text.text = "Budi, Halo!";  // a new layout of letters that were all drawn at this size
  build();
  EXPECT_EQ(layout_count(), layouts + 1);
  EXPECT_EQ(interface_font()->rasterise_count(), rasterised);
  label.set_local_position({1, 0, 0});  // moved: laid out again
  build();
  EXPECT_EQ(layout_count(), layouts + 2);
}

}  // namespace
}  // namespace antariksa

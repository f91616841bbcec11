#include "platform/media/painted.hpp"

#include <gtest/gtest.h>

#include "platform/declare/registry.hpp"
#include "platform/media/mesh.hpp"
#include "platform/media/sprite.hpp"
#include "platform/toolkit/image.hpp"
#include "platform/media/texture.hpp"
#include "support/engine_fixture.hpp"

namespace antariksa {
namespace {

class PaintedTest : public EngineFixture {
 protected:
  // What the linter says of the component.
  template <class T>
  std::vector<LintNote> lint(const T& component) {
    std::vector<LintNote> notes;
    for (const auto& check : engine().registry().find<T>()->lint_checks) check(component, notes);
    return notes;
  }
};

TEST_F(PaintedTest, TheLinterNamesPicturesTheProgramDoesNotPaint) {
  Object& object = engine().create("gambar");
  Image& image = object.add<Image>();
  Sprite& sprite = object.add<Sprite>();
  Mesh& mesh = object.add<Mesh>();
  EXPECT_TRUE(lint(image).empty());  // no picture: a plain colour
  image.picture = "musik";
  sprite.picture = "bintang";
  mesh.texture = "jupiter";
  EXPECT_TRUE(lint(image).empty());
  EXPECT_TRUE(lint(sprite).empty());
  EXPECT_TRUE(lint(mesh).empty());

  image.picture = "musk";
  sprite.picture = "Bintang";
  mesh.texture = "jupitr";
  ASSERT_EQ(lint(image).size(), 1u);
  EXPECT_EQ(lint(image)[0].field, "picture");
  EXPECT_EQ(lint(image)[0].message, "the program paints no picture \"musk\"");
  EXPECT_EQ(lint(sprite).size(), 1u);
  ASSERT_EQ(lint(mesh).size(), 1u);
  EXPECT_EQ(lint(mesh)[0].field, "texture");
}

TEST_F(PaintedTest, APlanetIsRoundInAPictureAndUnrolledOnAMesh) {
  const Texture* picture = painted_picture("bumi");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(painted_picture("bumi"), picture);  // painted once
  const auto alpha = [](const Texture& texture, int32_t x, int32_t y) {
    return texture.rgba()[(static_cast<size_t>(y) * static_cast<size_t>(texture.width()) +
                           static_cast<size_t>(x)) *
                              4 +
                          3];
  };
  EXPECT_EQ(picture->width(), picture->height());
  EXPECT_EQ(alpha(*picture, picture->width() / 2, picture->height() / 2), 255);
  EXPECT_EQ(alpha(*picture, 2, 2), 0);  // the corners lie outside the ball

  const Texture* surface = painted_surface("bumi");
  ASSERT_NE(surface, nullptr);
  EXPECT_NE(surface, picture);
  EXPECT_EQ(surface->width(), 2 * surface->height());
  // The unrolled surface covers the whole sphere: every pixel opaque.
  for (size_t i = 3; i < surface->rgba().size(); i += 4) ASSERT_EQ(surface->rgba()[i], 255);

  // Saturn's picture holds its ring: twice as wide as high. An icon on a mesh is the icon.
  EXPECT_EQ(painted_picture("saturnus")->width(), 2 * painted_picture("saturnus")->height());
  EXPECT_EQ(painted_surface("musik"), painted_picture("musik"));
  EXPECT_EQ(painted_picture("tidak ada"), nullptr);
  EXPECT_EQ(painted_surface("tidak ada"), nullptr);
}

}  // namespace
}  // namespace antariksa

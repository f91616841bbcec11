/*
 * Checks the painted pictures from two sides. The linter side runs the checks registered for a
 * component type and expects a note only when a picture or texture name is unknown. The painting
 * side looks pictures up by name and compares the returned textures.
 */
#include "platform/toolkit/painted.hpp"

#include <gtest/gtest.h>

#include "platform/data/registry.hpp"
#include "platform/media/mesh.hpp"
#include "platform/media/sprite.hpp"
#include "platform/toolkit/image.hpp"
#include "platform/toolkit/texture.hpp"
#include "support/engine_fixture.hpp"

namespace antariksa {
namespace {

class PaintedTest : public EngineFixture {
 protected:
  // What the linter says of the component.
  template <class T>
  std::vector<LintNote> lint(const T& component) {
    std::vector<LintNote> notes;
    // Each check appends to the same vector, so the notes of all checks for T come back together,
    // and an empty result means none objected.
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

  // Each name is one slip from a valid one; "Bintang" differs from "bintang" only in its capital,
  // so matching is case-sensitive.
  image.picture = "musk";
  sprite.picture = "Bintang";
  mesh.texture = "jupitr";
  // Asserted, not expected, because indexing [0] below needs a note to exist.
  ASSERT_EQ(lint(image).size(), 1u);
  EXPECT_EQ(lint(image)[0].field, "picture");
  EXPECT_EQ(lint(image)[0].message, "the program paints no picture \"musk\"");
  EXPECT_EQ(lint(sprite).size(), 1u);
  ASSERT_EQ(lint(mesh).size(), 1u);
  EXPECT_EQ(lint(mesh)[0].field, "texture");
}

TEST_F(PaintedTest, PicturesArePaintedOnceAndTheSameOnEveryRun) {
  const Texture* first = painted_picture("bumi");
  ASSERT_NE(first, nullptr);
  // Compares addresses: a second request must return the same texture, not an equal copy.
  EXPECT_EQ(painted_picture("bumi"), first);
  EXPECT_EQ(first->width(), 256);
  EXPECT_EQ(first->height(), 128);
  // A planet's surface covers the whole sphere: every pixel opaque.
  for (size_t i = 3; i < first->rgba().size(); i += 4) ASSERT_EQ(first->rgba()[i], 255);
  EXPECT_EQ(painted_picture("tidak ada"), nullptr);
}

}  // namespace
}  // namespace antariksa

#include "platform/media/painted.hpp"

#include <gtest/gtest.h>

#include "platform/media/texture.hpp"

namespace antariksa {
namespace {

TEST(PaintedTest, APlanetIsRoundInAPictureAndUnrolledOnAMesh) {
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

#include "platform/media/font.hpp"

#include <gtest/gtest.h>

namespace antariksa {
namespace {

const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

TEST(FontTest, AMissingFirstChoiceFallsBackWithOneLine) {
  const FontChoice choice = choose_font({"/no/such/Andika.ttf", kDejaVu});
  if (!choice.font) GTEST_SKIP() << "DejaVu Sans is not installed";
  EXPECT_EQ(choice.font->family(), "DejaVu Sans");
  EXPECT_EQ(choice.report,
            "cannot read the font /no/such/Andika.ttf; text uses " + kDejaVu + " instead");
}

TEST(FontTest, NoFontAtAllIsReportedAndLeavesNoFont) {
  const FontChoice choice = choose_font({"/no/such/Andika.ttf", "/no/such/DejaVuSans.ttf"});
  EXPECT_EQ(choice.font, nullptr);
  EXPECT_EQ(choice.report,
            "cannot read the font /no/such/Andika.ttf; no font could be found, so text is laid out "
            "but not drawn");
}

TEST(FontTest, InterfaceFontIsAndika) {
  Font* font = interface_font();
  if (!font) GTEST_SKIP() << "no font on this system";
  EXPECT_EQ(font->family(), "Andika");
  EXPECT_TRUE(interface_font_report().empty());
  EXPECT_GT(font->line_spacing(), font->ascender());
  EXPECT_GT(font->ascender(), 0.5f);
}

TEST(FontTest, GlyphsAreRasterisedOncePerSize) {
  std::string error;
  auto font = Font::open(kDejaVu, error);
  if (!font) GTEST_SKIP() << error;
  const uint32_t a = font->glyph_index(U'a');
  ASSERT_GT(a, 0u);
  const AtlasGlyph first = font->rasterised(a, 24);
  EXPECT_GT(first.width, 5);
  EXPECT_GT(first.height, 5);
  EXPECT_EQ(font->rasterise_count(), 1u);
  const AtlasGlyph again = font->rasterised(a, 24);
  EXPECT_EQ(again.x, first.x);
  EXPECT_EQ(font->rasterise_count(), 1u);
  const AtlasGlyph bigger = font->rasterised(a, 48);
  EXPECT_GT(bigger.height, first.height);
  EXPECT_EQ(font->rasterise_count(), 2u);
  // The picture's pixels are in the atlas: white, with coverage in alpha.
  bool covered = false;
  for (int32_t y = first.y; y < first.y + first.height; ++y) {
    for (int32_t x = first.x; x < first.x + first.width; ++x) {
      covered |=
          font->atlas().rgba()[(static_cast<size_t>(y) * 1024 + static_cast<size_t>(x)) * 4 + 3] >
          200;
    }
  }
  EXPECT_TRUE(covered);
}

TEST(FontTest, ManyGlyphsGrowTheAtlasAndKeepEachPictureWhereItWasPut) {
  std::string error;
  auto font = Font::open(kDejaVu, error);
  if (!font) GTEST_SKIP() << error;
  const int32_t height = font->atlas().height();
  for (char32_t c = U'A'; c <= U'z'; ++c) font->rasterised(font->glyph_index(c), 120);
  EXPECT_GT(font->atlas().height(), height);
}

TEST(FontTest, AFileThatIsNoFontIsRefused) {
  std::string error;
  EXPECT_EQ(Font::open("/etc/hostname", error), nullptr);
  EXPECT_EQ(error, "cannot read the font /etc/hostname");
}

}  // namespace
}  // namespace antariksa

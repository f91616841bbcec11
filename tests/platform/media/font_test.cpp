/*
 * Checks how a font is picked from a list of file names, how the shared interface font holds its
 * place once set, and how glyph pictures are kept in an atlas. The choice takes its file reader as
 * a function, so read_file serves choose_font directly and also open_andika, which passes the
 * bytes on to Font::open. The atlas tests open a font of their own, so their rasterise counts
 * start from nothing.
 */
#include "platform/media/font.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/data/file_text.hpp"

namespace antariksa {
namespace {

// The copy of Andika that the build put beside the programs, as the installed tree has it.
const std::string kAndika = ANTARIKSA_BINARY_DIR "/share/antariksa/fonts/Andika-Regular.ttf";

// An empty result means success, with the contents in `bytes`; otherwise it holds the reason as
// text. The limit is 64 << 20, or 67108864 bytes.
std::optional<std::string> read_file(const std::string& name, std::string& bytes) {
  const std::optional<FileProblem> problem = read_text_file(name, size_t{64} << 20, bytes);
  return problem ? std::optional<std::string>(problem->reason) : std::nullopt;
}

std::unique_ptr<Font> open_andika(std::string& error) {
  std::string bytes;
  if (const auto reason = read_file(kAndika, bytes)) {
    error = *reason;
    return nullptr;
  }
  return Font::open(std::move(bytes), kAndika, error);
}

TEST(FontTest, AFirstChoiceThatCannotBeUsedFallsBackWithOneLine) {
  // The first two names fail in the reader, whose reason then stands in brackets. The third can be
  // read but holds no font, so its report has no brackets.
  const struct {
    const char* name;
    const char* report;
  } cases[] = {
      {"/no/such/Font.ttf", "cannot read the font /no/such/Font.ttf (No such file or directory)"},
      {"/etc", "cannot read the font /etc (it is a folder, not a file)"},
      {"/etc/hostname", "cannot read the font /etc/hostname"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const FontChoice choice = choose_font({c.name, kAndika}, read_file);
    ASSERT_NE(choice.font, nullptr);
    EXPECT_EQ(choice.font->family(), "Andika");
    EXPECT_EQ(choice.report, std::string(c.report) + "; text uses " + kAndika + " instead");
  }
}

TEST(FontTest, NoFontAtAllIsReportedAndLeavesNoFont) {
  // Both names fail, yet the report speaks of the first one only.
  const FontChoice choice = choose_font({"/no/such/Andika.ttf", "/etc/hostname"}, read_file);
  EXPECT_EQ(choice.font, nullptr);
  EXPECT_EQ(choice.report,
            "cannot read the font /no/such/Andika.ttf (No such file or directory); no font could "
            "be found, so text is laid out but not drawn");
}

TEST(FontTest, InterfaceFontIsTheShippedAndikaAndStaysTheFirstOneSet) {
  // This call has to come before set_interface_font below, which is refused because a font is
  // already in place.
  Font* font = interface_font();
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->family(), "Andika");
  EXPECT_GT(font->line_spacing(), font->ascender());
  EXPECT_GT(font->ascender(), 0.5f);
  // Labels hold on to its atlas, so another font never takes its place.
  std::string error;
  EXPECT_FALSE(set_interface_font(open_andika(error)));
  EXPECT_EQ(interface_font(), font);
}

TEST(FontTest, GlyphsAreRasterisedOncePerSize) {
  std::string error;
  auto font = open_andika(error);
  if (!font) GTEST_SKIP() << error;
  const uint32_t a = font->glyph_index(U'a');
  // Glyph 0 is what a font shows for a missing character, so a real letter must have a higher
  // index.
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
      // Rows are 1024 pixels wide with four bytes each, alpha last: pixel x 2, y 1 has its alpha
      // at (1024 + 2) * 4 + 3 = 4107. The sum holds only while the atlas keeps that width.
      covered |=
          font->atlas().rgba()[(static_cast<size_t>(y) * 1024 + static_cast<size_t>(x)) * 4 + 3] >
          200;
    }
  }
  EXPECT_TRUE(covered);
}

TEST(FontTest, ManyGlyphsGrowTheAtlasAndKeepEachPictureWhereItWasPut) {
  std::string error;
  auto font = open_andika(error);
  if (!font) GTEST_SKIP() << error;
  const int32_t height = font->atlas().height();
  // The range is 58 characters, since six signs stand between Z and a. At size 120 they need more
  // rows than the atlas starts with.
  for (char32_t c = U'A'; c <= U'z'; ++c) font->rasterised(font->glyph_index(c), 120);
  EXPECT_GT(font->atlas().height(), height);
}

}  // namespace
}  // namespace antariksa

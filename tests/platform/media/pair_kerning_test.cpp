/*
 * Holds the pairs that PairKerning finds in a font's GPOS table against the kerning Font gives for
 * the same face, then tries empty and shortened tables. PairKerning takes the bytes of one table,
 * so font_table first cuts them out of the file. Whatever needs the installed font is skipped
 * without it.
 */
#include "platform/media/pair_kerning.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/media/font.hpp"

namespace antariksa {
namespace {

// The bytes of one table of a font file.
std::vector<uint8_t> font_table(const std::string& path, const char (&tag)[5]) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> file{std::istreambuf_iterator<char>(in), {}};
  const auto u16 = [&](size_t at) { return static_cast<size_t>(file[at] << 8 | file[at + 1]); };
  const auto u32 = [&](size_t at) { return u16(at) << 16 | u16(at + 2); };
  // A file that did not open gives no bytes, so this must come before u16(4) reads the number of
  // tables.
  if (file.size() < 12) return {};
  for (size_t i = 0; i < u16(4); ++i) {
    // Records of 16 bytes follow the 12-byte header, numbers high byte first. The second record
    // starts at 28, with its offset at 36 and its length at 40.
    const size_t record = 12 + 16 * i;
    if (std::equal(tag, tag + 4, file.begin() + static_cast<std::ptrdiff_t>(record))) {
      const size_t offset = u32(record + 8), length = u32(record + 12);
      return {file.begin() + static_cast<std::ptrdiff_t>(offset),
              file.begin() + static_cast<std::ptrdiff_t>(offset + length)};
    }
  }
  return {};
}

const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// DejaVu Sans has its pairs both in a kerning table, which FreeType reads, and in GPOS: the
// two must agree.
TEST(PairKerningTest, AgreesWithTheKerningTableOfTheSameFace) {
  std::ifstream in(kDejaVu, std::ios::binary);
  std::string error;
  auto font = Font::open({std::istreambuf_iterator<char>(in), {}}, kDejaVu, error);
  if (!font) GTEST_SKIP() << error;
  const PairKerning pairs(font_table(kDejaVu, "GPOS"));
  ASSERT_FALSE(pairs.empty());
  int kerned = 0;
  for (const char* pair : {"AV", "To", "Ty", "LT", "Wa", "VA", "ka", "ab", "av", "oo"}) {
    const uint32_t left = font->glyph_index(static_cast<unsigned char>(pair[0]));
    const uint32_t right = font->glyph_index(static_cast<unsigned char>(pair[1]));
    const float from_table = font->kerning(left, right);
    // The adjustment is in font units, 2048 to the em, while Font gives ems: -128 units would
    // match -0.0625.
    EXPECT_FLOAT_EQ(static_cast<float>(pairs.adjustment(left, right)) / 2048, from_table) << pair;
    // Two sides that were zero for each pair would also agree, so the pairs that really kern are
    // counted.
    kerned += from_table != 0;
  }
  EXPECT_GE(kerned, 5);
}

TEST(PairKerningTest, MissingOrBrokenTablesKernNothing) {
  EXPECT_TRUE(PairKerning(std::vector<uint8_t>{}).empty());
  EXPECT_EQ(PairKerning(std::vector<uint8_t>{}).adjustment(1, 2), 0);
  std::vector<uint8_t> gpos = font_table(kDejaVu, "GPOS");
  if (gpos.empty()) GTEST_SKIP() << "DejaVu Sans is not installed";
  // Cut short, the table's offsets point past its end: reads there are 0, never outside.
  for (const size_t length : {size_t{10}, gpos.size() / 3, gpos.size() - 1}) {
    const PairKerning cut(
        std::vector<uint8_t>(gpos.begin(), gpos.begin() + static_cast<std::ptrdiff_t>(length)));
    // This asks for 29 * 19 = 551 pairs per length. The results are not looked at; the point is
    // that the reads stay inside the shortened table.
    for (uint32_t left = 0; left < 200; left += 7) {
      for (uint32_t right = 0; right < 200; right += 11) cut.adjustment(left, right);
    }
  }
}

}  // namespace
}  // namespace antariksa

/*
 * Checks how a picture's format is told from its name and how its size, or the reason it has none,
 * is read from its bytes. The two table tests pass the format in with the bytes, so a file can be
 * read as something it is not. Where a case gives a problem, the whole sentence is compared.
 */
#include "platform/media/picture_header.hpp"

#include <gtest/gtest.h>

#include "support/picture_bytes.hpp"

namespace antariksa {
namespace {

using samples::jpeg_frame;
using samples::png_bytes;
using samples::svg_text;

TEST(PictureHeader, TheExtensionNamesTheFormatInAnyCase) {
  EXPECT_EQ(picture_format("gambar/bulan.png"), PictureFormat::Png);
  EXPECT_EQ(picture_format("a.JPG"), PictureFormat::Jpeg);
  EXPECT_EQ(picture_format("a.b/c.jpeg"), PictureFormat::Jpeg);
  EXPECT_EQ(picture_format("x.Svg"), PictureFormat::Svg);
  // Only what follows the last dot of the file's own name counts: a.png.txt ends in txt, the dot
  // of gambar.png/bulan belongs to the folder, and "a." has nothing after its dot.
  for (const char* name : {"a.gif", "a.png.txt", "png", "gambar.png/bulan", "a."}) {
    EXPECT_FALSE(picture_format(name)) << name;
  }
}

// The sizes are doubles because an SVG may give fractions or very large numbers.
struct SizeCase {
  const char* what;
  PictureFormat format;
  std::string bytes;
  double width, height;
};

TEST(PictureHeader, GivesTheSizeOfEachFormat) {
  // In a viewBox the third and fourth numbers are the width and height, parted by spaces or a
  // comma. The size of 1e9 is accepted here; the limit of 4096 on a side belongs to
  // check_picture_file.
  const SizeCase cases[] = {
      {"png", PictureFormat::Png, png_bytes(3, 2, {1, 2, 3, 4}), 3, 2},
      {"jpeg", PictureFormat::Jpeg, jpeg_frame(640, 480), 640, 480},
      {"svg in pixels", PictureFormat::Svg, svg_text(R"(width="120px" height="80")"), 120, 80},
      {"svg viewBox", PictureFormat::Svg, svg_text(R"(viewBox="0 0 30,10")"), 30, 10},
      {"svg in percent takes the viewBox", PictureFormat::Svg,
       svg_text(R"(width="100%" height="100%" viewBox="0 0 50 25")"), 50, 25},
      {"svg huge viewBox", PictureFormat::Svg, svg_text(R"(viewBox="0 0 1e9 1e9")"), 1e9, 1e9},
  };
  for (const SizeCase& c : cases) {
    const PictureHeader header = read_picture_header(c.format, c.bytes);
    EXPECT_EQ(header.problem, "") << c.what;
    EXPECT_EQ(header.width, c.width) << c.what;
    EXPECT_EQ(header.height, c.height) << c.what;
  }
}

struct ProblemCase {
  const char* what;
  PictureFormat format;
  std::string bytes;
  const char* problem;
};

TEST(PictureHeader, SaysWhyBytesAreNoWholePicture) {
  const std::string png = png_bytes(4, 4, {0, 0, 0, 255});
  const std::string jpeg = jpeg_frame(8, 8);
  // The PNG width is at bytes 16 to 19 and the height follows, so 20 bytes end inside the header,
  // and zeros written at 16 make the width nothing. The last 12 bytes are the whole end chunk, and
  // the last two of the JPEG are its end marker. The JPEG without a frame gives its length of 8,
  // because a zero byte would otherwise end the string early.
  const ProblemCase cases[] = {
      {"empty", PictureFormat::Png, "", "it is not a PNG file (no PNG signature)"},
      {"text as png", PictureFormat::Png, "hello", "it is not a PNG file (no PNG signature)"},
      {"png cut in its header", PictureFormat::Png, png.substr(0, 20),
       "the PNG file ends before its header"},
      {"png cut before its end", PictureFormat::Png, png.substr(0, png.size() - 12),
       "the PNG file is cut short (it ends before its last chunk)"},
      {"png of no pixels", PictureFormat::Png, png_bytes(1, 1, {}, 0, 0).replace(16, 4, 4, '\0'),
       "the picture's size is nothing"},
      {"png as jpeg", PictureFormat::Jpeg, png, "it is not a JPEG file (no JPEG signature)"},
      {"jpeg cut in its picture", PictureFormat::Jpeg, jpeg.substr(0, jpeg.size() - 2),
       "the JPEG file is cut short (it ends before its end-of-picture marker)"},
      {"jpeg without a frame", PictureFormat::Jpeg, std::string("\xFF\xD8\xFF\xDA\x00\x02\xFF\xD9", 8),
       "the JPEG file has no frame header before its picture"},
      {"not a drawing", PictureFormat::Svg, "<html></html>",
       "it is not an SVG drawing (no <svg> element)"},
      {"drawing cut short", PictureFormat::Svg, svg_text(R"(viewBox="0 0 1 1")").substr(0, 90),
       "the SVG drawing is cut short (no end to its <svg> element)"},
      {"drawing without a size", PictureFormat::Svg, svg_text(R"(width="10em" height="5em")"),
       "the SVG drawing gives no size (width and height in pixels, or a viewBox)"},
      {"drawing with a bad viewBox", PictureFormat::Svg, svg_text(R"(viewBox="0 0 nine")"),
       "the SVG drawing's viewBox is not four numbers"},
      {"drawing of negative size", PictureFormat::Svg, svg_text(R"(viewBox="0 0 -5 5")"),
       "the picture's size is nothing"},
  };
  for (const ProblemCase& c : cases) {
    EXPECT_EQ(read_picture_header(c.format, c.bytes).problem, c.problem) << c.what;
  }
}

}  // namespace
}  // namespace antariksa

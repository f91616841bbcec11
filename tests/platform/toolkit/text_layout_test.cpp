#include "platform/toolkit/text_layout.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/object.hpp"
#include "platform/media/camera.hpp"
#include "platform/toolkit/text.hpp"
#include "platform/toolkit/ui_rect.hpp"
#include "support/engine_fixture.hpp"

namespace antariksa {
namespace {

const Colour kBase{0, 0, 0, 1};
const Colour kRed{1, 0, 0, 1};
const Colour kBlue{0, 0, 1, 1};

std::vector<Colour> colours_of(const Markup& markup) {
  std::vector<Colour> colours;
  for (const auto& glyph : markup.glyphs) colours.push_back(glyph.colour);
  return colours;
}

TEST(Markup, ColourTagsNestAndEnd) {
  const Markup markup =
      parse_markup("a<color=#ff0000>b<color=\"#0000FF\">c</color>d</color>e", kBase, true);
  EXPECT_EQ(markup.visible_text(), "abcde");
  EXPECT_EQ(colours_of(markup), (std::vector<Colour>{kBase, kRed, kBlue, kRed, kBase}));
}

TEST(Markup, ColourWithAlpha) {
  const Markup markup = parse_markup("<color=#00ff0080>x", kBase, true);
  ASSERT_EQ(markup.glyphs.size(), 1u);
  EXPECT_EQ(markup.glyphs[0].colour, (Colour{0, 1, 0, 128.0f / 255.0f}));
}

TEST(Markup, LinksKeepTheirIdAndVisibleText) {
  const Markup markup = parse_markup(
      "Lihat <link=\"https://a.id\">peta <color=#ff0000>bumi</color></link> "
      "dan <link=b>bulan</link>",
      kBase, true);
  EXPECT_EQ(markup.visible_text(), "Lihat peta bumi dan bulan");
  ASSERT_EQ(markup.links.size(), 2u);
  EXPECT_EQ(markup.links[0].id, "https://a.id");
  EXPECT_EQ(markup.links[0].text, "peta bumi");
  EXPECT_EQ(markup.links[1].id, "b");
  EXPECT_EQ(markup.links[1].text, "bulan");
  EXPECT_EQ(markup.glyphs[6].link, 0);    // 'p'
  EXPECT_EQ(markup.glyphs[15].link, -1);  // the space after the first link
  EXPECT_EQ(markup.glyphs[11].colour, kRed);
}

TEST(Markup, WhatIsNotATagShowsAsPlainText) {
  const struct {
    const char* text;
    const char* visible;
  } cases[] = {
      {"<b>x</b>", "<b>x</b>"},
      {"</color>x", "</color>x"},
      {"</link>x", "</link>x"},
      {"<color=#12345>x", "<color=#12345>x"},
      {"<color=#gg0000>x", "<color=#gg0000>x"},
      {"<color=red>x", "<color=red>x"},
      {"<link=\"a>x", "<link=\"a>x"},
      {"<link=a><link=b>x</link>", "<link=b>x"},
      {"1 < 2 > 0", "1 < 2 > 0"},
      {"<<color=#ffffff>>", "<>"},
      {"end<", "end<"},
      {"<color=#ff0000", "<color=#ff0000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parse_markup(c.text, kBase, true).visible_text(), c.visible) << c.text;
  }
}

TEST(Markup, PlainTextKeepsTags) {
  const Markup markup = parse_markup("<color=#ff0000>x</color>", kBase, false);
  EXPECT_EQ(markup.visible_text(), "<color=#ff0000>x</color>");
  EXPECT_TRUE(markup.links.empty());
}

TEST(Utf8, SequenceLengths) {
  const struct {
    std::string bytes;
    size_t length;
  } cases[] = {
      {"a", 1},
      {"\xC3\xA9", 2},
      {"\xE2\x82\xAC", 3},
      {"\xF0\x9F\x98\x80", 4},
      {"\x80", 0},              // a continuation byte alone
      {"\xC0\xAF", 0},          // overlong
      {"\xE0\x80\xAF", 0},      // overlong
      {"\xED\xA0\x80", 0},      // a surrogate
      {"\xF4\x90\x80\x80", 0},  // past U+10FFFF
      {"\xE2\x82", 0},          // cut short
      {"\xC3"
       "a",
       0},
  };
  for (const auto& c : cases) EXPECT_EQ(utf8_sequence_length(c.bytes, 0), c.length) << c.bytes;
  EXPECT_EQ(utf8_characters("a\xC3\xA9\x80z"),
            (std::vector<std::string_view>{"a", "\xC3\xA9", "\x80", "z"}));
}

class LayoutTest : public EngineFixture {
 protected:
  // The text of each laid-out line, top to bottom.
  static std::vector<std::string> lines(const std::vector<GlyphBox>& boxes) {
    std::vector<std::string> out;
    float top = 0;
    for (const auto& box : boxes) {
      if (out.empty() || box.box.max.y != top) out.emplace_back();
      top = box.box.max.y;
      out.back() += box.character;
    }
    return out;
  }
};

// The width of a text on one line, as the font measures it at this font size.
float width_of(Engine& engine, std::string_view text, float font_size) {
  Object& probe = engine.create("probe");
  const auto boxes = lay_out(parse_markup(text, kBase, false).glyphs, text_frame(probe, font_size));
  engine.destroy(probe);
  return boxes.empty() ? 0.0f : boxes.back().box.max.x - boxes.front().box.min.x;
}

TEST_F(LayoutTest, RectAnchorsAtTopLeftAndWrapsAtWords) {
  Object& label = interface_element("label");
  label.set_local_position({1, 1, 3});
  // Just wide enough for "abcdefgh".
  const float width = width_of(engine(), "abcdefgh", 0.5f);
  label.get<UiRect>()->size = {width, 1, 0};
  const TextFrame frame = text_frame(label, 0.5f);

  const auto boxes =
      lay_out(parse_markup("aaaa bbbbbb\ncc abcdefghij", kBase, false).glyphs, frame);
  EXPECT_EQ(lines(boxes), (std::vector<std::string>{"aaaa", "bbbbbb", "cc", "abcdefgh", "ij"}));
  const float left = 1 - width / 2;
  EXPECT_FLOAT_EQ(boxes[0].box.min.x, left);
  EXPECT_FLOAT_EQ(boxes[0].box.min.y, 1);
  EXPECT_FLOAT_EQ(boxes[0].box.max.y, 1.5f);
  EXPECT_FLOAT_EQ(boxes[0].box.max.x - boxes[0].box.min.x, width_of(engine(), "a", 0.5f));
  EXPECT_EQ(boxes[0].z, 3);
  EXPECT_FLOAT_EQ(boxes[4].box.min.x, left);  // the first 'b' opens the second line
  EXPECT_FLOAT_EQ(boxes[4].box.min.y, 0.5f);
  for (const auto& box : boxes) EXPECT_LE(box.box.max.x, left + width + 1e-4f) << box.character;
}

// A 4 by 2 box at the origin with an inset of 0.25: lines are placed between x -1.75 and 1.75
// and the block of lines between y -0.75 and 0.75; a negative inset takes none.
TEST_F(LayoutTest, AlignmentPlacesEachLineAndTheBlockInsideTheInset) {
  Object& label = interface_element("label");
  label.get<UiRect>()->size = {4, 2, 0};
  const float ab = width_of(engine(), "ab", 0.5f), abcd = width_of(engine(), "abcd", 0.5f);
  const struct {
    TextPlacement placement;
    float first_left, second_left, top;
  } cases[] = {
      {{HorizontalAlign::Left, VerticalAlign::Top, 0.25f}, -1.75f, -1.75f, 0.75f},
      {{HorizontalAlign::Center, VerticalAlign::Middle, 0.25f}, -ab / 2, -abcd / 2, 0.5f},
      {{HorizontalAlign::Right, VerticalAlign::Bottom, 0.25f}, 1.75f - ab, 1.75f - abcd, 0.25f},
      {{HorizontalAlign::Right, VerticalAlign::Middle, -1}, 2 - ab, 2 - abcd, 0.5f},
  };
  for (const auto& c : cases) {
    const auto boxes = lay_out(parse_markup("ab\nabcd", kBase, false).glyphs,
                               text_frame(label, 0.5f, c.placement));
    ASSERT_EQ(boxes.size(), 6u);
    SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
    EXPECT_NEAR(boxes[0].box.min.x, c.first_left, 1e-5f);
    EXPECT_NEAR(boxes[2].box.min.x, c.second_left, 1e-5f);
    EXPECT_NEAR(boxes[0].box.max.y, c.top, 1e-5f);
    EXPECT_NEAR(boxes[2].box.max.y, c.top - 0.5f, 1e-5f);
  }
}

// Wrapped lines are each placed on their own: centred, every line's middle is the box's.
TEST_F(LayoutTest, WrappedLinesAreEachCentred) {
  Object& label = interface_element("label");
  label.set_local_position({1, 0, 0});
  label.get<UiRect>()->size = {width_of(engine(), "matahari", 0.5f), 3, 0};
  const auto boxes =
      lay_out(parse_markup("bulan bintang matahari", kBase, false).glyphs,
              text_frame(label, 0.5f, {HorizontalAlign::Center, VerticalAlign::Middle, 0}));
  ASSERT_EQ(lines(boxes), (std::vector<std::string>{"bulan", "bintang", "matahari"}));
  for (const auto& [first, last] : {std::pair{0, 4}, std::pair{5, 11}, std::pair{12, 19}}) {
    const float middle = 0.5f * (boxes[first].box.min.x + boxes[last].box.max.x);
    EXPECT_NEAR(middle, 1, 1e-5f) << boxes[first].character;
  }
  EXPECT_NEAR(boxes[0].box.max.y, 0.75f, 1e-5f);  // three lines of 0.5 in the middle of 3
}

TEST_F(LayoutTest, WithoutRectCentresOnTheObjectAndFollowsItsScale) {
  Object& label = engine().create("label");
  label.set_local_position({10, 0, 0});
  label.set_local_scale({2, 2, 1});
  const auto boxes = lay_out(parse_markup("ab", kBase, false).glyphs, text_frame(label, 0.5f));
  ASSERT_EQ(boxes.size(), 2u);
  const float half = width_of(engine(), "ab", 0.5f);  // half the width at scale 2
  EXPECT_FLOAT_EQ(boxes[0].box.min.x, 10 - half);
  EXPECT_FLOAT_EQ(boxes[0].box.min.y, -0.5f);
  EXPECT_FLOAT_EQ(boxes[1].box.max.x, 10 + half);
  EXPECT_FLOAT_EQ(boxes[1].box.max.y, 0.5f);
}

TEST_F(LayoutTest, CharactersTakeTheFontsOwnWidths) {
  Object& label = engine().create("label");
  const auto boxes = lay_out(parse_markup("iimm", kBase, false).glyphs, text_frame(label, 1));
  ASSERT_EQ(boxes.size(), 4u);
  const auto width = [](const GlyphBox& box) { return box.box.max.x - box.box.min.x; };
  EXPECT_LT(width(boxes[0]), width(boxes[2]));  // an i is narrower than an m
  EXPECT_FLOAT_EQ(boxes[1].box.min.x, boxes[0].box.max.x);
  // Every glyph is drawn from the same baseline, inside its line.
  for (const auto& box : boxes) {
    EXPECT_EQ(box.baseline, boxes[0].baseline);
    EXPECT_GT(box.baseline, box.box.min.y);
    EXPECT_LT(box.baseline, box.box.max.y);
    EXPECT_GT(box.glyph, 0u);
  }
}

// A label keeps the glyphs the camera can show (a line's worth around it), not a thousand
// lines below the screen, which nothing can draw or press.
TEST_F(LayoutTest, OnlyGlyphsTheCameraCanShowAreKept) {
  Object& label = interface_element("label");
  label.get<UiRect>()->size = {4, 1, 0};
  std::string text;
  for (int line = 0; line < 1000; ++line) text += "baris\n";
  const auto everywhere = lay_out(parse_markup(text, kBase, false).glyphs, text_frame(label, 0.5f));
  EXPECT_EQ(everywhere.size(), 5000u);  // no camera: every glyph

  Object& eye = engine().create("Main Camera");
  eye.set_local_position({0, 0, -10});
  eye.add<Camera>();  // half-height 5: the top line is at y 0.5, lines 0.5 high
  const auto seen = lay_out(parse_markup(text, kBase, false).glyphs, text_frame(label, 0.5f));
  // From y 0.5 down to the screen's bottom edge at -5, and a line's margin below it.
  EXPECT_EQ(lines(seen).size(), 13u);
  EXPECT_EQ(seen.back().box.max.y, -5.5f);
}

// A text past the limit is laid out cut, and said once, however often it is drawn.
TEST_F(LayoutTest, ATextPastTheLimitIsCutAndReportedOnce) {
  Object& label = engine().create("panjang");
  Text& text = label.add<Text>();
  text.text = std::string(kMostTextCharacters - 1, 'a') + "\xC3\xA9" + "bcd";
  const size_t reported = engine().diagnostics().lines().size();
  EXPECT_EQ(text.glyph_boxes().size(), kMostTextCharacters);
  EXPECT_EQ(text.glyph_boxes().back().character, "\xC3\xA9");
  text.text += "e";
  EXPECT_EQ(text.glyph_boxes().size(), kMostTextCharacters);
  const auto& lines = engine().diagnostics().lines();
  ASSERT_EQ(lines.size(), reported + 1);
  EXPECT_NE(lines.back().find("panjang"), std::string::npos) << lines.back();
  EXPECT_NE(lines.back().find("longer than 10000 characters"), std::string::npos) << lines.back();
  EXPECT_EQ(within_text_limit("abc"), 3u);
}

}  // namespace
}  // namespace antariksa

#include "platform/toolkit/text.hpp"

#include <gtest/gtest.h>

#include "support/engine_fixture.hpp"

namespace antariksa {
namespace {

// A label of 8 glyphs (0.25 wide, 0.5 high) per line, its top left at the origin.
class RichTextTest : public EngineFixture {
 protected:
  RichTextTest() : label(interface_element("label").add<RichText>()) {
    label.object().set_local_position({1, -0.5f, 0});
    label.object().get<UiRect>()->size = {2, 1, 0};
    label.text = "ke <link=\"https://bumi.id\">bumi</link> dan <link=bulan>bulan</link>";
  }
  // The centre of the glyph in this column of this line.
  static Vec2 glyph(int column, int line) {
    return {0.25f * column + 0.125f, -0.5f * line - 0.25f};
  }

  RichText& label;
};

TEST_F(RichTextTest, LinkUnderAPoint) {
  // "ke bumi" on the first line, "dan" on the second, "bulan" on the third.
  EXPECT_EQ(label.link_at(glyph(3, 0)), "https://bumi.id");
  EXPECT_EQ(label.link_at(glyph(6, 0)), "https://bumi.id");
  EXPECT_EQ(label.link_at(glyph(0, 2)), "bulan");
  EXPECT_EQ(label.link_index_at(glyph(0, 2)), 1);
  EXPECT_EQ(label.links()[1].text, "bulan");

  EXPECT_EQ(label.link_at(glyph(0, 0)), "");  // plain text
  EXPECT_EQ(label.link_index_at(glyph(0, 0)), -1);
  EXPECT_EQ(label.link_at(glyph(7, 0)), "");  // beyond the end of the line
  EXPECT_EQ(label.link_at(glyph(0, 3)), "");  // below the text
}

TEST_F(RichTextTest, LinkFollowsTheLabelAndItsTextChanges) {
  label.object().set_local_position({11, -0.5f, 0});
  EXPECT_EQ(label.link_at(glyph(3, 0)), "");
  EXPECT_EQ(label.link_at(glyph(3, 0) + Vec2{10, 0}), "https://bumi.id");

  label.text = "bumi";
  EXPECT_EQ(label.link_at(glyph(0, 0) + Vec2{10, 0}), "");
}

TEST_F(RichTextTest, LinkColourOverridesOnlyThatLink) {
  const Colour lit{1, 1, 0, 1};
  label.set_link_colour("bulan", lit);
  int lit_glyphs = 0;
  for (const auto& box : label.glyph_boxes()) {
    EXPECT_EQ(box.colour == lit, box.link == 1) << box.character;
    lit_glyphs += box.colour == lit;
  }
  EXPECT_EQ(lit_glyphs, 5);

  label.clear_link_colours();
  for (const auto& box : label.glyph_boxes()) EXPECT_EQ(box.colour, label.colour);
}

TEST_F(EngineFixture, BasicTextShowsTagsAsWritten) {
  Text& text = engine().create("label").add<Text>();
  text.text = "<color=#ff0000>x</color>";
  EXPECT_EQ(text.glyph_boxes().size(), text.text.size());
}

}  // namespace
}  // namespace antariksa

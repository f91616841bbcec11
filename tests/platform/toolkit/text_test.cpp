#include "platform/toolkit/text.hpp"

#include <gtest/gtest.h>

#include "support/engine_fixture.hpp"

namespace antariksa {
namespace {

// A label two units wide, its top left at the origin, that wraps "ke bumi dan bulan".
class RichTextTest : public EngineFixture {
 protected:
  RichTextTest() : label(interface_element("label").add<RichText>()) {
    label.object().set_local_position({1, -0.5f, 0});
    label.object().get<UiRect>()->size = {2, 1, 0};
    label.text = "ke <link=\"https://bumi.id\">bumi</link> dan <link=bulan>bulan</link>";
  }
  // The centre of the box of the visible character at `index`, where it is drawn.
  Vec2 centre(size_t index) const {
    const Bounds box = label.glyph_boxes().at(index).box;
    return {(box.min.x + box.max.x) / 2, (box.min.y + box.max.y) / 2};
  }

  RichText& label;
};

TEST_F(RichTextTest, LinkUnderAPoint) {
  const auto boxes = label.glyph_boxes();
  ASSERT_EQ(label.links().size(), 2u);
  EXPECT_EQ(label.links()[1].text, "bulan");
  const std::string ids[] = {"", "https://bumi.id", "bulan"};
  for (size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_EQ(label.link_at(centre(i)), ids[boxes[i].link + 1]) << boxes[i].character;
    EXPECT_EQ(label.link_index_at(centre(i)), boxes[i].link);
  }
  // The text wraps: "bulan" lies below "ke".
  EXPECT_LT(centre(boxes.size() - 1).y, centre(0).y);
  EXPECT_EQ(label.link_at({boxes.back().box.max.x + 0.01f, centre(boxes.size() - 1).y}), "");
  EXPECT_EQ(label.link_at({centre(0).x, boxes.back().box.min.y - 0.01f}), "");  // below the text
}

TEST_F(RichTextTest, LinkFollowsTheLabelAndItsTextChanges) {
  const Vec2 bumi = centre(3);
  label.object().set_local_position({11, -0.5f, 0});
  EXPECT_EQ(label.link_at(bumi), "");
  EXPECT_EQ(label.link_at(bumi + Vec2{10, 0}), "https://bumi.id");

  label.text = "bumi";
  EXPECT_EQ(label.link_at(centre(0)), "");
}

TEST_F(EngineFixture, BasicTextShowsTagsAsWritten) {
  Text& text = engine().create("label").add<Text>();
  text.text = "<color=#ff0000>x</color>";
  EXPECT_EQ(text.glyph_boxes().size(), text.text.size());
}

}  // namespace
}  // namespace antariksa

#include "lesson/hyperlink.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "lesson/lesson_lint.hpp"
#include "platform/toolkit/text.hpp"
#include "support/engine_fixture.hpp"

namespace antariksa {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr Colour kPlain{0, 0, 0, 1};
constexpr Colour kHover{1, 0, 0, 1};

// The word "bumi" occurs in a link's id, in the link, in plain text and in a second link.
const std::string kText =
    R"(Planet <link="bumi.id">bumi</link> kita. Ini bumi. <link="mars.id">bumi merah</link>)";

class HyperlinkTest : public EngineFixture {
 protected:
  HyperlinkTest() {
    enter_scene("bacaan");
    Object& object = interface_element("teks");
    object.get<UiRect>()->size = {40, 2, 0};
    label_ = &object.add<RichText>();
    label_->text = kText;
    label_->colour = kPlain;
    object.set_active(false);
    link_ = &object.add<openHyperlink>();
    link_->hovercolor = "#ff0000";
    object.set_active(true);
  }

  // The centre of the first character of the link, in pixels (no camera: pixels are units).
  Vec2 over_link(int32_t link) const {
    for (const GlyphBox& box : label_->glyph_boxes()) {
      if (box.link == link) return (box.box.min + box.box.max) * 0.5f;
    }
    ADD_FAILURE() << "no link " << link;
    return {};
  }
  void point_at(Vec2 pixels) {
    engine().input().set_pointer(pixels);
    step();
  }
  // The colours of the glyphs of "bumi" at each place it shows, link or not.
  std::string colours() const {
    std::string out;
    for (const GlyphBox& box : label_->glyph_boxes()) {
      out += box.colour == kHover ? 'H' : box.colour == kPlain ? '.' : '?';
    }
    return out;
  }

  RichText* label_ = nullptr;
  openHyperlink* link_ = nullptr;
};

TEST_F(HyperlinkTest, OnlyTheLinkUnderThePointerIsColouredAndTheTextStaysWhole) {
  const std::string plain = colours();
  point_at(over_link(0));
  EXPECT_EQ(label_->text, kText);  // the id "bumi.id" and the other words are untouched
  std::string wanted = plain;
  const std::string visible = label_->visible_text();
  const size_t at = visible.find("bumi");
  wanted.replace(at, 4, "HHHH");
  EXPECT_EQ(colours(), wanted);

  point_at(over_link(1));  // straight to the other link: the first colouring stays
  EXPECT_EQ(colours(), wanted);
  point_at({-100, -100});
  EXPECT_EQ(colours(), plain);
  EXPECT_EQ(label_->text, kText);
}

TEST_F(HyperlinkTest, LeavingALinkBringsBackTheTextCapturedAtCreation) {
  point_at(over_link(0));
  label_->text = "<link=\"x\">teks baru</link>";
  point_at({-100, -100});
  EXPECT_EQ(label_->text, kText);
}

TEST_F(HyperlinkTest, APrimaryClickOnALinkOpensItsIdAndNothingElseOpensAnything) {
  engine().input().set_pointer(over_link(1));
  tap();
  link_->ui_click({over_link(0), kSecondaryButton});
  engine().input().set_pointer({-100, -100});
  step();
  link_->ui_click({{-100, -100}, kPrimaryButton});
  auto& browser = static_cast<RecordingBrowser&>(engine().browser());
  EXPECT_THAT(browser.opened(), ElementsAre("mars.id"));
}

TEST_F(HyperlinkTest, TheLinterReportsALabelWithoutLinksAndABadHoverColour) {
  EXPECT_THAT(lint_objects(R"({"name": "teks", "components": [
      {"type": "rich_text", "text": "Tanpa tautan"},
      {"type": "openHyperlink", "hovercolor": "merah"}]})"),
              ElementsAre(HasSubstr("holds no link tags"), HasSubstr("\"merah\" is no colour")));
  EXPECT_THAT(lint_objects(R"({"name": "teks", "components": [
      {"type": "rich_text", "text": "<link=a>b</link>"},
      {"type": "openHyperlink", "hovercolor": "#ffcc00aa"}]})"),
              ElementsAre());
}

}  // namespace
}  // namespace antariksa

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
    make_label(kText);
  }

  void make_label(const std::string& text) {
    Object& object = interface_element("teks");
    object.get<UiRect>()->size = {40, 2, 0};
    label_ = &object.add<RichText>();
    label_->text = text;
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
  // The colour of each visible character: H in the hover colour, . in the label's own.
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

// Every occurrence of the link's visible text takes the hover colour, in plain text, in this
// link and in another; a link's id and the tags stay as they were, and a run of the text
// split by a tag is wrapped piece by piece.
TEST_F(HyperlinkTest, EveryOccurrenceOfTheLinksTextIsColouredWhileThePointerIsOverIt) {
  struct Case {
    std::string text;
    std::string hovered;
    std::string colours;
  };
  const Case cases[] = {
      {kText,
       R"(Planet <link="bumi.id"><color=#ff0000>bumi</color></link> kita. )"
       R"(Ini <color=#ff0000>bumi</color>. )"
       R"(<link="mars.id"><color=#ff0000>bumi</color> merah</link>)",
       ".......HHHH...........HHHH..HHHH......"},
      {R"(<link="b">Bumi</link> dan Bu<color=#00ff00>mi</color> di <b>Bumi</b>)",
       R"(<link="b"><color=#ff0000>Bumi</color></link> dan <color=#ff0000>Bu</color>)"
       R"(<color=#00ff00><color=#ff0000>mi</color></color> di <b><color=#ff0000>Bumi</color></b>)",
       "HHHH.....HHHH.......HHHH...."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    restart();
    enter_scene("bacaan");
    make_label(c.text);
    const std::string plain = colours();
    point_at(over_link(0));
    EXPECT_EQ(label_->text, c.hovered);
    EXPECT_EQ(colours(), c.colours);
    point_at({-100, -100});
    EXPECT_EQ(colours(), plain);
    EXPECT_EQ(label_->text, c.text);
  }
}

TEST_F(HyperlinkTest, MovingStraightToAnotherLinkKeepsTheFirstColouring) {
  point_at(over_link(0));
  const std::string first = label_->text;
  point_at(over_link(1));
  EXPECT_EQ(label_->text, first);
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

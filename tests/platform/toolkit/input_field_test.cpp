#include "platform/toolkit/input_field.hpp"

#include <gtest/gtest.h>

#include "platform/media/audio_source.hpp"
#include "platform/media/font.hpp"
#include "support/engine_fixture.hpp"

namespace antariksa {
namespace {

// A basic field at the origin whose value changes are counted by an audio source's plays.
class InputFieldTest : public EngineFixture {
 protected:
  InputFieldTest()
      : field(interface_element("nama").add<InputField>()),
        changes(engine().create("changes").add<AudioSource>()) {
    field.on_value_changed = {{&changes.object(), "audio_source", "play", {}}};
  }
  uint64_t changed() const { return changes.generation(); }

  InputField& field;
  AudioSource& changes;
};

TEST_F(InputFieldTest, ClickFocusesAndAPressElsewhereTakesTheFocus) {
  EXPECT_EQ(focused_input_field(engine()), nullptr);
  tap();
  EXPECT_TRUE(field.focused());
  EXPECT_EQ(focused_input_field(engine()), &field);

  press();  // on the field again: it keeps the focus
  EXPECT_TRUE(field.focused());
  release();

  engine().input().set_pointer({5, 0});
  press();
  EXPECT_FALSE(field.focused());
  EXPECT_EQ(focused_input_field(engine()), nullptr);
}

TEST_F(InputFieldTest, LimitCountsCharactersNotBytes) {
  field.character_limit = 3;
  field.type_text("a");
  field.type_text(
      "\xC3\xA9\xE2\x82\xAC"
      "b");  // "é€b"
  EXPECT_EQ(field.text, "a\xC3\xA9\xE2\x82\xAC");
  EXPECT_EQ(changed(), 2u);

  field.type_text("x");  // full: nothing changes, nobody is told
  EXPECT_EQ(field.text, "a\xC3\xA9\xE2\x82\xAC");
  EXPECT_EQ(changed(), 2u);
}

TEST_F(InputFieldTest, EraseRemovesWholeCharactersAndStrayBytesAreNotTyped) {
  field.type_text(
      "a\xFF"
      "b\xE2\x82\xAC\xC3");
  EXPECT_EQ(field.text, "ab\xE2\x82\xAC");
  field.erase_last();
  EXPECT_EQ(field.text, "ab");
  field.erase_last();
  field.erase_last();
  field.erase_last();  // empty: nothing to erase
  EXPECT_EQ(field.text, "");
  EXPECT_EQ(changed(), 4u);
}

// What a backend types reaches the field through the input, when the next frame begins, in
// the order typed; the focus is looked up for each edit, and with none the text is dropped.
TEST_F(InputFieldTest, TextTypedIntoTheInputReachesTheFocusedFieldAtTheNextFrame) {
  engine().input().type_text("x");
  step();
  EXPECT_EQ(field.text, "");  // nothing had the focus
  EXPECT_FALSE(engine().wants_text());

  tap();
  EXPECT_TRUE(engine().wants_text());
  engine().input().type_text("ab");
  engine().input().erase_character();
  engine().input().type_text("\xC3\xA9");
  EXPECT_EQ(field.text, "");  // not before the frame
  step();
  EXPECT_EQ(field.text, "a\xC3\xA9");
  EXPECT_EQ(changed(), 3u);
  step();
  EXPECT_EQ(field.text, "a\xC3\xA9");  // each edit is handed over once
}

// The caret shows where the letters go: before the placeholder, then after the typed text; it
// blinks while the field keeps the focus, shows at once on each change and goes with the focus.
TEST_F(InputFieldTest, AFocusedFieldShowsABlinkingCaretWhereTheLettersGo) {
  if (!interface_font()) GTEST_SKIP() << "no font on this system";
  field.object().get<UiRect>()->size = {6, 1, 0};
  field.placeholder = "Ketik";
  EXPECT_EQ(field.caret(), std::nullopt);
  tap();
  std::optional<Bounds> caret = field.caret();
  ASSERT_NE(caret, std::nullopt);
  const Bounds first = field.glyph_boxes().front().box;
  const float near = 0.2f * (first.max.y - first.min.y);
  EXPECT_LT(caret->max.x, first.min.x);
  EXPECT_GT(caret->min.x, first.min.x - near);
  EXPECT_EQ(caret->min.y, first.min.y);
  EXPECT_EQ(caret->max.y, first.max.y);

  engine().input().type_text("ab");
  step();
  caret = field.caret();
  ASSERT_NE(caret, std::nullopt);
  const float after = field.glyph_boxes().back().box.max.x;
  EXPECT_GT(caret->min.x, after);
  EXPECT_LT(caret->max.x, after + near);

  step(36);  // 0.6 s after the change: the hidden half
  EXPECT_EQ(field.caret(), std::nullopt);
  step(30);  // the next blink
  EXPECT_NE(field.caret(), std::nullopt);
  step(36);
  field.type_text("c");
  EXPECT_NE(field.caret(), std::nullopt);

  engine().input().set_pointer({50, 0});
  press();
  EXPECT_EQ(field.caret(), std::nullopt);
}

TEST_F(EngineFixture, AdvancedFieldIsAKindOfItsOwnThatShowsRichText) {
  Object& object = engine().create("absen");
  auto& advanced = object.add<AdvancedInputField>();
  EXPECT_EQ(object.get<InputField>(), nullptr);
  EXPECT_NE(engine().registry().find<AdvancedInputField>(), engine().registry().find<InputField>());

  advanced.text = "<color=#ff0000>7</color>";
  const auto boxes = advanced.glyph_boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].colour, (Colour{1, 0, 0, 1}));

  advanced.text.clear();
  advanced.placeholder = "No";
  for (const auto& box : advanced.glyph_boxes()) EXPECT_LT(box.colour.a, advanced.colour.a);
  EXPECT_EQ(advanced.glyph_boxes().size(), 2u);
}

}  // namespace
}  // namespace antariksa

#include "platform/toolkit/input_field.hpp"

#include <cmath>

#include "platform/core/engine.hpp"
#include "platform/declare/registry.hpp"
#include "platform/input/input.hpp"

namespace antariksa {

template <class T>
void InputFieldBase::describe_field(TypeBuilder<T>& type) {
  type.field("text", &InputFieldBase::text)
      .field("placeholder", &InputFieldBase::placeholder)
      .field("colour", &InputFieldBase::colour)
      .field("font_size", &InputFieldBase::font_size)
      .field("character_limit", &InputFieldBase::character_limit)
      .field("on_value_changed", &InputFieldBase::on_value_changed)
      .lint([](const InputFieldBase& field, std::vector<LintNote>& notes) {
        for (const auto& [name, text] : {std::pair{"text", &field.text},
                                         std::pair{"placeholder", &field.placeholder}}) {
          if (std::string problem = text_limit_problem(*text); !problem.empty()) {
            notes.push_back({name, std::move(problem)});
          }
        }
      });
}

void InputField::describe(TypeBuilder<InputField>& type) {
  type.summary("a text field the child types into; a click focuses it");
  describe_field(type);
}

void AdvancedInputField::describe(TypeBuilder<AdvancedInputField>& type) {
  type.summary("a text field the child types into, shown with rich-text tags applied");
  describe_field(type);
}

void InputFieldBase::type_text(std::string_view typed) {
  size_t count = utf8_characters(text).size();
  const size_t before = text.size();
  for (size_t at = 0; at < typed.size();) {
    const size_t length = utf8_sequence_length(typed, at);
    if (length == 0) {
      ++at;
      continue;
    }
    if (character_limit > 0 && count >= static_cast<size_t>(character_limit)) break;
    text += typed.substr(at, length);
    ++count;
    at += length;
  }
  if (text.size() != before) changed();
}

void InputFieldBase::erase_last() {
  const auto characters = utf8_characters(text);
  if (characters.empty()) return;
  text.resize(text.size() - characters.back().size());
  changed();
}

void InputFieldBase::changed() {
  blink_start_ = engine().unscaled_time();
  invoke(engine(), on_value_changed);
}

const std::vector<GlyphBox>& InputFieldBase::glyph_boxes() const {
  const bool empty = text.empty();
  const Colour shown = empty ? Colour{colour.r, colour.g, colour.b, colour.a * 0.5f} : colour;
  return layout_.get(*this, empty ? placeholder : text, shown, rich_,
                     text_frame(object(), font_size));
}

std::optional<Bounds> InputFieldBase::caret() const {
  if (!focused_) return std::nullopt;
  const double phase = std::fmod(engine().unscaled_time() - blink_start_, kCaretBlinkSeconds);
  if (!(phase < kCaretBlinkSeconds / 2)) return std::nullopt;
  const TextFrame frame = text_frame(object(), font_size);
  const std::vector<GlyphBox>& glyphs = glyph_boxes();
  // A little apart from the letter beside it, whose strokes may reach its advance.
  const float width = 0.07f * frame.em, gap = 0.06f * frame.em;
  float left = frame.anchor.x, bottom = frame.anchor.y - frame.line_height, top = frame.anchor.y;
  if (!glyphs.empty()) {
    const Bounds& next_to = text.empty() ? glyphs.front().box : glyphs.back().box;
    left = text.empty() ? next_to.min.x - gap - width : next_to.max.x + gap;
    bottom = next_to.min.y;
    top = next_to.max.y;
  }
  return Bounds{{left, bottom}, {left + width, top}};
}

void InputFieldBase::ui_pointer_down(const PointerEvent& event) {
  if (event.button == kPrimaryButton) pressed_ = true;
}

void InputFieldBase::ui_click(const PointerEvent& event) {
  if (event.button != kPrimaryButton) return;
  if (!focused_) blink_start_ = engine().unscaled_time();
  focused_ = true;
}

void InputFieldBase::update() {
  if (engine().input().button_down() && !pressed_) focused_ = false;
  pressed_ = false;
}

void InputFieldBase::on_disable() {
  focused_ = false;
  pressed_ = false;
}

InputFieldBase* focused_input_field(Engine& engine) {
  for (Component* component : engine.live_components()) {
    auto* field = dynamic_cast<InputFieldBase*>(component);
    if (field && field->focused()) return field;
  }
  return nullptr;
}

}  // namespace antariksa

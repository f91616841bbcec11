// Text input fields, basic and advanced. The child types into the focused field.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/declare/binding.hpp"
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/toolkit/text_layout.hpp"

namespace antariksa {

template <class T>
class TypeBuilder;

// What both kinds of field share; each kind registers as a type of its own.
class InputFieldBase : public Component {
 public:
  std::string text;
  std::string placeholder;  // shown, fainter, while the text is empty
  Colour colour{0, 0, 0, 1};
  float font_size = 0.5f;
  int32_t character_limit = 0;  // characters, not bytes; 0 is no limit
  Bindings on_value_changed;

  // A click focuses the field; a press anywhere else takes the focus away.
  bool focused() const { return focused_; }
  // Appends what was typed, as far as the limit allows; bytes that are not UTF-8 are dropped.
  void type_text(std::string_view typed);
  // Removes the last character.
  void erase_last();

  // The text, or the placeholder, as the renderer draws it.
  const std::vector<GlyphBox>& glyph_boxes() const;
  // While the field is focused, where the caret is drawn in the shown half of each blink: a
  // thin bar one line high after the text, or before the placeholder while the text is empty,
  // so that a child sees where the letters go. It shows at once when the field is focused or
  // the text changes. Nothing in the hidden half, or without the focus.
  std::optional<Bounds> caret() const;
  static constexpr double kCaretBlinkSeconds = 1.0;

  void ui_pointer_down(const PointerEvent& event) override;
  void ui_click(const PointerEvent& event) override;
  void update() override;
  void on_disable() override;

 protected:
  explicit InputFieldBase(bool rich) : rich_(rich) {}
  template <class T>
  static void describe_field(TypeBuilder<T>& type);

 private:
  void changed();

  bool rich_;
  bool focused_ = false;
  bool pressed_ = false;  // this frame's press was on this field
  double blink_start_ = 0;  // unscaled time of the focus or of the last change
  mutable LayoutCache layout_;
};

class InputField : public InputFieldBase {
 public:
  InputField() : InputFieldBase(false) {}
  static void describe(TypeBuilder<InputField>& type);
};

// Shows its text with rich-text tags applied.
class AdvancedInputField : public InputFieldBase {
 public:
  AdvancedInputField() : InputFieldBase(true) {}
  static void describe(TypeBuilder<AdvancedInputField>& type);
};

// The field the child is typing into, if any; the backend sends typed text there.
InputFieldBase* focused_input_field(Engine& engine);

}  // namespace antariksa

// Text input fields, basic and advanced. The child types into the focused field.
#pragma once

#include <string>

#include "platform/component.hpp"
#include "platform/math.hpp"

namespace antariksa {

template <class T>
class TypeBuilder;

class InputField : public Component {
 public:
  std::string text;
  std::string placeholder;
  Colour colour{0, 0, 0, 1};
  float font_size = 0.5f;

  static void describe(TypeBuilder<InputField>& type);
};

class AdvancedInputField : public Component {
 public:
  std::string text;
  std::string placeholder;
  Colour colour{0, 0, 0, 1};
  float font_size = 0.5f;

  static void describe(TypeBuilder<AdvancedInputField>& type);
};

}  // namespace antariksa

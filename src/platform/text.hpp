// Text labels: the basic label and the advanced one that understands rich-text tags.
#pragma once

#include <string>

#include "platform/component.hpp"
#include "platform/math.hpp"

namespace antariksa {

template <class T>
class TypeBuilder;

class Text : public Component {
 public:
  std::string text;
  Colour colour{0, 0, 0, 1};
  float font_size = 0.5f;  // line height in world units

  static void describe(TypeBuilder<Text>& type);
};

class RichText : public Component {
 public:
  std::string text;  // may hold <color=#rrggbb>…</color> and <link="id">…</link>
  Colour colour{0, 0, 0, 1};
  float font_size = 0.5f;

  static void describe(TypeBuilder<RichText>& type);
};

}  // namespace antariksa

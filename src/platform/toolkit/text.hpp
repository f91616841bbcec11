// Text labels: the basic label and the advanced one that understands rich-text tags.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/toolkit/text_layout.hpp"

namespace antariksa {

template <class T>
class TypeBuilder;

// What both kinds of label share; each kind registers as a type of its own.
class TextLabel : public Component {
 public:
  std::string text;
  Colour colour{0, 0, 0, 1};
  float font_size = 0.5f;  // line height in world units
  // Where the text sits in its rect (a label without one stays centred on its object): each
  // line across, the block of lines up and down, `inset` in from every side.
  HorizontalAlign align = HorizontalAlign::Left;
  VerticalAlign valign = VerticalAlign::Top;
  float inset = 0;

  // The characters as the renderer draws them, laid out again only when the text, its
  // colour, size, place or rectangle changed.
  const std::vector<GlyphBox>& glyph_boxes() const;

 protected:
  explicit TextLabel(bool rich) : rich_(rich) {}
  Markup markup() const { return parse_markup(text, colour, rich_); }
  template <class T>
  static void describe_label(TypeBuilder<T>& type);

 private:
  bool rich_;
  mutable LayoutCache layout_;
};

class Text : public TextLabel {
 public:
  Text() : TextLabel(false) {}
  static void describe(TypeBuilder<Text>& type);
};

class RichText : public TextLabel {
 public:
  RichText() : TextLabel(true) {}
  static void describe(TypeBuilder<RichText>& type);

  std::string visible_text() const { return markup().visible_text(); }
  std::vector<TextLink> links() const { return markup().links; }
  // The index in links() of the link drawn under a world point (x and y; depth is ignored),
  // or -1.
  int32_t link_index_at(Vec2 world_point) const;
  // The id of that link; empty when there is none.
  std::string link_at(Vec2 world_point) const;
};

}  // namespace antariksa

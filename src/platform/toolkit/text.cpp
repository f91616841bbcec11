/*
 * Registers the two kinds of label with their shared fields and lint checks, and finds the link
 * under a world point. Glyph boxes come from the layout cache, which is handed the label's present
 * fields and a frame built anew on each call, so a changed field or a moved object takes effect at
 * the next call without any notice. The link lookups search those same boxes.
 */
#include "platform/toolkit/text.hpp"

#include "platform/core/object.hpp"
#include "platform/declare/registry.hpp"

namespace antariksa {

template <class T>
void TextLabel::describe_label(TypeBuilder<T>& type) {
  type.field("text", &TextLabel::text)
      .field("colour", &TextLabel::colour)
      .field("font_size", &TextLabel::font_size)
      .field("align", &TextLabel::align,
             {{"left", HorizontalAlign::Left},
              {"center", HorizontalAlign::Center},
              {"right", HorizontalAlign::Right}})
      .field("valign", &TextLabel::valign,
             {{"top", VerticalAlign::Top},
              {"middle", VerticalAlign::Middle},
              {"bottom", VerticalAlign::Bottom}})
      .field("inset", &TextLabel::inset)
      .lint([](const TextLabel& label, std::vector<LintNote>& notes) {
        if (std::string problem = text_limit_problem(label.text); !problem.empty()) {
          notes.push_back({"text", std::move(problem)});
        }
        if (label.inset < 0) notes.push_back({"inset", "cannot be negative"});
      });
}

const std::vector<GlyphBox>& TextLabel::glyph_boxes() const {
  return layout_.get(*this, text, colour, rich_,
                     text_frame(object(), font_size, {align, valign, inset}));
}

void Text::describe(TypeBuilder<Text>& type) {
  type.summary("a text label");
  describe_label(type);
}

void RichText::describe(TypeBuilder<RichText>& type) {
  type.summary("a text label with colour and link tags; tells which link lies under a point");
  describe_label(type);
}

// Boxes without a link are passed over; among linked boxes that hold the point, the first in text
// order wins.
int32_t RichText::link_index_at(Vec2 world_point) const {
  for (const auto& box : glyph_boxes()) {
    if (box.link >= 0 && box.box.contains(world_point)) return box.link;
  }
  return -1;
}

// links() parses the whole text again, while the boxes may come from a text cut at the limit; the
// indexes still agree, because links are numbered in the order they open.
std::string RichText::link_at(Vec2 world_point) const {
  const int32_t index = link_index_at(world_point);
  return index < 0 ? std::string() : links()[static_cast<size_t>(index)].id;
}

}  // namespace antariksa

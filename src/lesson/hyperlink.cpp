#include "lesson/hyperlink.hpp"

#include <optional>
#include <string>
#include <vector>

#include "platform/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/declare/registry.hpp"
#include "platform/toolkit/text.hpp"

namespace antariksa {

namespace {

// Read by the same parser that reads the label's own colour tags, so that it accepts what
// they accept.
std::optional<Colour> tag_colour(const std::string& value) {
  const Markup markup = parse_markup("<color=" + value + ">x</color>", {}, true);
  if (markup.glyphs.size() != 1) return std::nullopt;
  return markup.glyphs.front().colour;
}

bool has_links(const std::string& text) { return !parse_markup(text, {}, true).links.empty(); }

// `text` with every occurrence of `word` among its visible characters wrapped in a colour tag.
// Tags and link ids are not visible and stay as they are; an occurrence that tags split is
// wrapped piece by piece, so that every tag stays where it was and the tags stay balanced.
std::string coloured_everywhere(const std::string& text, const std::string& word,
                                const std::string& colour) {
  const std::vector<StyledGlyph> glyphs = parse_markup(text, {}, true).glyphs;
  std::string visible;
  std::vector<size_t> glyph_of_byte;
  for (size_t g = 0; g < glyphs.size(); ++g) {
    visible += glyphs[g].character;
    glyph_of_byte.resize(visible.size(), g);
  }
  const auto source_end = [&](size_t g) { return glyphs[g].source + glyphs[g].character.size(); };
  std::vector<bool> opens(glyphs.size()), closes(glyphs.size());
  for (size_t at = visible.find(word); !word.empty() && at != std::string::npos;
       at = visible.find(word, at + word.size())) {
    const size_t first = glyph_of_byte[at];
    const size_t last = glyph_of_byte[at + word.size() - 1];
    opens[first] = true;
    for (size_t g = first; g < last; ++g) {
      if (source_end(g) != glyphs[g + 1].source) closes[g] = opens[g + 1] = true;
    }
    closes[last] = true;
  }
  std::string out;
  size_t copied = 0;
  const auto copy_to = [&](size_t end) {
    out.append(text, copied, end - copied);
    copied = end;
  };
  for (size_t g = 0; g < glyphs.size(); ++g) {
    if (opens[g]) {
      copy_to(glyphs[g].source);
      out += "<color=" + colour + ">";
    }
    if (closes[g]) {
      copy_to(source_end(g));
      out += "</color>";
    }
  }
  copy_to(text.size());
  return out;
}

}  // namespace

void openHyperlink::describe(TypeBuilder<openHyperlink>& type) {
  type.summary(
          "While the pointer is over a link of a rich-text label, colours its text wherever the "
          "label shows it; opens the link on a click")
      .field("hovercolor", &openHyperlink::hovercolor)
      .lint([](const openHyperlink& self, std::vector<LintNote>& notes) {
        const RichText* label = self.object().get<RichText>();
        if (!label) {
          notes.push_back({"", "its object has no rich-text label"});
        } else if (!has_links(label->text)) {
          notes.push_back({"", "its label holds no link tags"});
        }
        if (!tag_colour(self.hovercolor)) {
          notes.push_back(
              {"hovercolor", "\"" + self.hovercolor + "\" is no colour (#rrggbb or #rrggbbaa)"});
        }
      });
}

void openHyperlink::awake() {
  const RichText* label = object().get<RichText>();
  if (!label) {
    mistake_.report(*this, "its object has no rich-text label");
    return;
  }
  originaltext = label->text;
  if (!has_links(originaltext)) mistake_.report(*this, "its label holds no link tags");
}

int32_t openHyperlink::link_under_pointer(const RichText& label) const {
  // The point 10 units in front of the camera under the pointer; the orthographic camera
  // sees the same x and y at every depth, and the label is tested in its own plane.
  return label.link_index_at(engine().screen_to_world(engine().input().pointer()));
}

void openHyperlink::update() {
  RichText* label = object().get<RichText>();
  if (!label) return;
  const int32_t link = link_under_pointer(*label);
  if (link < 0) {
    if (hover) {
      label->text = originaltext;
      hover = false;
    }
    return;
  }
  if (hover) return;
  // The link's text takes the colour wherever it shows, in plain text and in other links;
  // only visible characters are matched, so a link id that holds the word stays intact.
  if (!tag_colour(hovercolor)) {
    bad_colour_.report(*this, "\"" + hovercolor + "\" is no colour (#rrggbb or #rrggbbaa)");
    return;
  }
  label->text =
      coloured_everywhere(label->text, label->links()[static_cast<size_t>(link)].text, hovercolor);
  hover = true;
}

void openHyperlink::ui_click(const PointerEvent& event) {
  if (event.button != kPrimaryButton) return;
  const RichText* label = object().get<RichText>();
  if (!label) return;
  const int32_t link = link_under_pointer(*label);
  if (link >= 0) engine().browser().open(label->links()[static_cast<size_t>(link)].id);
}

}  // namespace antariksa

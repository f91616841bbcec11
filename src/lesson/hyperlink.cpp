#include "lesson/hyperlink.hpp"

#include <optional>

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

}  // namespace

void openHyperlink::describe(TypeBuilder<openHyperlink>& type) {
  type.summary("Colours the link under the pointer in a rich-text label and opens it on a click")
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
      label->clear_link_colours();
      hover = false;
    }
    return;
  }
  if (hover) return;
  // Only the link's own characters take the colour: replacing its visible text wherever it
  // occurs would also colour, and break, a link id or another word that contains it.
  const std::optional<Colour> colour = tag_colour(hovercolor);
  if (!colour) {
    bad_colour_.report(*this, "\"" + hovercolor + "\" is no colour (#rrggbb or #rrggbbaa)");
    return;
  }
  label->set_link_colour(label->links()[static_cast<size_t>(link)].id, *colour);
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

/*
 * Builds the credits rows from AppConfig and opens a row's address on a click. At start, a row
 * whose object name is in the table shows entry 0 itself and makes one copy for each further
 * entry. The texts decide how many rows there are; the links are read by the same position. An
 * empty list hides the row and its heading instead.
 */
#include "ui/credits.hpp"

#include <array>
#include <string_view>
#include <vector>

#include "platform/declare/author_mistake.hpp"
#include "platform/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/declare/registry.hpp"
#include "platform/toolkit/text.hpp"
#include "ui/app_config.hpp"
#include "ui/links.hpp"

namespace antariksa {

namespace {

using TextList = std::vector<std::string> AppConfig::*;

// Holds pointers to members, so the table can be constant and is applied to whichever AppConfig
// start finds.
struct CreditList {
  std::string_view row_name;
  TextList texts;
  TextList links;
  const char* links_name;  // for reports
};

constexpr std::array<CreditList, 4> kCreditLists{{
    {"partner", &AppConfig::tekspartner, &AppConfig::linkpartner, "linkpartner"},
    {"ui", &AppConfig::teksuiasset, &AppConfig::linkuiasset, "linkuiasset"},
    {"3D", &AppConfig::teks3dasset, &AppConfig::link3dasset, "link3dasset"},
    {"sound", &AppConfig::teksmusicasset, &AppConfig::linkmusicasset, "linkmusicasset"},
}};

constexpr std::string_view kPartnerRow = "partner";
// An empty list hides the row and the two objects before it (its heading, say).
constexpr size_t kHiddenBefore = 2;

// Matches the whole name and its case: "3D" is found, while "3d" and "partner2" give null. The
// result points into the constant table, so it stays valid.
const CreditList* list_for(std::string_view row_name) {
  for (const CreditList& list : kCreditLists) {
    if (list.row_name == row_name) return &list;
  }
  return nullptr;
}

// The label on the row's first child.
void set_label(const linkassets& self, Object& row, const std::string& text) {
  Object* first = row.child(0);
  Text* label = first ? first->get<Text>() : nullptr;
  if (!label) {
    report_mistake(self, "\"" + row.path() + "\" has no text label on its first child");
    return;
  }
  label->text = text;
}

// Entry k of the list on `row` (the template row itself or one of its copies).
void fill_row(const linkassets& self, const AppConfig& config, const CreditList& list, size_t k,
              Object& row, linkassets& component) {
  // The dot binds tighter than the member pointer operator, so list.links is read first and then
  // picks the vector inside config.
  const std::vector<std::string>& links = config.*list.links;
  set_label(self, row, (config.*list.texts)[k]);
  if (k < links.size()) {
    component.link = links[k];
  } else {
    // Rather than the address of another credit: this row opens nothing.
    component.link.clear();
    report_mistake(self, std::string(list.links_name) + " has no address for entry " +
                             std::to_string(k) + "; its row opens nothing");
  }
}

void hide_row_and_heading(const linkassets& self, Object& row) {
  row.set_active(false);
  Object* parent = row.parent();
  const size_t index = row.sibling_index();
  for (size_t back = 1; back <= kHiddenBefore; ++back) {
    // A row at index 5 hides 4 and 3; a row at index 1 hides 0 and reports the second place.
    // Testing index >= back first keeps the unsigned subtraction from wrapping round.
    Object* before = parent && index >= back ? parent->child(index - back) : nullptr;
    if (before) {
      before->set_active(false);
    } else {
      report_mistake(
          self, "the row has no object " + std::to_string(back) + " place(s) before it to hide");
    }
  }
}

}  // namespace

void linkassets::describe(TypeBuilder<linkassets>& type) {
  type.summary(
          "A credits row named partner, ui, 3D or sound fills itself and its copies from "
          "AppConfig; a click opens its address")
      .field("link", &linkassets::link)
      .finds(APP_CONFIG_OBJECT)
      .op("setlink", &linkassets::setlink)
      .lint([](const linkassets& self, std::vector<LintNote>& notes) {
        const Object* first = self.object().child(0);
        if (list_for(self.object().name()) && !(first && first->get<Text>())) {
          notes.push_back({"", "a credits row needs a text label on its first child"});
        }
      });
}

void linkassets::start() {
  // Also what ends the copying: a copy named "partner2" matches no list. Objects with other names
  // keep the link they were given.
  if (!list_for(object().name())) return;
  if (const AppConfig* config = find_app_config(*this)) fill(*config);
}

void linkassets::fill(const AppConfig& config) {
  // Dereferenced without a test because start has already matched the name; any new caller must do
  // so first.
  const CreditList& list = *list_for(object().name());
  const size_t count = (config.*list.texts).size();
  Object& row = object();
  if (count == 0) {
    hide_row_and_heading(*this, row);
  } else {
    fill_row(*this, config, list, 0, row, *this);
    for (size_t k = 1; k < count; ++k) {
      // Each copy goes directly after the row, so the copies end in reverse order.
      Object& copy = engine().instantiate(row, row.parent());
      // With four entries on "partner" the order becomes partner, partner4, partner3, partner2.
      copy.set_sibling_index(row.sibling_index() + 1);
      // k counts from 0 and the names from 1, the row itself being the first, so entry 1 becomes
      // "partner2".
      copy.set_name(row.name() + std::to_string(k + 1));
      // Text and link go to the copy, while mistakes are reported for the template row.
      if (auto* copied = copy.get<linkassets>()) fill_row(*this, config, list, k, copy, *copied);
    }
  }
  // Replaces the text and link that entry 0 put on this row; the copies keep theirs.
  if (row.name() == kPartnerRow) {
    link = kMakerWebAddress;
    set_label(*this, row, kMakerCreditLine);
  }
}

// Reads the link at the click, so an address given through setlink after start is the one opened.
void linkassets::ui_click(const PointerEvent&) { open_address(*this, link); }

}  // namespace antariksa

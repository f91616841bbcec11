/*
 * Sells items for score and keeps ownership in the preferences, under the item object's name. A
 * click reaches `beli_planet` with the price label; it reads the price from the label's text,
 * compares it with the stored score, then walks up the parents to find what to change.
 * `tombol_beli` reads the same key at start and repeats the visible result of a purchase: button
 * hidden, picture enabled. The two components share no fields, only that key and the nesting of
 * the objects, which the lint checks while authoring.
 */
#include "games/shop.hpp"

#include <algorithm>
#include <charconv>
#include <vector>

#include "keys/preference_keys.hpp"
#include "platform/declare/author_mistake.hpp"
#include "platform/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/declare/binding.hpp"
#include "platform/declare/registry.hpp"
#include "platform/media/audio_source.hpp"
#include "platform/toolkit/button.hpp"
#include "platform/toolkit/image.hpp"
#include "platform/toolkit/text.hpp"

namespace antariksa {

namespace {

// The objects one purchase touches, found from the price label up.
struct Item {
  Object* button;
  Image* picture;
  Object* item;
};

// Empty when the label does not sit three levels deep in an item with a picture.
std::optional<Item> item_of(const Object& label) {
  Object* button = label.parent();
  Object* picture = button ? button->parent() : nullptr;
  Image* image = picture ? picture->get<Image>() : nullptr;
  Object* item = picture ? picture->parent() : nullptr;
  // The picture object must carry an Image and have a parent, since the purchase enables the one
  // and stores under the name of the other.
  if (!image || !item) return std::nullopt;
  return Item{button, image, item};
}

// A null `label` means the click's argument was no object or an empty reference.
void lint_price_label(const tombol_beli& self, const Object* label, std::vector<LintNote>& notes) {
  if (!label) {
    notes.push_back({"", "its click calls beli.beli_planet without a price label"});
    return;
  }
  const auto* text = label->get<TextLabel>();
  if (!text) {
    notes.push_back({"", "the price label " + in_quotes(label->name()) + " has no text label"});
  } else if (!read_price(text->text)) {
    notes.push_back({"", "the price " + in_quotes(text->text) + " of " + in_quotes(label->name()) +
                             " is not a whole number"});
  }
  // The purchase hides the label's parent, so a label from another button would buy and hide that
  // other item.
  if (label->parent() != &self.object()) {
    notes.push_back({"", "its click buys with " + in_quotes(label->name()) +
                             ", which is not a child of this button"});
  }
}

void lint_tombol_beli(const tombol_beli& self, std::vector<LintNote>& notes) {
  const Object* picture = self.object().parent();
  const Object* item = picture ? picture->parent() : nullptr;
  if (!picture || !picture->get<Image>() || !item) {
    notes.push_back({"",
                     "the buy button needs a parent with an image (the item picture) "
                     "inside the item"});
  } else if (std::find(kApplicationKeys.begin(), kApplicationKeys.end(), item->name()) !=
             kApplicationKeys.end()) {
    notes.push_back({"", "the item is named " + in_quotes(item->name()) +
                             ", a key the application keeps; buying it would write 1 over it"});
  }
  const auto* button = self.object().get<Button>();
  bool buys = false;
  // Without a Button the loop runs over an empty list, and the note after it is the one given.
  for (const Call& call : button ? button->on_click : Bindings{}) {
    if (call.component != "beli" || call.operation != "beli_planet") continue;
    buys = true;
    // `get_if` gives null when the argument holds another type, which the label check then reports
    // like a missing label.
    const auto* label = std::get_if<Ref<Object>>(&call.argument);
    lint_price_label(self, label ? label->get() : nullptr, notes);
  }
  if (!buys) notes.push_back({"", "the button's click does not call beli.beli_planet"});
}

}  // namespace

// Surrounding blanks are cut first, then the whole rest must be the number: " 25 " gives 25, while
// "25 x" stops early and gives nothing. Blank text, a leading plus sign and values beyond 32 bits
// also give nothing.
std::optional<int32_t> read_price(std::string_view text) {
  constexpr std::string_view kSpaces = " \t\r\n";
  const size_t first = text.find_first_not_of(kSpaces);
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(kSpaces) - first + 1);
  int32_t price = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), price);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return price;
}

void beli::describe(TypeBuilder<beli>& type) {
  type.summary(
          "The shop: buys an item with the score when the score is above its price, "
          "else shows the not-enough-points notice")
      .field("berhasilbeli1", &beli::berhasilbeli1)
      .field("berhasilbeli2", &beli::berhasilbeli2)
      .field("feeduangkurang", &beli::feeduangkurang)
      .op("beli_planet", &beli::beli_planet);
}

// All checks come before the first change, so each early return leaves the score, the item and its
// key as they were.
void beli::beli_planet(Object* harga) {
  const auto* label = harga ? harga->get<TextLabel>() : nullptr;
  if (!label) {
    report_mistake(*this, "beli_planet was given no price label; nothing was bought");
    return;
  }
  const std::optional<int32_t> price = read_price(label->text);
  if (!price) {
    report_mistake(*this, "the price " + in_quotes(label->text) + " on " +
                              in_quotes(harga->path()) +
                              " is not a whole number; nothing was bought");
    return;
  }
  // With a price of 25, a score of 25 shows the notice and a score of 26 buys, leaving 1.
  Preferences& prefs = engine().prefs();
  // A score equal to the price is not enough.
  if (prefs.get_int(kScore) <= *price) {
    if (feeduangkurang) {
      feeduangkurang->set_active(true);
    } else {
      report_mistake(*this, "feeduangkurang is empty; the child is not told the score is too low");
    }
    return;
  }
  // Looked up before the score is touched, so a misplaced label costs the child nothing.
  const std::optional<Item> item = item_of(*harga);
  if (!item) {
    report_mistake(*this, in_quotes(harga->path()) +
                              " does not sit in an item with a picture; nothing was bought");
    return;
  }
  // Each sound is optional; an empty reference is skipped without a report.
  if (berhasilbeli1) berhasilbeli1->play();
  if (berhasilbeli2) berhasilbeli2->play();
  prefs.set_int(kScore, prefs.get_int(kScore) - *price);
  item->button->set_active(false);
  item->picture->enabled = true;
  // This 1 is the value `tombol_beli::start` tests for. Items with the same object name share the
  // key, so buying one marks the others as owned at their next start.
  prefs.set_int(item->item->name(), 1);
}

void tombol_beli::describe(TypeBuilder<tombol_beli>& type) {
  type.summary("On a buy button: hides it and shows the item's picture when the item is owned")
      .lint(lint_tombol_beli);
}

// Starts from the button itself, one level above the price label that `beli_planet` climbs from,
// so two parents lead to the item here and three there.
void tombol_beli::start() {
  Object* picture = object().parent();
  Object* item = picture ? picture->parent() : nullptr;
  Image* image = picture ? picture->get<Image>() : nullptr;
  if (!image || !item) {
    report_mistake(*this, "the buy button does not sit in an item with a picture");
    return;
  }
  // Only exactly 1 means owned; any other value leaves the item for sale.
  if (engine().prefs().get_int(item->name()) != 1) return;
  object().set_active(false);
  image->enabled = true;
}

}  // namespace antariksa

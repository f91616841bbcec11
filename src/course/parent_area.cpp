/*
 * Holds a multiplication in front of the objects in `terbuka`, and separately passes a request on
 * to the ad manager's consent scene. Enabling the gate clears the old message and draws a
 * question. The numbers shown stay in choices_ and the right one in product_ until jawab looks up
 * the pressed button. A button's position in `pilihan` is its only link to its number, so both
 * must keep the same order.
 */
#include "course/parent_area.hpp"

#include <algorithm>
#include <string>

#include "ads/ad_manager.hpp"
#include "course/labels.hpp"
#include "platform/declare/author_mistake.hpp"
#include "platform/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/declare/registry.hpp"

namespace antariksa {

namespace {

// Empty references are skipped silently, so a gap in a list does not stop the rest from switching.
void switch_all(const std::vector<Ref<Object>>& objects, bool active) {
  for (const Ref<Object>& object : objects) {
    if (object) object->set_active(active);
  }
}

}  // namespace

void gerbang_ortu::describe(TypeBuilder<gerbang_ortu>& type) {
  type.summary(
          "a parent gate: a multiplication with three number buttons; `jawab(button)` with the "
          "right one opens `terbuka`")
      .field("soal", &gerbang_ortu::soal)
      .field("pilihan", &gerbang_ortu::pilihan)
      .field("terbuka", &gerbang_ortu::terbuka)
      .field("tutup", &gerbang_ortu::tutup)
      .field("pesan", &gerbang_ortu::pesan)
      .op("jawab", &gerbang_ortu::jawab)
      .lint([](const gerbang_ortu& self, std::vector<LintNote>& notes) {
        if (!self.soal) notes.push_back({"soal", "is empty; the question is not shown"});
        if (self.pilihan.size() != 3) notes.push_back({"pilihan", "needs three buttons"});
        for (const Ref<Object>& button : self.pilihan) {
          if (!button || button->child_count() == 0) {
            notes.push_back({"pilihan", "each button needs a label on its first child"});
          }
        }
        if (self.terbuka.empty()) notes.push_back({"terbuka", "is empty; the gate opens nothing"});
      });
}

void gerbang_ortu::on_enable() {
  if (pesan) set_label(*this, pesan, "");
  ask();
}

// Two factors from 6 to 9: the products are beyond a young child's times tables, and the
// wrong choices are the neighbouring products, so a guess is rarely right.
void gerbang_ortu::ask() {
  Random& random = engine().random();
  const int32_t a = random.range(6, 10);
  const int32_t b = random.range(6, 10);
  product_ = a * b;
  // For 7 × 8 the choices are 56, 63 and 48. One wrong choice is above the product and the other
  // below it, so the three always differ.
  choices_ = {product_, a * (b + 1), (a - 1) * b};
  // Swapping the product with slot 0, 1 or 2 moves it to a random button; drawing 0 leaves it in
  // place.
  std::swap(choices_[0], choices_[static_cast<size_t>(random.range(0, 3))]);
  if (soal) set_label(*this, soal, std::to_string(a) + " × " + std::to_string(b) + " = ?");
  for (size_t i = 0; i < pilihan.size() && i < choices_.size(); ++i) {
    Object* label = pilihan[i] ? pilihan[i]->child(0) : nullptr;
    set_label(*this, label, std::to_string(choices_[i]));
  }
}

void gerbang_ortu::jawab(Object* tombol) {
  const auto chosen = std::find_if(pilihan.begin(), pilihan.end(), [&](const Ref<Object>& button) {
    return button.get() == tombol;
  });
  // A null `tombol` would match an empty entry of `pilihan` in the search above, so it is refused
  // separately.
  if (!tombol || chosen == pilihan.end()) {
    report_mistake(*this, "jawab was called with an object that is not one of pilihan");
    return;
  }
  const auto index = static_cast<size_t>(chosen - pilihan.begin());
  if (index < choices_.size() && choices_[index] == product_) {
    // Hiding comes first, so an object named in both lists ends up shown.
    switch_all(tutup, false);
    switch_all(terbuka, true);
    return;
  }
  if (pesan) set_label(*this, pesan, "Belum tepat. Minta bantuan orang dewasa, ya.");
  // A new question replaces the failed one, so the answer cannot be found by trying the remaining
  // buttons in turn.
  ask();
}

void tentang_iklan::describe(TypeBuilder<tentang_iklan>& type) {
  type.summary("opens the ad network's consent scene through the ad manager, on a press")
      .field("onload", &tentang_iklan::onload)
      .finds("myads");
}

void tentang_iklan::ask(myads& manager) { manager.LoadConsentScene(); }

}  // namespace antariksa

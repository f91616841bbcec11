/*
 * Steps through the children of a lesson object as pages, and separately shows a page count.
 * `materi` keeps the current index in `urutan`, starts again at the first page whenever it is
 * enabled, and moves only through `set_halaman`; its `update` then sets the two buttons from that
 * index. `nomor` does not read the index: it finds the shown child by its active flag, so it can
 * count the children of any object.
 */
#include "lesson/pages.hpp"

#include <string>

#include "platform/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/declare/registry.hpp"
#include "platform/toolkit/button.hpp"
#include "platform/toolkit/text.hpp"

namespace antariksa {

void materi::describe(TypeBuilder<materi>& type) {
  type.summary("A lesson shown one child page at a time, stepped by a right and a left button")
      .field("kanan", &materi::kanan)
      .field("kiri", &materi::kiri)
      .op("set_halaman", &materi::set_halaman)
      .lint([](const materi& self, std::vector<LintNote>& notes) {
        if (self.object().child_count() == 0)
          notes.push_back({"", "a lesson needs a page (a child)"});
        if (!self.kanan) notes.push_back({"kanan", "no right button is set"});
        if (!self.kiri) notes.push_back({"kiri", "no left button is set"});
      });
}

void materi::on_enable() {
  // `set_halaman` takes a step and not a page number, so the index must be zero before a step of 0
  // can show the first page.
  urutan = 0;
  set_halaman(0);
}

void materi::set_halaman(int32_t a) {
  // Added in 64 bits, so a huge bound step cannot overflow before the range check.
  const int64_t page = int64_t{urutan} + a;
  const int64_t pages = static_cast<int64_t>(object().child_count());
  if (page < 0 || page >= pages) {
    // A step past either end would leave every page hidden.
    report_mistake(*this, "cannot step " + std::to_string(a) + " from page " +
                              std::to_string(urutan) + " of " + std::to_string(pages));
    return;
  }
  urutan = static_cast<int32_t>(page);
  // Hiding every child first leaves one page shown, whichever pages were active before.
  for (size_t i = 0; i < object().child_count(); ++i) {
    if (Object* child = object().child(i)) child->set_active(false);
  }
  engine().log().write(std::to_string(urutan));
  if (Object* shown = object().child(static_cast<size_t>(urutan))) shown->set_active(true);
}

// With four pages the left button is off at index 0 and the right one at index 3; a single page
// turns both off. Either button may be missing, and the other is still updated.
void materi::update() {
  const auto last = static_cast<int32_t>(object().child_count()) - 1;
  if (!kiri || !kanan) no_buttons_.report(*this, "needs both a right and a left button");
  if (Button* left = kiri.get()) left->interactable = urutan != 0;
  if (Button* right = kanan.get()) right->interactable = urutan != last;
}

void nomor::describe(TypeBuilder<nomor>& type) {
  type.summary("Shows which child of an object is shown, as \"2 / 4\"")
      .field("parent", &nomor::parent)
      .lint([](const nomor& self, std::vector<LintNote>& notes) {
        if (!self.parent) notes.push_back({"parent", "no object to count is set"});
        if (!self.object().get<Text>()) notes.push_back({"", "its object has no text label"});
      });
}

// Counts from 1 and takes the first active child. With none active the result is 0, so the label
// of four pages reads "0 / 4".
int32_t nomor::child_active() const {
  if (!parent) return 0;
  for (size_t i = 0; i < parent->child_count(); ++i) {
    if (parent->child(i)->active_self()) return static_cast<int32_t>(i + 1);
  }
  return 0;
}

void nomor::update() {
  Text* label = object().get<Text>();
  if (!parent || !label) {
    mistake_.report(*this, parent ? "its object has no text label" : "no object to count is set");
    return;
  }
  label->text = std::to_string(child_active()) + " / " + std::to_string(parent->child_count());
}

}  // namespace antariksa

/*
 * Resets two children of the profile panel when it shows, and keeps the form's button in step with
 * its two text fields. The button is judged afresh on every update, so clearing a field disables
 * it again without any change event.
 */
#include "ui/profile_form.hpp"

#include "platform/core/object.hpp"
#include "platform/declare/registry.hpp"
#include "platform/toolkit/button.hpp"
#include "platform/toolkit/input_field.hpp"

namespace antariksa {

namespace {

constexpr size_t kShownChild = 0;
// Positions count from 0, so this is the third child, and a count of 2 or less is too few.
constexpr size_t kHiddenChild = 2;

}  // namespace

void profil::describe(TypeBuilder<profil>& type) {
  type.summary("Each time the profile panel shows, switches its first child on and its third off")
      .lint([](const profil& self, std::vector<LintNote>& notes) {
        if (self.object().child_count() <= kHiddenChild) {
          notes.push_back({"", "its object needs at least three children, and has " +
                                   std::to_string(self.object().child_count())});
        }
      });
}

void profil::on_enable() {
  // Checked before the first switch, so a panel with two children is left as it was and not half
  // switched.
  if (object().child_count() <= kHiddenChild) {
    report_mistake(*this, "its object has fewer than three children; nothing was switched");
    return;
  }
  object().child(kShownChild)->set_active(true);
  // Switching the first child on may have run handlers that moved or removed children.
  if (Object* hidden = object().child(kHiddenChild)) hidden->set_active(false);
}

void input::describe(TypeBuilder<input>& type) {
  type.summary("Enables its button only while the name and number fields both hold text")
      .field("nama", &input::nama)
      .field("absen", &input::absen)
      .lint([](const input& self, std::vector<LintNote>& notes) {
        if (!self.nama) notes.push_back({"nama", "no field given; the button stays disabled"});
        if (!self.absen) notes.push_back({"absen", "no field given; the button stays disabled"});
      });
}

void input::update() {
  auto* button = object().get<Button>();
  if (!button) {
    no_button_.report(*this, "its object has no button");
    return;
  }
  // Reports without returning: the line below must still run to disable the button, for instance
  // once a field has been destroyed.
  if (!nama || !absen) {
    no_field_.report(*this, "nama or absen is empty; the button stays disabled");
  }
  // The references are tested first, so the short circuit keeps an empty one from being followed.
  // A filled nama with an empty absen gives false.
  button->interactable = nama && absen && !nama->text.empty() && !absen->text.empty();
}

}  // namespace antariksa

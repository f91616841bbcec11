/*
 * Small components that turn changes in stored numbers, the token's square or form fields into
 * something the player sees or hears. Most poll in update(): kabar and kabar_mundur compare with
 * the value kept from the previous update, while tampil_perf and kabar_isian work out what to show
 * afresh. The exception is warna_tombol, which acts when its object is switched on and off. Labels
 * are written through set_label, which reports one that cannot be written.
 */
#include "course/feedback.hpp"

#include <string>

#include "keys/preference_keys.hpp"
#include "course/labels.hpp"
#include "games/board.hpp"
#include "games/question.hpp"
#include "platform/declare/author_mistake.hpp"
#include "platform/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/declare/registry.hpp"
#include "platform/media/audio_source.hpp"
#include "platform/toolkit/button.hpp"
#include "platform/toolkit/image.hpp"
#include "platform/toolkit/input_field.hpp"

namespace antariksa {

namespace {

// Replaces each mark in the text: with a score of 25, "Skor {skor}!" becomes "Skor 25!". Text
// without the mark comes back unchanged.
std::string with_score(std::string text, int32_t score) {
  const std::string mark = "{skor}";
  for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) {
    const std::string value = std::to_string(score);
    text.replace(at, mark.size(), value);
    // The search goes on behind the digits just inserted, so they are not scanned again.
    at += value.size();
  }
  return text;
}

// Off and at once on again, so that whatever the object does when it appears starts afresh.
void show_afresh(const Ref<Object>& shown) {
  if (!shown) return;
  shown->set_active(false);
  shown->set_active(true);
}

}  // namespace

void kabar::describe(TypeBuilder<kabar>& type) {
  type.summary(
          "a notice each time the stored whole number `perf_name` rises: `pesan` in `teks`, "
          "`tampil` shown afresh, `suara` played")
      .field("perf_name", &kabar::perf_name)
      .field("tampil", &kabar::tampil)
      .field("suara", &kabar::suara)
      .field("teks", &kabar::teks)
      .field("pesan", &kabar::pesan)
      .lint([](const kabar& self, std::vector<LintNote>& notes) {
        if (self.perf_name.empty()) notes.push_back({"perf_name", "is empty; nothing is watched"});
        if (!self.tampil && !self.suara) {
          notes.push_back({"tampil", "and suara are both empty; the notice shows nothing"});
        }
        if (!self.pesan.empty() && !self.teks) {
          notes.push_back({"teks", "is empty; pesan has no label to go to"});
        }
      });
}

// Starting from the stored value keeps a count saved earlier from being announced as a rise: with
// 3 stored, the first notice comes at 4.
void kabar::start() { last_ = engine().prefs().get_int(perf_name); }

void kabar::update() {
  const int32_t now = engine().prefs().get_int(perf_name);
  // A rise of several between two updates gives one notice: 2 to 5 tells once. A fall is silent
  // but still becomes the new value to compare with, so 5, 0, 1 tells at the 1.
  if (now > last_) tell();
  last_ = now;
}

void kabar::tell() {
  // The label is written before `tampil` is shown, so the notice does not appear with its previous
  // text. With no `pesan` the label keeps what it has.
  if (teks && !pesan.empty()) {
    set_label(*this, teks, with_score(pesan, engine().prefs().get_int(kScore)));
  }
  show_afresh(tampil);
  play_if_set(suara);
}

void kabar_mundur::describe(TypeBuilder<kabar_mundur>& type) {
  type.summary("shows `tampil` afresh each time a square of the board sends the token back one")
      .field("token", &kabar_mundur::token)
      .field("tampil", &kabar_mundur::tampil)
      .lint([](const kabar_mundur& self, std::vector<LintNote>& notes) {
        if (!self.token) notes.push_back({"token", "is empty; no jump back is seen"});
        if (!self.tampil) notes.push_back({"tampil", "is empty; a jump back shows nothing"});
      });
}

// Recognises the jump from two successive squares, since nothing here is told of it. A rule with
// square 5 and jump 1 matches when the index was 4 at the last update and is 3 now.
void kabar_mundur::update() {
  if (!token) return;
  const int32_t square = token->square_index();
  for (const BoardRule& rule : kBoardRules) {
    // Rules with jump 0 must be skipped: a token resting on such a square would otherwise match at
    // every update.
    const bool jumped =
        rule.jump != 0 && last_square_ == rule.square - 1 && square == last_square_ - rule.jump;
    if (jumped) show_afresh(tampil);
  }
  // Stored after the loop, so that all rules are compared with the same previous square.
  last_square_ = square;
}

void warna_tombol::describe(TypeBuilder<warna_tombol>& type) {
  type.summary("while its object shows, the image of `tombol` takes `warna`")
      .field("tombol", &warna_tombol::tombol)
      .field("warna", &warna_tombol::warna)
      .lint([](const warna_tombol& self, std::vector<LintNote>& notes) {
        if (!self.tombol || !self.tombol->get<Image>()) {
          notes.push_back({"tombol", "must name an object with an image"});
        }
      });
}

void warna_tombol::on_enable() {
  Image* image = tombol ? tombol->get<Image>() : nullptr;
  if (!image) {
    report_mistake(*this, "tombol names no object with an image; nothing was coloured");
    return;
  }
  // The old colour must be kept before it is overwritten. It is read at each enable, so a colour
  // given to the button while the mark was hidden is the one put back.
  before_ = image->colour;
  image->colour = warna;
}

void warna_tombol::on_disable() {
  // The image is looked up again because it may have gone since the mark appeared; then there is
  // nothing to restore.
  if (Image* image = tombol ? tombol->get<Image>() : nullptr) image->colour = before_;
}

void tampil_perf::describe(TypeBuilder<tampil_perf>& type) {
  type.summary("shows `obj` while the stored whole number `perf_name` is below `kurang_dari`")
      .field("perf_name", &tampil_perf::perf_name)
      .field("kurang_dari", &tampil_perf::kurang_dari)
      .field("obj", &tampil_perf::obj)
      .lint([](const tampil_perf& self, std::vector<LintNote>& notes) {
        if (self.perf_name.empty()) notes.push_back({"perf_name", "is empty; nothing is watched"});
        if (!self.obj) notes.push_back({"obj", "is empty; nothing is shown"});
      });
}

void tampil_perf::update() {
  // The bound itself hides the object: with `kurang_dari` 1, a stored 0 shows it and 1 hides it.
  // As this is set at every update, switching `obj` elsewhere does not last.
  if (obj) obj->set_active(engine().prefs().get_int(perf_name) < kurang_dari);
}

void kabar_isian::describe(TypeBuilder<kabar_isian>& type) {
  type.summary(
          "on a save button: a press while it cannot save writes into `teks` which field is "
          "still empty")
      .field("nama", &kabar_isian::nama)
      .field("absen", &kabar_isian::absen)
      .field("teks", &kabar_isian::teks)
      .lint([](const kabar_isian& self, std::vector<LintNote>& notes) {
        if (!self.nama) notes.push_back({"nama", "is empty"});
        if (!self.absen) notes.push_back({"absen", "is empty"});
        if (!self.teks) notes.push_back({"teks", "is empty; the hint has no label"});
      });
}

void kabar_isian::ui_click(const PointerEvent& event) {
  const Button* button = object().get<Button>();
  // Only a press on a button that cannot save counts; an object without a Button is treated the
  // same way. The flag is not cleared afterwards, so update() keeps the hint current from then on.
  if (event.button == kPrimaryButton && !(button && button->interactable)) pressed_ = true;
  if (pressed_ && !teks) report_mistake(*this, "teks is empty; the missing field is not named");
}

void kabar_isian::update() {
  if (!pressed_ || !teks) return;
  // An unset field counts as empty, so its hint stays until the reference is set.
  const bool no_name = !nama || nama->text.empty();
  const bool no_number = !absen || absen->text.empty();
  const char* hint = no_name && no_number ? "Tulis nama dan nomor absenmu dulu, ya."
                     : no_name            ? "Tulis namamu dulu, ya."
                     : no_number          ? "Tulis nomor absenmu dulu, ya."
                                          : "";
  // Once both fields hold text the hint is "", which clears the label. Emptying a field again
  // brings its hint back.
  set_label(*this, teks, hint);
}

}  // namespace antariksa

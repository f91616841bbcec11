/*
 * Follows the question panel by comparing whether it shows now with whether it showed at the last
 * update. Opening records the score; closing compares the score with that record and picks the
 * panel to show.
 */
#include "course/game_result.hpp"

#include <string>

#include "keys/preference_keys.hpp"
#include "course/labels.hpp"
#include "games/question.hpp"
#include "platform/declare/author_mistake.hpp"
#include "platform/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/declare/registry.hpp"

namespace antariksa {

void hasil_permainan::describe(TypeBuilder<hasil_permainan>& type) {
  type.summary(
          "when `soal` closes, shows `menang` with the points earned while it was open, or "
          "`kalah` when none were")
      .field("soal", &hasil_permainan::soal)
      .field("menang", &hasil_permainan::menang)
      .field("kalah", &hasil_permainan::kalah)
      .field("teks_poin", &hasil_permainan::teks_poin)
      .lint([](const hasil_permainan& self, std::vector<LintNote>& notes) {
        if (!self.soal) notes.push_back({"soal", "is empty; no game end is seen"});
        if (!self.menang) notes.push_back({"menang", "is empty; a win shows nothing"});
        if (!self.kalah) notes.push_back({"kalah", "is empty; a loss shows nothing"});
      });
}

// Polled rather than hooked: the games close their panels themselves, and the score they
// change is the one thing every game shares.
void hasil_permainan::update() {
  if (!soal) return;
  const bool open = soal->active_in_hierarchy();
  // Read only at the moment of opening, so points earned during the game do not move the starting
  // score. Opening at 40 and closing at 65 gives "+25 poin".
  if (open && !open_) score_at_open_ = engine().prefs().get_int(kScore);
  if (!open && open_) show_result();
  open_ = open;
}

void hasil_permainan::show_result() {
  // Widened before subtracting, because the difference of two 32-bit scores may not fit in 32
  // bits.
  const int64_t earned = int64_t{engine().prefs().get_int(kScore)} - score_at_open_;
  // An unchanged or lower score counts as a loss.
  const Ref<Object>& panel = earned > 0 ? menang : kalah;
  if (!panel) {
    report_mistake(*this, earned > 0 ? "menang is empty" : "kalah is empty");
    return;
  }
  if (earned > 0 && teks_poin) set_label(*this, teks_poin, "+" + std::to_string(earned) + " poin");
  panel->set_active(true);
}

}  // namespace antariksa

/*
 * Hands `poin` to `raise_score` with the engine's preferences, from `on_enable` when `onstart` is
 * set or from a binding.
 */
#include "games/reward_points.hpp"

#include "games/question.hpp"
#include "platform/engine.hpp"
#include "platform/declare/registry.hpp"

namespace antariksa {

void tambah_skor::describe(TypeBuilder<tambah_skor>& type) {
  type.summary("adds points to the score when its object shows, or when bound")
      .field("onstart", &tambah_skor::onstart)
      .field("poin", &tambah_skor::poin)
      .lint([](const tambah_skor& self, std::vector<LintNote>& notes) {
        if (self.poin < 0) notes.push_back({"poin", "a reward cannot take points away"});
      })
      .op("tambah", &tambah_skor::tambah);
}

void tambah_skor::on_enable() {
  if (onstart) tambah();
}

// No call is remembered: an object shown three times with `onstart` and 10 points calls
// `raise_score` three times.
void tambah_skor::tambah() { raise_score(engine().prefs(), poin); }

}  // namespace antariksa

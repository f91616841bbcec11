/*
 * Keeps a quiz round going across scene loads by storing its progress as preferences. When
 * enabled, it reads the bit set of asked questions, moves those panels aside and then either
 * labels the coming question or ends the round. From then on update waits for a panel to become
 * active, marks its bit, and keeps the stored results in step with the score. The moving aside has
 * to happen before the chooser picks, or a question could repeat.
 */
#include "course/quiz_round.hpp"

#include <algorithm>
#include <bit>
#include <string>

#include "keys/preference_keys.hpp"
#include "course/labels.hpp"
#include "games/question.hpp"
#include "platform/declare/author_mistake.hpp"
#include "platform/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/declare/registry.hpp"

namespace antariksa {

namespace {

// The asked questions are bits of one stored whole number.
constexpr size_t kLongestRound = 31;

}  // namespace

void ronde_kuis::describe(TypeBuilder<ronde_kuis>& type) {
  type.summary(
          "a quiz round: asks each of `soal` once, shows the progress, and ends with a summary "
          "of right answers and points")
      .field("soal", &ronde_kuis::soal)
      .field("simpanan", &ronde_kuis::simpanan)
      .field("kemajuan", &ronde_kuis::kemajuan)
      .field("ringkasan", &ronde_kuis::ringkasan)
      .field("teks_benar", &ronde_kuis::teks_benar)
      .field("teks_poin", &ronde_kuis::teks_poin)
      .field("teks_lanjut", &ronde_kuis::teks_lanjut)
      .lint([](const ronde_kuis& self, std::vector<LintNote>& notes) {
        if (self.soal.empty()) notes.push_back({"soal", "names no question; there is no round"});
        if (self.soal.size() > kLongestRound) {
          notes.push_back(
              {"soal", "a round holds at most " + std::to_string(kLongestRound) + " questions"});
        }
        for (size_t i = 0; i < self.soal.size(); ++i) {
          if (!self.soal[i]) notes.push_back({"soal", "entry " + std::to_string(i) + " is empty"});
        }
        if (!self.simpanan) notes.push_back({"simpanan", "is empty; asked questions stay in"});
        if (!self.ringkasan) notes.push_back({"ringkasan", "is empty; the round never ends"});
      });
}

void ronde_kuis::on_enable() {
  const size_t count = std::min(soal.size(), kLongestRound);
  // One bit for each question: six questions give 0b111111. The limit of 31 keeps the shift
  // defined and the mask within a non-negative int32_t; an empty list gives 0.
  const uint32_t all = (1u << count) - 1;
  // The mask drops stored bits beyond the present list, for instance after the list became
  // shorter.
  const auto asked = static_cast<uint32_t>(engine().prefs().get_int(kQuizAsked)) & all;
  put_aside_asked(asked);
  // Without the count test an empty list would pass as a finished round, since both masks are 0.
  if (count > 0 && asked == all) {
    end_round();
    return;
  }
  // The number comes from how many questions were asked, not from which: with bits 0 and 2 set,
  // this is question 3.
  const int number = std::popcount(asked) + 1;
  if (kemajuan) {
    set_label(*this, kemajuan, "Soal " + std::to_string(number) + " dari " + std::to_string(count));
  }
  if (static_cast<size_t>(number) == count) {
    for (const Ref<Object>& label : teks_lanjut) set_label(*this, label, "Lihat hasil");
  }
}

void ronde_kuis::put_aside_asked(uint32_t asked) {
  for (size_t i = 0; i < soal.size() && i < kLongestRound; ++i) {
    if (!(asked & (1u << i)) || !soal[i]) continue;
    if (!simpanan) {
      report_mistake(*this, "simpanan is empty; an asked question may be asked again");
      return;
    }
    // Only the parent changes; the entry in `soal` stays, so indices and bits keep their meaning.
    soal[i]->set_parent(simpanan.get());
  }
}

void ronde_kuis::end_round() {
  // The figures are read before the reset below, which would otherwise put zeros on the summary.
  Preferences& prefs = engine().prefs();
  const int32_t right = prefs.get_int(kQuizRight);
  const int32_t points = prefs.get_int(kQuizPoints);
  if (kemajuan) set_label(*this, kemajuan, "");
  if (teks_benar) {
    set_label(*this, teks_benar,
              "Jawaban benar: " + std::to_string(right) + " dari " + std::to_string(soal.size()));
  }
  if (teks_poin) set_label(*this, teks_poin, "+" + std::to_string(points) + " poin");
  // The next visit starts a new round; this one's figures are on the summary already.
  prefs.set_int(kQuizAsked, 0);
  prefs.set_int(kQuizRight, 0);
  prefs.set_int(kQuizPoints, 0);
  if (ringkasan) {
    ringkasan->set_active(true);
  } else {
    report_mistake(*this, "ringkasan is empty; the round ended without a summary");
  }
}

// The chooser shows its question in the first frame's start pass; the question is counted as
// asked from then on, and its answer as it comes.
void ronde_kuis::update() {
  Preferences& prefs = engine().prefs();
  // Until a panel is active there is nothing to score. After end_round the asked panels sit under
  // the inactive holder, so no panel is found here and the cleared figures stay cleared.
  if (shown_ < 0) {
    for (size_t i = 0; i < soal.size() && i < kLongestRound; ++i) {
      if (!soal[i] || !soal[i]->active_in_hierarchy()) continue;
      shown_ = static_cast<int32_t>(i);
      // These starting values are taken once, when the question is found; the lines at the end of
      // update count from them.
      score_at_open_ = prefs.get_int(kScore);
      right_before_ = prefs.get_int(kQuizRight);
      points_before_ = prefs.get_int(kQuizPoints);
      prefs.set_int(kQuizAsked, prefs.get_int(kQuizAsked) | static_cast<int32_t>(1u << i));
      break;
    }
    return;
  }
  // A right answer is the one thing that raises the score while a question is open.
  const int64_t earned = int64_t{prefs.get_int(kScore)} - score_at_open_;
  // Both figures are recomputed from the starting values instead of being added to, so repeating
  // this each frame counts nothing twice. If the score goes from 100 to 120, the round gains one
  // right answer and 20 points, however many frames follow. The difference is taken in 64 bits so
  // that it cannot overflow.
  prefs.set_int(kQuizRight, right_before_ + (earned > 0 ? 1 : 0));
  prefs.set_int(kQuizPoints, points_before_ + static_cast<int32_t>(std::max<int64_t>(earned, 0)));
}

}  // namespace antariksa

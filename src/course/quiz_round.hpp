// A round of the quiz: each question once, "Soal 2 dari 6" while it runs, and a summary of the
// right answers and the points at its end. The round lives in the preference store, because
// every question opens the quiz scene afresh.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"

namespace antariksa {

template <class T>
class TypeBuilder;

class ronde_kuis : public Component {
 public:
  // The round's question panels, children of the random chooser. The ones already asked are
  // moved under `simpanan` before the chooser starts, so it draws among the others.
  std::vector<Ref<Object>> soal;
  Ref<Object> simpanan;    // an inactive holder for the questions already asked
  Ref<Object> kemajuan;    // label: "Soal 2 dari 6"
  Ref<Object> ringkasan;   // shown instead of a question once all were asked
  Ref<Object> teks_benar;  // labels of the summary: "Jawaban benar: 4 dari 6" and "+100 poin"
  Ref<Object> teks_poin;
  std::vector<Ref<Object>> teks_lanjut;  // labels saying "Lihat hasil" at the last question

  static void describe(TypeBuilder<ronde_kuis>& type);
  void on_enable() override;
  void update() override;

 private:
  void put_aside_asked(uint32_t asked);
  void end_round();

  int32_t shown_ = -1;  // the question open in this scene, an index into `soal`
  int32_t score_at_open_ = 0;
  int32_t right_before_ = 0;
  int32_t points_before_ = 0;
};

}  // namespace antariksa

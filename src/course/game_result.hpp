// The end of a game: when the question panel closes, a win panel if the child earned points
// while it was open, a kind loss panel otherwise.
#pragma once

#include <cstdint>

#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"

namespace antariksa {

template <class T>
class TypeBuilder;

class hasil_permainan : public Component {
 public:
  Ref<Object> soal;       // the question panel watched
  Ref<Object> menang;     // shown after a close with points earned
  Ref<Object> kalah;      // shown after a close without
  Ref<Object> teks_poin;  // optional label in the win panel: "+25 poin"

  static void describe(TypeBuilder<hasil_permainan>& type);
  void update() override;

 private:
  void show_result();

  bool open_ = false;
  int32_t score_at_open_ = 0;
};

}  // namespace antariksa

// The parent area: a question only an adult answers stands before every link that leaves the
// app and before the ads settings.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "ads/ad_triggers.hpp"
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"

namespace antariksa {

template <class T>
class TypeBuilder;

// Asks "7 × 8 = ?" with three number buttons each time its object shows. The right button
// shows `terbuka` and hides `tutup`; a wrong one says so in `pesan` and asks anew.
class gerbang_ortu : public Component {
 public:
  Ref<Object> soal;                  // label: the question
  std::vector<Ref<Object>> pilihan;  // three buttons, each labelled on its first child
  std::vector<Ref<Object>> terbuka;  // shown once the answer is right
  std::vector<Ref<Object>> tutup;    // hidden then
  Ref<Object> pesan;                 // label: what a wrong answer says

  static void describe(TypeBuilder<gerbang_ortu>& type);
  void on_enable() override;
  void jawab(Object* tombol);

 private:
  void ask();

  std::array<int32_t, 3> choices_{};
  int32_t product_ = 0;
};

// Opens the ads settings, the consent scene of the ad network, on a press (or when it
// becomes active, with `onload`).
class tentang_iklan : public onload_or_press {
 public:
  static void describe(TypeBuilder<tentang_iklan>& type);

 protected:
  void ask(myads& manager) override;
};

}  // namespace antariksa

// Feedback the games' own components leave out: a notice when a stored count rises, a notice
// when the board sends the token back, and an answer button coloured while its mark shows.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"

namespace antariksa {

template <class T>
class TypeBuilder;
class AdvancedInputField;
class AudioSource;
class player;

// Watches a stored whole number: each time it rises, writes `pesan` into `teks` ("{skor}"
// becomes the score), shows `tampil` afresh and plays `suara`.
class kabar : public Component {
 public:
  std::string perf_name;
  Ref<Object> tampil;  // switched off and on, so that its own timed hiding starts again
  Ref<AudioSource> suara;
  Ref<Object> teks;
  std::string pesan;

  static void describe(TypeBuilder<kabar>& type);
  void start() override;
  void update() override;

 private:
  void tell();

  int32_t last_ = 0;
};

// Shows `tampil` afresh each time the board's rule makes the token jump back a square.
class kabar_mundur : public Component {
 public:
  Ref<antariksa::player> token;
  Ref<Object> tampil;

  static void describe(TypeBuilder<kabar_mundur>& type);
  void update() override;

 private:
  int32_t last_square_ = -1;
};

// On an answer's mark: while the mark shows, the answer button `tombol` takes `warna`.
class warna_tombol : public Component {
 public:
  Ref<Object> tombol;
  Colour warna{1, 1, 1, 1};

  static void describe(TypeBuilder<warna_tombol>& type);
  void on_enable() override;
  void on_disable() override;

 private:
  Colour before_{1, 1, 1, 1};
};

// Shows `obj` while the stored whole number `perf_name` is below `kurang_dari`: a card's
// "Beli dulu di Toko" while the card is not bought.
class tampil_perf : public Component {
 public:
  std::string perf_name;
  int32_t kurang_dari = 1;
  Ref<Object> obj;

  static void describe(TypeBuilder<tampil_perf>& type);
  void update() override;
};

// On a form's save button: after a press while the button cannot save, `teks` says which of
// the two fields is still empty, until both hold text.
class kabar_isian : public Component {
 public:
  Ref<AdvancedInputField> nama;
  Ref<AdvancedInputField> absen;
  Ref<Object> teks;

  static void describe(TypeBuilder<kabar_isian>& type);
  void ui_click(const PointerEvent& event) override;
  void update() override;

 private:
  bool pressed_ = false;
};

}  // namespace antariksa

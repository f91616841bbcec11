// Number matching: the child draws a line from a number to its place. A number and a place
// belong together when they sit at the same position among their siblings. The places learn
// which number is held only through the stored "isdragging".
#pragma once

#include "platform/declare/author_mistake.hpp"
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/routine.hpp"

namespace antariksa {

template <class T>
class TypeBuilder;
class AudioSource;

// On a number, with a circle hit area and a two-point line from its anchor.
class pasang_angka_drag : public Component {
 public:
  Ref<Object> pos_awal;    // the anchor: the line starts at its world position
  bool terpasang = false;  // matched: the line stays fixed and the number takes no presses

  static void describe(TypeBuilder<pasang_angka_drag>& type);
  void pointer_down(const PointerEvent& event) override;
  void pointer_up(const PointerEvent& event) override;
  void update() override;

 private:
  MistakeOnce cannot_draw_;
};

// On a place, with a circle hit area: judges the held number when the pointer enters it.
class pasang_angka_drop : public Component {
 public:
  float jumlah = 4;  // right matches that solve the question
  Ref<AudioSource> suara_salah;
  Ref<AudioSource> suara_benar;
  Ref<Object> gelembung;  // optional: the number that belongs here
  Ref<Object> popup;      // the question, closed when solved or after the second wrong try

  static void describe(TypeBuilder<pasang_angka_drop>& type);
  // Opening the question clears its counters and frees this place's number.
  void on_enable() override;
  void pointer_enter(const PointerEvent& event) override;

 private:
  void match();
  void miss();
  void play(const Ref<AudioSource>& sound, const char* field);
  Routine tutup_selesai();
};

}  // namespace antariksa

// The quiz: question panels with answer buttons, one panel shown at random, and a countdown.
#pragma once

#include <string>

#include "platform/declare/author_mistake.hpp"
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"
#include "platform/core/routine.hpp"

namespace antariksa {

template <class T>
class TypeBuilder;

// On a question panel, with the audio source that plays the answer's sound. Every answer
// button's click calls `jawab` with the button object.
class jawab_kuis : public Component {
 public:
  Colour reset{1, 1, 1, 1};  // answer buttons before an answer
  Colour benar{0.3f, 0.8f, 0.3f, 1};
  Colour salah{0.9f, 0.3f, 0.3f, 1};
  std::string suarabenar;  // clips
  std::string suarasalah;
  std::string kunci_jawaban;  // the name of the right button's object
  Ref<Object> parenttombol;   // the answer buttons are its children

  static void describe(TypeBuilder<jawab_kuis>& type);
  void on_enable() override;
  void jawab(Object* tombol);

 private:
  Routine tutup();
};

// On the parent of the question panels: shows one of them, never the last, when it starts.
class random_soal : public Component {
 public:
  static void describe(TypeBuilder<random_soal>& type);
  void start() override;
};

// On an advanced text label: counts down minutes and seconds and closes `soal` at the end.
class timer : public Component {
 public:
  float detik = 0;  // seconds left in the current minute
  float menit = 0;  // whole minutes left besides `detik`
  Ref<Object> soal;

  static void describe(TypeBuilder<timer>& type);
  void awake() override;
  // Each opening counts from the author's values again.
  void on_enable() override;
  void update() override;

 private:
  void count_down();

  float detik_save = 0;
  float menit_save = 0;
  MistakeOnce no_label_;
  MistakeOnce no_soal_;
};

// "01 : 00": whole minutes and seconds, each cut toward zero, a "0" before values below 10.
std::string timer_label(float menit, float detik);

}  // namespace antariksa

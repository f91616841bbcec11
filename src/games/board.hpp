// The race board: a die that flickers and settles on a face, and a token that walks that many
// squares, bounces back from the last one, and follows the board's popups and slides.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/declare/author_mistake.hpp"
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/routine.hpp"

namespace antariksa {

template <class T>
class TypeBuilder;
class AudioSource;
class Object;
class swipe_control;

// A square that sends the token back: a jump of some squares at once, or slides of one square
// per half pause, after which the popup of the square it ends on opens.
struct BoardRule {
  int32_t square;                 // the landing square, counted from 1
  int32_t jump;                   // squares back at once, with one step sound
  std::array<int32_t, 2> slides;  // slides in turn, an extra half pause between them; 0: none
  int32_t popup;                  // the square whose popup opens after the slides; 0: none
};

// In the order they are tried. Each moves the token back, so at most one applies.
inline constexpr std::array<BoardRule, 10> kBoardRules{{
    {2, 1, {0, 0}, 0},
    {6, 0, {3, 0}, 3},
    {10, 1, {0, 0}, 0},
    {14, 0, {2, 0}, 12},
    {18, 0, {4, 2}, 12},  // passes square 14 and takes its slide after the extra pause
    {22, 0, {3, 0}, 19},
    {26, 1, {0, 0}, 0},
    {30, 0, {3, 0}, 27},
    {34, 0, {3, 0}, 31},
    {38, 0, {2, 0}, 36},
}};

inline constexpr int32_t kBoardSquares = 40;

// "popup kotak 12": the popup that opens on square 12.
std::string popup_name(int32_t square);

// On the token; its children are the character figures, in the order of the character cards.
class player : public Component {
 public:
  Ref<Object> peta;           // the board: its children are the squares in order
  Ref<Object> parentobjects;  // holds the popups, named by popup_name()
  float delay = 0;            // seconds after each step; slides pause half as long
  Ref<Object> dadu;           // switched on when a move is over, for the next throw
  Ref<Object> popup_selesai;  // opens on the last square

  static void describe(TypeBuilder<player>& type);
  void start() override;
  void update() override;
  void mulai_jalan(int32_t jml_langkah);

  // The index of the square the token stands on; -1 before its first move.
  int32_t square_index() const { return pos; }

 private:
  Routine jalan(int32_t n);
  void step_sound();
  // The popup of this square, if the holder has one.
  Object* popup_of(int32_t square) const;
  void open(Object* popup, const std::string& what);

  int32_t pos = -1;
  MistakeOnce no_square_;
  MistakeOnce no_step_sound_;
};

// On the die image, two levels below the die panel: throws each time it becomes active.
class dadu : public Component {
 public:
  Ref<antariksa::player> player;    // walks the result
  Ref<AudioSource> suara_bintang;   // plays when the final face shows
  std::vector<std::string> sprite;  // the faces: entry k means k + 1 steps

  static void describe(TypeBuilder<dadu>& type);
  void on_enable() override;

 private:
  Routine acak();
  void show_face(int32_t face);

  MistakeOnce no_image_;
};

// On the select button of the character carousel: usable only while the current card's third
// child shows its image (the shop enables it when the character is bought).
class select_character : public Component {
 public:
  Ref<Object> bank_karakter;  // the carousel; its children are the character cards

  static void describe(TypeBuilder<select_character>& type);
  void update() override;
  // Stores the current slide as the chosen character.
  void select();

 private:
  // Null, and reported, when `bank_karakter` carries no carousel.
  swipe_control* carousel();

  MistakeOnce mistake_;
};

}  // namespace antariksa

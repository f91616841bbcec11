// The drag-and-drop puzzle: pieces dragged onto their slots, the completion check and the
// reset. Placement lives in the scene tree: a placed piece is a child of its slot, so the
// piece holder's child count is the number of pieces still loose.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"
#include "platform/core/routine.hpp"

namespace antariksa {

template <class T>
class TypeBuilder;
class AudioSource;

// On every piece, with a box hit area that takes presses and meets the slots. A slot is right
// when it is in `target`; an object named "pos" that is not is a wrong slot.
class drag_objek : public Component {
 public:
  Ref<Object> feed_salah;  // optional: restarted on a wrong drop
  Ref<Object> feed_benar;  // optional: restarted when the piece snaps in
  Ref<Object> soal;        // closed after the second wrong drop of the question
  Vec3 Trans;              // home position (local), taken when the piece is created
  Vec3 newScale_tempel{1, 1, 1};
  Vec3 newScale_drag{1, 1, 1};
  Vec3 Scale{1, 1, 1};     // home scale (local), taken when the piece is created
  float backspeed = 0.1f;  // fraction of the remaining way covered per frame
  float new_z_Trans = 0;   // world depth when placed; a held piece sits at twice this
  float new_y_Trans = 0;   // offsets of a placed piece from its slot's world position
  float new_x_Trans = 0;
  bool nice_drag = false;  // keep the grip offset found at the press
  Ref<AudioSource> suara_balik;
  Ref<AudioSource> suara_tempel;
  Ref<AudioSource> suara_ambil;
  Ref<AudioSource> suara_salah;
  std::vector<Ref<Object>> target;
  // True before the first press and after a reset too: a resting piece evaluates overlaps.
  bool dragging = true;
  bool on_pos = false;  // over a slot, or placed
  bool benar = true;    // the slot under it is one of its own
  int32_t skor_tambah = 0;
  bool target_colider = false;  // a filled slot keeps its hit areas enabled
  Ref<Object> target_active;    // the own slot met last

  static void describe(TypeBuilder<drag_objek>& type);
  void awake() override;
  void on_enable() override;
  void pointer_down(const PointerEvent& event) override;
  void pointer_drag(const PointerEvent& event) override;
  void pointer_up(const PointerEvent& event) override;
  void update() override;
  void overlap_stay(HitArea& other) override;
  void overlap_exit(HitArea& other) override;

  void tekan();
  void drag();
  void lepas();

 private:
  void snap_in();
  void wrong_drop();
  Routine nonaktif();

  Vec3 dist;  // screen position at the press: pixels, and the depth in front of the camera
  float posX = 0;
  float posY = 0;
};

// On the piece holder: solved once it holds at most `batas` children.
class puzzle_selesai : public Component {
 public:
  Ref<Object> soal;  // closed once the puzzle is solved
  int32_t batas = 0;
  bool tuntas = false;  // solved; no second reward until the reset

  static void describe(TypeBuilder<puzzle_selesai>& type);
  void update() override;

 private:
  Routine tutup_soal();
};

// On an object that becomes active each time the question opens: from the second time on,
// takes the last piece out of the first slot and puts every loose piece home.
class reset_puzzle : public Component {
 public:
  Ref<Object> pos_parent;     // the parent of the slots
  Ref<Object> object_parent;  // the piece holder

  static void describe(TypeBuilder<reset_puzzle>& type);
  void on_enable() override;

 private:
  void take_back_pieces();

  // 0 until the first opening, 1 after it: also the number of slots the reset empties.
  int32_t terbuka = 0;
};

}  // namespace antariksa

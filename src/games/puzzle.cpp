/*
 * Moves puzzle pieces between a holder and their slots and rewards the finished puzzle. While a
 * piece is dragged, the overlap callbacks record in on_pos and benar what lies under it; the
 * release reads both and either snaps it in, counts a wrong drop or lets it go home, and update()
 * then eases it there frame by frame. Snapping in makes the piece a child of its slot, which
 * lowers the holder's child count that puzzle_selesai polls. When the question opens again,
 * reset_puzzle reverses this and clears the solved flag.
 */
#include "games/puzzle.hpp"

#include <string>

#include "keys/preference_keys.hpp"
#include "games/question.hpp"
#include "platform/declare/author_mistake.hpp"
#include "platform/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/declare/registry.hpp"
#include "platform/input/hit_area.hpp"
#include "platform/media/audio_source.hpp"
#include "platform/media/camera.hpp"

namespace antariksa {

namespace {

constexpr const char* kWrongSlotName = "pos";

// Off and at once on again, so that whatever the object does when it appears starts afresh.
void restart(const Ref<Object>& feedback) {
  if (!feedback) return;
  feedback->set_active(false);
  feedback->set_active(true);
}

void set_enabled(HitArea* area, bool enabled) {
  if (area) area->enabled = enabled;
}

// Reparents and puts the object back where it was in the world.
void move_under(Object& object, Object& parent) {
  const Vec3 world = object.position();
  object.set_parent(&parent);
  // Only the world position is restored. The scale is settled elsewhere: by update() for a placed
  // piece, by the reset for a returned one.
  object.set_position(world);
}

void note_if_empty(const Ref<Object>& reference, const char* field, std::vector<LintNote>& notes) {
  if (!reference) notes.push_back({field, "is empty; it must name an object"});
}

}  // namespace

void drag_objek::describe(TypeBuilder<drag_objek>& type) {
  type.summary(
          "a puzzle piece: dragged by the pointer, it snaps into one of its own slots or flies "
          "home")
      .field("feed_salah", &drag_objek::feed_salah)
      .field("feed_benar", &drag_objek::feed_benar)
      .field("soal", &drag_objek::soal)
      .field("Trans", &drag_objek::Trans)
      .field("newScale_tempel", &drag_objek::newScale_tempel)
      .field("newScale_drag", &drag_objek::newScale_drag)
      .field("Scale", &drag_objek::Scale)
      .field("backspeed", &drag_objek::backspeed)
      .field("new_z_Trans", &drag_objek::new_z_Trans)
      .field("new_y_Trans", &drag_objek::new_y_Trans)
      .field("new_x_Trans", &drag_objek::new_x_Trans)
      .field("nice_drag", &drag_objek::nice_drag)
      .field("suara_balik", &drag_objek::suara_balik)
      .field("suara_tempel", &drag_objek::suara_tempel)
      .field("suara_ambil", &drag_objek::suara_ambil)
      .field("suara_salah", &drag_objek::suara_salah)
      .field("target", &drag_objek::target)
      .field("dragging", &drag_objek::dragging)
      .field("on_pos", &drag_objek::on_pos)
      .field("benar", &drag_objek::benar)
      .field("skor_tambah", &drag_objek::skor_tambah)
      .field("target_colider", &drag_objek::target_colider)
      .field("target_active", &drag_objek::target_active)
      .op("tekan", &drag_objek::tekan)
      .op("drag", &drag_objek::drag)
      .op("lepas", &drag_objek::lepas)
      .finds(kFlipSound)
      .lint([](const drag_objek& self, std::vector<LintNote>& notes) {
        note_if_empty(self.soal, "soal", notes);
        if (self.target.empty())
          notes.push_back({"target", "names no slot; the piece can never be placed"});
        for (size_t i = 0; i < self.target.size(); ++i) {
          if (!self.target[i])
            notes.push_back({"target", "entry " + std::to_string(i) + " is empty"});
        }
        if (!self.object().get<BoxArea>()) {
          notes.push_back({"", "its object has no box_area to take presses and meet the slots"});
        }
      });
}

// Both values are relative to the parent the piece has at this moment, so they mean home only
// under that parent. They also overwrite whatever was set in the fields Trans and Scale.
void drag_objek::awake() {
  Trans = object().local_position();
  Scale = object().local_scale();
}

// Opening a question clears its wrong-drop count.
void drag_objek::on_enable() { engine().prefs().set_int(kWrongDrops, 0); }

// The three pointer events only forward, so the ops with these names run exactly the same steps.
void drag_objek::pointer_down(const PointerEvent&) { tekan(); }
void drag_objek::pointer_drag(const PointerEvent&) { drag(); }
void drag_objek::pointer_up(const PointerEvent&) { lepas(); }

void drag_objek::tekan() {
  play_if_set(suara_ambil);
  // Stops update() from pulling the piece towards home or slot while the pointer moves it.
  dragging = true;
  const Vec3 world = object().position();
  const Vec2 screen = engine().world_to_screen(world);
  // The camera is orthographic: the depth is kept, but the screen point does not depend on it.
  const Camera* camera = engine().main_camera();
  dist = {screen.x, screen.y, camera ? world.z - camera->object().position().z : world.z};
  const Vec2 pointer = engine().input().pointer();
  // The grip offset in pixels: a piece at screen (400, 300) pressed at (410, 295) gives 10 and -5.
  // With nice_drag on, drag() subtracts it, so a pointer at (510, 295) puts the piece at (500,
  // 300) and it does not jump to the pointer.
  posX = pointer.x - dist.x;
  posY = pointer.y - dist.y;
  // The slot it filled last takes pieces again once it is picked up.
  if (target_active) set_enabled(target_active->get<CircleArea>(), true);
}

void drag_objek::drag() {
  Vec2 pointer = engine().input().pointer();
  if (nice_drag) pointer = {pointer.x - posX, pointer.y - posY};
  const Vec2 world = engine().screen_to_world(pointer);
  // The scale is eased, while the position below is set outright so that the piece does not lag
  // behind the pointer. With backspeed 0.1 each drag event covers 0.3 of the way: from 1 towards 2
  // the scale goes 1.3, then 1.51.
  object().set_local_scale(lerp(object().local_scale(), newScale_drag, 3 * backspeed));
  object().set_position({world.x, world.y, 2 * new_z_Trans});
}

// Clearing `dragging` hands the piece back to update(), which heads for the slot if on_pos is
// still true afterwards and for home otherwise. benar counts only together with on_pos, as it is
// true by default even away from any slot.
void drag_objek::lepas() {
  dragging = false;
  if (on_pos && benar) {
    snap_in();
  } else if (on_pos) {
    wrong_drop();
  } else {
    play_if_set(suara_balik);
  }
}

void drag_objek::snap_in() {
  play_if_set(suara_tempel);
  on_pos = true;
  // A placed piece takes no more presses through its box; the reset switches it on again.
  set_enabled(object().get<BoxArea>(), false);
  if (!target_active) {
    report_mistake(*this, "its slot is gone; the piece stays where it was dropped");
    return;
  }
  // With target_colider false the filled slot loses both hit areas and stops meeting other pieces;
  // with true both stay on.
  set_enabled(target_active->get<CircleArea>(), target_colider);
  set_enabled(target_active->get<BoxArea>(), target_colider);
  // This step is what counts as placing: the piece leaves the holder, and puzzle_selesai sees one
  // child fewer.
  move_under(object(), *target_active);
  restart(feed_benar);
}

void drag_objek::wrong_drop() {
  // Sends the piece home, since update() picks its goal by on_pos.
  on_pos = false;
  Preferences& prefs = engine().prefs();
  if (prefs.get_int(kScore) >= 1) prefs.set_int(kScore, prefs.get_int(kScore) - 1);
  prefs.set_int(kWrongDrops, prefs.get_int(kWrongDrops) + 1);
  // The count already includes this drop, so the first wrong drop only costs a point and the
  // second also starts the close. A score of 5 ends at 3 after both; a score of 0 stays at 0.
  if (prefs.get_int(kWrongDrops) >= 2) start_routine(nonaktif());
  restart(feed_salah);
  play_if_set(suara_salah);
}

Routine drag_objek::nonaktif() {
  co_await wait(kCloseDelay);
  switch_off_question(*this, soal, "soal");
  play_flip_sound(*this);
}

// The frame time does not enter: each frame covers the same fraction of the remaining way.
void drag_objek::update() {
  // This also holds a piece still before its first press and after a reset, when `dragging` is
  // true without a pointer on it.
  if (dragging) return;
  Object& piece = object();
  if (on_pos) {
    // Placed pieces move three times as fast as returning ones. With backspeed 0.1 a gap of 10 to
    // the slot shrinks to 7 and then 4.9; on the way home it shrinks to 9 and then 8.1.
    const float k = 3 * backspeed;
    if (target_active) {
      // Read anew each frame, so a placed piece follows a slot that moves.
      const Vec3 slot = target_active->position();
      const Vec3 goal{slot.x + new_x_Trans, slot.y + new_y_Trans, new_z_Trans};
      piece.set_position(lerp(piece.position(), goal, k));
    }
    piece.set_local_scale(lerp(piece.local_scale(), newScale_tempel, k));
  } else {
    // Local values here, because Trans and Scale were taken relative to the parent; the slot goal
    // above is a world position.
    piece.set_local_position(lerp(piece.local_position(), Trans, backspeed));
    piece.set_local_scale(lerp(piece.local_scale(), Scale, backspeed));
  }
}

void drag_objek::overlap_stay(HitArea& other) {
  if (!dragging) return;
  Object& met = other.object();
  for (const Ref<Object>& slot : target) {
    // Slots are compared by identity, not by name, so copies with equal names stay distinct.
    if (slot.get() == &met) {
      target_active = slot;
      on_pos = true;
      benar = true;
    }
  }
  // The first test protects an own slot that is itself named "pos": it has just become
  // target_active and must not be turned into a wrong one. If the piece touches several slots at
  // once, the call that comes last decides.
  if (target_active.get() != &met && met.name() == kWrongSlotName) {
    on_pos = true;
    benar = false;
  }
}

// Leaving a wrong slot keeps the wrong state: only leaving its own slot clears it.
void drag_objek::overlap_exit(HitArea& other) {
  if (!dragging || &other.object() != target_active.get()) return;
  on_pos = false;
  benar = true;
}

void puzzle_selesai::describe(TypeBuilder<puzzle_selesai>& type) {
  type.summary(
          "on the piece holder: 25 points once at most `batas` pieces are left loose, then closes "
          "the question")
      .field("soal", &puzzle_selesai::soal)
      .field("batas", &puzzle_selesai::batas)
      .field("tuntas", &puzzle_selesai::tuntas)
      .finds(kFlipSound)
      .lint([](const puzzle_selesai& self, std::vector<LintNote>& notes) {
        note_if_empty(self.soal, "soal", notes);
      });
}

void puzzle_selesai::update() {
  // Compared as signed 64-bit values, so a negative batas is never reached instead of turning into
  // a huge limit. With batas 0 and three pieces, the third one placed solves the puzzle; a holder
  // that is empty from the start counts as solved at the first update.
  if (tuntas || static_cast<int64_t>(object().child_count()) > batas) return;
  // Set before the reward, so that the following frames, which still find the holder empty enough,
  // do not pay again.
  tuntas = true;
  Preferences& prefs = engine().prefs();
  raise_score(prefs, 25);
  start_routine(tutup_soal());
}

Routine puzzle_selesai::tutup_soal() {
  co_await wait(kCloseDelay);
  switch_off_question(*this, soal, "soal");
  play_flip_sound(*this);
}

void reset_puzzle::describe(TypeBuilder<reset_puzzle>& type) {
  type.summary(
          "each time the question opens again, takes the last piece out of the first slot and puts "
          "the loose pieces home")
      .field("pos_parent", &reset_puzzle::pos_parent)
      .field("object_parent", &reset_puzzle::object_parent)
      .lint([](const reset_puzzle& self, std::vector<LintNote>& notes) {
        note_if_empty(self.pos_parent, "pos_parent", notes);
        note_if_empty(self.object_parent, "object_parent", notes);
        if (self.pos_parent && self.pos_parent->child_count() == 0) {
          notes.push_back({"pos_parent", "has no slots; the reset empties its first child"});
        }
        // The checks below read the holder's components and children, so they need it to be set.
        if (!self.object_parent) return;
        if (!self.object_parent->get<puzzle_selesai>()) {
          notes.push_back({"object_parent", "carries no puzzle_selesai"});
        }
        for (const auto& piece : self.object_parent->children()) {
          if (!piece->get<drag_objek>()) {
            notes.push_back(
                {"object_parent",
                 in_quotes(piece->name()) + " has no drag_objek; the reset cannot put it home"});
          }
        }
      });
}

void reset_puzzle::on_enable() {
  // At the first opening terbuka is still 0 and nothing has been placed, so there is nothing to
  // take back.
  if (terbuka > 0) take_back_pieces();
  terbuka = 1;
}

void reset_puzzle::take_back_pieces() {
  if (!pos_parent || !object_parent) {
    report_mistake(*this, "pos_parent and object_parent must both be set; nothing was reset");
    return;
  }
  // terbuka is 1 whenever this runs, so the loop visits slot 0 only.
  for (int32_t i = 0; i < terbuka; ++i) {
    Object* slot = pos_parent->child(static_cast<size_t>(i));
    if (!slot) {
      report_mistake(*this, "pos_parent has no slot " + std::to_string(i));
      continue;
    }
    // Done before the child check, so that an empty slot gets its box area back as well.
    set_enabled(slot->get<BoxArea>(), true);
    if (slot->child_count() == 0) {
      report_mistake(*this, "slot \"" + slot->name() + "\" holds no piece to take back");
      continue;
    }
    // A placed piece is taken to be the slot's last child; earlier children stay in the slot.
    move_under(*slot->child(slot->child_count() - 1), *object_parent);
  }
  // The count is read again before each pass: a handler may change the holder's children.
  for (size_t i = 0; i < object_parent->child_count(); ++i) {
    Object& piece = *object_parent->child(i);
    auto* drag = piece.get<drag_objek>();
    if (!drag) {
      report_mistake(*this, "\"" + piece.name() + "\" has no drag_objek; it was not put home");
      continue;
    }
    set_enabled(piece.get<BoxArea>(), true);
    // Correct only after the move above, since Trans is measured within the parent the piece
    // started under.
    piece.set_local_position(drag->Trans);
    piece.set_local_scale(drag->Scale);
    // Makes update() skip the piece, so it rests exactly at home, and lets the overlap callbacks
    // judge it again.
    drag->dragging = true;
    drag->on_pos = false;
    drag->benar = true;
  }
  if (auto* check = object_parent->get<puzzle_selesai>()) {
    // Cleared once the pieces are back: with batas 0, one returned piece gives a count of 1, which
    // keeps the next check from paying again at once.
    check->tuntas = false;
  } else {
    report_mistake(*this, "object_parent carries no puzzle_selesai; its reward stays spent");
  }
}

}  // namespace antariksa

/*
 * Runs a game in which a line is pulled from a number to its place. Pressing a number stores its
 * sibling position plus one under kHeldNumber, and while that value is stored the number's line
 * follows the pointer. A place that the pointer enters compares the stored value with its own
 * position, counts a match or a miss, adjusts the score and clears the hold. The hold and both
 * counters live in the preferences, and enabling a place zeroes them, so that has to happen before
 * a number is pressed.
 */
#include "games/number_matching.hpp"

#include <cstdint>
#include <string>
#include <vector>

#include "keys/preference_keys.hpp"
#include "games/question.hpp"
#include "platform/declare/author_mistake.hpp"
#include "platform/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/declare/registry.hpp"
#include "platform/input/hit_area.hpp"
#include "platform/media/audio_source.hpp"
#include "platform/media/line.hpp"

namespace antariksa {

namespace {

constexpr const char* kHint = "petunjuk tangan";

// 0 means no number is held, so positions are counted from 1.
int32_t pair_number(const Object& object) {
  return static_cast<int32_t>(object.sibling_index()) + 1;
}

// The line of a number, with room for its two points.
Line* line_of(Object& number) {
  auto* line = number.get<Line>();
  // A shorter line is padded so that points[0] and points[1] can be written; a longer one keeps
  // its extra points. Callers still have to handle null when the number has no Line.
  if (line && line->points.size() < 2) line->points.resize(2);
  return line;
}

void set_enabled(CircleArea* area, bool enabled) {
  if (area) area->enabled = enabled;
}

// Fixes or frees a number; the line's second point goes to `end`.
void set_matched(const Component& by, Object& number, bool matched, Vec3 end) {
  // The hit area goes off for a matched number, so it cannot be pressed again. The end point
  // written below lasts only with `matched` true, because terpasang is what stops update() from
  // redrawing the line.
  set_enabled(number.get<CircleArea>(), !matched);
  if (auto* drag = number.get<pasang_angka_drag>()) {
    drag->terpasang = matched;
  } else {
    report_mistake(by, "gelembung \"" + number.name() + "\" has no pasang_angka_drag");
  }
  if (Line* line = line_of(number)) line->points[1] = end;
}

}  // namespace

void pasang_angka_drag::describe(TypeBuilder<pasang_angka_drag>& type) {
  type.summary("a number to match: pressed, it draws a line from its anchor to the pointer")
      .field("pos_awal", &pasang_angka_drag::pos_awal)
      .field("terpasang", &pasang_angka_drag::terpasang)
      .lint([](const pasang_angka_drag& self, std::vector<LintNote>& notes) {
        if (!self.pos_awal)
          notes.push_back({"pos_awal", "is empty; it must name the line's anchor"});
        if (!self.object().get<Line>()) notes.push_back({"", "its object has no line to draw"});
        if (!self.object().get<CircleArea>()) {
          notes.push_back({"", "its object has no circle_area to take presses"});
        }
      });
}

void pasang_angka_drag::pointer_down(const PointerEvent&) {
  // The third sibling stores 3, which is the value the place at index 2 computes for itself.
  engine().prefs().set_int(kHeldNumber, pair_number(object()));
  if (Object* hint = engine().find(kHint)) hint->set_active(false);
}

void pasang_angka_drag::pointer_up(const PointerEvent&) {
  // After a match the stored value is left alone, since match() has already cleared it.
  if (!terpasang) engine().prefs().set_int(kHeldNumber, 0);
}

// A matched number's line is left where its place put it.
void pasang_angka_drag::update() {
  if (terpasang) return;
  Line* line = line_of(object());
  if (!line || !pos_awal) {
    cannot_draw_.report(
        *this, line ? "pos_awal is empty; no line is drawn" : "its object has no line to draw");
    return;
  }
  const Vec3 anchor = pos_awal->position();
  line->points[0] = anchor;
  // Only the held number's line reaches for the pointer. Once a release or a miss clears the hold,
  // the other branch folds the line back to zero length at the next update.
  if (engine().prefs().get_int(kHeldNumber) == pair_number(object())) {
    const Vec2 pointer = engine().screen_to_world(engine().input().pointer());
    line->points[1] = {pointer.x, pointer.y, 0};
  } else {
    line->points[1] = anchor;
  }
}

void pasang_angka_drop::describe(TypeBuilder<pasang_angka_drop>& type) {
  type.summary(
          "a place for a number: the held number entering it is a match or a miss; 25 points after "
          "`jumlah` matches")
      .field("jumlah", &pasang_angka_drop::jumlah)
      .field("suara_salah", &pasang_angka_drop::suara_salah)
      .field("suara_benar", &pasang_angka_drop::suara_benar)
      .field("gelembung", &pasang_angka_drop::gelembung)
      .field("popup", &pasang_angka_drop::popup)
      .finds(kFlipSound)
      .lint([](const pasang_angka_drop& self, std::vector<LintNote>& notes) {
        if (!self.popup) notes.push_back({"popup", "is empty; it must name the question to close"});
        if (!self.suara_salah) notes.push_back({"suara_salah", "is empty"});
        if (!self.suara_benar) notes.push_back({"suara_benar", "is empty"});
        if (self.gelembung && !self.gelembung->get<pasang_angka_drag>()) {
          notes.push_back({"gelembung", "names an object without pasang_angka_drag"});
        }
        if (!self.object().get<CircleArea>()) {
          notes.push_back({"", "its object has no circle_area for the pointer to enter"});
        }
      });
}

// The hold and the counters are shared by all places, so enabling one place in the middle of play
// would wipe the progress made on the others too.
void pasang_angka_drop::on_enable() {
  Preferences& prefs = engine().prefs();
  prefs.set_int(kHeldNumber, 0);
  prefs.set_int(kPairsRight, 0);
  prefs.set_int(kPairsWrong, 0);
  // The next frame's line step puts both points on the anchor.
  if (gelembung) set_matched(*this, *gelembung, false, gelembung->position());
  set_enabled(object().get<CircleArea>(), true);
}

void pasang_angka_drop::pointer_enter(const PointerEvent&) {
  const int32_t held = engine().prefs().get_int(kHeldNumber);
  if (held == 0) return;
  // With 3 held, the place at index 2 computes 3 and matches, while the place at index 0 computes
  // 1 and counts a miss.
  if (held == pair_number(object())) {
    match();
  } else {
    miss();
  }
}

void pasang_angka_drop::match() {
  // Without terpasang set here, the number's update() would fold the line back as soon as the hold
  // is cleared below.
  if (gelembung) set_matched(*this, *gelembung, true, object().position());
  // The place stops reacting, so a later number drawn across it is not counted as a miss.
  set_enabled(object().get<CircleArea>(), false);
  play(suara_benar, "suara_benar");
  Preferences& prefs = engine().prefs();
  prefs.set_int(kHeldNumber, 0);
  // The check below reads this new count: a jumlah of 4 and one of 3.5 are both reached at the
  // fourth match.
  prefs.set_int(kPairsRight, prefs.get_int(kPairsRight) + 1);
  // Every match from the jumlah-th on rewards again, as long as the question is open.
  if (jumlah <= static_cast<float>(prefs.get_int(kPairsRight))) {
    raise_score(prefs, 25);
    start_routine(tutup_selesai());
  }
}

// Floored at 0; from the second miss on, one point more goes, from a score of at least 1.
void pasang_angka_drop::miss() {
  Preferences& prefs = engine().prefs();
  // Worked in 64 bits so that the subtraction cannot overflow. A score of 10 drops to 8 on the
  // first miss; the second takes it to 6 and then to 5.
  const int64_t lowered = int64_t{prefs.get_int(kScore)} - 2;
  prefs.set_int(kScore, lowered <= 0 ? 0 : static_cast<int32_t>(lowered));
  prefs.set_int(kPairsWrong, prefs.get_int(kPairsWrong) + 1);
  if (prefs.get_int(kPairsWrong) >= 2) {
    if (prefs.get_int(kScore) >= 1) prefs.set_int(kScore, prefs.get_int(kScore) - 1);
    start_routine(tutup_selesai());
  }
  play(suara_salah, "suara_salah");
  // The hold ends although the pointer is still down: the child presses the number again.
  prefs.set_int(kHeldNumber, 0);
}

void pasang_angka_drop::play(const Ref<AudioSource>& sound, const char* field) {
  if (sound) {
    sound->play();
  } else {
    report_mistake(*this, std::string(field) + " is empty; no sound played");
  }
}

// Score and counters are settled before this starts; it only delays the closing of the panel.
Routine pasang_angka_drop::tutup_selesai() {
  co_await wait(kCloseDelay);
  play_flip_sound(*this);
  switch_off_question(*this, popup, "popup");
}

}  // namespace antariksa

/*
 * Plays a game of joining numbers to their places with a simulated pointer, then reads back the
 * stored counters, the line end points, the sounds and whether the popup is still open. The
 * fixture builds the scene, and small helpers compose the gestures, so that `join` is a press, two
 * moves and a release. The score, the counts of right and wrong tries and the held number live in
 * the preferences, which the tests read by key. A try is judged when the pointer enters a place,
 * so the release that follows just ends the press.
 */
#include "games/number_matching.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/media/audio_source.hpp"
#include "platform/media/line.hpp"
#include "support/areas.hpp"
#include "support/engine_fixture.hpp"
#include "support/game_support.hpp"
#include "support/lint_support.hpp"

namespace antariksa {
namespace {

// One more than the four matches that bring the reward, so that a match after the reward can be
// tried too.
constexpr int kPairs = 5;

class NumberMatchingTest : public EngineFixture {
 protected:
  // Five numbers down the left, their places down the right in the same order; each place
  // knows its number. The popup holds them all.
  NumberMatchingTest() {
    enter_scene("cocokkan");
    flip = &add_flip_sound(engine());
    hint = &engine().create("petunjuk tangan");
    popup = &engine().create("popup");
    // Opening the popup resets counters and components, so it stays closed until the numbers and
    // places are wired.
    popup->set_active(false);
    Object& numbers = engine().create("angka", popup);
    Object& places = engine().create("tempat", popup);
    right = &popup->add<AudioSource>();
    right->clip = "benar";
    wrong = &engine().create("salah", popup).add<AudioSource>();
    wrong->clip = "salah";
    for (int i = 0; i < kPairs; ++i) {
      // Rows at y = 4, 2, 0, -2 and -4. They lie 2 apart and the circles have radius 0.5, so the
      // pointer is over one row at a time. `place` repeats this formula and must change with it.
      const float y = 4.0f - 2.0f * static_cast<float>(i);
      Object& number =
          circle_area_object(engine(), std::to_string(i + 1), {-4, y, 0}, 0.5f, &numbers);
      number.add<Line>();
      // The line is anchored at the number itself, which is why an unheld line has both ends at x
      // = -4.
      number.add<pasang_angka_drag>().pos_awal = &number;
      Object& place =
          circle_area_object(engine(), "planet " + std::to_string(i + 1), {4, y, 0}, 0.5f, &places);
      auto& drop = place.add<pasang_angka_drop>();
      drop.suara_benar = right;
      drop.suara_salah = wrong;
      drop.gelembung = &number;
      drop.popup = popup;
    }
    popup->set_active(true);
    step();
  }

  // Counts from 1, like the object names and `place`; an index outside 1 to 5 finds no number.
  Object& number(int i) { return *engine().find(std::to_string(i)); }
  Vec2 place(int i) { return {4, 4.0f - 2.0f * static_cast<float>(i - 1)}; }
  const std::vector<Vec3>& line(int i) { return number(i).get<Line>()->points; }

  // Leaves the button down; the caller releases it when the gesture has to end.
  void hold(int i) {
    point_at(number(i));
    press();
  }
  // Runs a frame at the point, so that entering a place is noticed before the pointer moves on.
  void move_to(Vec2 point) {
    engine().input().set_pointer(point);
    step();
  }
  // Presses the number, moves onto the place, releases there.
  void join(int from, int to) {
    hold(from);
    move_to({0, 5});  // between the columns, over nothing
    move_to(place(to));
    release();
  }
  int stored(const char* key) { return prefs().get_int(key); }

  AudioSource* flip = nullptr;
  Object* hint = nullptr;
  Object* popup = nullptr;
  AudioSource* right = nullptr;
  AudioSource* wrong = nullptr;
};

TEST_F(NumberMatchingTest, AHeldNumbersLineRunsToThePointerAtDepthZeroAndFallsBackOnRelease) {
  hold(2);
  EXPECT_EQ(stored("isdragging"), 2);
  EXPECT_FALSE(hint->active_self());
  move_to({1, 1});
  EXPECT_FLOAT_EQ(line(2)[0].x, -4);
  EXPECT_FLOAT_EQ(line(2)[1].x, 1);
  EXPECT_FLOAT_EQ(line(2)[1].y, 1);
  EXPECT_FLOAT_EQ(line(2)[1].z, 0);
  EXPECT_FLOAT_EQ(line(1)[1].x, -4);  // not held: no length
  // The end falls back to number 2 itself, at y = 4 - 2 * 1 = 2.
  release();
  EXPECT_EQ(stored("isdragging"), 0);
  EXPECT_FLOAT_EQ(line(2)[1].x, -4);
  EXPECT_FLOAT_EQ(line(2)[1].y, 2);
}

// Both circles are switched off by the match, so neither the number can be pressed nor the place
// entered again. One match brings no points yet.
TEST_F(NumberMatchingTest, ARightMatchFixesTheLineOnItsPlaceAndFreesNothingElse) {
  join(3, 3);
  EXPECT_EQ(stored("pasang_benar"), 1);
  EXPECT_EQ(stored("isdragging"), 0);
  EXPECT_TRUE(right->is_playing());
  EXPECT_TRUE(number(3).get<pasang_angka_drag>()->terpasang);
  EXPECT_FALSE(number(3).get<CircleArea>()->enabled);
  EXPECT_FALSE(engine().find("planet 3")->get<CircleArea>()->enabled);
  // Holding another number and moving shows that the fixed line no longer listens to the pointer.
  hold(1);
  move_to({0, -5});
  EXPECT_FLOAT_EQ(line(3)[1].x, 4);  // the matched line stays on its place
  EXPECT_FLOAT_EQ(line(3)[1].y, 0);
  EXPECT_EQ(stored("skor"), 0);
}

// From 10 the first try leaves 8; the second takes 2 and then 1 more, leaving 5. From 3 the steps
// are 1, then 0, and the extra point finds nothing left to take.
TEST_F(NumberMatchingTest, WrongTriesCostTwoPointsFlooredAtZeroAndOneMoreFromTheSecondOn) {
  struct Case {
    int before, after_first, after_second;
  };
  for (const Case c :
       {Case{5, 3, 0}, Case{1, 0, 0}, Case{0, 0, 0}, Case{3, 1, 0}, Case{10, 8, 5}}) {
    SCOPED_TRACE(c.before);
    // Reopening sets the count of wrong tries back to zero, so the next try is a first one again.
    // It also drops the closing still pending from the case before, or the popup would shut during
    // the wait below.
    popup->set_active(false);
    popup->set_active(true);
    prefs().set_int("skor", c.before);
    join(1, 2);
    EXPECT_EQ(stored("skor"), c.after_first);
    EXPECT_EQ(stored("pasang_salah"), 1);
    EXPECT_TRUE(wrong->is_playing());
    // 100 frames of 1/60 s are about 1.67 s, past the closing delay, so a single wrong try leaves
    // the popup open.
    step(100);
    EXPECT_TRUE(popup->active_self());
    join(1, 2);
    EXPECT_EQ(stored("skor"), c.after_second);
  }
}

TEST_F(NumberMatchingTest, TheSecondWrongTryWithFivePointsLeavesTwoAndClosesThePopupLater) {
  join(1, 2);
  prefs().set_int("skor", 5);
  join(1, 2);
  EXPECT_EQ(stored("skor"), 2);
  step(76);  // the release frame came after the try: 1.283 s since
  EXPECT_TRUE(popup->active_self());
  // The 78th frame since the try, at 1.3 s, is the one that closes the popup.
  step();
  EXPECT_FALSE(popup->active_self());
  EXPECT_TRUE(flip->is_playing());
}

TEST_F(NumberMatchingTest, AWrongTryEndsTheHoldSoTheRightPlaceThenDoesNothing) {
  hold(1);
  move_to(place(2));
  EXPECT_EQ(stored("isdragging"), 0);
  EXPECT_FLOAT_EQ(line(1)[1].x, -4);  // fell back while the pointer is still down
  move_to(place(1));
  release();
  EXPECT_EQ(stored("pasang_benar"), 0);
  EXPECT_FALSE(number(1).get<pasang_angka_drag>()->terpasang);
}

TEST_F(NumberMatchingTest, HoveringWithNothingHeldChangesNothing) {
  // A score above zero, so that a deduction would show instead of being hidden by the floor.
  prefs().set_int("skor", 10);
  move_to(place(1));
  move_to(place(2));
  EXPECT_EQ(stored("skor"), 10);
  EXPECT_EQ(stored("pasang_salah"), 0);
  EXPECT_EQ(stored("pasang_benar"), 0);
}

// The reward of 25 comes with the fourth match and again with the fifth, because reaching four
// does not lock the remaining pair while the popup waits to close.
TEST_F(NumberMatchingTest, TheFourthMatchRewardsAndSoDoesAFifthBeforeThePopupCloses) {
  for (int i = 1; i <= 3; ++i) join(i, i);
  EXPECT_EQ(stored("skor"), 0);
  join(4, 4);
  EXPECT_EQ(stored("skor"), 25);
  join(5, 5);
  EXPECT_EQ(stored("skor"), 50);
  step(80);
  EXPECT_FALSE(popup->active_self());
}

TEST_F(NumberMatchingTest, ReopeningClearsTheCountersAndFreesTheNumbers) {
  join(1, 1);
  // A wrong pair, so that the count of wrong tries also has something to clear.
  join(2, 3);
  popup->set_active(false);
  popup->set_active(true);
  EXPECT_EQ(stored("pasang_benar"), 0);
  EXPECT_EQ(stored("pasang_salah"), 0);
  EXPECT_FALSE(number(1).get<pasang_angka_drag>()->terpasang);
  EXPECT_TRUE(number(1).get<CircleArea>()->enabled);
  EXPECT_TRUE(engine().find("planet 1")->get<CircleArea>()->enabled);
  // The freed line is read after a frame has run, not straight after the reopening.
  step();
  EXPECT_FLOAT_EQ(line(1)[1].x, -4);
  join(1, 1);
  EXPECT_EQ(stored("pasang_benar"), 1);
}

// The scene text leaves out what the two components rely on; "tempat" even names itself as its
// number. The whole list is compared, so an extra message or another order fails as well.
TEST_F(NumberMatchingTest, TheLinterReportsWhatTheComponentsWouldTripOver) {
  const auto problems = lint_problems(engine(), R"({"scene": "cocokkan", "objects": [
    {"name": "sound flip"},
    {"name": "1", "components": [{"type": "pasang_angka_drag"}]},
    {"name": "tempat", "components": [{"type": "pasang_angka_drop", "gelembung": "tempat"}]}
  ]})");
  EXPECT_EQ(problems,
            (std::vector<std::string>{
                "/objects/1/components/0/pos_awal: is empty; it must name the line's anchor",
                "/objects/1/components/0: its object has no line to draw",
                "/objects/1/components/0: its object has no circle_area to take presses",
                "/objects/2/components/0/popup: is empty; it must name the question to close",
                "/objects/2/components/0/suara_salah: is empty",
                "/objects/2/components/0/suara_benar: is empty",
                "/objects/2/components/0/gelembung: names an object without pasang_angka_drag",
                "/objects/2/components/0: its object has no circle_area for the pointer to enter",
            }));
}

}  // namespace
}  // namespace antariksa

/*
 * Drags puzzle pieces onto slots with a simulated pointer and checks where they end up, what the
 * score becomes and when the question closes. While a piece is held, the physics overlaps tell it
 * which slots it meets, and the release turns that into a placement, a wrong drop or a flight
 * home. A placed piece leaves the holder for its slot, and the holder counts as solved once few
 * enough pieces remain in it. The score and the number of wrong drops are kept in the preferences.
 * Frames last as long as a physics step, so the tests advance time with `frame` or pass `kFrame`.
 */
#include "games/puzzle.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/media/audio_source.hpp"
#include "support/areas.hpp"
#include "support/engine_fixture.hpp"
#include "support/game_support.hpp"
#include "support/lint_support.hpp"

namespace antariksa {
namespace {

constexpr float kFrame = 0.02f;  // one physics step per frame, so every frame sees overlaps

class PuzzleTest : public EngineFixture {
 protected:
  // A question with one piece at the origin, its own slot at (4, 0) and a wrong slot "pos"
  // at (-4, 0); the holder is solved when it holds no loose piece.
  PuzzleTest() {
    enter_scene("puzzle");
    flip = &add_flip_sound(engine());
    question = &engine().create("soal");
    holder = &engine().create("holder", question);
    slots = &engine().create("slots", question);
    own_slot = &slot("orbit", {4, 0, 0});
    wrong_slot = &slot("pos", {-4, 0, 0});
    auto& check = holder->add<puzzle_selesai>();
    check.soal = question;
    piece = &add_piece("bumi", {0, 0, 0}, {own_slot});
    // Starts well above zero, so that both the one-point loss and the 25-point reward can be read
    // from the score.
    prefs().set_int("skor", 100);
    frame();
  }

  // Puts the slot under whatever `slots` points to, so a test that rebuilds the scene must set
  // that member first. The order of the calls is the order of the slots in the tree, which decides
  // between overlapping slots and which slot a reset empties.
  Object& slot(std::string name, Vec3 at) {
    return circle_area_object(engine(), std::move(name), at, 0.5f, slots);
  }

  // Uses the current `holder` and `question`, which must belong to the running scene. `targets`
  // are the piece's own slots; any other slot it meets is a wrong one.
  drag_objek& add_piece(std::string name, Vec3 at, std::vector<Object*> targets) {
    Object& made = box_area_object(engine(), std::move(name), at, {1, 1, 0}, holder);
    auto& drag = made.add<drag_objek>();
    drag.soal = question;
    // Covers the whole way home in one frame; tests that look at partial movement set a smaller
    // value.
    drag.backspeed = 1;
    // The depth of a placed piece; a held one is drawn at twice this, -2.
    drag.new_z_Trans = -1;
    drag.newScale_drag = {1.5f, 1.5f, 1};
    drag.newScale_tempel = {0.5f, 0.5f, 1};
    for (Object* target : targets) drag.target.emplace_back(target);
    drag.suara_tempel = &made.add<AudioSource>();
    drag.suara_tempel->clip = "tempel";
    return drag;
  }

  drag_objek& piece_of(Object& object) { return *object.get<drag_objek>(); }

  void frame(int count = 1) { step(count, kFrame); }

  // Presses the piece, drags it along `path` (two frames at each point, so the overlap pass
  // sees it there) and releases.
  void drag(Object& what, std::vector<Vec2> path) {
    point_at(what);
    // The press gets a frame while the pointer is still on the piece. Moving first would press at
    // the destination and miss it.
    engine().input().set_button(true);
    frame();
    for (Vec2 point : path) {
      engine().input().set_pointer(point);
      frame(2);
    }
    // The outcome is settled in this release frame, so callers can check parent, score and sounds
    // as soon as the helper returns.
    engine().input().set_button(false);
    frame();
  }

  int score() { return prefs().get_int("skor"); }

  AudioSource* flip = nullptr;
  Object* question = nullptr;
  Object* holder = nullptr;
  Object* slots = nullptr;
  Object* own_slot = nullptr;
  Object* wrong_slot = nullptr;
  drag_objek* piece = nullptr;
};

TEST_F(PuzzleTest, AHeldPieceFollowsThePointerAtTwiceThePlacedDepthAndGrowsTowardsItsDragScale) {
  // Small enough that the growth stays partial and its share can be read.
  piece->backspeed = 0.1f;
  engine().input().set_button(true);
  frame();
  engine().input().set_pointer({2, 3});
  frame();
  EXPECT_FLOAT_EQ(piece->object().position().x, 2);
  EXPECT_FLOAT_EQ(piece->object().position().y, 3);
  EXPECT_FLOAT_EQ(piece->object().position().z, -2);
  // The gap from scale 1 to the drag scale 1.5 is 0.5, and 0.3 of it, three times the backspeed of
  // 0.1, has been covered: 1.15.
  EXPECT_FLOAT_EQ(piece->object().local_scale().x, 1 + 0.5f * 0.3f);
}

// The grip is (0.25, -0.25) from the centre. With `nice_drag` it is subtracted from the pointer,
// giving (2.25 - 0.25, 1.75 + 0.25) = (2, 2); without it the centre jumps to the pointer.
TEST_F(PuzzleTest, AGripOffsetIsKeptOnlyWithNiceDrag) {
  for (const bool nice : {false, true}) {
    SCOPED_TRACE(nice);
    piece->nice_drag = nice;
    piece->object().set_local_position({0, 0, 0});
    engine().input().set_pointer({0.25f, -0.25f});  // off the centre, inside the box
    engine().input().set_button(true);
    frame();
    engine().input().set_pointer({2.25f, 1.75f});
    frame();
    const Vec3 at = piece->object().position();
    EXPECT_FLOAT_EQ(at.x, nice ? 2 : 2.25f);
    EXPECT_FLOAT_EQ(at.y, nice ? 2 : 1.75f);
    // Lets go before the next round, which needs a fresh press to take its own grip.
    engine().input().set_button(false);
    frame();
  }
}

TEST_F(PuzzleTest, APieceDroppedOnItsSlotBecomesItsChildSnapsInAndSolvesThePuzzleOnce) {
  // A third is already enough to finish the snap into the slot within the release frame, as the
  // exact pose below shows.
  piece->backspeed = 1.0f / 3;
  piece->new_x_Trans = 0.5f;
  piece->new_y_Trans = 0.25f;
  drag(piece->object(), {{4, 0}});
  EXPECT_EQ(piece->object().parent(), own_slot);
  // With its box off, the placed piece can no longer be picked up.
  EXPECT_FALSE(piece->object().get<BoxArea>()->enabled);
  EXPECT_FALSE(own_slot->get<CircleArea>()->enabled);  // target_colider is false
  EXPECT_TRUE(piece->suara_tempel->is_playing());
  // In the release frame already: the slot pose, 25 points for the solved puzzle.
  const Vec3 at = piece->object().position();
  // The slot's x of 4 plus `new_x_Trans` of 0.5; y is 0 + 0.25 in the same way.
  EXPECT_FLOAT_EQ(at.x, 4.5f);
  EXPECT_FLOAT_EQ(at.y, 0.25f);
  EXPECT_FLOAT_EQ(at.z, -1);
  EXPECT_FLOAT_EQ(piece->object().local_scale().x, 0.5f);
  EXPECT_EQ(score(), 125);

  step(64, kFrame);  // 1.28 s
  EXPECT_TRUE(question->active_self());
  EXPECT_FALSE(flip->is_playing());
  // The 65th frame reaches 1.3 s and closes the question.
  frame();
  EXPECT_FALSE(question->active_self());
  EXPECT_TRUE(flip->is_playing());
  // The holder has stayed solved for 65 more frames without a second reward.
  EXPECT_EQ(score(), 125);
}

// Unlike the reward, the loss is a single point and stops at zero: 5, 4, 3 but 1, 0, 0. The count
// of wrong drops goes on even when there is no point left to take.
TEST_F(PuzzleTest, WrongDropsCostAPointDownToZeroAndTheSecondClosesTheQuestion) {
  struct Case {
    int before, after_first, after_second;
  };
  for (const Case c : {Case{5, 4, 3}, Case{1, 0, 0}, Case{0, 0, 0}}) {
    SCOPED_TRACE(c.before);
    // Reopening clears the count of wrong drops, so the first drag below is the first wrong drop
    // of its case.
    question->set_active(false);
    question->set_active(true);
    prefs().set_int("skor", c.before);
    auto& feedback = engine().create("salah", question);
    // Hidden at the start, so that finding it active proves the drop showed it.
    feedback.set_active(false);
    piece->feed_salah = &feedback;
    drag(piece->object(), {{-4, 0}});
    EXPECT_EQ(score(), c.after_first);
    EXPECT_EQ(prefs().get_int("puzzle salah"), 1);
    EXPECT_TRUE(feedback.active_self());
    frame();
    EXPECT_FLOAT_EQ(piece->object().position().x, 0);  // home, backspeed 1
    // 2 s, longer than the closing delay, so one wrong drop does not close the question.
    step(100, kFrame);
    EXPECT_TRUE(question->active_self());

    drag(piece->object(), {{-4, 0}});
    EXPECT_EQ(score(), c.after_second);
    EXPECT_EQ(prefs().get_int("puzzle salah"), 2);
    step(64, kFrame);
    EXPECT_TRUE(question->active_self());
    frame();
    EXPECT_FALSE(question->active_self());
    EXPECT_TRUE(flip->is_playing());
    engine().destroy(feedback);
  }
}

// The count sits in the preferences, which outlive the closed question; without this clearing, the
// first slip after reopening would count as the second and close it.
TEST_F(PuzzleTest, OpeningTheQuestionClearsTheWrongDropCount) {
  drag(piece->object(), {{-4, 0}});
  question->set_active(false);
  question->set_active(true);
  EXPECT_EQ(prefs().get_int("puzzle salah"), 0);
}

// Meeting a wrong slot is remembered after the piece has left it, and costs a point even when the
// piece is dropped on empty ground. Meeting its own slot later outweighs that, while having left
// its own slot counts for nothing.
TEST_F(PuzzleTest, WhereThePieceWasDraggedDecidesTheOutcome) {
  struct Case {
    const char* name;
    std::vector<Vec2> path;
    int score;
    bool placed;
  };
  // Just one case may end as a wrong drop: the count is not cleared between cases, and a second
  // one would start closing the question.
  const std::vector<Case> cases = {
      {"across a wrong slot onto empty ground is wrong", {{-4, 0}, {0, 3}}, 99, false},
      {"off its own slot onto empty ground flies back", {{4, 0}, {0, 3}}, 100, false},
      {"nowhere near a slot flies back", {{0, 3}}, 100, false},
      {"across a wrong slot onto its own is placed", {{-4, 0}, {4, 0}}, 100 + 25, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Undoes by hand what a placement or a wrong slot leaves behind, so that the cases do not
    // depend on their order.
    piece->object().set_parent(holder);
    piece->object().get<BoxArea>()->enabled = true;
    piece->dragging = true;
    piece->on_pos = false;
    piece->benar = true;
    holder->get<puzzle_selesai>()->tuntas = false;
    own_slot->get<CircleArea>()->enabled = true;
    prefs().set_int("skor", 100);
    // A new source for each case, so that a sound still playing from an earlier one cannot be
    // mistaken for this one's.
    piece->suara_balik = &piece->object().add<AudioSource>();
    piece->suara_balik->clip = "balik";
    drag(piece->object(), c.path);
    EXPECT_EQ(score(), c.score);
    EXPECT_EQ(piece->object().parent() == own_slot, c.placed);
    // The flight-home sound belongs to a drop without any verdict; a wrong drop also sends the
    // piece home but does not play it.
    EXPECT_EQ(piece->suara_balik->is_playing(), !c.placed && c.score == 100);
    frame();
  }
}

TEST_F(PuzzleTest, OverItsOwnSlotAndAWrongOneTheOverlapReportedLastDecides) {
  // Both slots under the piece at once; the overlap pass reports the pairs by the tree
  // order of the slots.
  for (const bool own_first : {true, false}) {
    SCOPED_TRACE(own_first);
    // The objects of the constructor belong to the scene before the restart, so `question`,
    // `holder` and `slots` are set again before the helpers use them.
    restart();
    enter_scene("puzzle");
    question = &engine().create("soal");
    holder = &engine().create("holder", question);
    slots = &engine().create("slots", question);
    Object& first = slot(own_first ? "orbit" : "pos", {4, 0, 0});
    Object& second = slot(own_first ? "pos" : "orbit", {4, 0, 0});
    own_slot = own_first ? &first : &second;
    piece = &add_piece("bumi", {0, 0, 0}, {own_slot});
    prefs().set_int("skor", 100);
    drag(piece->object(), {{4, 0}});
    EXPECT_EQ(piece->object().parent() == own_slot, !own_first);
    // With its own slot reported first, the wrong one has the last word and costs a point. The
    // other way round the piece is placed, yet the score stays 100 because this holder has no
    // `puzzle_selesai` to give a reward.
    EXPECT_EQ(score(), own_first ? 99 : 100);
  }
}

// The added slot is last in `target` but met first, so landing in `own_slot` shows that the order
// of meeting counts, not the order of the list.
TEST_F(PuzzleTest, APieceWithSeveralOwnSlotsSnapsIntoTheOneItMetLast) {
  Object& other = slot("orbit 2", {0, 4, 0});
  piece->target.emplace_back(&other);
  drag(piece->object(), {{0, 4}, {4, 0}});
  EXPECT_EQ(piece->object().parent(), own_slot);
}

// Without `target_colider` the filled slot's circle is off, so the second piece meets nothing and
// stays in the holder. With it the slot ends up with both pieces as children.
TEST_F(PuzzleTest, AFilledSlotTakesOtherPiecesOnlyWithTargetColider) {
  for (const bool keep : {false, true}) {
    SCOPED_TRACE(keep);
    restart();
    enter_scene("puzzle");
    question = &engine().create("soal");
    holder = &engine().create("holder", question);
    slots = &engine().create("slots", question);
    own_slot = &slot("orbit", {4, 0, 0});
    holder->add<puzzle_selesai>().batas = -1;  // never solved: keep the question open
    piece = &add_piece("bumi", {0, 0, 0}, {own_slot});
    piece->target_colider = keep;
    drag_objek& second = add_piece("mars", {0, 2, 0}, {own_slot});
    drag(piece->object(), {{4, 0}});
    drag(second.object(), {{4, 0}});
    EXPECT_EQ(second.object().parent(), keep ? own_slot : holder);
  }
}

// The value is the share of the way home covered per frame, limited to 0 to 1. From x = 2 a
// backspeed of 0.25 leaves 2 - 0.5 = 1.5, while 2 acts like 1 and -1 like 0.
TEST_F(PuzzleTest, BackspeedSetsHowFarAReleasedPieceGoesHomeEachFrame) {
  struct Case {
    float backspeed, x_after_one_frame;
  };
  for (const Case c : {Case{2, 0}, Case{1, 0}, Case{0.25f, 1.5f}, Case{0, 2}, Case{-1, 2}}) {
    SCOPED_TRACE(c.backspeed);
    piece->object().set_local_position({0, 0, 0});
    piece->backspeed = c.backspeed;
    drag(piece->object(), {{2, 2}});  // the release frame already moves it once
    EXPECT_FLOAT_EQ(piece->object().position().x, c.x_after_one_frame);
    // Ends the flight at full speed, so that no case begins with the piece still on its way.
    piece->backspeed = 1;
    frame();
  }
}

TEST_F(PuzzleTest, AResetPutsThePiecesBackFromTheSecondOpeningOnAndAllowsANewReward) {
  // Made inside the open question: its first opening, which changes nothing.
  auto& reset = engine().create("reset", question).add<reset_puzzle>();
  reset.pos_parent = slots;
  reset.object_parent = holder;
  // Moved off its home, so that a reset in the first opening would be seen.
  piece->object().set_local_position({0, 1, 0});
  frame();
  EXPECT_FLOAT_EQ(piece->object().local_position().y, 1);
  drag(piece->object(), {{4, 0}});
  EXPECT_EQ(score(), 125);
  // 1.4 s, past the delay, so the solved question has closed itself and can be opened a second
  // time.
  step(70, kFrame);
  ASSERT_FALSE(question->active_self());

  // The orbit is the first of the slots, the one the reset empties.
  question->set_active(true);
  EXPECT_EQ(piece->object().parent(), holder);
  EXPECT_FLOAT_EQ(piece->object().local_position().x, 0);
  EXPECT_FLOAT_EQ(piece->object().local_scale().x, 1);
  EXPECT_TRUE(piece->object().get<BoxArea>()->enabled);
  EXPECT_TRUE(piece->dragging);
  EXPECT_FALSE(piece->on_pos);
  // Clearing this flag is what lets the same holder pay its reward again.
  EXPECT_FALSE(holder->get<puzzle_selesai>()->tuntas);
  EXPECT_EQ(score(), 125);

  drag(piece->object(), {{4, 0}});
  // A second placement also needs the slot's circle, switched off by the first one, to be on
  // again.
  EXPECT_EQ(score(), 150);
}

TEST_F(PuzzleTest, AResetWhoseFirstSlotIsEmptyIsReportedAndStillPutsThePiecesHome) {
  auto& reset = engine().create("reset", question).add<reset_puzzle>();
  reset.pos_parent = slots;
  reset.object_parent = holder;
  piece->object().set_local_position({1, 1, 0});
  // Switching just the reset object off and on counts as its second opening; the question stays
  // open and the slot empty.
  reset.object().set_active(false);
  reset.object().set_active(true);
  EXPECT_FLOAT_EQ(piece->object().local_position().x, 0);
  ASSERT_FALSE(engine().diagnostics().lines().empty());
  EXPECT_NE(engine().diagnostics().lines().back().find("holds no piece"), std::string::npos);
}

// An empty holder has reached its limit without a single drop, so the reward comes at once: 100 +
// 25. It is built while closed so that `soal` is set before the component starts.
TEST_F(PuzzleTest, AHolderAlreadyAtItsLimitCountsAsSolvedInTheFirstFrame) {
  Object& again = engine().create("soal 2");
  again.set_active(false);
  Object& empty_holder = engine().create("holder", &again);
  empty_holder.add<puzzle_selesai>().soal = &again;
  again.set_active(true);
  frame();
  EXPECT_EQ(score(), 125);
}

// Paths count children from zero, so `/objects/1/children/2` is "reset". Its three messages
// concern other objects that it refers to: slots without children, a holder without
// `puzzle_selesai`, and a child that is no piece.
TEST_F(PuzzleTest, TheLinterReportsWhatTheComponentsWouldTripOver) {
  const auto problems = lint_problems(engine(), R"({"scene": "puzzle", "objects": [
    {"name": "sound flip"},
    {"name": "soal", "children": [
      {"name": "holder", "children": [
        {"name": "loose", "components": [{"type": "drag_objek", "target": [null]}]},
        {"name": "hiasan"}
      ]},
      {"name": "slots"},
      {"name": "reset", "components": [
        {"type": "reset_puzzle", "pos_parent": "soal/slots", "object_parent": "soal/holder"}]}
    ]}
  ]})");
  EXPECT_EQ(problems, (std::vector<std::string>{
                          "/objects/1/children/0/children/0/components/0/soal: is empty; it must "
                          "name an object",
                          "/objects/1/children/0/children/0/components/0/target: entry 0 is empty",
                          "/objects/1/children/0/children/0/components/0: its object has no "
                          "box_area to take presses and meet the slots",
                          "/objects/1/children/2/components/0/pos_parent: has no slots; the reset "
                          "empties its first child",
                          "/objects/1/children/2/components/0/object_parent: carries no "
                          "puzzle_selesai",
                          "/objects/1/children/2/components/0/object_parent: \"hiasan\" has no "
                          "drag_objek; the reset cannot put it home",
                      }));
}

}  // namespace
}  // namespace antariksa

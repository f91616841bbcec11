/*
 * Follows a quiz round across several visits to its scene. Each visit rebuilds the objects, and
 * the round has to learn from stored values which questions were asked, how many were answered
 * rightly and what was earned. A test plays a question by activating its panel, running a frame,
 * changing the score and running another; the next visit then shows what was remembered.
 */
#include "course/quiz_round.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/toolkit/text.hpp"
#include "support/engine_fixture.hpp"

namespace antariksa {
namespace {

// Each visit is a fresh scene, as each question opens the quiz scene again; only the stored
// values carry the round.
class QuizRoundTest : public EngineFixture {
 protected:
  struct Visit {
    Object* chooser;
    Object* panels[3];
    Object* holder;
    Object* progress;
    Object* summary;
    Object* right;
    Object* points;
    Object* next_label;
  };

  Visit visit() {
    // A new name per visit makes each one a change of scene.
    enter_scene("kuis " + std::to_string(visits_++));
    Visit v{};
    v.chooser = &engine().create("daftar soal");
    for (int i = 0; i < 3; ++i) {
      v.panels[i] = &engine().create("soal " + std::to_string(i + 1));
      v.panels[i]->set_active(false);
      v.panels[i]->set_parent(v.chooser);
    }
    v.holder = &engine().create("sudah ditanya");
    v.holder->set_active(false);
    v.summary = &engine().create("ringkasan");
    v.summary->set_active(false);
    for (Object** label : {&v.progress, &v.right, &v.points, &v.next_label}) {
      *label = &engine().create("label");
      (*label)->add<Text>();
    }
    Object& round = engine().create("ronde");
    // The round starts when its object is activated, so it stays inactive until the panels, holder
    // and labels are all set.
    round.set_active(false);
    auto& r = round.add<ronde_kuis>();
    r.soal = {v.panels[0], v.panels[1], v.panels[2]};
    r.simpanan = v.holder;
    r.kemajuan = v.progress;
    r.ringkasan = v.summary;
    r.teks_benar = v.right;
    r.teks_poin = v.points;
    r.teks_lanjut = {v.next_label};
    round.set_active(true);
    return v;
  }

  static std::string text(Object* label) { return label->get<Text>()->text; }

  int visits_ = 0;
};

TEST_F(QuizRoundTest, EachQuestionOnceThenASummaryAndANewRound) {
  prefs().set_int("skor", 100);
  Visit first = visit();
  EXPECT_EQ(text(first.progress), "Soal 1 dari 3");
  first.panels[1]->set_active(true);
  step();
  // The outcome is read from the score: a rise from 100 to 125 while the panel is open counts as
  // right, a fall as in the next visit as wrong.
  prefs().set_int("skor", 125);  // a right answer
  step();

  Visit second = visit();
  EXPECT_EQ(second.panels[1]->parent(), second.holder) << "asked: out of the chooser's reach";
  EXPECT_EQ(second.panels[0]->parent(), second.chooser);
  EXPECT_EQ(text(second.progress), "Soal 2 dari 3");
  EXPECT_EQ(text(second.next_label), "");
  second.panels[0]->set_active(true);
  step();
  prefs().set_int("skor", 124);  // a wrong one
  step();

  Visit third = visit();
  EXPECT_EQ(text(third.progress), "Soal 3 dari 3");
  // On the last question the label of the next button announces the results; before that it is
  // left empty.
  EXPECT_EQ(text(third.next_label), "Lihat hasil");
  third.panels[2]->set_active(true);
  step();
  prefs().set_int("skor", 149);
  step();

  // The fourth visit finds no question left, so it shows the summary instead.
  Visit last = visit();
  EXPECT_TRUE(last.summary->active_self());
  EXPECT_EQ(text(last.right), "Jawaban benar: 2 dari 3");
  // The gains are 25 + 25 = 50. The point lost on the wrong answer is not taken off, although the
  // score itself rose by 49.
  EXPECT_EQ(text(last.points), "+50 poin");
  EXPECT_EQ(text(last.progress), "");
  for (Object* panel : last.panels) EXPECT_EQ(panel->parent(), last.holder);

  // A visit after the summary begins a new round, with the asked questions back under the chooser.
  Visit again = visit();
  EXPECT_FALSE(again.summary->active_self());
  EXPECT_EQ(text(again.progress), "Soal 1 dari 3");
  EXPECT_EQ(again.panels[1]->parent(), again.chooser);
}

}  // namespace
}  // namespace antariksa

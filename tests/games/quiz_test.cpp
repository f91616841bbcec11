/*
 * Checks a quiz panel that scores a chosen answer, a chooser that shows one question panel at
 * random, and a countdown that closes its question. The quiz tests pass an answer object to the
 * panel's component, then read the score from the preferences and the state of the buttons, sound
 * and panel. The chooser is run on freshly built scenes with fixed seeds, so its draws can be
 * repeated. Opening a panel starts it anew, so several tests close and reopen it between rounds.
 */
#include "games/quiz.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/media/audio_source.hpp"
#include "platform/toolkit/button.hpp"
#include "platform/toolkit/image.hpp"
#include "platform/toolkit/text.hpp"
#include "support/engine_fixture.hpp"
#include "support/game_support.hpp"
#include "support/lint_support.hpp"

namespace antariksa {
namespace {

constexpr Colour kNeutral{1, 1, 1, 1};
constexpr Colour kRight{0, 1, 0, 1};
constexpr Colour kWrong{1, 0, 0, 1};

class QuizTest : public EngineFixture {
 protected:
  // A panel with the answers "Mars", "Venus" and "mars", the right one "Mars"; "Venus"
  // carries a marker child instead of changing colour.
  QuizTest() {
    enter_scene("kuis");
    flip = &add_flip_sound(engine());
    panel = &engine().create("soal");
    panel->set_active(false);
    voice = &panel->add<AudioSource>();
    // A clip that opening the panel has to clear, or the check for an empty clip would prove
    // nothing.
    voice->clip = "left over";
    answers = &engine().create("jawaban", panel);
    for (const char* name : {"Mars", "Venus", "mars"}) {
      Object& button = engine().create(name, answers);
      // Buttons begin in the wrong-answer colour and not clickable, so that a neutral, clickable
      // button can be credited to the opening.
      button.add<Image>().colour = kWrong;
      button.add<Button>().interactable = false;
    }
    // The label goes in first, which makes the marker the second child of the "Venus" button.
    engine().create("label", answers->child(1));
    marker = &engine().create("tanda", answers->child(1));
    marker->set_active(false);
    quiz = &panel->add<jawab_kuis>();
    quiz->reset = kNeutral;
    quiz->benar = kRight;
    quiz->salah = kWrong;
    quiz->suarabenar = "benar";
    quiz->suarasalah = "salah";
    quiz->kunci_jawaban = "Mars";
    quiz->parenttombol = answers;
    // Opened last, because the opening prepares the buttons from the fields set above.
    panel->set_active(true);
  }

  // Compares names exactly, as two answers differ just in the case of one letter, and throws on an
  // unknown name instead of returning a null object.
  Object& answer(const std::string& name) {
    for (const auto& button : answers->children()) {
      if (button->name() == name) return *button;
    }
    throw std::runtime_error("no answer " + name);
  }
  Colour colour(const std::string& name) { return answer(name).get<Image>()->colour; }
  bool clickable(const std::string& name) { return answer(name).get<Button>()->interactable; }
  // Hands the answer to `jawab` directly, without a pointer or a click, so whether the button
  // could be clicked is checked separately through `clickable`.
  void choose(const std::string& name) {
    call(*panel, "jawab_kuis", "jawab", Ref<Object>(&answer(name)));
  }
  int score() { return prefs().get_int("skor"); }

  AudioSource* flip = nullptr;
  Object* panel = nullptr;
  AudioSource* voice = nullptr;
  Object* answers = nullptr;
  Object* marker = nullptr;
  jawab_kuis* quiz = nullptr;
};

// Exact comparison works here because the colours are constants made of zeros and ones, not
// results of arithmetic.
bool same(Colour a, Colour b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

TEST_F(QuizTest, ShowingThePanelClearsItsSoundAndMakesTheAnswersReady) {
  EXPECT_EQ(voice->clip, "");
  for (const char* name : {"Mars", "Venus", "mars"}) EXPECT_TRUE(clickable(name)) << name;
  EXPECT_TRUE(same(colour("Mars"), kNeutral));
  EXPECT_TRUE(same(colour("Venus"), kWrong));  // a button with a marker keeps its colour
}

// A right answer adds 25 and a wrong one takes 1, stopping at zero.
TEST_F(QuizTest, AnAnswerChangesTheScoreFlooredAtZero) {
  struct Case {
    const char* answer;
    int before, after;
  };
  for (const Case c : {Case{"Mars", 0, 25}, Case{"Mars", 800, 825}, Case{"mars", 5, 4},
                       Case{"mars", 1, 0}, Case{"mars", 0, 0}}) {
    SCOPED_TRACE(std::string(c.answer) + " from " + std::to_string(c.before));
    // A chosen answer locks the buttons and starts the closing delay; reopening gives each case a
    // panel that is ready again.
    panel->set_active(false);
    panel->set_active(true);
    prefs().set_int("skor", c.before);
    choose(c.answer);
    EXPECT_EQ(score(), c.after);
  }
}

TEST_F(QuizTest, ARightAnswerLocksTheAnswersColoursThePlayedSoundAndClosesAfterTheDelay) {
  choose("Mars");
  // The lock covers the answers that were not chosen as well.
  for (const char* name : {"Mars", "Venus", "mars"}) EXPECT_FALSE(clickable(name)) << name;
  EXPECT_TRUE(same(colour("Mars"), kRight));
  EXPECT_EQ(voice->clip, "benar");
  EXPECT_TRUE(voice->is_playing());
  step(77);  // 1.283 s
  EXPECT_TRUE(panel->active_self());
  // The 78th frame of 1/60 s reaches 1.3 s, the first one past the delay.
  step();
  EXPECT_FALSE(panel->active_self());
  EXPECT_TRUE(flip->is_playing());
}

TEST_F(QuizTest, TheNameDecidesCaseAndAllAndAMarkerShowsInsteadOfAColour) {
  choose("mars");  // named like the key in other letters: wrong
  EXPECT_TRUE(same(colour("mars"), kWrong));
  EXPECT_EQ(voice->clip, "salah");

  panel->set_active(false);
  panel->set_active(true);
  EXPECT_TRUE(same(colour("mars"), kNeutral));
  choose("Venus");
  EXPECT_TRUE(marker->active_self());
  // The marker takes the place of the colour for "Venus", so the red seen here is still the one
  // from the fixture and says nothing about the answer.
  EXPECT_TRUE(same(colour("Venus"), kWrong));  // untouched
  panel->set_active(false);
  panel->set_active(true);
  EXPECT_TRUE(marker->active_self());  // markers are left as they were
}

// By the end 90 frames, or 1.5 s, have passed since the answer, more than the delay. The panel is
// still open, so closing it by hand dropped the pending close instead of carrying it into the next
// opening.
TEST_F(QuizTest, APanelClosedBeforeTheDelayEndsPlaysNoFlip) {
  choose("Mars");
  step(30);
  panel->set_active(false);
  panel->set_active(true);
  step(60);
  EXPECT_TRUE(panel->active_self());
  EXPECT_FALSE(flip->is_playing());
}

// A missing parent is survived: the opening goes on and leaves a diagnostic that names the field.
TEST_F(QuizTest, WithoutTheAnswerParentTheAnswersAreSkippedAndReported) {
  quiz->parenttombol = {};
  panel->set_active(false);
  panel->set_active(true);
  ASSERT_FALSE(engine().diagnostics().lines().empty());
  EXPECT_NE(engine().diagnostics().lines().back().find("parenttombol"), std::string::npos);
}

// Adds nothing of its own, since the tests differ in how many panels they need and build their
// scenes themselves.
class RandomQuestionTest : public EngineFixture {};

// The draws reach n - 2 only at the upper end exactly, so of three panels the second is
// nearly always the one shown; the last is never shown, nor moved.
TEST_F(RandomQuestionTest, OnePanelIsShownAndNeverTheLast) {
  struct Case {
    int panels;
    size_t at_least_shown;  // different panels seen over the seeds
  };
  // Five panels leave four that may be shown, of which three must turn up over 40 seeds. With two
  // panels just "soal 0" is left, and with one the last panel is also the only choice.
  for (const Case c : {Case{1, 1}, Case{2, 1}, Case{3, 1}, Case{5, 3}}) {
    std::set<std::string> seen;
    for (uint32_t seed = 0; seed < 40; ++seed) {
      SCOPED_TRACE(std::to_string(c.panels) + " panels, seed " + std::to_string(seed));
      restart();
      enter_scene("kuis");
      // Seeded before the chooser exists, so that its draws start from this seed.
      engine().random().seed(seed);
      Object& parent = engine().create("soal");
      for (int i = 0; i < c.panels; ++i) {
        // Hidden from the start, so that the single active panel counted below is the chooser's
        // doing.
        engine().create("soal " + std::to_string(i), &parent).set_active(false);
      }
      parent.add<random_soal>();
      step();
      int active = 0;
      for (const auto& panel : parent.children()) active += panel->active_self() ? 1 : 0;
      EXPECT_EQ(active, 1);
      // The shown panel is moved to the front, which is why its name is read from child 0.
      EXPECT_TRUE(parent.child(0)->active_self());
      const std::string last = "soal " + std::to_string(c.panels - 1);
      EXPECT_EQ(parent.child(static_cast<size_t>(c.panels - 1))->name(), last);
      // A lone panel is first and last at once, so the rule about the last one cannot apply to it.
      if (c.panels > 1) {
        EXPECT_NE(parent.child(0)->name(), last);
      }
      if (c.panels == 2) {
        EXPECT_EQ(parent.child(0)->name(), "soal 0");
      }
      seen.insert(parent.child(0)->name());
    }
    EXPECT_GE(seen.size(), c.at_least_shown) << c.panels << " panels";
  }
}

// Five panels leave several possible results, so equal names mean something; with two panels they
// would agree whatever the seed.
TEST_F(RandomQuestionTest, TheSameSeedShowsTheSamePanel) {
  std::vector<std::string> shown;
  for (int run = 0; run < 2; ++run) {
    restart();
    enter_scene("kuis");
    engine().random().seed(7);
    Object& parent = engine().create("soal");
    for (int i = 0; i < 5; ++i)
      engine().create("soal " + std::to_string(i), &parent).set_active(false);
    parent.add<random_soal>();
    step();
    shown.push_back(parent.child(0)->name());
  }
  EXPECT_EQ(shown[0], shown[1]);
}

TEST_F(RandomQuestionTest, NoPanelsIsReported) {
  enter_scene("kuis");
  engine().create("soal").add<random_soal>();
  step();
  ASSERT_FALSE(engine().diagnostics().lines().empty());
  EXPECT_NE(engine().diagnostics().lines().back().find("no question panels"), std::string::npos);
}

// Minutes and seconds are cut separately and nothing is carried over: 60 seconds stay "00 : 60"
// and 9.99 minutes become "09". A value just below zero shows as "00" without a sign, and 120
// minutes keep their three digits.
TEST(TimerLabel, MinutesAndSecondsAreCutTowardZeroWithALeadingZeroBelowTen) {
  struct Case {
    float menit, detik;
    const char* label;
  };
  for (const Case c :
       {Case{1, 0, "01 : 00"}, Case{0, 60, "00 : 60"}, Case{0, 59.99f, "00 : 59"},
        Case{0, 9.5f, "00 : 09"}, Case{0, -0.01f, "00 : 00"}, Case{10, 10, "10 : 10"},
        Case{9.99f, 10.5f, "09 : 10"}, Case{120, 0, "120 : 00"}}) {
    EXPECT_EQ(timer_label(c.menit, c.detik), c.label) << c.menit << " " << c.detik;
  }
}

class TimerTest : public EngineFixture {
 protected:
  TimerTest() {
    enter_scene("kuis");
    question = &engine().create("soal");
    Object& label = engine().create("waktu", question);
    label.set_active(false);  // so that the values below are the ones it wakes with
    text = &label.add<RichText>();
    clock = &label.add<timer>();
    clock->menit = 1;
    clock->detik = 0;
    clock->soal = question;
    label.set_active(true);
  }

  Object* question = nullptr;
  RichText* text = nullptr;
  timer* clock = nullptr;
};

// Steps of 0.25 s are exact in binary floating point, so no rounding error builds up and the
// frames can be counted. The borrowed minute is shown as 60 before it counts down, and the
// question closes in frame 3 + 240 + 1 = 244, one frame after "00 : 00" is first seen here.
TEST_F(TimerTest, OneMinuteShows60ForOneFrameThenCountsDownAndClosesTheQuestion) {
  step(1, 0.25f);
  EXPECT_EQ(text->text, "01 : 00");
  step(1, 0.25f);
  EXPECT_EQ(text->text, "00 : 60");
  step(1, 0.25f);
  EXPECT_EQ(text->text, "00 : 59");
  step(240, 0.25f);  // 60 s more
  EXPECT_EQ(text->text, "00 : 00");
  EXPECT_TRUE(question->active_self());
  step(1, 0.25f);
  EXPECT_EQ(text->text, "00 : 00");
  EXPECT_FALSE(question->active_self());
}

// After 2.5 s the minute has been borrowed, so "01 : 00" can return only if the starting values
// were kept apart from the running ones. The label wakes through its parent, as just the question
// is switched.
TEST_F(TimerTest, ReopeningRestartsFromTheAuthorsValues) {
  step(10, 0.25f);
  question->set_active(false);
  question->set_active(true);
  step(1, 0.25f);
  EXPECT_EQ(text->text, "01 : 00");
}

// The "mars" button causes two messages: it has no image, and its name differs from the key "Mars"
// in case, so no answer could be right. A chooser with a single panel is reported too, although it
// would run.
TEST_F(QuizTest, TheLinterReportsWhatTheComponentsWouldTripOver) {
  const auto problems = lint_problems(engine(), R"({"scene": "kuis", "objects": [
    {"name": "sound flip"},
    {"name": "tanpa soal", "components": [{"type": "random_soal"}]},
    {"name": "satu soal", "components": [{"type": "random_soal"}], "children": [{"name": "soal"}]},
    {"name": "panel", "components": [{"type": "jawab_kuis", "kunci_jawaban": "Mars"}]},
    {"name": "panel 2", "components": [
      {"type": "audio_source"},
      {"type": "jawab_kuis", "kunci_jawaban": "Mars", "parenttombol": "panel 2/jawaban"}],
     "children": [{"name": "jawaban", "children": [{"name": "mars", "components": [{"type": "button"}]}]}]},
    {"name": "waktu", "components": [{"type": "timer"}]}
  ]})");
  EXPECT_EQ(problems,
            (std::vector<std::string>{
                "/objects/1/components/0: its object has no question panels",
                "/objects/2/components/0: its object has one question panel only; there is "
                "nothing to choose",
                "/objects/3/components/0: its object has no audio_source for the answer's sound",
                "/objects/3/components/0/parenttombol: is empty; it must name the parent of the "
                "answer buttons",
                "/objects/4/components/1/parenttombol: answer \"mars\" needs a button and an image",
                "/objects/4/components/1/kunci_jawaban: no answer button is named \"Mars\"; every "
                "answer is wrong",
                "/objects/5/components/0/soal: is empty; the end of the time closes nothing",
                "/objects/5/components/0: its object has no rich_text to show the time",
            }));
}

}  // namespace
}  // namespace antariksa

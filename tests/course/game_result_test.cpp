/*
 * Checks the panel shown when a game's question closes. The result component compares the stored
 * score at the close with the one the question opened on: a gain shows the win panel with the
 * difference, anything else the loss panel.
 */
#include "course/game_result.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/toolkit/text.hpp"
#include "support/engine_fixture.hpp"

namespace antariksa {
namespace {

class GameResultTest : public EngineFixture {
 protected:
  GameResultTest() {
    soal.add<UiRect>();
    for (Object* panel : {&menang, &kalah}) panel->set_active(false);
    poin.add<Text>();
    poin.set_parent(&menang);
    auto& result = engine().create("hasil").add<hasil_permainan>();
    result.soal = &soal;
    result.menang = &menang;
    result.kalah = &kalah;
    result.teks_poin = &poin;
    prefs().set_int("skor", 10);
    step();
  }

  // Members are initialised before the constructor's body runs, so the references are already
  // bound when it wires them up.
  Object& soal = engine().create("soal");
  Object& menang = engine().create("menang");
  Object& kalah = engine().create("kalah");
  Object& poin = engine().create("poin");
};

TEST_F(GameResultTest, TheCloseShowsTheWinWithThePointsEarnedOrTheLossWhenNoneWere) {
  struct Case {
    int32_t score_at_close;
    bool won;
    const char* points;
  };
  // Opened at 10, a close at 34 earns 34 - 10 = 24. An unchanged score and a drop to 7 both count
  // as a loss.
  for (const Case& c : {Case{34, true, "+24 poin"}, Case{10, false, ""}, Case{7, false, ""}}) {
    SCOPED_TRACE(c.score_at_close);
    menang.set_active(false);
    kalah.set_active(false);
    poin.get<Text>()->text.clear();
    soal.set_active(true);
    step();
    prefs().set_int("skor", c.score_at_close);
    step();
    EXPECT_FALSE(menang.active_self() || kalah.active_self()) << "nothing shows while it is open";
    soal.set_active(false);
    step();
    EXPECT_EQ(menang.active_self(), c.won);
    EXPECT_EQ(kalah.active_self(), !c.won);
    EXPECT_EQ(poin.get<Text>()->text, c.points);
    // Back to 10 before the next case opens the question, so its gain is measured from 10 too.
    prefs().set_int("skor", 10);
  }
}

}  // namespace
}  // namespace antariksa

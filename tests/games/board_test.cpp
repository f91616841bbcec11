/*
 * Tests a board game of 40 squares from the throw of the die to the popup at the end of a walk,
 * and the carousel in which the token's character is chosen. Showing the die's panel starts a
 * throw; its result hides the panel and makes the token walk, square rules may then move it on,
 * and finally a popup opens and the throw button returns. That button is the sign by which the
 * tests know that a walk is over. Squares are numbered from 1, while square_index() counts from 0,
 * with -1 for the start off the board.
 */
#include "games/board.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "lesson/carousel.hpp"
#include "platform/declare/registry.hpp"
#include "platform/media/audio_source.hpp"
#include "platform/toolkit/button.hpp"
#include "platform/toolkit/image.hpp"
#include "platform/toolkit/scroll_view.hpp"
#include "support/engine_fixture.hpp"

namespace antariksa {
namespace {

constexpr float kDelay = 0.5f;

// A board of 40 squares one unit apart along x, the six popups the slides open, a finish popup,
// a throw button, a token with three figures and a die two levels below its panel.
class BoardTest : public EngineFixture {
 protected:
  BoardTest() {
    enter_scene("papan");
    board = &engine().create("peta");
    for (int32_t i = 0; i < kBoardSquares; ++i) {
      // Square n lies at x = n - 1, so the first square is the origin.
      engine().create("kotak " + std::to_string(i + 1), board).set_local_position({float(i), 0, 0});
    }
    popups = &engine().create("popups");
    for (int32_t square : {3, 12, 19, 27, 31, 36}) add_popup(square);
    finish = &engine().create("popup selesai");
    finish->set_active(false);
    throw_button = &engine().create("tombol lempar");
    throw_button->set_active(false);

    Object& token_object = engine().create("token");
    token_object.set_local_position({-3, -2, 0});
    token_object.add<AudioSource>().clip = "langkah";
    for (const char* name : {"astronot", "alien", "robot"}) {
      engine().create(name, &token_object).set_active(false);
    }
    token = &token_object.add<player>();
    token->peta = board;
    token->parentobjects = popups;
    token->delay = kDelay;
    token->dadu = throw_button;
    token->popup_selesai = finish;

    panel = &engine().create("panel dadu");
    // Inactive at first, because activating it is what throws the die.
    panel->set_active(false);
    Object& frame = engine().create("bingkai", panel);
    Object& die_object = engine().create("dadu", &frame);
    die_object.add<Image>();
    die_object.add<AudioSource>().clip = "kocok";
    die = &die_object.add<dadu>();
    die->player = token;
    die->suara_bintang = &engine().create("bintang").add<AudioSource>();
    die->suara_bintang->clip = "bintang";
    die->sprite = {"satu", "dua", "tiga", "empat", "lima", "enam"};
  }

  Object& add_popup(int32_t square) {
    // The name comes from popup_name(), so it has the form under which the token looks for the
    // popup of a square.
    Object& popup = engine().create(popup_name(square), popups);
    popup.set_active(false);
    return popup;
  }

  // Runs frames until that many more seconds of game time have passed.
  void run_for(double seconds) {
    // The end is fixed once. The loop's margin of 1e-9 keeps rounding in the summed frame times
    // from adding an extra frame.
    const double until = engine().time() + seconds;
    while (engine().time() < until - 1e-9) step();
  }

  // Walks and runs frames until the walk switches the throw button on.
  void walk(int32_t steps) {
    // Switched off first, or a button left on by an earlier walk would end the loop at once.
    throw_button->set_active(false);
    token->mulai_jalan(steps);
    // At most 3600 frames, one minute of game time, so a walk that never ends fails the test
    // instead of hanging it.
    for (int frame = 0; frame < 60 * 60 && !throw_button->active_self(); ++frame) step();
    ASSERT_TRUE(throw_button->active_self()) << "the walk of " << steps << " never ended";
  }

  // Puts the token on a square by a walk from the start, and closes what it opened.
  void stand_on(int32_t square) {
    // Works for squares where a walk from the start comes to rest. Square 18, for one, would slide
    // to 12 and fail the assertion below.
    walk(square);
    ASSERT_EQ(token->square_index() + 1, square);
    close_popups();
  }

  void close_popups() {
    // Closed here so that a later check sees just the popups of the next walk.
    for (const auto& popup : popups->children()) popup->set_active(false);
    finish->set_active(false);
  }

  // The names of the popups that are open, the finish popup included.
  std::vector<std::string> open_popups() const {
    std::vector<std::string> names;
    for (const auto& popup : popups->children()) {
      if (popup->active_self()) names.push_back(popup->name());
    }
    if (finish->active_self()) names.push_back(finish->name());
    return names;
  }

  // A seed under which a fresh generator's 31st draw (the result after 30 flickers) is `face`.
  static uint32_t seed_throwing(int32_t face, int32_t faces) {
    // Tries seeds until one fits, so the tests choose a face without a hook in the die. It holds
    // as long as nothing else draws from the engine's generator between seeding and the result.
    // The upper bound of range() is exclusive: 6 faces give 0 to 5.
    for (uint32_t seed = 1;; ++seed) {
      Random random;
      random.seed(seed);
      for (int i = 0; i < 30; ++i) random.range(0, faces);
      if (random.range(0, faces) == face) return seed;
    }
  }

  std::vector<std::string> lint(const Component& component) {
    std::vector<LintNote> notes;
    // Runs the checks registered for the component's type on the live object, with no scene text
    // involved.
    for (const auto& check : component.type()->lint_checks) check(component, notes);
    std::vector<std::string> lines;
    for (const LintNote& note : notes) lines.push_back(note.field + ": " + note.message);
    return lines;
  }

  Object* board;
  Object* popups;
  Object* finish;
  Object* throw_button;
  Object* panel;
  player* token;
  dadu* die;
};

using Names = std::vector<std::string>;

TEST_F(BoardTest, AThrowFlickersSettlesHidesThePanelAndWalksTheResult) {
  const uint32_t seed = seed_throwing(1, 6);  // the face "dua": two steps
  engine().random().seed(seed);
  AudioSource& shaking = *die->object().get<AudioSource>();
  // Looping, so that the sound falls silent because the die stops it and not because the clip ran
  // out.
  shaking.loop = true;
  panel->set_active(true);
  shaking.play();
  // The throw settles at 3.0 s. Looking at 2.95 s and again at 3.05 s pins the moment to within a
  // twentieth of a second.
  run_for(3.0 - 0.05);
  EXPECT_TRUE(shaking.is_playing());
  EXPECT_FALSE(die->suara_bintang->is_playing());
  run_for(0.1);
  EXPECT_EQ(die->object().get<Image>()->picture, "dua");
  EXPECT_TRUE(die->suara_bintang->is_playing());
  EXPECT_FALSE(shaking.is_playing());
  // The result stays in view for 1.3 s. The clock moves from 3.05 to 4.25 s, just before the panel
  // hides at 4.3 s.
  run_for(1.3 - 0.1);
  EXPECT_TRUE(panel->active_self());
  EXPECT_EQ(token->square_index(), -1);
  run_for(0.1);
  EXPECT_FALSE(panel->active_self());
  EXPECT_EQ(token->square_index(), 0);  // the first step is taken at once
  run_for(kDelay);
  EXPECT_EQ(token->square_index(), 1);
  // The token has arrived, but square 2 has a rule still to apply, so the next throw is held back.
  EXPECT_FALSE(throw_button->active_self());
  // Square 2 jumps back to square 1 after 0.6 seconds and hands over to the next throw.
  run_for(kDelay + 0.6);
  EXPECT_EQ(token->square_index(), 0);
  EXPECT_TRUE(throw_button->active_self());
  EXPECT_EQ(open_popups(), Names{});
}

TEST_F(BoardTest, TheResultIsAFreshDrawAfterThirtyFlickers) {
  for (int32_t face : {0, 1, 5}) {
    SCOPED_TRACE(face);
    engine().random().seed(seed_throwing(face, 6));
    std::vector<std::string> shown;
    panel->set_active(true);
    // 300 frames are 5 s, enough for the 4.3 s of a throw; the loop ends as soon as the panel
    // hides.
    for (int frame = 0; frame < 60 * 5 && panel->active_self(); ++frame) {
      step();
      const std::string& picture = die->object().get<Image>()->picture;
      // Notes a picture when it changes, so the last entry is the face the die settled on.
      if (shown.empty() || shown.back() != picture) shown.push_back(picture);
    }
    EXPECT_EQ(shown.back(), die->sprite[size_t(face)]);
    token->object().set_active(false);  // ends the walk; the next case throws afresh
    token->object().set_active(true);
  }
}

TEST_F(BoardTest, HidingTheDiePanelStopsTheThrowAndTheNextOneStartsAfresh) {
  panel->set_active(true);
  run_for(2.0);
  // Hidden at 2.0 s, before the result at 3.0 s. The 5 s that follow would be long enough for the
  // walk to begin if the throw were still running.
  panel->set_active(false);
  run_for(5.0);
  EXPECT_EQ(token->square_index(), -1);
  panel->set_active(true);
  // The second throw takes the full 4.3 s again, so nothing carries over from the 2 s already
  // spent.
  run_for(4.3 - 0.05);
  EXPECT_TRUE(panel->active_self());
  run_for(0.1);
  EXPECT_FALSE(panel->active_self());
  // The generator is not seeded here, so the test asks only that the token has entered the board.
  EXPECT_GE(token->square_index(), 0);
}

TEST_F(BoardTest, ADieWithoutFacesIsReportedAndNotThrown) {
  die->sprite.clear();
  panel->set_active(true);
  run_for(5.0);
  EXPECT_TRUE(panel->active_self());
  EXPECT_EQ(token->square_index(), -1);
  // One report for the throw, not one per frame, although 5 s have passed.
  ASSERT_EQ(engine().diagnostics().lines().size(), 1u);
  EXPECT_NE(engine().diagnostics().lines()[0].find("no faces"), std::string::npos);
}

struct Move {
  int32_t from;  // the square the token stands on; 0 for the start, off the board
  int32_t steps;
  // The square after slides and turning back, not simply from + steps.
  int32_t ends_on;
  Names opened;
};

class BoardMoves : public BoardTest, public ::testing::WithParamInterface<Move> {};

TEST_P(BoardMoves, EndOnTheirSquareWithTheirPopup) {
  const Move& move = GetParam();
  // A move from 0 needs no preparation, since the fixture leaves the token at the start.
  if (move.from > 0) stand_on(move.from);
  walk(move.steps);
  EXPECT_EQ(token->square_index() + 1, move.ends_on);
  EXPECT_EQ(open_popups(), move.opened);
  EXPECT_TRUE(engine().diagnostics().lines().empty());
}

// Most cases end a walk on a square with a rule: 8 + 2 = 10 leads to 9, and 20 + 2 = 22 to 19. A
// walk past 40 turns back by the excess: 37 + 4 = 41 ends on 39, and 37 + 5 = 42 comes back to 38,
// whose own rule leads on to 36 and its popup. From 40 itself a throw of 3 goes back to 37.
INSTANTIATE_TEST_SUITE_P(
    Board, BoardMoves,
    ::testing::Values(Move{0, 1, 1, {}}, Move{0, 2, 1, {}}, Move{0, 4, 4, {}},
                      Move{0, 3, 3, {"popup kotak 3"}}, Move{0, 6, 3, {"popup kotak 3"}},
                      Move{8, 2, 9, {}}, Move{11, 3, 12, {"popup kotak 12"}},
                      Move{0, 18, 12, {"popup kotak 12"}}, Move{20, 2, 19, {"popup kotak 19"}},
                      Move{24, 2, 25, {}}, Move{28, 2, 27, {"popup kotak 27"}},
                      Move{33, 1, 31, {"popup kotak 31"}}, Move{37, 3, 40, {"popup selesai"}},
                      Move{37, 4, 39, {}}, Move{37, 5, 36, {"popup kotak 36"}},
                      Move{36, 6, 36, {"popup kotak 36"}}, Move{40, 1, 39, {}}, Move{40, 3, 37, {}},
                      Move{0, 40, 40, {"popup selesai"}}));

TEST_F(BoardTest, Square18SlidesToSquare12WithAVisibleStopOnSquare14) {
  // Passes through the slide once to stand on square 12, six squares before 18.
  walk(18);
  ASSERT_EQ(token->square_index(), 11);
  close_popups();
  throw_button->set_active(false);
  token->mulai_jalan(6);
  struct Stop {
    int32_t square;
    double since;
  };
  std::vector<Stop> stops;
  double popup_at = -1;
  for (int frame = 0; frame < 60 * 10 && !throw_button->active_self(); ++frame) {
    // A stop is noted when the square changes. The first entry is 13 and not 12, because
    // mulai_jalan() takes its first step at once.
    if (stops.empty() || stops.back().square != token->square_index() + 1) {
      stops.push_back({token->square_index() + 1, engine().time()});
    }
    step();
    if (popup_at < 0 && !open_popups().empty()) popup_at = engine().time();
  }
  std::vector<int32_t> squares;
  for (const Stop& stop : stops) squares.push_back(stop.square);
  EXPECT_EQ(squares, (std::vector<int32_t>{13, 14, 15, 16, 17, 18, 17, 16, 15, 14, 13, 12}));
  // Each slide step pauses half a delay; square 14 holds for the extra half pause as well.
  auto held = [&](size_t i) {
    // A stop lasts until the next one begins. The last has no successor, so the opening of the
    // popup ends it.
    return (i + 1 < stops.size() ? stops[i + 1].since : popup_at) - stops[i].since;
  };
  EXPECT_NEAR(held(5), kDelay + 0.6, 0.02);  // square 18, before its rule applies
  EXPECT_NEAR(held(6), kDelay * 0.5, 0.02);
  // Half a delay for the slide step and half for the extra pause: 0.25 + 0.25 = 0.5 s.
  EXPECT_NEAR(held(9), kDelay, 0.02);  // square 14
  EXPECT_NEAR(held(10), kDelay * 0.5, 0.02);
  EXPECT_EQ(open_popups(), Names{"popup kotak 12"});
}

TEST_F(BoardTest, TheNextThrowWaitsForThePauseOnlyWhereNoPopupOpens) {
  struct Case {
    int32_t steps;
    double ready_after;
  };
  // From the start to square 4, which has neither; then on to square 12, which has a popup.
  for (const Case& c : {Case{4, 4 * kDelay + 0.6}, Case{8, 8 * kDelay}}) {
    SCOPED_TRACE(c.steps);
    throw_button->set_active(false);
    const double began = engine().time();
    token->mulai_jalan(c.steps);
    while (!throw_button->active_self()) step();
    // One and a half frames of tolerance, as the button can appear only on a frame.
    EXPECT_NEAR(engine().time() - began, c.ready_after, 1.5 / 60);
  }
  EXPECT_EQ(open_popups(), Names{"popup kotak 12"});
}

TEST_F(BoardTest, ARuleSquareWithItsOwnPopupShowsThePopupInstead) {
  // Square 6 normally slides to 3; with a popup of its own the token stays there.
  add_popup(6);
  walk(6);
  EXPECT_EQ(token->square_index() + 1, 6);
  EXPECT_EQ(open_popups(), Names{"popup kotak 6"});
}

TEST_F(BoardTest, MissingPopupsAreReportedAndTheNextThrowStillComes) {
  engine().destroy(*popups->child(0));  // "popup kotak 3"
  token->popup_selesai = {};
  // Slides to 3, whose popup is gone. walk() itself asserts that the throw button still comes
  // back.
  walk(6);
  EXPECT_EQ(token->square_index() + 1, 3);
  // From square 3 this lands exactly on 40, where the finish popup would open.
  walk(37);
  EXPECT_EQ(token->square_index() + 1, 40);
  const auto& lines = engine().diagnostics().lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("\"popup kotak 3\" is missing"), std::string::npos);
  EXPECT_NE(lines[1].find("the finish popup is missing"), std::string::npos);
}

TEST_F(BoardTest, TheTokenGlidesAPartOfTheWayEachFrameOnceOnTheBoard) {
  // Five frames without a walk: while the token is on no square it has no target and stays put.
  step(5);
  EXPECT_EQ(token->object().position(), (Vec3{-3, -2, 0}));
  token->mulai_jalan(1);
  step();
  const Vec3 after_one = token->object().position();
  // Each frame covers 0.17 of what is left. From x = -3 towards 0 that is 0.51, giving -2.49; the
  // next frame moves 0.17 of 2.49.
  EXPECT_NEAR(after_one.x, -3 + 3 * 0.17f, 1e-5);
  EXPECT_NEAR(after_one.y, -2 + 2 * 0.17f, 1e-5);
  step();
  EXPECT_NEAR(token->object().position().x, after_one.x + (0 - after_one.x) * 0.17f, 1e-5);
  // After 120 more frames, 0.83 to the power of 120 of the distance remains, far below the
  // tolerance.
  run_for(2.0);
  EXPECT_NEAR(token->object().position().x, 0, 1e-3);
}

TEST_F(BoardTest, TheTokenShowsTheStoredCharacter) {
  struct Case {
    const char* what;
    bool stored;
    int32_t character;
    Names shown;
  };
  // The stored number is the index of the child to show, with 0 when nothing was stored. Both 3
  // and -1 name no child, so no figure shows and a report is made.
  for (const Case& c :
       {Case{"never chosen", false, 0, {"astronot"}}, Case{"the third", true, 2, {"robot"}},
        Case{"beyond the figures", true, 3, {}}, Case{"negative", true, -1, {}}}) {
    SCOPED_TRACE(c.what);
    // Each case counts its reports from none. The token is built anew and the pointers of the
    // fixture are not used after this call.
    restart();
    enter_scene("papan");
    if (c.stored) prefs().set_int("character", c.character);
    Object& token_object = engine().create("token");
    for (const char* name : {"astronot", "alien", "robot"}) {
      engine().create(name, &token_object).set_active(false);
    }
    token_object.add<player>();
    step();
    Names shown;
    for (const auto& figure : token_object.children()) {
      if (figure->active_self()) shown.push_back(figure->name());
    }
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(engine().diagnostics().lines().size(), c.shown.empty() ? 1u : 0u);
  }
}

TEST_F(BoardTest, LintReportsTheBoardAndPopupsTheRulesNeed) {
  // The fixture as built gives no notes, so those below come from the changes made here.
  EXPECT_EQ(lint(*token), Names{});
  EXPECT_EQ(lint(*die), Names{});

  // Child 39 is square 40, and removing it leaves 39 squares.
  engine().destroy(*board->child(39));
  engine().destroy(*popups->child(1));  // "popup kotak 12", opened by two slides
  // A popup on a square with a rule takes the place of that rule, so lint points it out.
  add_popup(22);
  token->popup_selesai = {};
  EXPECT_EQ(
      lint(*token),
      (Names{"peta: the board holds 39 squares; the walk needs 40",
             R"(parentobjects: holds no "popup kotak 12", which the slide from square 14 opens)",
             R"(parentobjects: holds no "popup kotak 12", which the slide from square 18 opens)",
             R"(parentobjects: holds "popup kotak 22", so the rule of square 22 never applies)",
             "popup_selesai: no finish popup set"}));

  die->sprite.clear();
  die->player = {};
  EXPECT_EQ(lint(*die), (Names{"sprite: no faces; the die cannot be thrown",
                               "player: no token set to walk the result"}));
}

// A carousel of three character cards whose third children ("kunci") carry the image that says
// whether the card can be chosen: the first and the last can, the middle one is locked.
class CharacterChoiceTest : public EngineFixture {
 protected:
  CharacterChoiceTest() {
    enter_scene("pilih");
    Object& view = interface_element("view");
    view.get<UiRect>()->size = {2, 2, 0};
    auto& scroll = view.add<ScrollView>();
    bank = &engine().create("bank karakter", &view);
    bank->add<UiRect>().size = {6, 2, 0};
    bank->set_local_position({2, 0, 0});
    for (bool unlocked : {true, false, true}) {
      Object& card = engine().create("kartu", bank);
      engine().create("gambar", &card);
      engine().create("penanda", &card);
      // An enabled image means that the card can be chosen, although the child is named for a
      // lock; a disabled one means that it cannot.
      engine().create("kunci", &card).add<Image>().enabled = unlocked;
    }
    Object& bar = engine().create("bar");
    scroll.content = bank;
    scroll.vertical = false;
    scroll.horizontal_scrollbar = &bar.add<Scrollbar>();
    carousel = &bank->add<swipe_control>();
    carousel->scrollbar = &bar;
    Object& select_button = engine().create("tombol pilih");
    button = &select_button.add<Button>();
    choice = &select_button.add<select_character>();
    choice->bank_karakter = bank;
    // One frame lets the carousel find its current slide and the choice set the button for it.
    step();
  }

  Image& lock(int i) { return *bank->child(size_t(i))->child(2)->get<Image>(); }

  Object* bank;
  swipe_control* carousel;
  Button* button;
  select_character* choice;
};

TEST_F(CharacterChoiceTest, TheSelectButtonIsUsableExactlyWhileTheCurrentCardIsUnlocked) {
  EXPECT_TRUE(button->interactable);
  carousel->next();
  step();
  EXPECT_FALSE(button->interactable);
  // The slide does not change here, so the button can only follow if the image is read again while
  // the card stays current.
  lock(1).enabled = true;  // bought meanwhile
  step();
  EXPECT_TRUE(button->interactable);
  // Locks the last card before moving to it, which shows that the result depends on the current
  // image and not on the position.
  lock(2).enabled = false;
  carousel->next();
  step();
  EXPECT_FALSE(button->interactable);
  EXPECT_TRUE(engine().diagnostics().lines().empty());
}

TEST_F(CharacterChoiceTest, SelectStoresTheCurrentSlide) {
  carousel->next();
  step();
  carousel->next();
  step();
  // Called directly rather than through the button, so it stores the slide's index, counted from
  // 0, even for the middle card, whose button would not be usable.
  choice->select();
  EXPECT_EQ(prefs().get_int("character"), 2);
  carousel->prev();
  step();
  choice->select();
  EXPECT_EQ(prefs().get_int("character"), 1);
}

TEST_F(CharacterChoiceTest, ACardWithoutItsThirdChildCannotBeChosenAndIsReportedOnce) {
  engine().destroy(*bank->child(1)->child(2));
  carousel->next();
  // Three frames on the same slide still give a single report.
  step(3);
  EXPECT_FALSE(button->interactable);
  ASSERT_EQ(engine().diagnostics().lines().size(), 1u);
  EXPECT_NE(engine().diagnostics().lines()[0].find("slide 1 has no image"), std::string::npos);
  // Without the bank select() stores nothing: the value reads 0 although slide 1 is current.
  choice->bank_karakter = {};
  choice->select();
  EXPECT_EQ(prefs().get_int("character"), 0);
}

TEST_F(CharacterChoiceTest, LintReportsCardsWithoutTheirImage) {
  std::vector<LintNote> notes;
  auto lint = [&] {
    // Cleared before each run, so the count covers the latest run alone.
    notes.clear();
    for (const auto& check : choice->type()->lint_checks) check(*choice, notes);
    return notes.size();
  };
  EXPECT_EQ(lint(), 0u);
  engine().destroy(*bank->child(0)->child(2));
  ASSERT_EQ(lint(), 1u);
  EXPECT_EQ(notes[0].message, R"(the card "kartu" has no image on its third child)");
}

}  // namespace
}  // namespace antariksa

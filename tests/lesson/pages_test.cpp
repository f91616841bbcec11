/*
 * Checks that a lesson shows one child page at a time and that its two buttons go dead at the
 * ends, and that a separate counter writes its position into a text label. The fixture builds a
 * book object whose children are the pages, hands both buttons to the component and runs one frame
 * before a test looks at anything. Tests then turn pages by operation name through call() and read
 * back the children's active flags, the buttons, the log and the diagnostics.
 */
#include "lesson/pages.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lesson/lesson_lint.hpp"
#include "platform/toolkit/button.hpp"
#include "platform/toolkit/text.hpp"
#include "support/engine_fixture.hpp"

namespace antariksa {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class PagesTest : public EngineFixture {
 protected:
  // A lesson of `count` pages with its two buttons.
  materi& lesson(int count) {
    enter_scene("pelajaran");
    right_ = &engine().create("kanan").add<Button>();
    left_ = &engine().create("kiri").add<Button>();
    book_ = &engine().create("halaman");
    for (int i = 0; i < count; ++i) engine().create("halaman " + std::to_string(i), book_);
    auto& pages = book_->add<materi>();
    // The component is already added at this point, so both buttons have to be assigned before the
    // frame below, which is the first one that may use them.
    pages.kanan = right_;
    pages.kiri = left_;
    step();
    return pages;
  }

  // Reads each page's own flag in child order, so a three-page lesson on its middle page gives
  // {false, true, false}.
  std::vector<bool> shown() const {
    std::vector<bool> out;
    for (const auto& page : book_->children()) out.push_back(page->active_self());
    return out;
  }

  Object* book_ = nullptr;
  Button* right_ = nullptr;
  Button* left_ = nullptr;
};

TEST_F(PagesTest, ALessonStepsThroughItsPagesAndStartsAgainWhenShownAgain) {
  lesson(3);
  EXPECT_THAT(shown(), ElementsAre(true, false, false));
  EXPECT_FALSE(left_->interactable);
  EXPECT_TRUE(right_->interactable);

  // Two steps of 1 lead from page 0 to page 2, the last index of three, so only the way back stays
  // enabled.
  call(*book_, "materi", "set_halaman", 1);
  call(*book_, "materi", "set_halaman", 1);
  step();
  EXPECT_THAT(shown(), ElementsAre(false, false, true));
  EXPECT_TRUE(left_->interactable);
  EXPECT_FALSE(right_->interactable);
  call(*book_, "materi", "set_halaman", -1);
  step();
  EXPECT_THAT(shown(), ElementsAre(false, true, false));
  EXPECT_TRUE(right_->interactable);

  // The book is hidden on page 1, and showing it again must return to page 0 instead of resuming.
  book_->set_active(false);
  book_->set_active(true);
  step();
  EXPECT_THAT(shown(), ElementsAre(true, false, false));
  // One line is logged for each page shown, by index: the opening page, two steps forward, one
  // back, and the restart.
  EXPECT_THAT(engine().log().lines(), ElementsAre("0", "1", "2", "1", "0"));
}

TEST_F(PagesTest, ASinglePageLessonHasBothButtonsDisabled) {
  // Page 0 is both the first and the last here, so neither direction is open.
  lesson(1);
  EXPECT_FALSE(left_->interactable);
  EXPECT_FALSE(right_->interactable);
}

TEST_F(PagesTest, AStepPastEitherEndIsReportedAndChangesNothing) {
  lesson(2);
  // With two pages the valid indices are 0 and 1; these steps would land on -1 and 2. The second
  // message still says page 0, which shows that the refused step moved nothing.
  call(*book_, "materi", "set_halaman", -1);
  call(*book_, "materi", "set_halaman", 2);
  step();
  EXPECT_THAT(shown(), ElementsAre(true, false));
  EXPECT_THAT(engine().log().lines(), ElementsAre("0"));
  EXPECT_THAT(engine().diagnostics().lines(),
              ElementsAre(HasSubstr("cannot step -1 from page 0 of 2"),
                          HasSubstr("cannot step 2 from page 0 of 2")));
}

TEST_F(PagesTest, TheCounterShowsTheFirstActiveChildAndTheNumberOfChildren) {
  struct Case {
    std::vector<bool> active;
    std::string text;
  };
  // The number shown counts from 1 and 0 means that no child is active: with children 1 and 3
  // active, the first active index 1 gives "2 / 4".
  const Case cases[] = {
      {{false, false, false, false}, "0 / 4"},
      {{false, true, false, true}, "2 / 4"},
      {{true}, "1 / 1"},
      {{}, "0 / 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    enter_scene("pelajaran");
    Object& parent = engine().create("slides");
    for (const bool on : c.active) engine().create("slide", &parent).set_active(on);
    Object& counter = engine().create("nomor");
    auto& label = counter.add<Text>();
    counter.add<nomor>().parent = &parent;
    step();
    EXPECT_EQ(label.text, c.text);
  }
}

TEST_F(PagesTest, TheLinterReportsALessonWithoutPagesOrButtonsAndACounterWithoutALabel) {
  // The order matters to ElementsAre: three problems come from the lesson, then one from the
  // counter.
  EXPECT_THAT(lint_objects(R"({"name": "halaman", "components": [{"type": "materi"}]},
                              {"name": "nomor", "components": [{"type": "nomor", "parent": "halaman"}]})"),
              ElementsAre(HasSubstr("needs a page"), HasSubstr("no right button"),
                          HasSubstr("no left button"), HasSubstr("no text label")));
  // One button serving both directions is accepted by the linter.
  EXPECT_THAT(lint_objects(R"({"name": "b", "components": [{"type": "button"}]},
      {"name": "halaman", "children": [{"name": "satu"}],
       "components": [{"type": "materi", "kanan": "b", "kiri": "b"}]})"),
              ElementsAre());
}

}  // namespace
}  // namespace antariksa

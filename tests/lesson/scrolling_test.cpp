/*
 * Covers two components that place a scroll view: one jumps to the top whenever it is shown, the
 * other moves to a chosen position after a short delay. The fixture returns with the view still
 * inactive, so a test sets the component's fields first and then calls show(). Delayed moves are
 * checked by counting frames on both sides of a tenth of a second.
 */
#include "lesson/scrolling.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "lesson/lesson_lint.hpp"
#include "platform/toolkit/scroll_view.hpp"
#include "support/engine_fixture.hpp"

namespace antariksa {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A view four units high over a text three times as high, at the origin under the pointer.
class ScrollingTest : public EngineFixture {
 protected:
  ScrollingTest() { enter_scene("bacaan"); }

  template <class T>
  T& view_with() {
    view_ = &interface_element("view");
    view_->get<UiRect>()->size = {4, 4, 0};
    Object& text = interface_element("teks");
    text.set_parent(view_);
    text.get<UiRect>()->size = {4, 12, 0};
    scroll_ = &view_->add<ScrollView>();
    scroll_->content = &text;
    scroll_->horizontal = false;
    // Hiding the view before the component is added keeps it from being enabled with its default
    // fields.
    view_->set_active(false);
    T& component = view_->add<T>();
    return component;
  }
  void show() { view_->set_active(true); }
  // Position 1 is the top of the text and 0 the bottom.
  float position() const { return scroll_->normalized_position().y; }

  Object* view_ = nullptr;
  ScrollView* scroll_ = nullptr;
};

TEST_F(ScrollingTest, ScrollupShowsTheTopAtOnceWhenShownAgain) {
  view_with<scrollup>();
  show();
  EXPECT_FLOAT_EQ(position(), 1.0f);
  scroll_->set_vertical_position(0);
  view_->set_active(false);
  show();
  EXPECT_FLOAT_EQ(position(), 1.0f);
}

TEST_F(ScrollingTest, OnstartPutsTheViewAtItsValueATenthOfASecondAfterShowing) {
  auto& set = view_with<setvaluescroll>();
  set.onstart = true;
  set.value = 0.5f;
  scroll_->set_vertical_position(1);
  show();
  // Five frames fall short of the delay and seven exceed it, so the view must still be at the top
  // here.
  step(5);
  EXPECT_FLOAT_EQ(position(), 1.0f);
  step(2);
  EXPECT_FLOAT_EQ(position(), 0.5f);
}

TEST_F(ScrollingTest, AReleaseOnTheViewBringsItBackUnlessUntouch) {
  for (const bool untouch : {false, true}) {
    SCOPED_TRACE(untouch ? "untouch" : "touches count");
    restart();
    enter_scene("bacaan");
    auto& set = view_with<setvaluescroll>();
    set.value = 0.5f;
    set.untouch = untouch;
    show();
    press();
    scroll_->set_vertical_position(0.2f);  // the child scrolls
    release();
    step(7);
    EXPECT_FLOAT_EQ(position(), untouch ? 0.2f : 0.5f);
  }
}

TEST_F(ScrollingTest, SetScrollLandsLaterAndEveryStartedRoutineLands) {
  auto& set = view_with<setvaluescroll>();
  set.value = 0.5f;
  show();
  // Each call keeps its own delay. After 2 + 5 frames the first has waited seven and landed, while
  // the second has waited only five; three more bring the second to eight, and it overwrites the
  // first.
  call(*view_, "setvaluescroll", "set_scroll", 1.0f);
  step(2);
  call(*view_, "setvaluescroll", "set_scroll", 0.0f);
  step(5);
  EXPECT_FLOAT_EQ(position(), 1.0f);  // the first has landed, the second has not yet
  step(3);
  EXPECT_FLOAT_EQ(position(), 0.0f);
  // The positions passed to set_scroll did not replace the stored value, so the release goes back
  // to 0.5.
  tap();
  step(7);
  EXPECT_FLOAT_EQ(position(), 0.5f);  // a later release returns it to value
}

TEST_F(ScrollingTest, ARoutineStillWaitingWhenTheViewIsHiddenWritesNothing) {
  auto& set = view_with<setvaluescroll>();
  set.onstart = true;
  set.value = 0.5f;
  scroll_->set_vertical_position(1);
  show();
  step(2);
  // Hiding comes after two frames, before the delay is over, and the ten frames that follow would
  // have been enough for the move to land.
  view_->set_active(false);
  step(10);
  EXPECT_FLOAT_EQ(position(), 1.0f);
}

TEST_F(ScrollingTest, WithoutAScrollViewItIsReportedAndLinted) {
  // The report is expected as soon as the component is added; no frame is run.
  engine().create("teks").add<scrollup>();
  EXPECT_THAT(engine().diagnostics().lines(), ElementsAre(HasSubstr("has no scroll view")));
  EXPECT_THAT(lint_objects(R"({"name": "teks", "components": [{"type": "setvaluescroll"}]})"),
              ElementsAre(HasSubstr("has no scroll view")));
}

}  // namespace
}  // namespace antariksa

#include "lesson/carousel.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "lesson/lesson_lint.hpp"
#include "platform/toolkit/button.hpp"
#include "platform/toolkit/scroll_view.hpp"
#include "platform/toolkit/text.hpp"
#include "platform/toolkit/ui_events.hpp"
#include "support/engine_fixture.hpp"

namespace antariksa {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Counts how often its object is switched on.
class Shown : public Component {
 public:
  void on_enable() override { ++times; }
  int times = 0;
};

// A view two units wide over a row of slides two units wide each, with its slider, a counter
// and next/prev buttons off to the side. Without a camera a pixel is a world unit, and the
// pointer's rest at the origin lies on the slides.
class CarouselTest : public EngineFixture {
 protected:
  void build(int slides, bool non_scale = false) {
    enter_scene("pelajaran");
    Object& view = interface_element("view");
    view.get<UiRect>()->size = {2, 2, 0};
    auto& scroll = view.add<ScrollView>();
    strip_ = &engine().create("slides", &view);
    strip_->add<UiRect>().size = {2.0f * static_cast<float>(slides), 2, 0};
    strip_->set_local_position({static_cast<float>(slides) - 1, 0, 0});
    for (int i = 0; i < slides; ++i) {
      Object& slide = engine().create("slide " + std::to_string(i), strip_);
      slide.set_local_position({static_cast<float>(2 * i - slides + 1), 0, 0});
      engine().create("gambar", &slide);
      engine().create("penanda", &slide);
    }
    Object& bar_object = engine().create("bar");
    bar_ = &bar_object.add<Scrollbar>();
    Object& counter = engine().create("counter");
    counter_ = &counter.add<Text>();
    scroll.content = strip_;
    scroll.vertical = false;
    scroll.horizontal_scrollbar = bar_;
    carousel_ = &strip_->add<swipe_control>();
    carousel_->scrollbar = &bar_object;
    carousel_->nomor = counter_;
    carousel_->non_scale = non_scale;
    // The slider's bar lies below the view; a press on its handle counts as one on the slides.
    bar_object.set_local_position({0, -20, 0});
    bar_object.add<UiRect>().size = {8, 1, 0};
    handle_ = &engine().create("handle", &bar_object);
    handle_->add<UiRect>().size = {1, 1, 0};
    handle_->add<UiEvents>().on_pointer_down.push_back({strip_, "swipe_control", "onslider", {}});
    bar_->handle = handle_;
    add_button("tombol next", {0, 10}).on_click.push_back({strip_, "swipe_control", "next", {}});
    add_button("tombol prev", {0, 12}).on_click.push_back({strip_, "swipe_control", "prev", {}});
    engine().input().set_pointer({0, 0});  // so that the pointer's next position is a motion
    step();
  }

  Button& add_button(std::string name, Vec2 at, Object* parent = nullptr) {
    Object& object = engine().create(std::move(name), parent);
    object.add<UiRect>().size = {1, 0.5f, 0};
    object.set_local_position({at.x, at.y, 0});
    return object.add<Button>();
  }

  // A press on the slides held for `frames` frames (the press frame included), the finger
  // moving well past a tap in the second and the slider brought to `value` in the last, then
  // the release frame. The pointer goes back to the origin afterwards.
  void swipe(int frames, float value) {
    engine().input().set_button(true);
    for (int i = 0; i < frames; ++i) {
      if (i == 1) engine().input().set_pointer({-10, 0});
      if (i + 1 == frames) bar_->set_value(value);
      step();
    }
    release();
    engine().input().set_pointer({0, 0});
  }

  // A still tap at `at`, then the pointer back at the origin.
  void tap_at(Vec2 at) {
    engine().input().set_pointer(at);
    tap();
    engine().input().set_pointer({0, 0});
  }

  // A press at the origin, the pointer moved `pixels` to the left, then the release.
  void press_and_move(float pixels) {
    press();
    engine().input().set_pointer({-pixels, 0});
    step();
    release();
    engine().input().set_pointer({0, 0});
  }

  enum class Movement { kFlick, kLongDrag, kNext, kPrev, kHandle };

  // Makes the movement and returns the slide it goes to.
  int32_t make(Movement movement, int slides) {
    switch (movement) {
      case Movement::kFlick:
        swipe(4, 0.6f);
        return 1;
      case Movement::kLongDrag:
        swipe(25, 0.55f);
        return static_cast<int32_t>(std::lround(0.55f * static_cast<float>(slides - 1)));
      case Movement::kNext:
        tap_at({0, 10});
        return 1;
      case Movement::kPrev:
        tap_at({0, 10});
        tap_at({0, 10});
        step(120);
        tap_at({0, 12});
        return 1;
      case Movement::kHandle: {
        const Vec3 at = handle_->position();
        engine().input().set_pointer({at.x, at.y});
        press();
        // The bar comes after the slides in tree order: the carousel reads each frame's pull
        // of the handle in the next one.
        for (const float pulled : {3.0f, 6.0f}) {
          engine().input().set_pointer({at.x + pulled, at.y});
          step();
        }
        release();
        engine().input().set_pointer({0, 0});
        return 1;
      }
    }
    return -1;
  }

  Object& slide(int i) { return *strip_->child(static_cast<size_t>(i)); }

  Object* strip_ = nullptr;
  Scrollbar* bar_ = nullptr;
  Object* handle_ = nullptr;
  Text* counter_ = nullptr;
  swipe_control* carousel_ = nullptr;
};

TEST_F(CarouselTest, FiveSlidesStartOnTheFirstWithTheCounterAtOneOfFive) {
  build(5);
  EXPECT_EQ(counter_->text, "1 / 5");
  EXPECT_EQ(carousel_->posisi, 0);
  EXPECT_EQ(bar_->value(), 0.0f);
  // Before any press the flick branch finds the slider on the first slide and moves nothing.
  step(10);
  EXPECT_EQ(carousel_->posisi, 0);
  EXPECT_EQ(bar_->value(), 0.0f);
}

TEST_F(CarouselTest, FlicksMoveOneSlideAndLongDragsSettleOnTheWindowOfTheRelease) {
  struct Case {
    int frames;
    float release_at;
    int32_t slide;
    float settles_at;
  };
  // Five slides: positions 0, 0.25, 0.5, 0.75, 1 and half-window 0.125.
  const Case cases[] = {
      {19, 0.6f, 1, 0.25f},  // a flick moves one slide however far it went
      {20, 0.6f, 2, 0.5f},   // twenty held frames make it a drag
      {3, 0.05f, 1, 0.25f},  // however short
      {25, 0.1f, 0, 0.0f},   // a drag that stays in the first window goes back
      {25, 0.9f, 4, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.frames) + " frames to " + std::to_string(c.release_at));
    build(5);
    swipe(c.frames, c.release_at);
    EXPECT_EQ(carousel_->posisi, c.slide);
    step(200);
    EXPECT_NEAR(bar_->value(), c.settles_at, 1e-6);
    EXPECT_EQ(carousel_->posisi, c.slide);
  }
}

TEST_F(CarouselTest, APressLengthIsCountedInThirtyTwoBitSteps) {
  build(5);
  engine().input().set_button(true);
  step(20);
  EXPECT_GT(carousel_->a, 2.0f);  // twenty additions of 0.1f overshoot 2
  EXPECT_FALSE(carousel_->posisi_tmp);
  release();
}

TEST_F(CarouselTest, AReleaseOnAWindowBoundaryMovesNothing) {
  build(5);
  swipe(25, 0.125f);
  step(5);
  EXPECT_EQ(carousel_->posisi, 0);
  EXPECT_EQ(bar_->value(), 0.125f);
}

// While the slider glides, and long after it seems to rest (it stays a little short of the
// slide), a still tap on the slides or on a button of a slide changes no slide, and the glide
// goes on to the slide the movement chose.
TEST_F(CarouselTest, AStillTapAfterEveryKindOfMovementChangesNoSlide) {
  const Movement movements[] = {Movement::kFlick, Movement::kLongDrag, Movement::kNext,
                                Movement::kPrev, Movement::kHandle};
  const char* const names[] = {"flick", "long drag", "next", "prev", "handle"};
  for (int slides = 3; slides <= 8; ++slides) {
    for (const Movement movement : movements) {
      for (const float seconds : {0.1f, 0.25f, 0.5f, 1.0f, 1.5f, 2.0f}) {
        for (const bool on_button : {false, true}) {
          SCOPED_TRACE(std::to_string(slides) + " slides, " + names[static_cast<int>(movement)] +
                       ", a tap " + std::to_string(seconds) + " s later" +
                       (on_button ? " on a button" : ""));
          build(slides);
          for (int i = 0; i < slides; ++i) add_button("tombol beli", {0, -0.5f}, &slide(i));
          const int32_t chosen = make(movement, slides);
          ASSERT_EQ(carousel_->posisi, chosen);
          step(static_cast<int>(std::lround(seconds * 60)));
          const Vec3 button = slide(chosen).child(2)->position();
          tap_at(on_button ? Vec2{button.x, button.y} : Vec2{0, 0});
          step(120);  // long enough for the glide to end on the slide
          EXPECT_EQ(carousel_->posisi, chosen);
          const float d = 1.0f / static_cast<float>(slides - 1);
          EXPECT_NEAR(bar_->value(), d * static_cast<float>(chosen), 1e-6);
          EXPECT_EQ(counter_->text, std::to_string(chosen + 1) + " / " + std::to_string(slides));
        }
      }
    }
  }
}

TEST_F(CarouselTest, APressThatMovesLessThanFivePixelsIsATap) {
  struct Case {
    float pixels;
    int32_t slide;
  };
  const Case cases[] = {{4.9f, 0}, {5, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.pixels) + " pixels");
    build(5);
    press_and_move(c.pixels);
    step(200);
    EXPECT_EQ(carousel_->posisi, c.slide);
    EXPECT_NEAR(bar_->value(), 0.25f * static_cast<float>(c.slide), 1e-6);
  }
}

TEST_F(CarouselTest, AFlickOutwardAtEitherEndStaysOnThatSlide) {
  build(3);
  swipe(4, 0.0f);
  EXPECT_EQ(carousel_->posisi, 0);
  swipe(25, 1.0f);
  step(100);
  ASSERT_EQ(carousel_->posisi, 2);
  swipe(4, 1.0f);
  step(100);
  EXPECT_EQ(carousel_->posisi, 2);
  EXPECT_NEAR(bar_->value(), 1.0f, 1e-6);
}

TEST_F(CarouselTest, NextAndPrevStepThroughTheSlidesAndStopAtTheEnds) {
  build(3);
  Object& button_object = interface_element("tombol next");
  button_object.set_local_position({5, 0, 0});
  button_object.add<Button>().on_click.push_back({strip_, "swipe_control", "next", {}});
  engine().input().set_pointer({5, 0});
  tap();  // a press off the carousel: its release settles on the slide that next chose
  EXPECT_EQ(carousel_->posisi, 1);
  step(200);
  EXPECT_NEAR(bar_->value(), 0.5f, 1e-6);
  EXPECT_EQ(counter_->text, "2 / 3");

  tap();
  step(200);
  tap();  // at the last slide next does nothing
  step(200);
  EXPECT_EQ(carousel_->posisi, 2);
  EXPECT_NEAR(bar_->value(), 1.0f, 1e-6);
  for (int i = 0; i < 3; ++i) call(*strip_, "swipe_control", "prev");
  step(200);
  EXPECT_EQ(carousel_->posisi, 0);
  EXPECT_NEAR(bar_->value(), 0.0f, 1e-6);
}

// A press off the carousel records the slider's value; if it moved, its release settles on
// the slide nearest to that value, and if it was a still tap the glide goes on.
TEST_F(CarouselTest, AMovingPressDuringTheGlideOfNextStopsItOnTheNearestSlide) {
  struct Case {
    float pixels;
    int32_t slide;
  };
  const Case cases[] = {{10, 0}, {0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.pixels) + " pixels");
    build(5);
    tap_at({0, 10});  // next; the slider glides 15% of the way to 0.25 per frame
    engine().input().set_pointer({50, 50});
    press();
    engine().input().set_pointer({50 + c.pixels, 50});
    step();
    release();
    step(200);
    EXPECT_EQ(carousel_->posisi, c.slide);
    EXPECT_NEAR(bar_->value(), 0.25f * static_cast<float>(c.slide), 1e-6);
  }
}

TEST_F(CarouselTest, TheCounterShowsTheSlideFromBeforeTheFramesChanges) {
  build(5);
  swipe(3, 0.4f);  // the release frame takes the flick's step
  EXPECT_EQ(carousel_->posisi, 1);
  EXPECT_EQ(counter_->text, "1 / 5");
  step();
  EXPECT_EQ(counter_->text, "2 / 5");
}

TEST_F(CarouselTest, TheSettledSlideGrowsToFullSizeAndTheOthersShrinkUnlessNonScale) {
  for (const bool non_scale : {false, true}) {
    SCOPED_TRACE(non_scale ? "non_scale" : "scaled");
    build(3, non_scale);
    swipe(25, 0.5f);
    step(200);
    const Vec3 big = non_scale ? Vec3{1, 1, 1} : Vec3{1, 1, 0};
    const Vec3 small = non_scale ? Vec3{1, 1, 1} : Vec3{0.8f, 0.8f, 0};
    for (int i = 0; i < 3; ++i) {
      const Vec3 s = slide(i).local_scale();
      const Vec3 want = i == 1 ? big : small;
      EXPECT_NEAR(s.x, want.x, 1e-5) << i;
      EXPECT_NEAR(s.y, want.y, 1e-5) << i;
      EXPECT_EQ(s.z, want.z) << i;
    }
  }
}

TEST_F(CarouselTest, OnlyTheCurrentSlidesMarkerIsOnAndASlideWithOneChildHasNone) {
  build(3);
  engine().destroy(*slide(1).child(1));
  call(*strip_, "swipe_control", "next");
  step();
  EXPECT_FALSE(slide(0).child(1)->active_self());
  EXPECT_TRUE(slide(1).child(0)->active_self());  // its only child is no marker
  EXPECT_FALSE(slide(2).child(1)->active_self());
  call(*strip_, "swipe_control", "next");
  step();
  EXPECT_FALSE(slide(0).child(1)->active_self());
  EXPECT_TRUE(slide(2).child(1)->active_self());
}

TEST_F(CarouselTest, TheCurrentMarkerIsSwitchedOffAndOnAgainEveryFrame) {
  build(3);
  auto& shown = slide(0).child(1)->add<Shown>();  // enabled at once: the marker is on
  step(5);
  EXPECT_EQ(shown.times, 1 + 5);
  EXPECT_TRUE(slide(0).child(1)->active_self());
}

// The press frame's interface pointer-down is routed before the carousel's step, so the
// carousel counts that very frame as the first of a press on the slides.
TEST_F(CarouselTest, ThePointerDownOfTheInterfaceReachesTheCarouselBeforeItsStep) {
  build(5);
  engine().input().set_button(true);
  step();
  EXPECT_TRUE(carousel_->ondrag);
  EXPECT_FALSE(carousel_->dragging);
  EXPECT_FLOAT_EQ(carousel_->a, 0.1f);
  release();

  // A slider whose pointer-down is bound to onslider counts the same way.
  Object& slider = interface_element("slider");
  slider.set_local_position({0, -5, 0});
  slider.add<UiEvents>().on_pointer_down.push_back({strip_, "swipe_control", "onslider", {}});
  engine().input().set_pointer({0, -5});
  engine().input().set_button(true);
  step();
  EXPECT_TRUE(carousel_->ondrag);
  EXPECT_FLOAT_EQ(carousel_->a, 0.1f);
  release();

  // A press elsewhere does not, even after a secondary press on the slides.
  engine().input().set_pointer({0, 0});
  engine().input().set_button(true, kSecondaryButton);
  step();
  engine().input().set_button(false, kSecondaryButton);
  step();
  engine().input().set_pointer({50, 50});
  engine().input().set_button(true);
  step();
  EXPECT_FALSE(carousel_->ondrag);
  EXPECT_EQ(carousel_->a, 2.0f);
  EXPECT_TRUE(carousel_->posisi_tmp);
  release();
}

// A button takes its own press; a slide's picture, or a button that neither clicks nor
// holds a click binding, is part of the slides.
TEST_F(CarouselTest, APressOnASlidesPictureCountsAsOneOnTheCarouselAndOnItsButtonDoesNot) {
  struct Case {
    const char* name;
    bool button;
    bool interactable;
    bool binding;
    bool on_carousel;
  };
  const Case cases[] = {
      {"picture", false, false, false, true},
      {"interactable button", true, true, false, false},
      {"disabled button with a click binding", true, false, true, false},
      {"disabled button without bindings", true, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    build(5);
    Object& picture = *slide(0).child(0);
    picture.add<UiRect>().size = {2, 2, 0};
    if (c.button) {
      Button& button = picture.add<Button>();
      button.interactable = c.interactable;
      if (c.binding) button.on_click.push_back({strip_, "swipe_control", "next", {}});
    }
    press();
    EXPECT_EQ(carousel_->ondrag, c.on_carousel);
    EXPECT_EQ(carousel_->a, c.on_carousel ? 0.1f : 2.0f);
    release();
  }
}

TEST_F(CarouselTest, DraggingTheSlidesMovesTheSliderAndTheSliderMovesTheSlides) {
  build(5);  // eight units of travel
  engine().input().set_pointer({0, 0});
  engine().input().set_button(true);
  step();
  for (int i = 0; i < 30; ++i) {
    engine().input().set_pointer({-0.2f * static_cast<float>(i + 1), 0});
    step();
  }
  EXPECT_NEAR(bar_->value(), 0.75f, 1e-5);  // six units of eight
  release();
  step(200);
  EXPECT_EQ(carousel_->posisi, 3);
  EXPECT_NEAR(strip_->position().x, 4.0f - 6.0f, 1e-4);
}

TEST_F(CarouselTest, ACarouselThatCannotRunIsReportedOnceAndLeftAlone) {
  build(2);
  engine().destroy(slide(1));
  step(3);
  carousel_->scrollbar = {};
  build(3);
  carousel_->scrollbar = {};
  step(3);
  const auto& lines = engine().diagnostics().lines();
  EXPECT_THAT(lines, ElementsAre(HasSubstr("at least two slides; it has 1"),
                                 HasSubstr("no object carrying the slider")));
}

TEST_F(CarouselTest, TheLinterReportsTooFewSlidesAndAMissingSlider) {
  EXPECT_THAT(lint_objects(R"({"name": "bar"},
      {"name": "slides", "children": [{"name": "satu"}],
       "components": [{"type": "swipe_control", "scrollbar": "bar"}]})"),
              ElementsAre(HasSubstr("at least two slides"), HasSubstr("\"bar\" has no scrollbar")));
}

}  // namespace
}  // namespace antariksa

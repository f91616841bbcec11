/*
 * Checks the components that resize an object while it is pressed, with or without a sound, and
 * the one that gives other objects a set size. The press tests go through collider and interface
 * buttons alike, comparing the scale while held and after release; the rest size is taken when the
 * component starts, so a frame or a press has to come before direct calls. The size tests set the
 * component's fields while its holder is hidden, or call it directly, and step the engine by
 * chosen times to check the pause.
 */
#include "ui/press_feedback.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/media/audio_source.hpp"
#include "support/engine_fixture.hpp"

namespace antariksa {
namespace {

// The factor kliktombol uses, and the one tombolscale falls back on when its own is 0. Expected
// sizes are worked out from it in the same way as the components' results.
constexpr float k = 1.2f;

class PressFeedbackTest : public EngineFixture {
 protected:
  // A collider button, or an interface button, at rest scale (2, 2, 2).
  Object& button(bool interface) {
    Object& object = interface ? interface_element("tombol") : pressable("tombol");
    // A rest size other than 1 tells scaling from the rest size apart from setting a fixed one: a
    // squash gives 2.4 by about 1.67, not 1.2 by 0.83. The z of 2 also shows that z is set to 1.
    object.set_local_scale({2, 2, 2});
    return object;
  }
  static size_t audio_sources(const Object& object) {
    size_t count = 0;
    for (const auto& component : object.components()) {
      // The comparison adds 1 for each component that is an AudioSource and 0 for the others.
      count += dynamic_cast<AudioSource*>(component.get()) != nullptr;
    }
    return count;
  }
};

TEST_F(PressFeedbackTest, KliktombolSquashesOrShrinksWhileHeldAndReturnsToTheRestSizeWithZOne) {
  struct Case {
    bool nogepeng;
    bool interface;
    Vec3 pressed;
  };
  // Without nogepeng the button grows wider as it gets lower; with it, both sides shrink by the
  // same factor.
  for (const Case c : {Case{false, false, {2 * k, 2 / k, 1}}, Case{true, false, {2 / k, 2 / k, 1}},
                       Case{false, true, {2 * k, 2 / k, 1}}, Case{true, true, {2 / k, 2 / k, 1}}}) {
    SCOPED_TRACE(std::string(c.nogepeng ? "shrink" : "squash") +
                 (c.interface ? " ui" : " collider"));
    Object& object = button(c.interface);
    auto& feedback = object.add<kliktombol>();
    feedback.nogepeng = c.nogepeng;
    feedback.suaratombol = "pop";
    press();
    EXPECT_EQ(object.local_scale(), c.pressed);
    // The test never sets obj: the component makes the sound source itself. The lines below follow
    // the pointer, so the test must stop if it is empty.
    ASSERT_TRUE(feedback.obj);
    EXPECT_EQ(feedback.obj->clip, "pop");
    EXPECT_TRUE(feedback.obj->is_playing());
    release();
    // The rest z of 2 is not restored.
    EXPECT_EQ(object.local_scale(), (Vec3{2, 2, 1}));
    engine().destroy(object);
  }
}

TEST_F(PressFeedbackTest, KliktombolPressesAgainFromTheSquashedSizeAndReleasesToTheRestSize) {
  Object& object = button(false);
  auto& feedback = object.add<kliktombol>();
  // The rest size is taken in this frame; the direct calls below depend on it.
  step();
  feedback.gepeng();
  feedback.gepeng();
  // The second press starts from the current size: x goes from 2 to 2.4 to 2.88, y from 2 to about
  // 1.67 to 1.39. Dividing twice, rather than by k * k, follows the same rounding as two presses.
  EXPECT_EQ(object.local_scale(), (Vec3{2 * k * k, 2 / k / k, 1}));
  feedback.normal();
  EXPECT_EQ(object.local_scale(), (Vec3{2, 2, 1}));
}

TEST_F(PressFeedbackTest, KliktombolAddsOneSoundSourceThatDoesNotPlayByItself) {
  Object& object = button(false);
  auto& feedback = object.add<kliktombol>();
  step();
  ASSERT_TRUE(feedback.obj);
  EXPECT_FALSE(feedback.obj->play_on_awake);
  EXPECT_FALSE(feedback.obj->is_playing());
  tap();
  tap();
  // Both presses reuse the source made at the start; a new one for each would leave three here.
  EXPECT_EQ(audio_sources(object), 1u);
}

TEST_F(PressFeedbackTest, ACopyOfAStartedKliktombolPlaysItsOwnCopyOfTheSound) {
  Object& object = button(false);
  object.add<kliktombol>();
  step();
  // The copied object already has a sound source when its own component starts. It must take that
  // one, neither adding a second nor holding on to the one of the original.
  Object& copy = engine().instantiate(object);
  step();
  auto* copied = copy.get<kliktombol>();
  ASSERT_TRUE(copied->obj);
  EXPECT_EQ(&copied->obj->object(), &copy);
  EXPECT_EQ(copied->obj.get(), copy.get<AudioSource>());
  EXPECT_EQ(audio_sources(copy), 1u);
}

TEST_F(PressFeedbackTest, KliktombolWithUnscaleIgnoresInterfaceEventsButNotColliderPresses) {
  for (const bool interface : {true, false}) {
    SCOPED_TRACE(interface ? "ui" : "collider");
    Object& object = button(interface);
    auto& feedback = object.add<kliktombol>();
    feedback.unscale = true;
    feedback.suaratombol = "pop";
    press();
    // With unscale an interface press leaves the rest size and stays silent, while a collider
    // press squashes and sounds as usual.
    EXPECT_EQ(object.local_scale(), (interface ? Vec3{2, 2, 2} : Vec3{2 * k, 2 / k, 1}));
    EXPECT_EQ(feedback.obj->is_playing(), !interface);
    release();
    engine().destroy(object);
  }
}

TEST_F(PressFeedbackTest, KliktombolRestScaleIsTakenOnceAtStart) {
  Object& object = button(false);
  object.add<kliktombol>();
  step();
  // This change comes after the start, so releasing brings back 2 and not 5.
  object.set_local_scale({5, 5, 5});
  tap();
  EXPECT_EQ(object.local_scale(), (Vec3{2, 2, 1}));
}

TEST_F(PressFeedbackTest, TombolscaleUsesItsFactorOrStores1Point2AtTheFirstPress) {
  struct Case {
    float scale;
    bool pencet_gepeng;
    Vec3 pressed;
    float stored;
  };
  // A factor of 0 stands for none given: 1.2 is then used and stored in the component. With 2,
  // shrinking gives 1 / 2 = 0.5 on both sides and squashing gives 2 by 0.5.
  for (const Case c : {Case{0, false, {1 / k, 1 / k, 1}, k}, Case{0, true, {1 * k, 1 / k, 1}, k},
                       Case{2, false, {0.5f, 0.5f, 1}, 2}, Case{2, true, {2, 0.5f, 1}, 2}}) {
    SCOPED_TRACE(std::to_string(c.scale) + (c.pencet_gepeng ? " squash" : " shrink"));
    Object& object = pressable("tombol");
    auto& feedback = object.add<tombolscale>();
    feedback.scale = c.scale;
    feedback.pencet_gepeng = c.pencet_gepeng;
    step();
    // Still the given value after the start: the fallback is stored by the press, not before it.
    EXPECT_EQ(feedback.scale, c.scale);
    press();
    EXPECT_EQ(object.local_scale(), c.pressed);
    EXPECT_EQ(feedback.scale, c.stored);
    release();
    EXPECT_EQ(object.local_scale(), (Vec3{1, 1, 1}));
    engine().destroy(object);
  }
}

class SetScaleTest : public EngineFixture {
 protected:
  // Takes null entries as they are, so that a test can put an empty one in. The three sides of the
  // size differ, so that mixed-up axes would show.
  setscale& sizer(Object& holder, std::vector<Object*> targets) {
    auto& component = holder.add<setscale>();
    for (Object* target : targets) component.obj.push_back(target);
    component.size = {3, 4, 5};
    return component;
  }
};

TEST_F(SetScaleTest, OnStartSetsEveryObjectAtOnceEachTimeTheObjectShows) {
  Object& a = engine().create("a");
  Object& b = engine().create("b");
  Object& holder = engine().create("holder");
  holder.set_active(false);
  sizer(holder, {&a, &b}).onstart = true;
  holder.set_active(true);
  // No frame has passed since the holder was shown, so the size is set while it is being
  // activated.
  EXPECT_EQ(a.local_scale(), (Vec3{3, 4, 5}));
  EXPECT_EQ(b.local_scale(), (Vec3{3, 4, 5}));
  // Put back by hand, so that the second showing has something to change.
  a.set_local_scale({1, 1, 1});
  holder.set_active(false);
  holder.set_active(true);
  EXPECT_EQ(a.local_scale(), (Vec3{3, 4, 5}));
}

TEST_F(SetScaleTest, OnWaitSetsTheSizeAfter2Point9999SecondsUnlessSwitchedOffMeanwhile) {
  Object& a = engine().create("a");
  Object& holder = engine().create("holder");
  holder.set_active(false);
  auto& component = sizer(holder, {&a});
  component.onstart = component.onwait = true;

  holder.set_active(true);
  // 2 s and 0.9998 s make 2.9998 s, just short of the pause; the next 0.0002 s bring it to 3 s,
  // just past it.
  step(2, 1.0f);
  step(1, 0.9998f);
  EXPECT_EQ(a.local_scale(), (Vec3{1, 1, 1}));
  step(1, 0.0002f);
  EXPECT_EQ(a.local_scale(), (Vec3{3, 4, 5}));

  a.set_local_scale({1, 1, 1});
  holder.set_active(false);
  holder.set_active(true);
  step(2, 1.0f);
  // The second pause is broken off after 2 s. The 5 s that follow would be more than enough to
  // finish it if it went on while the holder is hidden.
  holder.set_active(false);
  step(5, 1.0f);
  EXPECT_EQ(a.local_scale(), (Vec3{1, 1, 1}));
}

TEST_F(SetScaleTest, ThePauseHoldsWhileTimeIsStopped) {
  Object& a = engine().create("a");
  Object& holder = engine().create("holder");
  holder.set_active(false);
  auto& component = sizer(holder, {&a});
  component.onstart = component.onwait = true;
  engine().set_time_scale(0);
  holder.set_active(true);
  step(600);
  EXPECT_EQ(a.local_scale(), (Vec3{1, 1, 1}));
  engine().set_time_scale(1);
  // The 600 frames with time stopped must count for nothing. At 60 frames a second, 181 frames are
  // about 3.02 s, just enough for the whole pause.
  step(181);
  EXPECT_EQ(a.local_scale(), (Vec3{3, 4, 5}));
}

TEST_F(SetScaleTest, OnDownAppliesAtOnceEvenWithOnWait) {
  Object& a = engine().create("a");
  Object& holder = pressable("holder");
  auto& component = sizer(holder, {&a});
  component.ondown = component.onwait = true;
  step();
  // With onstart off, being shown changes nothing; the press then sets the size with no pause,
  // although onwait is on.
  EXPECT_EQ(a.local_scale(), (Vec3{1, 1, 1}));
  press();
  EXPECT_EQ(a.local_scale(), (Vec3{3, 4, 5}));
}

TEST_F(SetScaleTest, AnEmptyEntryIsSkippedAndReportedAndAnEmptyListChangesNothing) {
  Object& a = engine().create("a");
  Object& holder = engine().create("holder");
  // The empty entry comes first, so the size of a shows that the loop goes on past it.
  auto& component = sizer(holder, {nullptr, &a});
  component.scale();
  EXPECT_EQ(a.local_scale(), (Vec3{3, 4, 5}));
  EXPECT_EQ(engine().diagnostics().lines().size(), 1u);
  component.obj.clear();
  component.scale();
  // Still the one line from the call before: an empty list is not a mistake to report.
  EXPECT_EQ(engine().diagnostics().lines().size(), 1u);
}

}  // namespace
}  // namespace antariksa

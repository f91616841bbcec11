/*
 * Checks the interface components that hold, resume, enable and start animation players. Each test
 * builds its players with one helper, puts them or their objects into the component's public
 * lists, then presses a button, shows the holder or calls the component directly, and reads the
 * outcome from the players. Where showing is the trigger, the holder is made inactive before the
 * component is added, so that its fields are filled in before it first becomes active.
 */
#include "ui/animation_control.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/media/animator.hpp"
#include "support/engine_fixture.hpp"

namespace antariksa {
namespace {

class AnimationControlTest : public EngineFixture {
 protected:
  // An animation player with a looping two-second "putar" and a one-second "diam".
  Animator& player(const std::string& name) {
    auto& animator = engine().create(name).add<Animator>();
    animator.states = {"putar", "diam"};
    animator.lengths = {2, 1};
    animator.loops = {true, false};
    animator.layers = 2;
    return animator;
  }
};

TEST_F(AnimationControlTest, AnimControlPressesHoldResumeAndHoldFromTheDefault) {
  Animator& a = player("a");
  Animator& b = player("b");
  auto& control = pressable("tombol").add<anim_control>();
  control.animasi = {&a, &b};
  // The first press holds, because the control starts out taking the players as running; the next
  // resumes them and the third holds again. kondisi is true exactly when the speed is 1.
  for (const float expected : {0.0f, 1.0f, 0.0f}) {
    tap();
    EXPECT_EQ(a.speed, expected);
    EXPECT_EQ(b.speed, expected);
    EXPECT_EQ(control.kondisi, expected == 1.0f);
  }
}

TEST_F(AnimationControlTest, AnimEnableSwitchesPlayersOnShowingOrOnAPressUnlessUntouch) {
  struct Case {
    bool onstart, untouch;
    bool on_show, on_press;
  };
  // onstart acts on showing and does not keep a later press from acting; untouch turns the press
  // off, so with onstart off as well nothing is switched.
  for (const Case c : {Case{true, false, true, true}, Case{false, false, false, true},
                       Case{false, true, false, false}}) {
    SCOPED_TRACE(std::string(c.onstart ? "onstart" : "-") + (c.untouch ? " untouch" : " -"));
    Animator& on = player("nyala");
    Animator& off = player("mati");
    on.enabled = false;
    Object& holder = pressable("tombol");
    holder.set_active(false);
    auto& component = holder.add<anim_enable>();
    component.animasi_act = {&on.object()};
    component.animasi_nact = {&off.object()};
    component.onstart = c.onstart;
    component.untouch = c.untouch;
    holder.set_active(true);
    EXPECT_EQ(on.enabled && !off.enabled, c.on_show);
    // The switch is undone by hand, so that on_press tells what the press did and not what showing
    // left behind.
    on.enabled = false;
    off.enabled = true;
    tap();
    EXPECT_EQ(on.enabled && !off.enabled, c.on_press);
    for (Object* object : {&holder, &on.object(), &off.object()}) engine().destroy(*object);
  }
}

TEST_F(AnimationControlTest, AnimEnableEnablesFirstSoAnObjectInBothListsEndsDisabled) {
  Animator& a = player("a");
  a.enabled = false;
  auto& component = engine().create("holder").add<anim_enable>();
  component.animasi_act = {&a.object()};
  component.animasi_nact = {&a.object()};
  // The two halves are called one by one to make the state between them visible; with one object
  // in both lists, the later call decides.
  component.active_anim();
  EXPECT_TRUE(a.enabled);
  component.nonactive_anim();
  EXPECT_FALSE(a.enabled);
}

TEST_F(AnimationControlTest, AnimEnableSkipsAndReportsAnObjectWithoutAPlayer) {
  Animator& a = player("a");
  a.enabled = false;
  auto& component = engine().create("holder").add<anim_enable>();
  // The bare object stands first, so giving up at it would leave the player behind it disabled.
  component.animasi_act = {&engine().create("bare"), &a.object()};
  component.active_anim();
  EXPECT_TRUE(a.enabled);
  EXPECT_EQ(engine().diagnostics().lines().size(), 1u);
}

TEST_F(AnimationControlTest, PlayAnimHoldsOnShowingThenAReleasePlaysFromTheConfiguredPoints) {
  Animator& a = player("a");
  Animator& b = player("b");
  a.play("putar", 0, 0.25f);
  step(6);  // 0.1 s of a two-second state
  // The state began at 0.25 and 0.1 s of its 2 s adds 0.05, so it is held near 0.3, in the middle
  // of its course.
  const float held_at = a.normalized_time(0);
  Object& holder = pressable("tombol");
  holder.set_active(false);
  auto& component = holder.add<play_anim>();
  component.animasi = {&a, &b};
  component.stop_on_awake = true;
  // Entry i of the three lists belongs to player i: a gets "diam" on layer 0 from 0.5, b gets
  // "putar" on layer 1 from 0.75.
  component.statename = {"diam", "putar"};
  component.layer = {0, 1};
  component.time = {0.5f, 0.75f};
  holder.set_active(true);
  EXPECT_EQ(a.speed, 0.0f);
  EXPECT_EQ(b.speed, 0.0f);
  step(30);
  EXPECT_EQ(a.normalized_time(0), held_at);

  press();
  engine().input().set_button(false);
  engine().step(0);  // the release frame, with no time passing
  EXPECT_EQ(a.speed, 1.0f);
  EXPECT_EQ(b.speed, 1.0f);
  EXPECT_EQ(a.state(0), "diam");
  EXPECT_EQ(a.normalized_time(0), 0.5f);
  EXPECT_EQ(b.state(1), "putar");
  EXPECT_EQ(b.normalized_time(1), 0.75f);
}

TEST_F(AnimationControlTest, PlayAnimSkipsAndReportsPlayersWithoutEntriesAndPlaysTheRest) {
  Animator& a = player("a");
  Animator& b = player("b");
  b.speed = 0;
  auto& component = engine().create("holder").add<play_anim>();
  component.animasi = {&a, &b};
  component.statename = {"diam", "putar"};
  // One layer for two players leaves b without a full set of entries. Its speed was set to 0
  // above, so that a wrongful resume would show.
  component.layer = {0};
  component.time = {0.5f, 0.5f};
  component.play_animasi();
  EXPECT_EQ(a.state(0), "diam");
  EXPECT_EQ(b.state(0), "");
  EXPECT_EQ(b.speed, 0.0f);
  EXPECT_EQ(engine().diagnostics().lines().size(), 1u);
}

}  // namespace
}  // namespace antariksa

/*
 * Exercises the components that switch lists of objects on and off, at once, after a delay or on a
 * button release. Most tests attach a component to a holder that is still off, fill its lists,
 * show the holder, then drive it by simulated input, by operations called by name or by stepped
 * frames. The outcome is read from two shared panels, which start with one on and the other off.
 */
#include "ui/show_hide.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/engine_fixture.hpp"

namespace antariksa {
namespace {

class ShowHideTest : public EngineFixture {
 protected:
  ShowHideTest() {
    panel_a = &engine().create("a");
    panel_b = &engine().create("b");
    panel_b->set_active(false);
  }

  // Switches `b` on and `a` off, on a collider at the origin that starts switched off so
  // that its fields are set before it first shows.
  set_act_nact& switcher(Object& holder) {
    holder.set_active(false);
    auto& component = holder.add<set_act_nact>();
    component.obj_active = {panel_b};
    component.obj_nonactive = {panel_a};
    // The holder is still off here: callers set any further flags first and then show it, since
    // onstart acts at the showing.
    return component;
  }
  // Needs both moves, so a switch that got only halfway also reads as false.
  bool switched() const { return panel_b->active_self() && !panel_a->active_self(); }

  Object* panel_a;
  Object* panel_b;
};

TEST_F(ShowHideTest, AnObjectInBothListsEndsOffAndAPanelMayCloseItselfLast) {
  Object& holder = pressable("panel");
  auto& component = switcher(holder);
  // The lists are now {b, a} for on and {a, holder} for off. Panel a ends off only because the off
  // list runs second, and the holder comes last so that the other entries are done before it
  // closes itself.
  component.obj_active.push_back(panel_a);
  component.obj_nonactive.push_back(&holder);
  holder.set_active(true);
  tap();
  EXPECT_FALSE(panel_a->active_self());
  EXPECT_TRUE(panel_b->active_self());
  EXPECT_FALSE(holder.active_self());
}

TEST_F(ShowHideTest, TheReleaseSwitchesUnlessUntouchAndOnStartSwitchesWhenTheObjectShows) {
  struct Case {
    bool untouch, onstart;
    bool on_show, on_release;
  };
  // The two flags are independent: untouch blocks only the release, onstart adds a switch at the
  // showing. With both set, the object switches when shown and ignores the tap.
  for (const Case c : {Case{false, false, false, true}, Case{true, false, false, false},
                       Case{false, true, true, true}, Case{true, true, true, false}}) {
    SCOPED_TRACE(std::string(c.untouch ? "untouch" : "-") + (c.onstart ? " onstart" : " -"));
    panel_a->set_active(true);
    panel_b->set_active(false);
    Object& holder = pressable("tombol");
    auto& component = switcher(holder);
    component.untouch = c.untouch;
    component.onstart = c.onstart;
    holder.set_active(true);
    EXPECT_EQ(switched(), c.on_show);
    // Undoes a switch made at the showing, so that the next check sees the release alone.
    panel_a->set_active(true);
    panel_b->set_active(false);
    tap();
    EXPECT_EQ(switched(), c.on_release);
    // The next row puts another collider at the same spot, so this one must be gone before its
    // tap.
    engine().destroy(holder);
  }
}

TEST_F(ShowHideTest, UntouchStillSwitchesThroughItsBoundOperations) {
  Object& holder = pressable("tombol");
  auto& component = switcher(holder);
  component.untouch = true;
  holder.set_active(true);
  call(holder, "set_act_nact", "active_obj");
  EXPECT_TRUE(panel_b->active_self());
  call(holder, "set_act_nact", "non_active_obj");
  EXPECT_FALSE(panel_a->active_self());
}

TEST_F(ShowHideTest, TheDelayedSwitchWaitsDelayTimeAndEachReleaseIsASwitchOfItsOwn) {
  Object& holder = pressable("tombol");
  auto& component = switcher(holder);
  component.ondelay = true;
  component.delay_time = 0.5f;
  holder.set_active(true);
  press();
  release();  // at 2/60 s: due at 32/60 s
  EXPECT_FALSE(switched());
  // Brings the clock to 30/60 s, and the coming press and release add one frame each, reaching
  // 32/60 s.
  step(28);
  EXPECT_FALSE(switched());
  press();
  release();  // the first switch lands in this release's frame; the second is due at 62/60 s
  EXPECT_TRUE(switched());
  // Puts the panels back so that the second switch shows by itself; 29 frames lead to 61/60 s, one
  // short of its due time.
  panel_a->set_active(true);
  panel_b->set_active(false);
  step(29);
  EXPECT_FALSE(switched());
  step(1);
  EXPECT_TRUE(switched());
}

TEST_F(ShowHideTest, OnDelayWaitsEvenWithoutOndelayAndAZeroDelayLandsOnALaterFrame) {
  Object& holder = engine().create("panel");
  auto& component = switcher(holder);
  holder.set_active(true);
  // Even with no delay the switch is not made inside the call, only once a frame has been stepped.
  component.delay_time = 0;
  call(holder, "set_act_nact", "on_delay");
  EXPECT_FALSE(switched());
  step();
  EXPECT_TRUE(switched());
}

TEST_F(ShowHideTest, SwitchingTheComponentsObjectOffCancelsItsPendingSwitches) {
  Object& holder = engine().create("panel");
  auto& component = switcher(holder);
  component.delay_time = 1;
  holder.set_active(true);
  call(holder, "set_act_nact", "on_delay");
  call(holder, "set_act_nact", "on_delay");
  // Half of the one-second delay passes before the holder is hidden. The 60 frames after it shows
  // again run well past the old due time, so a switch that was merely paused, or not cancelled,
  // would be seen.
  step(30);
  holder.set_active(false);
  holder.set_active(true);
  step(60);
  EXPECT_FALSE(switched());
}

TEST_F(ShowHideTest, AChainOfPanelsRunsWithinTheSwitchingCall) {
  // a shows b at once; b shows c and closes itself.
  Object& c = engine().create("c");
  c.set_active(false);
  Object& b = *panel_b;
  // Panel b is off from the fixture, so these fields are in place before the chain first shows it.
  auto& second = b.add<set_act_nact>();
  second.onstart = true;
  second.obj_active = {&c};
  second.obj_nonactive = {&b};
  Object& holder = engine().create("panel");
  switcher(holder).onstart = true;
  // No frame is stepped afterwards: showing the holder shows b, which shows c and hides itself,
  // and a is hidden too, all before this call returns.
  holder.set_active(true);
  EXPECT_TRUE(c.active_self());
  EXPECT_FALSE(b.active_self());
  EXPECT_FALSE(panel_a->active_self());
}

TEST_F(ShowHideTest, ASpecificEntryIsSwitchedAndAnIndexOutsideItsListIsSkippedAndReported) {
  Object& holder = engine().create("panel");
  auto& component = switcher(holder);
  holder.set_active(true);
  // Each list holds one entry, so -1 and 1 lie just outside on either side. Two indexes through
  // two operations give the four lines expected below.
  for (const int32_t index : {-1, 1}) {
    component.active_specific_obj(index);
    component.non_active_specific_obj(index);
  }
  EXPECT_FALSE(panel_b->active_self());
  EXPECT_TRUE(panel_a->active_self());
  EXPECT_EQ(engine().diagnostics().lines().size(), 4u);
  call(holder, "set_act_nact", "active_specific_obj", int32_t{0});
  call(holder, "set_act_nact", "non_active_specific_obj", int32_t{0});
  EXPECT_TRUE(switched());
}

TEST_F(ShowHideTest, AnEmptyEntryIsSkippedAndReportedAndTheRestStillSwitch) {
  Object& holder = engine().create("panel");
  auto& component = switcher(holder);
  // The empty entry goes in front, so panel_b is reached only if the loop carries on past it.
  component.obj_active.insert(component.obj_active.begin(), Ref<Object>());
  holder.set_active(true);
  component.active_obj();
  component.non_active_obj();
  EXPECT_TRUE(switched());
  EXPECT_EQ(engine().diagnostics().lines().size(), 1u);
}

TEST_F(ShowHideTest, WaitSetActSwitchesThreeSecondsAfterEachShowingUnlessHiddenMeanwhile) {
  Object& holder = engine().create("panel");
  holder.set_active(false);
  auto& component = holder.add<wait_set_act>();
  component.obj_active = {panel_b};
  component.obj_nonactive = {panel_a, &holder};
  holder.set_active(true);
  step(5, 0.5f);
  holder.set_active(false);
  holder.set_active(true);  // starts again at 2.5 s
  // Counts 2.9 s from the second showing. The first showing's wait would have ended after 0.5 s of
  // this, so the check also proves that hiding dropped it.
  step(29, 0.1f);
  EXPECT_FALSE(switched());
  step(1, 0.1f);
  EXPECT_TRUE(switched());
  EXPECT_FALSE(holder.active_self());
}

TEST_F(ShowHideTest, WaitSetActShownWhileTimeIsStoppedSwitchesThreeSecondsAfterItResumes) {
  Object& holder = engine().create("panel");
  holder.set_active(false);
  holder.add<wait_set_act>().obj_active = {panel_b};
  engine().set_time_scale(0);
  holder.set_active(true);
  // Ten seconds' worth of frames count for nothing at scale 0; after resuming, the full 180 frames
  // are still needed.
  step(600);
  EXPECT_FALSE(panel_b->active_self());
  engine().set_time_scale(1);
  step(179);
  EXPECT_FALSE(panel_b->active_self());
  step(1);
  EXPECT_TRUE(panel_b->active_self());
}

TEST_F(ShowHideTest, PopupsOpenAndCloseOnTheReleaseOfAColliderOrAnInterfaceButton) {
  for (const bool interface : {false, true}) {
    SCOPED_TRACE(interface ? "ui" : "collider");
    Object& open = interface ? interface_element("buka") : pressable("buka");
    open.add<bukapopup>().obj = panel_b;
    press();
    EXPECT_FALSE(panel_b->active_self());
    release();
    EXPECT_TRUE(panel_b->active_self());
    // Removed so that the following tap can reach only the closing button.
    engine().destroy(open);

    Object& close = interface ? interface_element("tutup") : pressable("tutup");
    close.add<tutuppopup>().obj = panel_b;
    tap();
    EXPECT_FALSE(panel_b->active_self());
    engine().destroy(close);
  }
}

TEST_F(ShowHideTest, APopupButtonWithoutItsPopupReportsAndGoesOn) {
  pressable("buka").add<bukapopup>();
  tap();
  EXPECT_EQ(engine().diagnostics().lines().size(), 1u);
}

}  // namespace
}  // namespace antariksa

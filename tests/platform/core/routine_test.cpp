// Timed routines: when they run, resume and end.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/engine.hpp"
#include "platform/core/object.hpp"

namespace antariksa {
namespace {

using Lines = std::vector<std::string>;

// Its routines write their steps to the log; `when_awake` and `each_update` let a test act.
class Waiter : public Component {
 public:
  // Both are empty unless a test sets them, and calling an empty std::function throws, hence the
  // checks before each call.
  std::function<void(Waiter&)> when_awake, each_update;

  void awake() override {
    if (when_awake) when_awake(*this);
  }
  void update() override {
    // This line lets a test see that update ran before a routine resumed; frame() filters it out
    // for the others.
    note("update");
    if (each_update) each_update(*this);
  }

  // "<name> begins", a wait, "<name> ends".
  Routine one_wait(std::string name, float seconds) {
    note(name + " begins");
    // The name is taken by value, so the coroutine keeps its own copy. A reference to a temporary
    // string would dangle once the routine resumes.
    co_await wait(seconds);
    note(name + " ends");
  }
  Routine two_waits(std::string name, float seconds) {
    note(name + " begins");
    co_await wait(seconds);
    note(name + " middle");
    co_await wait(seconds);
    note(name + " ends");
  }
  // Starts another routine of its own between two waits.
  Routine outer(float seconds) {
    note("outer begins");
    co_await wait(seconds);
    // The inner routine runs up to its first wait inside this call, so "inner begins" is logged
    // before "outer goes on".
    start_routine(one_wait("inner", seconds));
    note("outer goes on");
    co_await wait(seconds);
    note("outer ends");
  }
  // Switches its own object off (or destroys it) between two waits.
  Routine switch_self_off(bool destroy) {
    note("self begins");
    // The wait of zero moves the switching off out of start_routine and into a later frame, where
    // the engine resumes the routine.
    co_await wait(0);
    if (destroy) {
      engine().destroy(object());
    } else {
      object().set_active(false);
    }
    note("self after switching off");  // the rest of this step runs: a routine is not torn off
                                       // mid-step
    co_await wait(0);
    note("self never");
  }
  void note(const std::string& line) { engine().log().write(line); }
};

class RoutineTest : public ::testing::Test {
 protected:
  Waiter& waiter(std::string name = "w") { return engine_.create(std::move(name)).add<Waiter>(); }
  // Steps one frame and returns what it logged, without the update lines.
  Lines frame(float dt = 0.1f) {
    // Whatever was logged before the step is dropped. A test that wants the lines from
    // start_routine must call take_log() first.
    engine_.log().clear();
    engine_.step(dt);
    Lines lines;
    for (const auto& line : engine_.log().lines()) {
      if (line != "update") lines.push_back(line);
    }
    return lines;
  }
  Lines take_log() {
    // The lines are copied before the log is cleared.
    Lines lines = engine_.log().lines();
    engine_.log().clear();
    return lines;
  }
  Engine engine_{sandbox_services};
};

TEST_F(RoutineTest, StartingOneRunsItAtOnceUpToItsFirstWait) {
  Waiter& w = waiter();
  w.start_routine(w.one_wait("r", 1));
  EXPECT_EQ(take_log(), (Lines{"r begins"}));
}

struct WaitCase {
  // The name becomes part of the test's name, so it must be unique and made of letters, digits and
  // underscores.
  const char* name;
  float seconds;
  float dt;
  int frames_until_resumed;  // counted from the frame after the one it started in
};

class WaitLength : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitLength, ResumesInTheFirstFrameWhoseScaledTimeReachesTheWait) {
  const WaitCase& c = GetParam();
  Waiter& w = waiter();
  w.start_routine(w.one_wait("r", c.seconds));
  // Counting from 1 leaves out the last frame, which is checked after the loop: for 10 frames,
  // nine must be silent and the tenth resumes.
  for (int i = 1; i < c.frames_until_resumed; ++i) {
    EXPECT_TRUE(frame(c.dt).empty()) << "frame " << i;
  }
  EXPECT_EQ(frame(c.dt), (Lines{"r ends"}));
}

// A wait of 0.25 is not over at 0.2 and ends at 0.3, the third frame. The cases with 0.1 and 1/60
// add up fractions that binary cannot hold exactly, where a rounding error would cost or save a
// frame. NaN compares false with everything, so a careless comparison would wait for ever.
INSTANTIATE_TEST_SUITE_P(
    Waits, WaitLength,
    ::testing::Values(WaitCase{"one_second_at_ten_frames_a_second", 1.0f, 0.1f, 10},
                      WaitCase{"sixtieths_add_up_to_exactly_one_second", 1.0f, 1.0f / 60, 60},
                      WaitCase{"a_wait_between_two_frames_ends_on_the_later", 0.25f, 0.1f, 3},
                      WaitCase{"three_frames_of_a_tenth_make_three_tenths", 0.3f, 0.1f, 3},
                      WaitCase{"seven_tenths_of_a_second", 0.7f, 0.1f, 7},
                      WaitCase{"a_minute_at_sixty_frames_a_second", 60.0f, 1.0f / 60, 3600},
                      WaitCase{"a_long_frame_ends_a_short_wait", 0.01f, 1.0f, 1},
                      WaitCase{"zero_resumes_in_the_next_frame", 0.0f, 0.1f, 1},
                      WaitCase{"negative_resumes_in_the_next_frame", -1.0f, 0.1f, 1},
                      WaitCase{"zero_even_when_the_next_frame_takes_no_time", 0.0f, 0.0f, 1},
                      WaitCase{"not_a_number_resumes_in_the_next_frame",
                               std::numeric_limits<float>::quiet_NaN(), 0.1f, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Waits after a frame time that was infinite or huge still last as long as they say.
TEST_F(RoutineTest, BadFrameTimesLeaveLaterWaitsTheirLength) {
  Waiter& w = waiter();
  // A clock that simply added this up would stay infinite, and after the huge frame it would be
  // too coarse to notice steps of 0.1.
  frame(std::numeric_limits<float>::infinity());
  frame(1e30f);
  w.start_routine(w.one_wait("r", 0.5f));
  take_log();
  for (int i = 1; i < 5; ++i) EXPECT_TRUE(frame(0.1f).empty()) << "frame " << i;
  EXPECT_EQ(frame(0.1f), (Lines{"r ends"}));
}

TEST_F(RoutineTest, AWaitOfZeroNeverResumesInTheFrameItBegan) {
  Waiter& w = waiter();
  w.each_update = [](Waiter& self) {
    self.each_update = nullptr;
    // This runs during update, before the same frame gets to resuming routines, so it is the
    // earliest chance for a wrong resumption.
    self.start_routine(self.one_wait("r", 0));
  };
  EXPECT_EQ(frame(), (Lines{"r begins"})) << "step 7 comes after the update that started it";
  EXPECT_EQ(frame(), (Lines{"r ends"}));
}

TEST_F(RoutineTest, WaitsCountScaledTime) {
  Waiter& w = waiter();
  engine_.set_time_scale(2);
  w.start_routine(w.one_wait("r", 1));
  // Each frame counts as 0.2 s, so four frames make 0.8 and the fifth reaches 1.
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(frame(0.1f).empty());
  EXPECT_EQ(frame(0.1f), (Lines{"r ends"})) << "five frames of 0.1 s at double speed";
}

TEST_F(RoutineTest, NothingResumesWhileTheTimeScaleIsZeroNotEvenAWaitOfZero) {
  Waiter& w = waiter();
  w.start_routine(w.one_wait("short", 0));
  w.start_routine(w.one_wait("long", 0.5f));
  take_log();
  engine_.set_time_scale(0);
  // A time scale of zero is not the same as a frame of zero length: in the table above, a wait of
  // zero does resume when the frame takes no time.
  for (int i = 0; i < 20; ++i) EXPECT_TRUE(frame(0.1f).empty());
  engine_.set_time_scale(1);
  EXPECT_EQ(frame(0.1f), (Lines{"short ends"}));
  // The first frame after the pause already counted 0.1, so these three bring the long wait to 0.4
  // and the next one to 0.5.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(frame(0.1f).empty());
  EXPECT_EQ(frame(0.1f), (Lines{"long ends"})) << "the paused frames did not count";
}

TEST_F(RoutineTest, RoutinesResumeAfterUpdateInTheFrameOrder) {
  Waiter& w = waiter();
  w.start_routine(w.one_wait("r", 0));
  take_log();
  // The engine is stepped directly because frame() would remove the "update" line whose place is
  // being checked.
  engine_.step(0.1f);
  EXPECT_EQ(take_log(), (Lines{"update", "r ends"}));
}

TEST_F(RoutineTest, SwitchingTheObjectOffBeforeTheWaitIsOverEndsTheRoutine) {
  Waiter& w = waiter();
  w.start_routine(w.two_waits("r", 0.2f));
  EXPECT_EQ(frame(), Lines{});
  // One frame of 0.1 has passed, so the first wait of 0.2 is half over. Off and on follow with no
  // frame between, so the routine must end at the switch itself and not at a later check.
  w.object().set_active(false);
  w.object().set_active(true);  // switching on again does not bring it back
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(frame().empty());
}

TEST_F(RoutineTest, SwitchingAnAncestorOffEndsTheRoutinesBelow) {
  Object& root = engine_.create("root");
  Waiter& w = engine_.create("child", &root).add<Waiter>();
  w.start_routine(w.one_wait("r", 0.2f));
  // The child's own flag does not change here; it becomes inactive through its parent, and that
  // must end the routine too.
  root.set_active(false);
  root.set_active(true);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(frame().empty());
}

TEST_F(RoutineTest, DestroyingTheObjectEndsTheRoutine) {
  Waiter& w = waiter();
  w.start_routine(w.one_wait("r", 0.1f));
  engine_.destroy(w.object());
  // The wait would have been over in the first of these frames.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(frame().empty());
}

TEST_F(RoutineTest, StopRoutinesEndsEveryRoutineOfThatComponentOnly) {
  Waiter& a = waiter("a");
  Waiter& b = waiter("b");
  a.start_routine(a.one_wait("a1", 0));
  a.start_routine(a.one_wait("a2", 0));
  b.start_routine(b.one_wait("b1", 0));
  // Both routines of a end before their first resumption, while the one of b, equally due, carries
  // on.
  a.stop_routines();
  EXPECT_EQ(frame(), (Lines{"b1 ends"}));
}

TEST_F(RoutineTest, ARoutineThatSwitchesItsOwnObjectOffGoesNoFurtherThanThatStep) {
  Waiter& w = waiter();
  w.start_routine(w.switch_self_off(false));
  // The routine resumes, switches its object off, finishes the step and is ended at its second
  // wait, so "self never" is not logged.
  EXPECT_EQ(frame(), (Lines{"self after switching off"}));
  EXPECT_FALSE(w.object().active_self());
  w.object().set_active(true);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(frame().empty());
}

TEST_F(RoutineTest, ARoutineThatDestroysItsOwnObjectGoesNoFurtherThanThatStep) {
  Waiter& w = waiter();
  // The Ref turns empty when the object is destroyed, which can be asked after the step; the
  // reference w must not be used by then.
  const Ref<Object> object(&w.object());
  w.start_routine(w.switch_self_off(true));
  EXPECT_EQ(frame(), (Lines{"self after switching off"}));
  EXPECT_FALSE(object);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(frame().empty());
}

TEST_F(RoutineTest, ARoutineThatSwitchesItsObjectOffAtOnceIsEndedAtItsFirstWait) {
  Waiter& w = waiter();
  auto at_once = [](Waiter& self) -> Routine {
    self.object().set_active(false);
    self.note("went on");
    co_await wait(0);
    self.note("never");
  };
  w.start_routine(at_once(w));
  // The object goes off while start_routine is still running the first step. The step is completed
  // and the routine ends at its wait.
  EXPECT_EQ(take_log(), (Lines{"went on"}));
  w.object().set_active(true);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(frame().empty());
}

TEST_F(RoutineTest, RoutinesStartedFromWithinRoutinesRunAtOnceAndResumeOnTheirOwn) {
  Waiter& w = waiter();
  w.start_routine(w.outer(0.1f));
  EXPECT_EQ(take_log(), (Lines{"outer begins"}));
  // The inner routine starts while the frame is resuming routines, and it is not resumed again in
  // that same frame.
  EXPECT_EQ(frame(), (Lines{"inner begins", "outer goes on"}));
  EXPECT_EQ(frame(), (Lines{"outer ends", "inner ends"}))
      << "the outer one was waiting first; the inner one, started in step 7, waits its own time";
}

TEST_F(RoutineTest, ARoutineStartedFromARoutineThatSwitchesTheObjectOffEndsThemBoth) {
  Waiter& w = waiter();
  auto inner = [](Waiter& self) -> Routine {
    self.note("inner switches off");
    self.object().set_active(false);
    co_await wait(0);
    self.note("inner never");
  };
  // The captured reference lives in the lambda object, not in the coroutine, so both lambdas must
  // outlive the routines they made. As locals of the test they do.
  auto outer = [&inner](Waiter& self) -> Routine {
    co_await wait(0);
    self.start_routine(inner(self));
    self.note("outer finishes its step");
    co_await wait(0);
    self.note("outer never");
  };
  w.start_routine(outer(w));
  // The inner routine switches the object off while the outer one is in the middle of its step.
  // The outer step still finishes, and then both are ended.
  EXPECT_EQ(frame(), (Lines{"inner switches off", "outer finishes its step"}));
  w.object().set_active(true);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(frame().empty());
}

TEST_F(RoutineTest, AwakeMayStartARoutineAndSwitchingOffBeforeEnablingEndsIt) {
  Object& host = engine_.create("host");
  host.set_active(false);
  auto made = std::make_unique<Waiter>();
  // The hook has to be set before awake runs, so the component is made by hand and passed to add,
  // instead of letting add<Waiter>() make it.
  made->when_awake = [](Waiter& self) {
    self.start_routine(self.one_wait("from awake", 0));
    self.object().set_active(false);  // before on_enable
  };
  host.add(std::move(made));
  host.set_active(true);
  EXPECT_EQ(take_log(), (Lines{"from awake begins"}));
  host.set_active(true);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(frame().empty());
  // Starting a routine from awake is allowed: nothing is reported, unlike for the inactive
  // component in the next test.
  EXPECT_TRUE(engine_.diagnostics().lines().empty());
}

TEST_F(RoutineTest, ARoutineOfAnInactiveComponentIsNotStartedAndIsReported) {
  Waiter& w = waiter();
  w.object().set_active(false);
  w.start_routine(w.one_wait("r", 0));
  // The empty log also shows that calling one_wait merely makes the routine; its body runs when it
  // is started.
  EXPECT_TRUE(take_log().empty());
  ASSERT_EQ(engine_.diagnostics().lines().size(), 1u);
  // The report names the object in quotes, so the culprit can be found.
  EXPECT_NE(engine_.diagnostics().lines()[0].find("\"w\""), std::string::npos);
}

TEST_F(RoutineTest, ManyRoutinesStartingAndEndingEachOtherLeaveNothingBehind) {
  // Each update starts a routine on a neighbour and switches another off and on; the
  // sanitizers check that no routine outlives its component or resumes twice.
  std::vector<Waiter*> waiters;
  for (int i = 0; i < 8; ++i) waiters.push_back(&waiter("w" + std::to_string(i)));
  int tick = 0;
  for (size_t i = 0; i < waiters.size(); ++i) {
    // The index is captured by value because each hook needs its own; the other locals are
    // captured by reference and last for the whole test.
    waiters[i]->each_update = [&, i](Waiter& self) {
      ++tick;
      Waiter& next = *waiters[(i + 1) % waiters.size()];
      // An inactive neighbour is skipped, since starting a routine there would be reported. The
      // waits are 0, 0.05 or 0.1 s, that is, up to two frames.
      if (next.active())
        next.start_routine(next.two_waits("n", 0.05f * static_cast<float>(tick % 3)));
      // Because 5 and 7 share no factor, the switching off and on falls into changing combinations
      // with the starts.
      if (tick % 5 == 0) self.object().set_active(false);
      if (tick % 7 == 0) waiters[(i + 3) % waiters.size()]->object().set_active(true);
    };
  }
  for (int i = 0; i < 200; ++i) {
    engine_.step(0.05f);
    // More objects are switched off than on by the hooks, so without this the test could run down
    // to silence.
    if (i % 10 == 0) {
      for (Waiter* w : waiters) w->object().set_active(true);
    }
  }
  engine_.log().clear();
  for (Waiter* w : waiters) {
    // The hooks go first so that nothing new is started; switching off then ends the routines
    // still waiting.
    w->each_update = nullptr;
    w->object().set_active(false);
  }
  // These frames cover 0.5 s, longer than the two waits of any routine started above, so one left
  // behind would show up in the log.
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(frame().empty());
}

}  // namespace
}  // namespace antariksa

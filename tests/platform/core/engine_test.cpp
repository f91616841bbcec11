// The frame: its order, the start pass, physics steps, the main-thread queue, clocks; and
// what an object is: handles, memory, world transforms.
#include "platform/engine.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/object.hpp"
#include "platform/input/hit_area.hpp"
#include "support/vector_expect.hpp"

namespace antariksa {
namespace {

using Lines = std::vector<std::string>;

// Logs "<hook> <object>" for the frame's hooks and runs what a test hands it.
class Stepper : public Component {
 public:
  std::function<void(Stepper&)> when_started, each_fixed_update, when_pressed, each_update;
  bool* alive = nullptr;  // cleared when the component's memory is released
  int fixed_updates = 0;

  // Marks the release of the memory, which comes later than on_destroy; tests use the flag to tell
  // the two moments apart.
  ~Stepper() override {
    if (alive) *alive = false;
  }
  void start() override { hook("start", when_started); }
  void fixed_update() override {
    ++fixed_updates;
    hook("fixed_update", each_fixed_update);
  }
  void pointer_down(const PointerEvent&) override { hook("pointer_down", when_pressed); }
  void update() override { hook("update", each_update); }
  // The stored preference gives the end of the frame something to write, which shows that the
  // preferences are saved after the old scene is destroyed.
  void on_destroy() override {
    note("destroy");
    engine().prefs().set_int("left " + object().name(), 1);
  }
  // The wait hands control back even for zero seconds, so "routine" is logged when the frame runs
  // its routines and not inside start_routine.
  Routine soon() {
    co_await wait(0);
    note("routine");
  }
  void note(const std::string& what) { engine().log().write(what + " " + object().name()); }

 private:
  // Logged before the handler runs, so what the handler causes appears after the hook's own line.
  void hook(const char* what, const std::function<void(Stepper&)>& then) {
    note(what);
    if (then) then(*this);
  }
};

class EngineTest : public ::testing::Test {
 protected:
  Stepper& stepper(std::string name, Object* parent = nullptr) {
    return engine_.create(std::move(name), parent).add<Stepper>();
  }
  Lines take_log() {
    Lines lines = engine_.log().lines();
    engine_.log().clear();
    return lines;
  }
  Engine engine_{sandbox_services};
};

TEST_F(EngineTest, AFrameRunsItsStepsInTheOrderTheEngineNotesList) {
  // The process id keeps test processes that run at the same time out of each other's folder.
  const auto folder = std::filesystem::temp_directory_path() /
                      ("antariksa-engine-test-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  engine_.prefs().open(folder / "prefs.json");
  engine_.register_scene("next", [](Engine&) { return SceneBuild{}; });

  Stepper& s = stepper("s");
  s.object().add<BoxArea>();  // at the origin, where the pointer is
  s.start_routine(s.soon());
  engine_.input().set_button(true);
  engine_.post([this] { engine_.log().write("queue"); });
  // This just asks for the scene; the switch happens late in the step, so s still takes part in
  // the whole frame and is destroyed after its routine has run.
  engine_.load_scene("next");
  const int64_t writes = engine_.prefs().file_writes();

  engine_.step(engine_.fixed_step());  // one physics step
  EXPECT_EQ(take_log(), (Lines{"start s", "fixed_update s", "pointer_down s", "queue", "update s",
                               "routine s", "destroy s"}));
  EXPECT_EQ(engine_.scene_name(), "next");
  // Step 9 saw what step 8's on_destroy stored.
  EXPECT_EQ(engine_.prefs().file_writes(), writes + 1);
  EXPECT_NE(std::filesystem::file_size(folder / "prefs.json"), 0u);
  std::filesystem::remove_all(folder);
}

// A service's frame hooks run at their points, after the services' own, in the order added.
TEST_F(EngineTest, FrameHooksRunAtTheirPointsInTheOrderAdded) {
  engine_.register_scene("next", [](Engine&) { return SceneBuild{}; });
  Stepper& s = stepper("s");
  s.object().add<BoxArea>();
  engine_.input().set_button(true);
  // The text is captured by value because the hook runs during the step, long after the parameter
  // is gone.
  const auto hook = [this](FramePoint point, std::string what) {
    engine_.add_frame_hook(point, [this, what] { engine_.log().write(what); });
  };
  // The points are deliberately out of frame order here: the point decides when a hook runs, and
  // the order of adding matters just between hooks of the same point. The last End hook reads
  // "next", so the scene has been switched by then.
  hook(FramePoint::End, "end");
  hook(FramePoint::BeforeQueue, "before queue");
  hook(FramePoint::InputTaken, "input taken");
  hook(FramePoint::End, "end again");
  engine_.add_frame_hook(FramePoint::End,
                         [this] { engine_.log().write("end in " + engine_.scene_name()); });
  engine_.post([this] { engine_.log().write("queue"); });
  engine_.load_scene("next");
  engine_.step(engine_.fixed_step());
  EXPECT_EQ(take_log(), (Lines{"input taken", "start s", "fixed_update s", "pointer_down s",
                               "before queue", "queue", "update s", "destroy s", "end",
                               "end again", "end in next"}));
}

TEST_F(EngineTest, TheClocksAdvanceFirstSoEveryHookSeesThisFramesTime) {
  Stepper& s = stepper("s");
  double seen = -1;
  float seen_delta = -1;
  s.when_started = [&](Stepper& self) {
    seen = self.engine().time();
    seen_delta = self.engine().delta_time();
  };
  engine_.set_time_scale(0.5f);
  // Scaled time is 0.1 * 0.5 = 0.05, while unscaled time takes the full 0.1. The starting values
  // of -1 would show if the start handler had not run.
  engine_.step(0.1f);
  EXPECT_NEAR(seen, 0.05, 1e-6);
  EXPECT_NEAR(seen_delta, 0.05f, 1e-6f);
  EXPECT_NEAR(engine_.unscaled_time(), 0.1, 1e-6);
  EXPECT_EQ(engine_.clocks().frame, 1);
}

TEST_F(EngineTest, ANegativeFrameLengthCountsAsNone) {
  engine_.step(0.5f);
  // The second frame leaves both clocks at 0.5 and sets the frame's own length to 0, not to the
  // length of the frame before.
  engine_.step(-1.0f);
  EXPECT_NEAR(engine_.time(), 0.5, 1e-9);
  EXPECT_NEAR(engine_.unscaled_time(), 0.5, 1e-9);
  EXPECT_EQ(engine_.delta_time(), 0.0f);
}

// A frame time that is not finite counts as none; a huge one counts as the longest frame.
TEST_F(EngineTest, FrameTimesThatAreNotFiniteCountAsNoneAndHugeOnesAreCapped) {
  for (const float bad :
       {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
        std::numeric_limits<float>::quiet_NaN()}) {
    engine_.step(bad);
  }
  EXPECT_EQ(engine_.unscaled_time(), 0.0);
  EXPECT_EQ(engine_.time(), 0.0);
  // Finite but far too long, so it is cut to the longest frame instead of being dropped like the
  // values above.
  engine_.step(1e30f);
  EXPECT_EQ(engine_.unscaled_time(), double(Engine::kMaxFrameTime));
  EXPECT_EQ(engine_.delta_time(), Engine::kMaxFrameTime);
  engine_.set_time_scale(std::numeric_limits<float>::infinity());
  EXPECT_EQ(engine_.time_scale(), 0.0f);
}

TEST_F(EngineTest, ComponentsEnabledDuringStepsThreeToFiveStartBeforeUpdate) {
  Stepper& trigger = stepper("trigger");
  Stepper& by_physics = stepper("by_physics");
  Stepper& by_pointer = stepper("by_pointer");
  Stepper& by_queue = stepper("by_queue");
  trigger.object().add<BoxArea>();
  for (Stepper* s : {&by_physics, &by_pointer, &by_queue}) s->object().set_active(false);
  // The button is not pressed yet and the frame is shorter than a physics step, so the trigger
  // gets its start out of the way without firing any of the handlers set below.
  engine_.step(0.001f);  // the trigger starts; no physics step yet
  take_log();

  trigger.each_fixed_update = [&](Stepper& self) {
    self.each_fixed_update = nullptr;
    by_physics.object().set_active(true);
  };
  trigger.when_pressed = [&](Stepper&) {
    by_pointer.object().set_active(true);
    // Posted during the pointer step, ahead of the queue's turn, so the action still runs in this
    // frame.
    engine_.post([&] { by_queue.object().set_active(true); });
  };
  engine_.input().set_button(true);
  engine_.step(engine_.fixed_step());
  // Pending components are started after physics, after the pointer and after the queue, so each
  // one starts right behind the step that enabled it and still gets this frame's update.
  // by_physics has no fixed_update because the single physics step was over when it started.
  EXPECT_EQ(take_log(), (Lines{"fixed_update trigger", "start by_physics", "pointer_down trigger",
                               "start by_pointer", "start by_queue", "update trigger",
                               "update by_physics", "update by_pointer", "update by_queue"}));
}

TEST_F(EngineTest, AComponentEnabledInOnePhysicsStepStartsBeforeTheNextAndTakesPart) {
  Stepper& trigger = stepper("trigger");
  Stepper& late = stepper("late");
  late.object().set_active(false);
  trigger.each_fixed_update = [&](Stepper& self) {
    self.each_fixed_update = nullptr;
    late.object().set_active(true);
  };
  // Long enough for two physics steps. late is enabled in the first, starts between the two and
  // takes part in the second.
  engine_.step(2 * engine_.fixed_step());
  EXPECT_EQ(take_log(),
            (Lines{"start trigger", "fixed_update trigger", "start late", "fixed_update trigger",
                   "fixed_update late", "update trigger", "update late"}));
}

TEST_F(EngineTest, StartRunsOnceBeforeTheFirstUpdateAndNeverForANeverActiveComponent) {
  Stepper& once = stepper("once");
  Stepper& never = stepper("never");
  never.object().set_active(false);
  Stepper& flicker = stepper("flicker");
  flicker.object().set_active(false);  // enabled and disabled again before any frame
  flicker.object().set_active(true);
  flicker.object().set_active(false);
  // flicker was enabled for a moment, but at the time of the start pass it is off, so it gets no
  // start. Its turn comes in the next frame, once it is on again.
  engine_.step(0.001f);
  EXPECT_EQ(take_log(), (Lines{"start once", "update once"}));
  // Going off and on makes the component enabled anew, yet start is not repeated.
  once.object().set_active(false);
  once.object().set_active(true);
  flicker.object().set_active(true);
  engine_.step(0.001f);
  EXPECT_EQ(take_log(), (Lines{"start flicker", "update once", "update flicker"}));
  EXPECT_TRUE(once.started());
  EXPECT_FALSE(never.started());
}

TEST_F(EngineTest, AComponentSwitchedOffByAnEarlierStartIsNotStartedUntilItIsBack) {
  Stepper& first = stepper("first");
  Stepper& second = stepper("second");
  // Both are waiting for their start when the pass begins, and first comes earlier. second has to
  // be checked again when its turn comes, and it must keep its claim to a start for later.
  first.when_started = [&](Stepper&) { second.object().set_active(false); };
  engine_.step(0.001f);
  EXPECT_EQ(take_log(), (Lines{"start first", "update first"}));
  second.object().set_active(true);
  engine_.step(0.001f);
  EXPECT_EQ(take_log(), (Lines{"start second", "update first", "update second"}));
}

TEST_F(EngineTest, ComponentsCreatedByAStartStartInTheSamePass) {
  Stepper& maker = stepper("maker");
  // The new component joins the list of pending starts while the pass is going through it, so the
  // pass must go on until nothing is left.
  maker.when_started = [this](Stepper&) { stepper("made"); };
  engine_.step(0.001f);
  EXPECT_EQ(take_log(), (Lines{"start maker", "start made", "update maker", "update made"}));
}

TEST_F(EngineTest, UpdateRunsInTreeOrderAndSkipsComponentsSwitchedOffMeanwhile) {
  Object& root = engine_.create("root");
  Stepper& b = stepper("b", &root);
  stepper("c", &root);
  stepper("a");  // a later root comes after root's whole subtree
  engine_.step(0.001f);
  take_log();
  // a is still ahead in the same update pass when b switches it off, so whether a component is
  // enabled has to be looked at just before its update.
  b.each_update = [this](Stepper&) { engine_.find("a")->set_active(false); };
  engine_.step(0.001f);
  EXPECT_EQ(take_log(), (Lines{"update b", "update c"}));
}

// The number of entries in steps_per_frame is also the number of frames run, each of length dt.
struct PhysicsCase {
  const char* name;
  float fixed_step;
  float time_scale;
  float dt;
  std::vector<int> steps_per_frame;
};

class PhysicsSteps : public EngineTest, public ::testing::WithParamInterface<PhysicsCase> {};

TEST_P(PhysicsSteps, AnAccumulatorOfScaledTimeRunsWholeSteps) {
  const PhysicsCase& c = GetParam();
  engine_.set_fixed_step(c.fixed_step);
  engine_.set_time_scale(c.time_scale);
  Stepper& s = stepper("s");
  std::vector<int> seen;
  for (size_t i = 0; i < c.steps_per_frame.size(); ++i) {
    // fixed_updates is a running total; the difference across one step gives the count for that
    // frame.
    const int before = s.fixed_updates;
    engine_.step(c.dt);
    seen.push_back(s.fixed_updates - before);
  }
  EXPECT_EQ(seen, c.steps_per_frame);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, PhysicsSteps,
    ::testing::Values(
        PhysicsCase{"one_step_a_frame", 0.02f, 1, 0.02f, {1, 1, 1, 1, 1}},
        PhysicsCase{"half_a_step_a_frame", 0.02f, 1, 0.01f, {0, 1, 0, 1, 0, 1}},
        PhysicsCase{"remainders_carry_over", 0.02f, 1, 0.05f, {2, 3, 2, 3}},
        PhysicsCase{"sixty_frames_a_second", 0.02f, 1, 1.0f / 60, {0, 1, 1, 1, 1, 1, 0, 1, 1}},
        PhysicsCase{"time_scale_zero_runs_none", 0.02f, 0, 0.1f, {0, 0, 0}},
        PhysicsCase{"time_scale_counts", 0.02f, 0.5f, 0.04f, {1, 1, 1}},
        PhysicsCase{"another_fixed_length", 0.1f, 1, 0.25f, {2, 3, 2, 3}},
        PhysicsCase{"a_very_long_frame_is_bounded",
                    0.02f,
                    1,
                    10.0f,
                    {Engine::kMaxPhysicsStepsPerFrame, Engine::kMaxPhysicsStepsPerFrame}},
        PhysicsCase{"no_fixed_length_runs_none", 0, 1, 0.1f, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// The main-thread queue, the one part of the engine that other threads touch.
using MainThreadQueue = EngineTest;

TEST_F(MainThreadQueue, RunsActionsFromOtherThreadsInHandOverOrder) {
  std::vector<int> ran;
  std::thread worker([&] {
    // The worker just hands over the actions; they run in step on the main thread, so the vector
    // needs no lock. i is copied because the loop has moved on by then.
    for (int i = 0; i < 100; ++i) engine_.post([&ran, i] { ran.push_back(i); });
  });
  worker.join();
  EXPECT_TRUE(ran.empty()) << "nothing runs before the frame";
  engine_.step(0.01f);
  ASSERT_EQ(ran.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(ran[static_cast<size_t>(i)], i);
}

TEST_F(MainThreadQueue, ActionsPostedWhileTheQueueRunsWaitForTheNextFrame) {
  engine_.post([this] {
    engine_.log().write("first");
    // An action that posts itself again therefore runs once a frame and cannot hold up the frame.
    engine_.post([this] { engine_.log().write("second"); });
  });
  engine_.step(0.01f);
  EXPECT_EQ(take_log(), (Lines{"first"}));
  engine_.step(0.01f);
  EXPECT_EQ(take_log(), (Lines{"second"}));
}

TEST_F(MainThreadQueue, ManyThreadsMayPostAtOnce) {
  std::atomic<int> ran = 0;
  std::vector<std::thread> workers;
  for (int t = 0; t < 4; ++t) {
    workers.emplace_back([&] {
      for (int i = 0; i < 250; ++i) engine_.post([&ran] { ++ran; });
    });
  }
  // Stepping before the join makes handing over and running overlap. How many actions run here
  // depends on timing, so the total is checked after one more step, when every thread is done: 4 *
  // 250 = 1000.
  for (int frame = 0; frame < 20; ++frame) engine_.step(0.01f);  // while they post
  for (auto& worker : workers) worker.join();
  engine_.step(0.01f);
  EXPECT_EQ(ran.load(), 1000);
}

TEST_F(EngineTest, HandlesToADestroyedObjectReadEmptyAtOnceAndItsMemoryGoesAtTheEndOfTheFrame) {
  Object& root = engine_.create("root");
  Stepper& parent = stepper("parent", &root);
  Stepper& child = stepper("child", &parent.object());
  bool parent_alive = true, child_alive = true;
  // The components write to these local flags when they are released, so the step that releases
  // them has to come while the flags are in scope.
  parent.alive = &parent_alive;
  child.alive = &child_alive;
  const Ref<Object> object(&parent.object());
  const Ref<Object> below(&child.object());
  const Ref<Stepper> component(&child);
  // A handle converted to the base type must follow the same component and go empty with it.
  const Ref<Component> as_base(component);

  engine_.destroy(parent.object());
  EXPECT_FALSE(object);
  EXPECT_FALSE(below);
  EXPECT_FALSE(component);
  EXPECT_FALSE(as_base);
  EXPECT_EQ(root.child_count(), 0u);
  EXPECT_EQ(engine_.find("child"), nullptr);
  EXPECT_TRUE(parent_alive && child_alive) << "kept until the frame ends";
  engine_.step(0.01f);
  EXPECT_FALSE(parent_alive);
  EXPECT_FALSE(child_alive);
}

TEST_F(EngineTest, DestroyingDuringUpdateLeavesTheRestOfTheFrameSafe) {
  Stepper& a = stepper("a");
  stepper("b");
  Stepper& c = stepper("c");
  a.each_update = [this](Stepper&) {
    engine_.destroy(*engine_.find("b"));
    // The handler belongs to the object it destroys, so a's memory has to last at least until this
    // update returns. b is destroyed before its turn and gets no update, while c and its routine
    // go on as usual.
    engine_.destroy(*engine_.find("a"));  // itself
  };
  c.start_routine(c.soon());
  engine_.step(0.001f);
  EXPECT_EQ(take_log(), (Lines{"start a", "start b", "start c", "update a", "destroy b",
                               "destroy a", "update c", "routine c"}));
  engine_.step(0.001f);
  EXPECT_EQ(take_log(), (Lines{"update c"}));
}

TEST_F(EngineTest, DestroyingTwiceOrBetweenFramesIsHarmless) {
  Stepper& s = stepper("s");
  engine_.destroy(s.object());
  // The object's memory is still there before the step, so the second call finds it already
  // destroyed and does not run on_destroy again.
  engine_.destroy(s.object());
  engine_.step(0.01f);
  EXPECT_EQ(take_log(), (Lines{"destroy s"}));
}

TEST_F(EngineTest, ADetachedCopyStaysWithItsOwnerWhenDestroyed) {
  Object& original = engine_.create("original");
  std::unique_ptr<Object> copy = engine_.copy_detached(original);
  const Ref<Object> handle(copy.get());
  // Handles go empty as for any other object, but the unique_ptr still owns the memory. The step
  // below must not release it, or it would be freed twice.
  engine_.destroy(*copy);
  EXPECT_FALSE(handle);
  EXPECT_EQ(engine_.scene_roots().size(), 1u);
  engine_.step(0.01f);
  // Attaching it now would bring a dead object into the scene: refused and released.
  engine_.attach(std::move(copy));
  EXPECT_EQ(engine_.scene_roots().size(), 1u);
  EXPECT_EQ(engine_.diagnostics().lines().size(), 1u);
  engine_.step(0.01f);
}

// World transforms, compared within a ten-thousandth: they multiply down a chain of parents.

constexpr float kWorldTolerance = 1e-4f;

TEST_F(EngineTest, WorldValuesComeThroughTheWholeParentChain) {
  Object& root = engine_.create("root");
  root.set_local_position({1, 2, 3});
  root.set_local_rotation(Quat::euler({0, 0, 90}));
  root.set_local_scale({2, 2, 2});
  Object& child = engine_.create("child", &root);
  child.set_local_position({1, 0, 0});
  child.set_local_rotation(Quat::euler({0, 0, 45}));
  child.set_local_scale({1, 3, 1});
  Object& grandchild = engine_.create("grandchild", &child);
  grandchild.set_local_position({0, 1, 0});

  // (1,0,0) scaled to (2,0,0), turned to (0,2,0)
  expect_near(child.position(), {1, 4, 3}, kWorldTolerance);
  // Scales multiply axis by axis down the chain: 2 * 1, 2 * 3 and 2 * 1.
  expect_near(child.world_scale(), {2, 6, 2}, kWorldTolerance);
  EXPECT_TRUE(same_rotation(child.rotation(), Quat::euler({0, 0, 135})));
  // In the child's space (0,3,0) turned by 45°, then the root's scale, turn and move.
  const float h = 3.0f / std::sqrt(2.0f);
  // h is about 2.121, so (0,3,0) turned by 45° is (-h,h,0); adding the child's own position
  // (1,0,0) gives about (-1.121,2.121,0).
  const Vec3 in_root{1 - h, h, 0};
  // A quarter turn takes (x,y) to (-y,x), and the root's scale doubles both. With the root's
  // position added, the point is near (-3.243,-0.243,3).
  expect_near(grandchild.position(), Vec3{-2 * in_root.y, 2 * in_root.x, 0} + Vec3{1, 2, 3},
              kWorldTolerance);
  EXPECT_TRUE(same_rotation(grandchild.rotation(), Quat::euler({0, 0, 135})));
}

// Keeping one combined scale and one combined rotation would go wrong here: (1,0,0) scaled to
// (2,0,0) and then turned would give (0,2,0).
TEST_F(EngineTest, ANonUniformScaleAboveARotationShearsLikeAMatrixChain) {
  Object& stretched = engine_.create("stretched");
  stretched.set_local_scale({2, 1, 1});
  Object& turned = engine_.create("turned", &stretched);
  turned.set_local_rotation(Quat::euler({0, 0, 90}));
  Object& point = engine_.create("point", &turned);
  point.set_local_position({1, 0, 0});
  // Turned first to (0,1,0), which the stretch along x leaves alone.
  expect_near(point.position(), {0, 1, 0}, kWorldTolerance);
}

TEST_F(EngineTest, SetPositionUnderARotatedScaledParentKeepsTheWorldPosition) {
  Object& parent = engine_.create("parent");
  parent.set_local_position({10, 0, 0});
  parent.set_local_rotation(Quat::euler({0, 0, 90}));
  parent.set_local_scale({2, 2, 2});
  Object& child = engine_.create("child", &parent);
  // Worked backwards: less the parent's position this is (0,4,0), turned back by 90° it is
  // (4,0,0), and halved it is (2,0,0).
  child.set_position({10, 4, 0});
  expect_near(child.local_position(), {2, 0, 0}, kWorldTolerance);
  expect_near(child.position(), {10, 4, 0}, kWorldTolerance);

  Object& deeper = engine_.create("deeper", &child);
  child.set_local_rotation(Quat::euler({30, 20, 10}));
  child.set_local_scale({1, 0.5f, 3});
  // Two turned and unevenly scaled levels lie above deeper now, so no local value is worked out by
  // hand; reading the world position back is the check.
  for (const Vec3 target : {Vec3{0, 0, 0}, Vec3{-3, 7, 2}, Vec3{100, -50, 0.5f}}) {
    deeper.set_position(target);
    expect_near(deeper.position(), target, kWorldTolerance);
  }
}

TEST_F(EngineTest, SetRotationKeepsTheWorldRotation) {
  Object& parent = engine_.create("parent");
  parent.set_local_rotation(Quat::euler({10, 20, 30}));
  Object& child = engine_.create("child", &parent);
  const Quat wanted = Quat::euler({0, 0, 45});
  child.set_rotation(wanted);
  EXPECT_TRUE(same_rotation(child.rotation(), wanted));
}

TEST_F(EngineTest, AZeroParentScaleGivesZeroRatherThanNotANumber) {
  Object& parent = engine_.create("parent");
  parent.set_local_scale({0, 1, 1});
  Object& child = engine_.create("child", &parent);
  // No local x can reach world x = 5 when the parent's scale flattens that axis, and dividing by
  // it would give infinity. That axis becomes 0, while y is still solved as 5 / 1.
  child.set_position({5, 5, 0});
  EXPECT_EQ(child.local_position().x, 0.0f);
  EXPECT_EQ(child.local_position().y, 5.0f);
}

}  // namespace
}  // namespace antariksa

// Scene loads: what goes, what stays, what comes, and when.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.hpp"
#include "platform/core/object.hpp"

namespace antariksa {
namespace {

using Lines = std::vector<std::string>;

// Writes one line per hook, the hook's name and then the object's path, such as "awake a/c". All
// recorders share the engine's log, so a test can compare the order of calls across objects as a
// single list.
class Recorder : public Component {
 public:
  // Both are empty unless a test sets them, and calling an empty std::function throws, hence the
  // checks below. The hook's own line is written first, so anything the callback causes is logged
  // after it.
  std::function<void(Recorder&)> each_update, when_destroyed;
  void awake() override { note("awake"); }
  void on_enable() override { note("enable"); }
  void on_disable() override { note("disable"); }
  void start() override { note("start"); }
  void update() override {
    note("update");
    if (each_update) each_update(*this);
  }
  void on_destroy() override {
    note("destroy");
    if (when_destroyed) when_destroyed(*this);
  }

 private:
  void note(const char* hook) { engine().log().write(std::string(hook) + " " + object().path()); }
};

// A detached object with a recorder, for scene builders.
std::unique_ptr<Object> made(Engine& engine, std::string name, bool active = true) {
  auto object = std::make_unique<Object>(engine, std::move(name));
  object->add<Recorder>();
  // Set while the object is still detached, so an inactive object enters its scene already
  // switched off. Nothing is logged here: awake and enable wait until the scene is opened or
  // loaded.
  object->set_active(active);
  return object;
}

class SceneTest : public ::testing::Test {
 protected:
  // A builder makes new objects on each run and hands its roots over by unique_ptr, so the same
  // scene can be loaded again after it was left.
  SceneTest() {
    // "first": "a" with child "a/c", and "b", inactive, with child "b/d".
    engine_.register_scene("first", [](Engine& engine) {
      SceneBuild build;
      build.roots.push_back(made(engine, "a"));
      // The parent must already be in roots, since back() is the root pushed last. The pointer is
      // to the object itself, so it stays good when the vector grows.
      engine.attach(made(engine, "c"), build.roots.back().get());
      build.roots.push_back(made(engine, "b", false));
      // "d" is active in itself but stays silent under the inactive "b" until "b" is switched on.
      engine.attach(made(engine, "d"), build.roots.back().get());
      return build;
    });
    // "second": "e", then "f" (inactive), then "g".
    engine_.register_scene("second", [](Engine& engine) {
      SceneBuild build;
      build.roots.push_back(made(engine, "e"));
      build.roots.push_back(made(engine, "f", false));
      build.roots.push_back(made(engine, "g"));
      return build;
    });
    // Returns a root along with an error, so that a test can tell whether a failed build is
    // dropped whole or leaves "never" in the world.
    engine_.register_scene("broken", [](Engine& engine) {
      SceneBuild build;
      build.roots.push_back(made(engine, "never"));
      build.error = "scenes/broken.json: /objects/0: no such component";
      return build;
    });
  }
  // Copies the lines before clearing them, so each expectation covers only what happened since the
  // last call.
  Lines take_log() {
    Lines lines = engine_.log().lines();
    engine_.log().clear();
    return lines;
  }
  // Only for active objects that carry a Recorder: find() gives null for an unknown or inactive
  // object, and nothing is checked here.
  Recorder& recorder(const std::string& name) { return *engine_.find(name)->get<Recorder>(); }
  // gtest makes a new fixture for each test, so each one starts with its own engine and the three
  // scenes above.
  Engine engine_{sandbox_services};
};

// Opening works at once, without a step. Each object gets awake and then enable before its child's
// turn, and no start is logged yet.
TEST_F(SceneTest, OpeningASceneCreatesItsActiveObjectsInTreeOrderAndLeavesInactiveOnesAlone) {
  ASSERT_TRUE(engine_.open_scene("first"));
  EXPECT_EQ(engine_.scene_name(), "first");
  EXPECT_EQ(take_log(), (Lines{"awake a", "enable a", "awake a/c", "enable a/c"}));
  // find() passes over inactive objects, so "b" is reached by its path. Switching it on brings the
  // delayed awake and enable for it and for its child.
  engine_.find_path("b")->set_active(true);
  EXPECT_EQ(take_log(), (Lines{"awake b", "enable b", "awake b/d", "enable b/d"}));
}

TEST_F(SceneTest, ALoadTakesEffectAtTheEndOfTheFrameKeepingTheSurvivorsAndDestroyingTheRest) {
  engine_.open_scene("first");
  Object& kept = engine_.create("kept");
  kept.add<Recorder>();
  // The child gets a recorder too, to show that keeping a root keeps everything under it.
  engine_.create("kept child", &kept).add<Recorder>();
  engine_.keep_across_scenes(kept);
  // Gets the start hooks over with, and dropping the log removes the setup lines, so the list
  // below holds exactly one frame.
  engine_.step(0.01f);
  take_log();

  // Handles rather than pointers: they can still be asked after the load, when they must have
  // turned false.
  const Ref<Object> a(engine_.find("a")), b(engine_.find_path("b")), c(engine_.find("c"));
  // Asked for by the first object to update, so the updates of "a/c" and of the kept objects that
  // follow show that the load does not cut the frame short.
  recorder("a").each_update = [](Recorder& self) { self.engine().load_scene("second"); };
  engine_.step(0.01f);
  EXPECT_EQ(take_log(),
            (Lines{// the frame goes on in the old scene
                   "update a", "update a/c", "update kept", "update kept/kept child",
                   // step 8: the old scene goes; "b" and "b/d" were never created
                   "disable a", "disable a/c", "destroy a", "destroy a/c",
                   // then the new one comes, in tree order, without its inactive "f"
                   "awake e", "enable e", "awake g", "enable g"}));
  EXPECT_EQ(engine_.scene_name(), "second");
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  EXPECT_FALSE(c);
  ASSERT_EQ(engine_.kept_roots().size(), 1u);
  // Compared by address: the object itself was carried over, not a copy of it.
  EXPECT_EQ(engine_.kept_roots()[0].get(), &kept);
  EXPECT_TRUE(kept.child(0)->get<Recorder>()->active());

  // The survivors get no second start, since they had theirs before the load.
  engine_.step(0.01f);
  EXPECT_EQ(take_log(), (Lines{"start e", "start g", "update e", "update g", "update kept",
                               "update kept/kept child"}))
      << "the new scene starts in the next frame, before its first update; survivors come last";
}

// Two objects share the name "x". The kept one is older, yet find() must give the one in the
// scene, so age does not decide.
TEST_F(SceneTest, TheSurvivorsComeAfterTheSceneInTreeOrder) {
  engine_.create("x").add<Recorder>();
  engine_.keep_across_scenes(*engine_.find("x"));
  engine_.register_scene("with x", [](Engine& engine) {
    SceneBuild build;
    build.roots.push_back(made(engine, "x"));
    return build;
  });
  engine_.open_scene("with x");
  Object* found = engine_.find("x");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found, engine_.scene_roots()[0].get()) << "the current scene's comes first";
}

TEST_F(SceneTest, AnUnknownNameKeepsTheCurrentSceneAndIsReported) {
  engine_.open_scene("first");
  const Ref<Object> a(engine_.find("a"));
  engine_.load_scene("nowhere");
  engine_.step(0.01f);
  // The old scene is still alive because the name is found to be unknown before anything is torn
  // down.
  EXPECT_TRUE(a);
  EXPECT_EQ(engine_.scene_name(), "first");
  ASSERT_EQ(engine_.diagnostics().lines().size(), 1u);
  EXPECT_NE(engine_.diagnostics().lines()[0].find("\"nowhere\""), std::string::npos);
  // Opening reports its failure by returning false, while load_scene() can only leave a line in
  // the diagnostics. It comes after the count above, to which it could add a line.
  EXPECT_FALSE(engine_.open_scene("nowhere"));
  EXPECT_TRUE(a);
}

// A course that registers the rest of its scenes only when one of them is first asked for:
// whichever asks first (a look, a load at the end of a frame) finds them, and only once.
TEST_F(SceneTest, AnUnknownNameLetsTheCourseRegisterMoreScenesOnceBeforeTheAnswer) {
  int asked = 0;
  // Setting the handler does not call it. It runs when a name is not registered, and the name is
  // then looked up again, so "later" loads although it was unknown when the test began.
  engine_.on_unknown_scene([&] {
    ++asked;
    engine_.register_scene("later", [](Engine& engine) {
      SceneBuild build;
      build.roots.push_back(made(engine, "h"));
      return build;
    });
  });
  engine_.open_scene("first");
  EXPECT_TRUE(engine_.has_scene("second"));
  EXPECT_EQ(asked, 0) << "a registered scene asks for no more";
  engine_.load_scene("later");
  engine_.step(0.01f);
  EXPECT_EQ(engine_.scene_name(), "later");
  EXPECT_NE(engine_.find("h"), nullptr);
  // Two more unknown names, but the count stays at 1: the handler is used up once for the engine,
  // not once for each name.
  EXPECT_FALSE(engine_.has_scene("nowhere"));
  EXPECT_FALSE(engine_.open_scene("nowhere"));
  EXPECT_EQ(asked, 1);
}

TEST_F(SceneTest, ASceneThatCannotBeBuiltKeepsTheCurrentSceneAndIsReported) {
  engine_.open_scene("first");
  const Ref<Object> a(engine_.find("a"));
  // Tried both ways, at once and at the end of a frame. Each failure adds its own line to the
  // diagnostics, which makes the two counted below.
  EXPECT_FALSE(engine_.open_scene("broken"));
  engine_.load_scene("broken");
  engine_.step(0.01f);
  EXPECT_TRUE(a);
  EXPECT_EQ(engine_.scene_name(), "first");
  // The root that was built before the error must not reach the world.
  EXPECT_EQ(engine_.find("never"), nullptr);
  ASSERT_EQ(engine_.diagnostics().lines().size(), 2u);
  EXPECT_NE(engine_.diagnostics().lines()[0].find("no such component"), std::string::npos);
}

// There is one pending request and a newer one replaces it: "second" and then "first" leaves "a"
// in the world and no "e".
TEST_F(SceneTest, TheLastLoadAskedForInAFrameWins) {
  engine_.open_scene("first");
  engine_.load_scene("second");
  engine_.load_scene("first");
  take_log();
  engine_.step(0.01f);
  EXPECT_EQ(engine_.scene_name(), "first");
  EXPECT_NE(engine_.find("a"), nullptr);
  EXPECT_EQ(engine_.find("e"), nullptr);
}

// Only a root can be kept. The request for "a/c" is refused with a line naming its path, and the
// child then goes with its parent at the next load.
TEST_F(SceneTest, KeepingANonRootIsReportedAndItGoesWithItsScene) {
  engine_.open_scene("first");
  Object* child = engine_.find("c");
  // The plain pointer is of no use after the load, so the handle is what the last check asks.
  const Ref<Object> handle(child);
  engine_.keep_across_scenes(*child);
  ASSERT_EQ(engine_.diagnostics().lines().size(), 1u);
  EXPECT_NE(engine_.diagnostics().lines()[0].find("\"a/c\""), std::string::npos);
  EXPECT_TRUE(engine_.kept_roots().empty());
  engine_.load_scene("second");
  engine_.step(0.01f);
  EXPECT_FALSE(handle);
}

TEST_F(SceneTest, AKeptObjectSurvivesEveryLaterLoad) {
  Object& kept = engine_.create("kept");
  engine_.keep_across_scenes(kept);
  engine_.keep_across_scenes(kept);  // once is enough; twice is harmless
  // Starts with no scene open and returns to "first" at the end, so the object goes through a
  // first load, a change and a repeated scene.
  for (const char* scene : {"first", "second", "first"}) {
    engine_.load_scene(scene);
    engine_.step(0.01f);
    EXPECT_EQ(engine_.find("kept"), &kept) << scene;
  }
  // Keeping the same root twice must not be reported either.
  EXPECT_TRUE(engine_.diagnostics().lines().empty());
}

// Both settings belong to the engine, not to the scene, so replacing the scene must leave them as
// they were set.
TEST_F(SceneTest, TheTimeScaleAndTheFrameRatePersistAcrossLoads) {
  engine_.open_scene("first");
  engine_.set_time_scale(0.25f);
  engine_.set_target_frame_rate(30);
  engine_.load_scene("second");
  engine_.step(0.01f);
  EXPECT_EQ(engine_.time_scale(), 0.25f);
  EXPECT_EQ(engine_.target_frame_rate(), 30);
}

TEST_F(SceneTest, AHandlerDuringTheTeardownMayKeepARootNotYetDestroyed) {
  engine_.register_scene("two roots", [](Engine& engine) {
    SceneBuild build;
    build.roots.push_back(made(engine, "goes"));
    build.roots.push_back(made(engine, "saved"));
    return build;
  });
  engine_.open_scene("two roots");
  // Runs inside the destroy hook of "goes", the earlier root, while "saved" is still in the world
  // and can be found. Keeping it there takes it out of the teardown under way, so the teardown has
  // to respect changes made by hooks.
  engine_.find("goes")->get<Recorder>()->when_destroyed = [](Recorder& self) {
    self.engine().keep_across_scenes(*self.engine().find("saved"));
  };
  engine_.load_scene("second");
  engine_.step(0.01f);
  EXPECT_NE(engine_.find("saved"), nullptr);
  EXPECT_EQ(engine_.find("goes"), nullptr);
}

// Every root of the new scene is in the world before the first awake, so an early root finds
// a later one (and its children) at creation, whether the scene is opened or loaded.
TEST_F(SceneTest, AnEarlyRootFindsLaterRootsOfItsSceneWhenItIsCreated) {
  struct Seeker : Component {
    void awake() override { look("awake"); }
    void on_enable() override { look("enable"); }
    void look(const std::string& hook) {
      // "later child" is looked up by its bare name, at any depth. "b" is in the world too but
      // inactive, so it must be reported as missing.
      for (const char* name : {"later", "later child", "b"}) {
        engine().log().write(hook + " " + name + (engine().find(name) ? " found" : " missing"));
      }
    }
  };
  engine_.register_scene("seeking", [](Engine& engine) {
    SceneBuild build;
    // Made without a recorder, so its only lines are those of the Seeker.
    build.roots.push_back(std::make_unique<Object>(engine, "early"));
    build.roots.back()->add<Seeker>();
    build.roots.push_back(made(engine, "later"));
    engine.attach(made(engine, "later child"), build.roots.back().get());
    build.roots.push_back(made(engine, "b", false));
    return build;
  });
  // The six lookups stand before "awake later": the later roots can be found before their own
  // awake has run.
  const Lines expected{"awake later found",
                       "awake later child found",
                       "awake b missing",
                       "enable later found",
                       "enable later child found",
                       "enable b missing",
                       "awake later",
                       "enable later",
                       "awake later/later child",
                       "enable later/later child"};
  ASSERT_TRUE(engine_.open_scene("seeking"));
  EXPECT_EQ(take_log(), expected);
  engine_.open_scene("first");
  take_log();
  engine_.load_scene("seeking");
  engine_.step(0.01f);
  Lines loaded = take_log();
  // The step also logs the last frame and the teardown of "first". With those lines dropped, what
  // remains must match the opening exactly.
  std::erase_if(loaded, [](const std::string& line) {
    return line.starts_with("disable ") || line.starts_with("destroy ") ||
           line.starts_with("start ") || line.starts_with("update ");
  });
  EXPECT_EQ(loaded, expected);
}

// A handler of an early root that destroys or switches off a later root before its turn.
TEST_F(SceneTest, AnEarlyRootMayDestroyOrSwitchOffALaterRootBeforeItsWalk) {
  // Both lookups are dereferenced unchecked, which relies on the later roots being in the world
  // already when the first awake runs.
  struct Remover : Component {
    void awake() override {
      engine().destroy(*engine().find("doomed"));
      engine().find("sleeper")->set_active(false);
    }
  };
  engine_.register_scene("removing", [](Engine& engine) {
    SceneBuild build;
    build.roots.push_back(std::make_unique<Object>(engine, "early"));
    build.roots.back()->add<Remover>();
    build.roots.push_back(made(engine, "doomed"));
    build.roots.push_back(made(engine, "sleeper"));
    // Shows that the walk goes on past a root that was destroyed and one that was switched off.
    build.roots.push_back(made(engine, "last"));
    return build;
  });
  ASSERT_TRUE(engine_.open_scene("removing"));
  // "doomed" was never awoken, so it hears nothing; "sleeper" waits for its switch.
  EXPECT_EQ(take_log(), (Lines{"awake last", "enable last"}));
  EXPECT_EQ(engine_.find("doomed"), nullptr);
  // "sleeper" was only passed over, not dropped, so switching it on gives it its first awake and
  // enable.
  engine_.find_path("sleeper")->set_active(true);
  EXPECT_EQ(take_log(), (Lines{"awake sleeper", "enable sleeper"}));
}

TEST_F(SceneTest, ALoadAskedForWhileTheNewSceneIsBuiltHappensInTheNextFrame) {
  engine_.register_scene("bounce", [](Engine& engine) {
    SceneBuild build;
    auto object = std::make_unique<Object>(engine, "bouncer");
    struct Bouncer : Component {
      // awake runs while "bounce" is being put in place at the end of the frame, so this request
      // arises inside another load. It must wait: one step ends in "bounce", the next in "first".
      void awake() override { engine().load_scene("first"); }
    };
    object->add<Bouncer>();
    // The component is added before this line because the move leaves object empty.
    build.roots.push_back(std::move(object));
    return build;
  });
  engine_.load_scene("bounce");
  engine_.step(0.01f);
  EXPECT_EQ(engine_.scene_name(), "bounce");
  engine_.step(0.01f);
  EXPECT_EQ(engine_.scene_name(), "first");
}

}  // namespace
}  // namespace antariksa

// The activation walks: set_active, reparenting, destroying, and handlers that do any of
// these to other objects or their own while a walk is under way.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/engine.hpp"
#include "platform/core/object.hpp"

namespace antariksa {
namespace {

// Writes "<hook> <object>[.<tag>]" to the log for every lifetime hook, then runs what the
// test asked it to do in that hook.
class Recorder : public Component {
 public:
  std::string tag;
  std::function<void(Recorder&)> when_awake, when_enabled, when_disabled, when_destroyed;

  void awake() override { note("awake", when_awake); }
  void on_enable() override { note("enable", when_enabled); }
  void on_disable() override { note("disable", when_disabled); }
  void on_destroy() override { note("destroy", when_destroyed); }

 private:
  // The log line is written before the handler runs, so hooks that the handler sets off appear
  // below the hook that caused them. The expected lists in the tests depend on this to show how
  // walks nest. Tag "1" on A gives "awake A.1".
  void note(const char* hook, const std::function<void(Recorder&)>& then) {
    engine().log().write(std::string(hook) + " " + object().name() +
                         (tag.empty() ? "" : "." + tag));
    if (then) then(*this);
  }
};

using Lines = std::vector<std::string>;

class ActivationTest : public ::testing::Test {
 protected:
  // Root "P" (inactive) with children "A" (two recorders, children "A1", "A2") and "B".
  void SetUp() override {
    p_ = &engine_.create("P");
    // P goes off before it has children, so nothing built below it is awakened during set-up and
    // each test decides when the first walk happens.
    p_->set_active(false);
    a_ = &engine_.create("A", p_);
    a_->add<Recorder>().tag = "1";
    a_->add<Recorder>().tag = "2";
    a1_ = &engine_.create("A1", a_);
    a1_->add<Recorder>();
    a2_ = &engine_.create("A2", a_);
    a2_->add<Recorder>();
    b_ = &engine_.create("B", p_);
    b_->add<Recorder>();
  }
  Lines take_log() {
    Lines lines = engine_.log().lines();
    engine_.log().clear();
    return lines;
  }
  Recorder& recorder(Object& object, size_t index = 0) {
    return static_cast<Recorder&>(*object.components()[index]);
  }
  // Every component of every object in the world is enabled exactly when its object is
  // active in hierarchy.
  void expect_settled() {
    // A lambda cannot name itself, so it is handed itself as self. The explicit void is needed
    // because the recursive call comes before a return type could be deduced.
    auto check = [](auto& self, const std::vector<std::unique_ptr<Object>>& level) -> void {
      for (const auto& object : level) {
        for (const auto& component : object->components()) {
          // Equality catches both errors: a component left enabled on an inactive object, and one
          // left switched off on an active object.
          EXPECT_EQ(component->active(), object->active_in_hierarchy()) << object->path();
        }
        self(self, object->children());
      }
    };
    check(check, engine_.scene_roots());
  }

  Engine engine_{sandbox_services};
  Object *p_ = nullptr, *a_ = nullptr, *a1_ = nullptr, *a2_ = nullptr, *b_ = nullptr;
};

// An object's own components come first, each awakened and enabled before the next is touched. Its
// children follow depth first in the order they were created: A, then A1 and A2, then B.
TEST_F(ActivationTest, SwitchingOnWalksParentBeforeChildrenAndAwakesBeforeEnablingEach) {
  EXPECT_TRUE(take_log().empty()) << "objects under an inactive root are not created yet";
  p_->set_active(true);
  // All of it before set_active returned.
  EXPECT_EQ(take_log(), (Lines{"awake A.1", "enable A.1", "awake A.2", "enable A.2", "awake A1",
                               "enable A1", "awake A2", "enable A2", "awake B", "enable B"}));
  expect_settled();
}

TEST_F(ActivationTest, SwitchingOffWalksTheSameWayAndAwakeComesOnlyOnce) {
  p_->set_active(true);
  take_log();
  p_->set_active(false);
  EXPECT_EQ(take_log(),
            (Lines{"disable A.1", "disable A.2", "disable A1", "disable A2", "disable B"}));
  p_->set_active(true);
  EXPECT_EQ(take_log(), (Lines{"enable A.1", "enable A.2", "enable A1", "enable A2", "enable B"}));
  expect_settled();
}

TEST_F(ActivationTest, SettingTheStateAnObjectAlreadyHasDoesNothing) {
  p_->set_active(true);
  take_log();
  p_->set_active(true);
  a_->set_active(true);
  EXPECT_TRUE(take_log().empty());
  a_->set_active(false);
  take_log();
  a_->set_active(false);
  EXPECT_TRUE(take_log().empty());
}

TEST_F(ActivationTest, AnObjectSwitchedOnUnderAnInactiveParentWaitsForItsParent) {
  a1_->set_active(false);
  a1_->set_active(true);  // P is still off
  EXPECT_TRUE(take_log().empty());
  EXPECT_FALSE(a1_->active_in_hierarchy());
  a_->set_active(false);
  p_->set_active(true);
  EXPECT_EQ(take_log(), (Lines{"awake B", "enable B"})) << "A is off, so its subtree waits";
  a_->set_active(true);
  EXPECT_EQ(take_log(), (Lines{"awake A.1", "enable A.1", "awake A.2", "enable A.2", "awake A1",
                               "enable A1", "awake A2", "enable A2"}));
}

TEST_F(ActivationTest, AComponentAddedToAnActiveObjectIsCreatedAndEnabledAtOnce) {
  p_->set_active(true);
  take_log();
  // The tag has to be set before add, because adding to an active object runs awake at once and
  // that line already contains the tag.
  auto late = std::make_unique<Recorder>();
  late->tag = "late";
  b_->add(std::move(late));
  EXPECT_EQ(take_log(), (Lines{"awake B.late", "enable B.late"}));
  a_->set_active(false);
  take_log();
  a_->add<Recorder>();
  EXPECT_TRUE(take_log().empty()) << "on an inactive object it waits for the object";
}

TEST_F(ActivationTest, HandlersMaySwitchObjectsTheWalkHasNotReachedYet) {
  // A.1 switches A2 (not reached yet) off, and B... off and on again.
  recorder(*a_).when_enabled = [this](Recorder&) {
    a2_->set_active(false);
    b_->set_active(false);
    // B gets its walk right here, inside A.1's handler, which puts its lines between those of A.1
    // and A.2. When the outer walk comes to B later, it finds the recorder enabled and adds
    // nothing.
    b_->set_active(true);
  };
  p_->set_active(true);
  EXPECT_EQ(take_log(), (Lines{"awake A.1", "enable A.1", "awake B", "enable B", "awake A.2",
                               "enable A.2", "awake A1", "enable A1"}))
      << "B is walked once, when switched on; A2 never; the walk goes on past them";
  expect_settled();
}

TEST_F(ActivationTest, HandlersMaySwitchAnInactiveObjectOnMidWalkWithoutATwiceToldComponent) {
  // With its flag off, A2 would be passed over by P's walk. The handler turns it on just before
  // its turn, so both the inner call and the outer walk could tell it; the counts show that just
  // one does.
  a2_->set_active(false);
  recorder(*a1_).when_enabled = [this](Recorder&) { a2_->set_active(true); };
  p_->set_active(true);
  const Lines log = take_log();
  EXPECT_EQ(std::count(log.begin(), log.end(), "enable A2"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "awake A2"), 1);
  expect_settled();
}

TEST_F(ActivationTest, AHandlerThatSwitchesItsOwnObjectOffEndsThatObjectsWalk) {
  recorder(*a_).when_enabled = [](Recorder& self) { self.object().set_active(false); };
  p_->set_active(true);
  EXPECT_EQ(take_log(), (Lines{"awake A.1", "enable A.1", "disable A.1", "awake B", "enable B"}))
      << "A.2 and A's children are never created while A is off";
  expect_settled();
  // Left in place, the handler would switch A off again at the next enable. A.1 has had its awake
  // and now logs enable alone, while A.2 and the children get their first.
  recorder(*a_).when_enabled = nullptr;
  a_->set_active(true);
  EXPECT_EQ(take_log(), (Lines{"enable A.1", "awake A.2", "enable A.2", "awake A1", "enable A1",
                               "awake A2", "enable A2"}));
  expect_settled();
}

TEST_F(ActivationTest, AHandlerThatSwitchesItsParentOffAndOnAgainLeavesOneConsistentState) {
  recorder(*a1_).when_enabled = [this](Recorder& self) {
    // The inner switch-on enables A1 once more, and a handler still in place would call itself
    // without end.
    self.when_enabled = nullptr;
    p_->set_active(false);
    p_->set_active(true);
  };
  // The outer walk gets as far as A1. The inner switch-off disables A.1, A.2 and A1; the inner
  // switch-on enables them again and reaches A2 and B for the first time. The outer walk then
  // finds both done and must not repeat them.
  p_->set_active(true);
  expect_settled();
  const Lines log = take_log();
  EXPECT_EQ(std::count(log.begin(), log.end(), "awake A2"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "enable B"), 1)
      << "B was reached only by the inner walk";
}

TEST_F(ActivationTest, AHandlerThatSwitchesTheObjectOnAgainDuringItsDisableWalkWins) {
  p_->set_active(true);
  recorder(*a_, 0).when_disabled = [this](Recorder& self) {
    self.when_disabled = nullptr;
    p_->set_active(true);
  };
  take_log();
  // P ends up active although this call asked for the opposite: the later call, made inside A.1's
  // handler, decides. The outer walk has to notice that and stop, or it would disable A.2 and the
  // rest under an active P.
  p_->set_active(false);
  EXPECT_TRUE(p_->active_in_hierarchy());
  EXPECT_EQ(take_log(), (Lines{"disable A.1", "enable A.1"}))
      << "the rest were never switched off, so they are told nothing";
  expect_settled();
}

TEST_F(ActivationTest, AHandlerThatSwitchesTheParentOnDuringAChildsDisableWalkWins) {
  p_->set_active(true);
  recorder(*a1_).when_disabled = [this](Recorder& self) {
    self.when_disabled = nullptr;
    a2_->set_active(false);  // told at once
    p_->set_active(true);    // A2 stays off: its own flag is off
  };
  take_log();
  // The disable walk has passed A.1, A.2 and A1 when the handler switches P on, so those three
  // have to be enabled again. B was not reached and is still enabled, so neither walk writes a
  // line for it.
  p_->set_active(false);
  EXPECT_EQ(take_log(), (Lines{"disable A.1", "disable A.2", "disable A1", "disable A2",
                               "enable A.1", "enable A.2", "enable A1"}));
  EXPECT_FALSE(a2_->active_in_hierarchy());
  expect_settled();
}

TEST_F(ActivationTest, AnObjectMovedBeforeTheWalkReachesItIsStillCreated) {
  // A1's handler moves B (not reached yet, active in hierarchy, never told) under A, whose
  // children the walk has listed already.
  recorder(*a1_).when_enabled = [this](Recorder&) { b_->set_parent(a_); };
  p_->set_active(true);
  EXPECT_EQ(b_->parent(), a_);
  EXPECT_TRUE(recorder(*b_).active());
  const Lines log = take_log();
  EXPECT_EQ(std::count(log.begin(), log.end(), "enable B"), 1);
  expect_settled();
}

TEST_F(ActivationTest, AnObjectMovedUnderAnInactiveParentBeforeTheDisableWalkReachesItIsToldToo) {
  Object& off = engine_.create("off");
  off.set_active(false);
  p_->set_active(true);
  // During P's disable walk, A1 moves B (still enabled, inactive in hierarchy) under "off".
  recorder(*a1_).when_disabled = [&](Recorder&) { b_->set_parent(&off); };
  take_log();
  p_->set_active(false);
  EXPECT_EQ(b_->parent(), &off);
  EXPECT_FALSE(recorder(*b_).active());
  const Lines log = take_log();
  EXPECT_EQ(std::count(log.begin(), log.end(), "disable B"), 1);
  expect_settled();
}

TEST_F(ActivationTest, MovingAnObjectSwitchesItByItsNewParent) {
  Object& off = engine_.create("off");
  off.set_active(false);
  p_->set_active(true);
  take_log();
  b_->set_parent(&off);
  EXPECT_EQ(take_log(), (Lines{"disable B"}));
  b_->set_parent(nullptr);
  EXPECT_EQ(take_log(), (Lines{"enable B"}));
  EXPECT_EQ(b_->parent(), nullptr);
  a_->set_parent(a1_);  // under its own child
  EXPECT_EQ(a_->parent(), p_);
  EXPECT_FALSE(engine_.diagnostics().lines().empty());
}

TEST_F(ActivationTest, AHandlerThatDestroysItsOwnObjectDuringTheEnableWalk) {
  // A leaves P's child list at once, as the checks before the step show. Its memory has to last
  // longer, because the walk is still inside A when the handler returns.
  recorder(*a_).when_enabled = [this](Recorder& self) { engine_.destroy(self.object()); };
  p_->set_active(true);
  EXPECT_EQ(take_log(),
            (Lines{"awake A.1", "enable A.1", "disable A.1", "destroy A.1", "awake B", "enable B"}))
      << "components never created hear nothing";
  EXPECT_EQ(p_->child_count(), 1u);
  EXPECT_EQ(p_->child(0), b_);
  engine_.step(0.01f);  // released here; the sanitizers check nothing dangles
  expect_settled();
}

TEST_F(ActivationTest, AHandlerThatDestroysItsOwnObjectDuringTheDisableWalk) {
  p_->set_active(true);
  recorder(*a_).when_disabled = [this](Recorder& self) { engine_.destroy(self.object()); };
  take_log();
  // A.1 has already heard its disable when it destroys A. The rest of A's subtree is disabled
  // first, then on_destroy goes through the whole subtree, and P's walk carries on with B.
  p_->set_active(false);
  // Every component hears on_disable before on_destroy, once.
  EXPECT_EQ(take_log(),
            (Lines{"disable A.1", "disable A.2", "disable A1", "disable A2", "destroy A.1",
                   "destroy A.2", "destroy A1", "destroy A2", "disable B"}));
  engine_.step(0.01f);
}

TEST_F(ActivationTest, AHandlerThatDestroysTheParentOfTheObjectBeingWalked) {
  recorder(*a1_).when_enabled = [this](Recorder&) { engine_.destroy(*p_); };
  const Ref<Object> p(p_), a2(a2_);
  p_->set_active(true);
  EXPECT_FALSE(p);
  EXPECT_FALSE(a2);
  // A2 and B had not been awakened when P went, so neither appears. The three recorders that were
  // enabled are first disabled in walk order, then destroyed in the same order.
  EXPECT_EQ(take_log(), (Lines{"awake A.1", "enable A.1", "awake A.2", "enable A.2", "awake A1",
                               "enable A1", "disable A.1", "disable A.2", "disable A1",
                               "destroy A.1", "destroy A.2", "destroy A1"}));
  EXPECT_TRUE(engine_.scene_roots().empty());
  engine_.step(0.01f);
}

TEST_F(ActivationTest, DestroyingTellsOnlyComponentsThatWereEverCreated) {
  a_->set_active(false);
  p_->set_active(true);
  take_log();
  engine_.destroy(*p_);
  EXPECT_EQ(take_log(), (Lines{"disable B", "destroy B"}));
}

TEST_F(ActivationTest, ObjectsAddedToAnObjectOnItsWayOutGoWithIt) {
  p_->set_active(true);
  Ref<Object> late;
  // The child is made while its parent is already being destroyed. Its handle must read empty as
  // soon as destroy returns, before a step has released anything.
  recorder(*b_).when_destroyed = [&](Recorder& self) {
    Object& made = engine_.create("late", &self.object());
    made.add<Recorder>();
    late = &made;
  };
  engine_.destroy(*p_);
  EXPECT_FALSE(late);
  engine_.step(0.01f);
  EXPECT_EQ(engine_.find("late"), nullptr);
}

// Random handlers switch, move, create and destroy objects from within every hook. After
// each outer action every component must be enabled exactly when its object is active in
// hierarchy, and each component's hooks must follow awake (e d)* [x] with on_destroy only
// after it was switched off.
class Fuzzed : public Component {
 public:
  std::function<void()> act;
  std::string* history = nullptr;
  void awake() override { hear('a'); }
  void on_enable() override { hear('e'); }
  void on_disable() override { hear('d'); }
  void on_destroy() override { hear('x'); }

 private:
  // The letter is stored before act runs, so hooks that act sets off on this same component are
  // appended in the order they happened.
  void hear(char hook) {
    *history += hook;
    if (act) act();
  }
};

// State 'o' covers both awakened but not yet enabled and disabled again. "aedx" goes n, o, e, o, g
// and passes; "aex" fails at x, because the component is still on. A history that is empty or
// stops at "ae" passes, since the component may still be waiting or alive. After 'g' any further
// hook fails.
bool follows_the_lifetime(const std::string& history) {
  char state = 'n';  // new, off, on, gone
  for (char hook : history) {
    if (state == 'n' && hook == 'a')
      state = 'o';
    else if (state == 'o' && hook == 'e')
      state = 'e';
    else if (state == 'e' && hook == 'd')
      state = 'o';
    else if (state == 'o' && hook == 'x')
      state = 'g';
    else
      return false;
  }
  return true;
}

TEST(ActivationFuzz, RandomHandlersNeverLeaveAComponentInTheWrongState) {
  // Each seed builds a world of its own and is printed on failure, so a failing run can be
  // repeated from its number alone.
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    Engine engine{sandbox_services};
    std::mt19937 random(seed);
    std::vector<Ref<Object>> objects;
    std::vector<std::unique_ptr<std::string>> histories;
    int budget = 0;
    int named = 0;
    // Destroyed objects stay in the list as empty handles, hence the repeated draws; null means
    // that eight in a row were empty. The list must hold at least one entry, or the modulo divides
    // by zero.
    auto pick = [&]() -> Object* {
      for (int tries = 0; tries < 8; ++tries) {
        if (Object* o = objects[random() % objects.size()].get()) return o;
      }
      return nullptr;
    };
    std::function<void()> act;
    auto add_probe = [&](Object& object) {
      histories.push_back(std::make_unique<std::string>());
      auto probe = std::make_unique<Fuzzed>();
      probe->history = histories.back().get();
      // Goes through the variable act, which is filled in further down, because act needs change
      // and change in turn needs add_probe.
      probe->act = [&] { act(); };
      object.add(std::move(probe));
    };
    auto make = [&](Object* parent) {
      // The running number keeps names unique within this world, which the lookups by name in the
      // check below depend on.
      Object& object = engine.create("o" + std::to_string(named++), parent);
      objects.emplace_back(&object);
      add_probe(object);
      add_probe(object);
    };
    // One random change to an object: switch it, move it, destroy it (now and then), or give
    // it a child or a component.
    auto change = [&](Object& target) {
      const auto kind = random() % 20;
      if (kind < 9) {
        target.set_active(!target.active_self());
      } else if (kind < 14) {
        // pick may return null, which also makes a root, or an object below target, a move the
        // engine refuses.
        target.set_parent(random() % 4 == 0 ? nullptr : pick());
      } else if (kind < 15) {
        engine.destroy(target);
      } else if (kind < 18) {
        make(&target);
      } else {
        add_probe(target);
      }
    };
    act = [&] {
      // The budget bounds the recursion, since a change runs hooks and hooks call act again. It is
      // 0 while the first objects are made, so their hooks change nothing.
      if (budget <= 0 || random() % 3 != 0) return;
      --budget;
      if (Object* target = pick()) change(*target);
    };
    for (int i = 0; i < 6; ++i) make(nullptr);
    for (int i = 0; i < 18; ++i) make(pick());
    for (int round = 0; round < 300; ++round) {
      budget = 12;  // changes the handlers may make, all told, before the next outer one
      if (Object* target = pick()) {
        change(*target);
      } else {
        make(nullptr);
      }
      // Runs in rounds 0, 25, 50 and so on; in between, destroyed objects stay in memory while
      // more changes happen around them.
      if (round % 25 == 0) engine.step(0.01f);

      auto check = [&](auto& self, const std::vector<std::unique_ptr<Object>>& level) -> void {
        for (const auto& object : level) {
          for (const auto& component : object->components()) {
            ASSERT_EQ(component->active(), object->active_in_hierarchy())
                << "seed " << seed << " round " << round << " at " << object->path();
          }
          if (object->active_in_hierarchy()) {
            ASSERT_EQ(engine.find(object->name()), object.get()) << "seed " << seed;
          } else {
            ASSERT_EQ(engine.find(object->name()), nullptr) << "seed " << seed;
          }
          self(self, object->children());
        }
      };
      check(check, engine.scene_roots());
      for (const auto& history : histories) {
        ASSERT_TRUE(follows_the_lifetime(*history)) << "seed " << seed << ": " << *history;
      }
    }
    engine.step(0.01f);
  }
}

}  // namespace
}  // namespace antariksa

// Overlaps of hit areas: which pairs, in what order, and when they end.
#include "platform/input/overlap_pass.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/input/hit_area.hpp"
#include "support/areas.hpp"

namespace antariksa {
namespace {

using Lines = std::vector<std::string>;

// Logs "stay <object> <other object>" and "exit <object> <other object>".
class Toucher : public Component {
 public:
  std::function<void(Toucher&, HitArea&)> when_staying;
  void overlap_stay(HitArea& other) override {
    // Logged before the hook runs, because the hook may destroy the other object, whose name could
    // then no longer be read.
    note("stay", other);
    // Most tests set no hook, and calling an empty std::function would throw.
    if (when_staying) when_staying(*this, other);
  }
  void overlap_exit(HitArea& other) override { note("exit", other); }

 private:
  // The object that hears the event comes first, so a pair heard by both sides gives two mirrored
  // lines.
  void note(const char* what, HitArea& other) {
    engine().log().write(std::string(what) + " " + object().name() + " " + other.object().name());
  }
};

class OverlapPassTest : public ::testing::Test {
 protected:
  // With the default size, two boxes overlap when their centres are at most 2 apart on both x and
  // y. The Toucher makes the object log what it hears.
  Object& box(std::string name, Vec3 at, Vec3 size = {2, 2, 0}) {
    Object& object = box_area_object(engine_, std::move(name), at, size);
    object.add<Toucher>();
    return object;
  }
  Object& circle(std::string name, Vec3 at, float radius) {
    Object& object = circle_area_object(engine_, std::move(name), at, radius);
    object.add<Toucher>();
    return object;
  }
  // One physics step; what it logged.
  Lines physics_step() {
    // Clearing first drops lines left by setup and earlier steps. Advancing by exactly the fixed
    // step runs one physics step, and the lines are returned as a copy that later steps leave
    // alone.
    engine_.log().clear();
    engine_.step(engine_.fixed_step());
    return engine_.log().lines();
  }
  Engine engine_{sandbox_services};
};

TEST_F(OverlapPassTest, EveryOverlappingPairHearsStayBothWaysInTreeOrderEachStep) {
  box("a", {0, 0, 0});
  box("b", {1.5f, 0, 0});
  box("c", {-1.5f, 0, 0});  // b and c are apart
  box("far", {10, 0, 0});
  // b and c lie 1.5 to either side of a, so each overlaps it, while they are 3 apart from each
  // other. The second step gives the same lines again: stay is repeated for as long as the overlap
  // lasts.
  const Lines expected{"stay a b", "stay b a", "stay a c", "stay c a"};
  EXPECT_EQ(physics_step(), expected);
  EXPECT_EQ(physics_step(), expected);
}

TEST_F(OverlapPassTest, PairsAreOrderedByTheirEarlierThenTheirLaterArea) {
  // a is 10 wide and covers both others, which share one spot, so all three pairs exist: a with b,
  // a with c, then b with c.
  box("a", {0, 0, 0}, {10, 10, 0});
  box("b", {0, 0, 0});
  box("c", {0, 0, 0});
  EXPECT_EQ(physics_step(),
            (Lines{"stay a b", "stay b a", "stay a c", "stay c a", "stay b c", "stay c b"}));
}

TEST_F(OverlapPassTest, APairThatMovesApartHearsExitOnceBothWays) {
  box("a", {0, 0, 0});
  Object& b = box("b", {1, 0, 0});
  // This step makes the pair known. Without it there would be no overlap to end, and so no exit.
  physics_step();
  b.set_local_position({5, 0, 0});
  EXPECT_EQ(physics_step(), (Lines{"exit a b", "exit b a"}));
  EXPECT_EQ(physics_step(), Lines{});
}

TEST_F(OverlapPassTest, AnAreaDisabledMidOverlapEndsThePairForBothSides) {
  box("a", {0, 0, 0});
  Object& b = box("b", {1, 0, 0});
  physics_step();
  // Only the area is switched off, not its object, so b's Toucher goes on listening.
  b.get<BoxArea>()->enabled = false;
  EXPECT_EQ(physics_step(), (Lines{"exit a b", "exit b a"}))
      << "b's object is still active, so it hears the exit too";
  EXPECT_EQ(physics_step(), Lines{});
  b.get<BoxArea>()->enabled = true;
  EXPECT_EQ(physics_step(), (Lines{"stay a b", "stay b a"}));
}

TEST_F(OverlapPassTest, WhenOneSideIsDeactivatedOnlyTheSideStillActiveHearsTheExit) {
  box("a", {0, 0, 0});
  Object& b = box("b", {1, 0, 0});
  physics_step();
  // Here the whole object goes inactive, its Toucher included, so "exit b a" is missing, unlike
  // when only the area is disabled.
  b.set_active(false);
  EXPECT_EQ(physics_step(), (Lines{"exit a b"}));
  b.set_active(true);
  EXPECT_EQ(physics_step(), (Lines{"stay a b", "stay b a"}));
}

// The partner hears the exit at once, after the destroyed side is switched off and before its
// on_destroy, while the destroyed area can still be read.
TEST_F(OverlapPassTest, WhenOneSideIsDestroyedTheOtherHearsTheExitBeforeOnDestroy) {
  // Marks the two moments between which the partner's exit must fall.
  struct Leaving : Component {
    void on_disable() override { engine().log().write("disable " + object().name()); }
    void on_destroy() override { engine().log().write("destroy " + object().name()); }
  };
  box("a", {0, 0, 0});
  Object& holder = engine_.create("holder");
  Object& b = box("b", {1, 0, 0});
  b.add<Leaving>();
  // b is destroyed through its parent, so the exit must also come when an ancestor is what gets
  // destroyed.
  b.set_parent(&holder);
  physics_step();
  engine_.log().clear();
  engine_.destroy(holder);
  // No step has run since destroy, so all three lines were written during that call. The next step
  // must not repeat the exit.
  EXPECT_EQ(engine_.log().lines(), (Lines{"disable b", "exit a b", "destroy b"}));
  EXPECT_EQ(physics_step(), Lines{});
  box("c", {1, 0, 0});
  EXPECT_EQ(physics_step(), (Lines{"stay a c", "stay c a"}));
}

TEST_F(OverlapPassTest, ExitsComeBeforeStaysInAStep) {
  box("a", {0, 0, 0});
  Object& b = box("b", {1, 0, 0});
  Object& c = box("c", {9, 0, 0});
  physics_step();
  // b and c change places around a in a single step: one pair ends as another begins. They are
  // never near each other, so no third pair mixes in.
  b.set_local_position({9, 0, 0});
  c.set_local_position({-1, 0, 0});
  EXPECT_EQ(physics_step(), (Lines{"exit a b", "exit b a", "stay a c", "stay c a"}));
}

TEST_F(OverlapPassTest, APairWhoseTreeOrderChangesGoesOnWithoutASpuriousExit) {
  Object& a = box("a", {0, 0, 0});
  box("b", {1, 0, 0});
  physics_step();
  // The holder is created after b, so moving a under it puts a behind b. A pair remembered by its
  // order would look like one that ended and another that began; only the order of the stays may
  // change.
  Object& holder = engine_.create("holder");
  a.set_parent(&holder);  // now after b in tree order
  EXPECT_EQ(physics_step(), (Lines{"stay b a", "stay a b"}));
}

TEST_F(OverlapPassTest, TwoAreasOfOneObjectNeverPair) {
  Object& both = box("both", {0, 0, 0});
  // The object now has a box and a circle in the same place, which must not pair. Its single
  // Toucher hears for both areas, so the two pairs with other give four lines.
  both.add<CircleArea>().radius = 1;
  EXPECT_EQ(physics_step(), Lines{});
  box("other", {1, 0, 0});
  EXPECT_EQ(physics_step(),
            (Lines{"stay both other", "stay other both", "stay both other", "stay other both"}))
      << "each of both's areas pairs with other's";
}

TEST_F(OverlapPassTest, NoPhysicsStepNoOverlaps) {
  box("a", {0, 0, 0});
  box("b", {1, 0, 0});
  // The boxes do overlap, but scaled time stands still, so no amount of real time reaches a
  // physics step.
  engine_.set_time_scale(0);
  engine_.log().clear();
  for (int i = 0; i < 5; ++i) engine_.step(0.1f);
  EXPECT_TRUE(engine_.log().lines().empty());
}

TEST_F(OverlapPassTest, AHandlerThatDisablesAnAreaSkipsItsOtherStaysAndEndsItsPairsNextStep) {
  Object& a = box("a", {0, 0, 0});
  box("b", {1.5f, 0, 0});
  box("c", {-1.5f, 0, 0});
  a.get<Toucher>()->when_staying = [](Toucher& self, HitArea&) {
    self.object().get<BoxArea>()->enabled = false;
  };
  // After a's first stay its area is off, so "stay b a" and the whole pair with c are skipped.
  // Both pairs still count as begun, which is why the next step ends the one with c too, though
  // neither side heard a stay.
  EXPECT_EQ(physics_step(), (Lines{"stay a b"}));
  EXPECT_EQ(physics_step(), (Lines{"exit a b", "exit b a", "exit a c", "exit c a"}));
}

TEST_F(OverlapPassTest, AHandlerThatDestroysTheOtherSideIsSafe) {
  box("a", {0, 0, 0});
  box("b", {1.5f, 0, 0});
  box("c", {-1.5f, 0, 0});
  // b is destroyed while its own pair is being reported: a hears the exit at once, b hears nothing
  // more, and the step still goes on to c.
  engine_.find("a")->get<Toucher>()->when_staying = [this](Toucher&, HitArea& other) {
    engine_.destroy(other.object());
  };
  EXPECT_EQ(physics_step(), (Lines{"stay a b", "exit a b", "stay a c", "exit a c"}));
  EXPECT_EQ(physics_step(), Lines{});
}

struct ShapeCase {
  const char* name;
  bool first_is_circle;
  Vec3 first_at;
  float first_extent;  // box side or circle radius
  bool second_is_circle;
  Vec3 second_at;
  float second_extent;
  bool overlap;
};

// Joins the fixture's helpers to a test parameter. WithParamInterface is used because
// TestWithParam would bring in a second ::testing::Test base.
class Shapes : public OverlapPassTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(Shapes, OverlapByTheirShapes) {
  const ShapeCase& c = GetParam();
  auto make = [&](const char* name, bool is_circle, Vec3 at, float extent) {
    if (is_circle) {
      circle(name, at, extent);
    } else {
      box(name, at, {extent, extent, 0});
    }
  };
  make("p", c.first_is_circle, c.first_at, c.first_extent);
  make("q", c.second_is_circle, c.second_at, c.second_extent);
  // No pair exists before the first step, so it can log only stays, and one line is enough to show
  // an overlap.
  EXPECT_EQ(!physics_step().empty(), c.overlap);
}

// Touching counts as overlapping. "circles_apart" has centres about 2.12 apart against radii
// summing to 2, though their bounding boxes overlap. The circle beside the box reaches x = 0.9,
// past the edge at 1. The one off the corner is about 1.13 from (1, 1) with radius 1, so it
// misses.
INSTANTIATE_TEST_SUITE_P(
    Pairs, Shapes,
    ::testing::Values(
        ShapeCase{"boxes_apart", false, {0, 0, 0}, 2, false, {2.5f, 0, 0}, 2, false},
        ShapeCase{"boxes_touching", false, {0, 0, 0}, 2, false, {2, 0, 0}, 2, true},
        ShapeCase{"boxes_apart_vertically", false, {0, 0, 0}, 2, false, {0, 3, 0}, 2, false},
        ShapeCase{"circles_touching", true, {0, 0, 0}, 1, true, {2, 0, 0}, 1, true},
        ShapeCase{"circles_apart", true, {0, 0, 0}, 1, true, {1.5f, 1.5f, 0}, 1, false},
        ShapeCase{"circle_beside_a_box", true, {2, 0, 0}, 1.1f, false, {0, 0, 0}, 2, true},
        ShapeCase{"circle_off_a_boxs_corner", true, {1.8f, 1.8f, 0}, 1, false, {0, 0, 0}, 2, false},
        ShapeCase{"circle_inside_a_box", true, {0, 0, 0}, 0.1f, false, {0, 0, 0}, 4, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Scattered boxes and circles, a few far larger than the rest (two of them overlapping), and
// one that is nowhere. `clusters` groups them around points far apart, which leaves the grid
// mostly empty; `drop_zones` adds as many large boxes in three sizes, from ten to a few
// thousand times the rest, so that they fill coarser grids of their own and meet each other
// and the areas of finer grids.
struct Layout {
  const char* name;
  // Used as a divisor, so it must be at least 1.
  int clusters;
  int drop_zones;
};

class OverlapPassBroadPhase : public ::testing::TestWithParam<Layout> {};

TEST_P(OverlapPassBroadPhase, FindsExactlyThePairsATestOfEveryPairFinds) {
  Engine engine{sandbox_services};
  // The fixed seed gives the same random sequence on each run, so a failure can be repeated.
  std::mt19937 random(11);
  std::uniform_real_distribution<float> place(0, 20), extent(0.2f, 2.5f);
  for (int i = 0; i < 300; ++i) {
    Object& object = engine.create("o" + std::to_string(i));
    // One cluster puts everything near the origin; seven spread the objects over points from 0 to
    // 6000 on both axes.
    const float cluster = 1000.0f * static_cast<float>(i % GetParam().clusters);
    object.set_local_position({cluster + place(random), cluster + place(random), 0});
    // Every third object is stretched along x, so the pass has to use scaled extents, not the raw
    // size or radius.
    object.set_local_scale({i % 3 == 0 ? 2.0f : 1.0f, 1, 1});
    if (i % 2) {
      object.add<CircleArea>().radius = extent(random) / 2;
    } else {
      object.add<BoxArea>().size = {extent(random), extent(random), 0};
    }
  }
  // Large areas look the grid up, huge ones (tens of thousands of cells) sweep, and they
  // meet each other as well as the rest.
  struct Big {
    Vec3 at;
    float size;
  };
  for (const Big big :
       {Big{{5, 5, 0}, 15}, Big{{12, 8, 0}, 15}, Big{{-40, -40, 0}, 15}, Big{{10, 10, 0}, 80},
        Big{{60, 0, 0}, 80}, Big{{-300, -300, 0}, 80}, Big{{0, 30, 0}, 250}}) {
    // Pairs are compared by object name, so names must be unique. Position and size together keep
    // these seven apart.
    Object& large = engine.create("large " + std::to_string(static_cast<int>(big.at.x)) + " " +
                                  std::to_string(static_cast<int>(big.size)));
    large.set_local_position(big.at);
    large.add<BoxArea>().size = {big.size, big.size, 0};
  }
  std::uniform_real_distribution<float> zone_at(-1000, 1000), zone_scale(1, 2);
  for (int i = 0; i < GetParam().drop_zones; ++i) {
    constexpr float kZoneSizes[] = {12, 150, 3000};
    Object& zone = engine.create("zone " + std::to_string(i));
    zone.set_local_position({zone_at(random), zone_at(random), 0});
    // Widths run from 12 to 24, 150 to 300 and 3000 to 6000, and heights from half the width to
    // the full width.
    const float size = kZoneSizes[i % 3] * zone_scale(random);
    zone.add<BoxArea>().size = {size, size * zone_scale(random) / 2, 0};
  }
  // NaN compares false with every number and belongs to no grid cell, so this area must get
  // through the pass without upsetting the others.
  engine.create("nowhere").add<CircleArea>().offset = {std::nanf(""), 0, 0};

  std::set<std::pair<std::string, std::string>> expected;
  const std::vector<HitArea*> live = engine.live_hit_areas();
  // The reference answer: each pair is tested directly once, with the earlier area first. Every
  // object here has one area, so a pair of names stands for a pair of areas.
  for (size_t i = 0; i < live.size(); ++i) {
    for (size_t j = i + 1; j < live.size(); ++j) {
      if (live[i]->overlaps(*live[j])) {
        expected.emplace(live[i]->object().name(), live[j]->object().name());
      }
    }
  }
  struct Collect : Component {
    std::set<std::pair<std::string, std::string>>* into = nullptr;
    void overlap_stay(HitArea& other) override {
      into->emplace(object().name(), other.object().name());
    }
  };
  std::set<std::pair<std::string, std::string>> heard;
  // The target set has to be assigned before the pass runs, since into starts out null.
  for (HitArea* area : live) area->object().add<Collect>().into = &heard;
  // The pass is run directly and the engine is never stepped, so what is heard comes from this
  // pass alone.
  OverlapPass pass;
  for (int step = 0; step < 2; ++step) {  // the second reuses the first one's storage
    heard.clear();
    pass.run(engine.live_hit_areas());
    for (const auto& [first, second] : expected) {
      EXPECT_TRUE(heard.contains({first, second})) << first << " " << second;
      EXPECT_TRUE(heard.contains({second, first})) << second << " " << first;
    }
    // The loop above finds missing pairs; the size finds surplus ones, as each expected pair
    // accounts for exactly two entries.
    EXPECT_EQ(heard.size(), 2 * expected.size());
  }
  EXPECT_GT(expected.size(), 30u) << "the scene should hold a fair number of pairs";
}

// The names become part of the test names, where GoogleTest allows only letters, digits and
// underscores. The last layout has 40 zones of each size.
INSTANTIATE_TEST_SUITE_P(Layouts, OverlapPassBroadPhase,
                         ::testing::Values(Layout{"dense", 1, 0}, Layout{"sparse", 7, 0},
                                           Layout{"many_drop_zones", 1, 120}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace antariksa

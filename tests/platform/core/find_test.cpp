// Finding objects by name (active ones only, first in tree order) and by path.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine.hpp"
#include "platform/core/object.hpp"

namespace antariksa {
namespace {

// Tree order is depth first: a root, then its children in turn with everything below them, then
// the next root. The three objects named "x" therefore rank deep_x_, mid_x_, root_x_, and most
// tests take the front one away in some manner and check which comes next.
class FindTest : public ::testing::Test {
 protected:
  // "root1/inner/x", "root1/x2", "root2/x", "x": three objects named "x".
  FindTest() {
    // The order of these calls sets the order among siblings, so inserting a create here shifts
    // the expected answers. The engine owns the objects and the fixture keeps plain pointers to
    // them.
    root1_ = &engine_.create("root1");
    inner_ = &engine_.create("inner", root1_);
    deep_x_ = &engine_.create("x", inner_);
    engine_.create("x2", root1_);
    root2_ = &engine_.create("root2");
    mid_x_ = &engine_.create("x", root2_);
    root_x_ = &engine_.create("x");
  }
  Engine engine_{sandbox_services};
  Object *root1_, *inner_, *deep_x_, *root2_, *mid_x_, *root_x_;
};

TEST_F(FindTest, FindsTheFirstActiveObjectInTreeOrderWithExactlyThatName) {
  EXPECT_EQ(engine_.find("x"), deep_x_);
  // "x2" is child 1 because inner was created first under root1 and is child 0.
  EXPECT_EQ(engine_.find("x2"), root1_->child(1));
  EXPECT_EQ(engine_.find("X"), nullptr);
  EXPECT_EQ(engine_.find("x "), nullptr);
  EXPECT_EQ(engine_.find(""), nullptr);
  EXPECT_EQ(engine_.find("nobody"), nullptr);
}

TEST_F(FindTest, InactiveObjectsAreNotFoundNorAreObjectsUnderThem) {
  deep_x_->set_active(false);
  EXPECT_EQ(engine_.find("x"), mid_x_);
  // Here mid_x_ itself stays switched on; it drops out because its parent is off.
  root2_->set_active(false);
  EXPECT_EQ(engine_.find("x"), root_x_);
  EXPECT_EQ(engine_.find("root2"), nullptr);
  root_x_->set_active(false);
  EXPECT_EQ(engine_.find("x"), nullptr);
  root2_->set_active(true);
  EXPECT_EQ(engine_.find("x"), mid_x_);
  // Switching back on restores the old place in the order: deep_x_ is ahead of mid_x_ again, not
  // behind it as the last one enabled.
  deep_x_->set_active(true);
  EXPECT_EQ(engine_.find("x"), deep_x_);
}

TEST_F(FindTest, DestroyedObjectsAreNotFoundFromTheMomentTheyAreDestroyed) {
  // Destroying inner takes deep_x_ below it out of the search as well, before any step has run.
  // The step further down must not change the answer.
  engine_.destroy(*inner_);
  EXPECT_EQ(engine_.find("x"), mid_x_);
  EXPECT_EQ(engine_.find("inner"), nullptr);
  engine_.step(0.01f);
  EXPECT_EQ(engine_.find("x"), mid_x_);
}

TEST_F(FindTest, ARenamedObjectIsFoundByItsNewNameOnly) {
  deep_x_->set_name("y");
  EXPECT_EQ(engine_.find("x"), mid_x_);
  EXPECT_EQ(engine_.find("y"), deep_x_);
  // Two objects are now called "y". Tree order decides between them, not which was renamed first.
  root_x_->set_name("y");
  EXPECT_EQ(engine_.find("y"), deep_x_);
}

TEST_F(FindTest, MovingAnObjectChangesWhereItIsInTreeOrder) {
  root_x_->set_parent(root1_);  // now before root2's "x", after root1/inner/x
  deep_x_->set_active(false);
  EXPECT_EQ(engine_.find("x"), root_x_);
  // As a child of inner, mid_x_ now comes before root_x_, which is a later child of root1. The one
  // "x" ahead of it, deep_x_, is switched off.
  mid_x_->set_parent(inner_);
  EXPECT_EQ(engine_.find("x"), mid_x_);
}

TEST_F(FindTest, ObjectsCreatedLaterComeLaterUnlessTheyArePlacedEarlier) {
  Object& later = engine_.create("x");
  deep_x_->set_active(false);
  mid_x_->set_active(false);
  EXPECT_EQ(engine_.find("x"), root_x_);
  root_x_->set_active(false);
  EXPECT_EQ(engine_.find("x"), &later);
  // This is the newest object, yet it sits below the first root and so comes before the older root
  // "later".
  Object& placed = engine_.create("x", inner_);
  EXPECT_EQ(engine_.find("x"), &placed);
}

TEST_F(FindTest, TheCurrentSceneComesBeforeTheSurvivingObjects) {
  Object& kept = engine_.create("k");
  engine_.create("x", &kept);
  engine_.keep_across_scenes(kept);
  engine_.create("k");  // a scene root made after the kept one
  // The kept "k" is older, but it has left the scene's roots, so the newer scene root is the
  // answer.
  EXPECT_EQ(engine_.find("k"), engine_.scene_roots().back().get());
  deep_x_->set_active(false);
  mid_x_->set_active(false);
  root_x_->set_active(false);
  EXPECT_EQ(engine_.find("x"), kept.child(0));
}

TEST_F(FindTest, DetachedObjectsAreFoundOnlyOnceAttached) {
  auto detached = std::make_unique<Object>(engine_, "loose");
  Object& child = engine_.attach(std::make_unique<Object>(engine_, "loose child"), detached.get());
  EXPECT_EQ(engine_.find("loose"), nullptr);
  EXPECT_EQ(engine_.find("loose child"), nullptr);
  // Attaching the parent brings the child in with it; the child needs no attach of its own.
  Object& attached = engine_.attach(std::move(detached), root2_);
  EXPECT_EQ(engine_.find("loose"), &attached);
  EXPECT_EQ(engine_.find("loose child"), &child);
}

TEST_F(FindTest, ManyObjectsOfOneNameStayCorrectAsTheyComeAndGo) {
  std::vector<Object*> made;
  for (int i = 0; i < 200; ++i) made.push_back(&engine_.create("same", i % 2 ? root2_ : root1_));
  // Tree order: root1's (even i) before root2's (odd i).
  EXPECT_EQ(engine_.find("same"), made[0]);
  // This switches off the hundred objects under root1, leaving made[1], the first of the odd ones
  // under root2, in front.
  for (int i = 0; i < 200; i += 2) made[static_cast<size_t>(i)]->set_active(false);
  EXPECT_EQ(engine_.find("same"), made[1]);
  engine_.destroy(*made[1]);
  EXPECT_EQ(engine_.find("same"), made[3]);
  // Leaving the index swaps the last of a name into the gap: order must not matter.
  engine_.destroy(*made[199]);
  // With 1 and 199 destroyed and 3 renamed, 5 is the first active "same" left.
  made[3]->set_name("other");
  EXPECT_EQ(engine_.find("same"), made[5]);
  EXPECT_EQ(engine_.find("other"), made[3]);
  // The loop ends at 197 because 199 is already destroyed. What remains of the name is the
  // inactive even ones, hence the nullptr.
  for (int i = 5; i < 199; i += 2) engine_.destroy(*made[static_cast<size_t>(i)]);
  EXPECT_EQ(engine_.find("same"), nullptr);
  made[0]->set_active(true);
  EXPECT_EQ(engine_.find("same"), made[0]);
}

TEST_F(FindTest, FindPathFollowsNamesFromARootActiveOrNot) {
  root1_->set_active(false);
  EXPECT_EQ(engine_.find_path("root1/inner/x"), deep_x_);
  EXPECT_EQ(engine_.find_path("root2/x"), mid_x_);
  EXPECT_EQ(engine_.find_path("x"), root_x_);
  EXPECT_EQ(engine_.find_path("root1/x"), nullptr);
  EXPECT_EQ(engine_.find_path("inner/x"), nullptr) << "paths start at a root";
  // With two roots of one name, the path may lead through the second.
  Object& twin = engine_.create("root1");
  Object& only_here = engine_.create("only here", &twin);
  // The first "root1" has no such child, so the search must go on to the next root of that name
  // instead of giving up.
  EXPECT_EQ(engine_.find_path("root1/only here"), &only_here);
}

}  // namespace
}  // namespace antariksa

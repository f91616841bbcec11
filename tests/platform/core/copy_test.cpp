// Copying objects (instantiate): subtrees, author fields, and references inside and outside.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/declare/registry.hpp"

namespace antariksa {
namespace {

// Holds a reference of every kind and two plain fields; `runtime` is not an author field.
class Linker : public Component {
 public:
  Ref<Object> target;
  Ref<Linker> partner;
  std::vector<Ref<Object>> targets;
  int32_t count = 0;
  std::string label;
  int runtime = 0;

  // A copy takes over the fields listed here. One that is left out, such as runtime, starts from
  // its initialiser in the copy.
  static void describe(TypeBuilder<Linker>& type) {
    type.field("target", &Linker::target)
        .field("partner", &Linker::partner)
        .field("targets", &Linker::targets)
        .field("count", &Linker::count)
        .field("label", &Linker::label);
  }
  // What the copy's fields hold when it is created.
  void awake() override {
    engine().log().write("awake " + object().path() + " -> " + (target ? target->path() : "none"));
  }
};

class Unregistered : public Component {};

class CopyTest : public ::testing::Test {
 protected:
  // "outside" (a linker), and "original" with a linker, children "inner a" and "inner b"
  // (a linker), and an inactive "inner c" below "inner b".
  CopyTest() {
    // Registration has to come before any copying, because components of types the registry does
    // not know are dropped from copies.
    engine_.registry().add<Linker>("linker");
    outside_ = &engine_.create("outside");
    outside_linker_ = &outside_->add<Linker>();
    original_ = &engine_.create("original");
    // Position, rotation and scale all differ from their defaults, so a copy that lost one of them
    // would not compare equal.
    original_->set_local_position({1, 2, 3});
    original_->set_local_rotation(Quat::euler({0, 0, 30}));
    original_->set_local_scale({2, 2, 1});
    root_linker_ = &original_->add<Linker>();
    inner_a_ = &engine_.create("inner a", original_);
    inner_b_ = &engine_.create("inner b", original_);
    inner_b_linker_ = &inner_b_->add<Linker>();
    inner_c_ = &engine_.create("inner c", inner_b_);
    // Switched off before its linker is added, so that linker has had no awake when the tests
    // begin.
    inner_c_->set_active(false);
    inner_c_->add<Linker>();

    root_linker_->target = inner_a_;
    root_linker_->partner = inner_b_linker_;
    // One entry of each sort: the copied root itself, an object outside, an object inside, and an
    // empty handle whose place in the list must be kept.
    root_linker_->targets = {original_, outside_, inner_b_, {}};
    root_linker_->count = 5;
    root_linker_->label = "akar";
    root_linker_->runtime = 99;
    inner_b_linker_->target = outside_;
    inner_b_linker_->partner = outside_linker_;
    // The linkers on active objects were awakened as they were added, before their fields were
    // set. Dropping those lines leaves the tests with the lines of the copies alone.
    engine_.log().clear();
  }
  Engine engine_{sandbox_services};
  Object *outside_, *original_, *inner_a_, *inner_b_, *inner_c_;
  Linker *outside_linker_, *root_linker_, *inner_b_linker_;
};

TEST_F(CopyTest, ReferencesInsideTheSubtreePointAtTheCopiesAndOutsideAtTheSameTarget) {
  Object& copy = engine_.instantiate(*original_);
  ASSERT_EQ(copy.child_count(), 2u);
  Object& copy_a = *copy.child(0);
  Object& copy_b = *copy.child(1);
  const Linker& root = *copy.get<Linker>();
  const Linker& b = *copy_b.get<Linker>();

  EXPECT_EQ(root.target.get(), &copy_a);
  // A component reference is redirected like an object reference: it leads to the linker on the
  // copied inner b, not to the one on the original.
  EXPECT_EQ(root.partner.get(), &b);
  ASSERT_EQ(root.targets.size(), 4u);
  EXPECT_EQ(root.targets[0].get(), &copy);
  EXPECT_EQ(root.targets[1].get(), outside_);
  EXPECT_EQ(root.targets[2].get(), &copy_b);
  EXPECT_FALSE(root.targets[3]);
  EXPECT_EQ(b.target.get(), outside_);
  EXPECT_EQ(b.partner.get(), outside_linker_);
  // The original is untouched.
  EXPECT_EQ(root_linker_->target.get(), inner_a_);
  EXPECT_EQ(inner_b_linker_->target.get(), outside_);
}

TEST_F(CopyTest, ACopyHasEveryAuthorFieldNameFlagAndTransformButNoRunTimeState) {
  Object& copy = engine_.instantiate(*original_);
  EXPECT_EQ(copy.name(), "original");
  EXPECT_EQ(copy.local_position(), original_->local_position());
  EXPECT_EQ(copy.local_rotation(), original_->local_rotation());
  EXPECT_EQ(copy.local_scale(), original_->local_scale());
  const Linker& root = *copy.get<Linker>();
  EXPECT_EQ(root.count, 5);
  EXPECT_EQ(root.label, "akar");
  EXPECT_EQ(root.runtime, 0);
  Object& copy_c = *copy.child(1)->child(0);
  EXPECT_EQ(copy_c.name(), "inner c");
  EXPECT_FALSE(copy_c.active_self());
  EXPECT_EQ(copy.child(1)->components().size(), 1u);
}

TEST_F(CopyTest, CopiesAreCreatedWithTheirFieldsSetAndInactiveOnesWait) {
  // The root's line already names a target, so references are in place before the first awake
  // runs. The paths read like the original's because a copy keeps the name and is a root too.
  Object& copy = engine_.instantiate(*original_);
  EXPECT_EQ(engine_.log().lines(), (std::vector<std::string>{"awake original -> original/inner a",
                                                             "awake original/inner b -> outside"}))
      << "the inactive copy of inner c is not created yet";
  engine_.log().clear();
  copy.child(1)->child(0)->set_active(true);
  EXPECT_EQ(engine_.log().lines(),
            (std::vector<std::string>{"awake original/inner b/inner c -> none"}));
}

TEST_F(CopyTest, ACopyGoesUnderTheParentItIsGivenOrBecomesARoot) {
  Object& under = engine_.instantiate(*inner_b_, outside_);
  EXPECT_EQ(under.parent(), outside_);
  EXPECT_EQ(outside_->child(0), &under);
  Object& root = engine_.instantiate(*inner_a_);
  EXPECT_EQ(root.parent(), nullptr);
  // A new root goes to the end of the list of roots.
  EXPECT_EQ(engine_.scene_roots().back().get(), &root);
}

TEST_F(CopyTest, ACopyOfACopyRefersToItsOwnSubtree) {
  Object& first = engine_.instantiate(*original_);
  // References in the first copy point into the first copy, so they count as inside when it is
  // copied in turn and are redirected once more.
  Object& second = engine_.instantiate(first);
  EXPECT_EQ(second.get<Linker>()->target.get(), second.child(0));
  EXPECT_EQ(first.get<Linker>()->target.get(), first.child(0));
}

TEST_F(CopyTest, ADetachedCopyJoinsTheWorldOnlyWhenAttached) {
  std::unique_ptr<Object> copy = engine_.copy_detached(*original_);
  // The copy's own flags are on, but outside the world nothing is awakened. References within it
  // are resolved already, before it is attached.
  EXPECT_TRUE(engine_.log().lines().empty());
  EXPECT_FALSE(copy->active_in_hierarchy());
  EXPECT_EQ(copy->get<Linker>()->target.get(), copy->child(0));
  // attach takes over ownership and returns the object; the linker is enabled by the time it does.
  Object& attached = engine_.attach(std::move(copy));
  EXPECT_TRUE(attached.get<Linker>()->active());
}

TEST_F(CopyTest, ComponentsOfUnregisteredTypesAreLeftOutAndReported) {
  inner_a_->add<Unregistered>();
  Object& copy = engine_.instantiate(*original_);
  // The object itself is still copied, just without the component. The single diagnostic names the
  // original by its path, so the author can find it.
  EXPECT_TRUE(copy.child(0)->components().empty());
  ASSERT_EQ(engine_.diagnostics().lines().size(), 1u);
  EXPECT_NE(engine_.diagnostics().lines()[0].find("original/inner a"), std::string::npos);
}

TEST_F(CopyTest, CopyingAnInactiveObjectGivesAnInactiveCopy) {
  // The linker on the original had its awake earlier, and its disable writes nothing, so an empty
  // log means that the copy's awake was held back.
  original_->set_active(false);
  Object& copy = engine_.instantiate(*original_);
  EXPECT_FALSE(copy.active_self());
  EXPECT_TRUE(engine_.log().lines().empty());
  EXPECT_FALSE(copy.get<Linker>()->active());
}

}  // namespace
}  // namespace antariksa

// Moving an object among its siblings: the order of children, and the tree order that the
// frame's walks follow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/core/object.hpp"

namespace antariksa {
namespace {

class Named : public Component {
 public:
  void update() override { engine().log().write(object().name()); }
};

std::vector<std::string> names(const Object& parent) {
  std::vector<std::string> out;
  for (const auto& child : parent.children()) out.push_back(child->name());
  return out;
}

TEST(SiblingOrder, AMovedChildShiftsTheOnesBetweenAndTheFrameFollowsTheNewOrder) {
  struct Case {
    size_t from, to;
    std::vector<std::string> order;
  };
  const std::vector<Case> cases = {{0, 2, {"b", "c", "a", "d"}},
                                   {3, 1, {"a", "d", "b", "c"}},
                                   {1, 1, {"a", "b", "c", "d"}},
                                   {1, 99, {"a", "c", "d", "b"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
    Engine engine;
    Object& parent = engine.create("parent");
    for (const char* name : {"a", "b", "c", "d"}) engine.create(name, &parent).add<Named>();
    Object& moved = *parent.child(c.from);
    moved.set_sibling_index(c.to);
    EXPECT_EQ(names(parent), c.order);
    EXPECT_EQ(parent.child(moved.sibling_index()), &moved);
    engine.step(0.02f);
    EXPECT_EQ(engine.log().lines(), c.order);
  }
}

TEST(SiblingOrder, RootsMoveAmongTheRoots) {
  Engine engine;
  engine.create("a");
  Object& b = engine.create("b");
  b.set_sibling_index(0);
  EXPECT_EQ(engine.scene_roots()[0].get(), &b);
  EXPECT_EQ(b.sibling_index(), 0u);
}

}  // namespace
}  // namespace antariksa

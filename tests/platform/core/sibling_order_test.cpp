/*
 * Moves one object among its siblings, under a parent or among the roots of a scene, and reads the
 * new order back as a string of one-letter names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.hpp"

namespace antariksa {
namespace {

std::string order(const std::vector<std::unique_ptr<Object>>& objects) {
  std::string out;
  for (const auto& object : objects) out += object->name();
  return out;
}

TEST(SiblingOrderTest, AnObjectMovesToItsNewPlaceAndTheOthersKeepTheirOrder) {
  struct Case {
    size_t from, to;
    const char* expected;
  };
  // The target counts places once the object is taken out: for 0 to 2, "a" leaves "bcde" and goes
  // in at 2, giving "bcade". An index past the end, such as 99, means the last place, 4.
  for (const Case c : {Case{0, 2, "bcade"}, Case{3, 1, "adbce"}, Case{1, 1, "abcde"},
                       Case{1, 99, "acdeb"}, Case{4, 0, "eabcd"}}) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
    Engine engine{sandbox_services};
    Object& parent = engine.create("p");
    for (const char* name : {"a", "b", "c", "d", "e"}) engine.create(name, &parent);
    Object& moved = *parent.child(c.from);
    moved.set_sibling_index(c.to);
    EXPECT_EQ(order(parent.children()), c.expected);
    EXPECT_EQ(moved.sibling_index(), std::min<size_t>(c.to, 4));
  }
}

TEST(SiblingOrderTest, RootsMoveAmongTheRootsOfTheirScene) {
  Engine engine{sandbox_services};
  engine.create("a");
  Object& b = engine.create("b");
  b.set_sibling_index(0);
  EXPECT_EQ(order(engine.scene_roots()), "ba");
  EXPECT_EQ(b.sibling_index(), 0u);
}

}  // namespace
}  // namespace antariksa

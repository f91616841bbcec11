/*
 * Checks that one engine step stacks a list's children downwards in local space, changing only
 * their y and leaving out inactive ones.
 */
#include "platform/toolkit/vertical_layout.hpp"

#include <gtest/gtest.h>

#include "platform/engine.hpp"
#include "platform/toolkit/ui_rect.hpp"

namespace antariksa {
namespace {

TEST(VerticalLayoutTest, ActiveChildrenStackDownFromTheTopByTheirHeights) {
  Engine engine{sandbox_services};
  Object& list = engine.create("daftar");
  list.set_local_position({5, 5, 0});
  auto& layout = list.add<VerticalLayout>();
  layout.spacing = 0.5f;
  Object* rows[4];
  const float heights[4] = {1, 2, 3, 4};
  for (int i = 0; i < 4; ++i) {
    rows[i] = &engine.create("baris", &list);
    rows[i]->add<UiRect>().size = {1, heights[i], 0};
    rows[i]->set_local_position({static_cast<float>(i), 9, 1});
  }
  // Switched off before the first step, so this row keeps its y of 9 and takes neither height nor
  // spacing.
  rows[1]->set_active(false);
  Object& marker = engine.create("tanda", &list);  // no rect: no height
  engine.step(0.1f);
  EXPECT_EQ(rows[0]->local_position(), (Vec3{0, -0.5f, 1}));
  EXPECT_EQ(rows[1]->local_position(), (Vec3{1, 9, 1}));
  // Row 0 ends at -1 and spacing puts the next top at -1.5; half of height 3 below that gives -3.
  EXPECT_EQ(rows[2]->local_position(), (Vec3{2, -1.5f - 1.5f, 1}));
  EXPECT_EQ(rows[3]->local_position(), (Vec3{3, -1.5f - 3.5f - 2.0f, 1}));
  EXPECT_EQ(marker.local_position().y, -1.5f - 3.5f - 4.5f);

  rows[1]->set_active(true);
  engine.step(0.1f);
  EXPECT_EQ(rows[1]->local_position().y, -1.5f - 1.0f);
}

}  // namespace
}  // namespace antariksa

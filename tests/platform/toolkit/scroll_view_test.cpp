#include "platform/toolkit/scroll_view.hpp"

#include <gtest/gtest.h>

#include "platform/media/audio_source.hpp"
#include "platform/media/camera.hpp"
#include "platform/data/registry.hpp"
#include "platform/data/scene_file.hpp"
#include "support/engine_fixture.hpp"

namespace antariksa {
namespace {

// A 4 × 2 view at the origin over 8 × 6 content shown at its top left, so each axis can
// travel 4 units; a row inside the content takes presses. 72 pixels are one world unit.
class ScrollViewTest : public EngineFixture {
 protected:
  ScrollViewTest() {
    Object& eye = engine().create("camera");
    eye.set_local_position({0, 0, -10});
    camera = &eye.add<Camera>();

    Object& list = interface_element("list");
    list.get<UiRect>()->size = {4, 2, 0};
    view = &list.add<ScrollView>();
    Object& inner = engine().create("content", &list);
    inner.add<UiRect>().size = {8, 6, 0};
    inner.set_local_position({2, -2, 0});
    Object& row = engine().create("row", &inner);
    row.add<UiRect>();
    row.set_local_position({-2, 2, 0});  // at the origin of the world

    bar = &engine().create("bar").add<Scrollbar>();
    bar_changes = &engine().create("bar changes").add<AudioSource>();
    bar->on_value_changed = {{&bar_changes->object(), "audio_source", "play", {}}};
    view->content = &inner;
    view->vertical_scrollbar = bar;
    step();
  }

  void pointer_at(Vec2 pixels) {
    pointer = pixels;
    engine().input().set_pointer(pixels);
  }
  void move_by(Vec2 pixels) {
    pointer_at(pointer + pixels);
    step();
  }
  Vec3 content_position() const { return view->content->position(); }

  Camera* camera = nullptr;
  ScrollView* view = nullptr;
  Scrollbar* bar = nullptr;
  AudioSource* bar_changes = nullptr;
  Vec2 pointer;
};

TEST_F(ScrollViewTest, StartsWhereTheContentIsWithTheBarInStep) {
  EXPECT_EQ(view->normalized_position(), (Vec2{0, 1}));
  EXPECT_EQ(bar->value(), 1.0f);
}

TEST_F(ScrollViewTest, PointerDragsTheContentWithinItsExtent) {
  pointer_at(camera->world_to_screen({0, 0, 0}));  // on the row inside the content
  press();
  move_by({-72, 72});  // one unit left and up
  EXPECT_NEAR(view->normalized_position().x, 0.25f, 1e-5f);
  EXPECT_NEAR(view->normalized_position().y, 0.75f, 1e-5f);
  EXPECT_NEAR(bar->value(), 0.75f, 1e-5f);

  move_by({-7200, 7200});  // far past the ends
  EXPECT_EQ(view->normalized_position(), (Vec2{1, 0}));
  EXPECT_NEAR(content_position().x, -2, 1e-5f);
  EXPECT_NEAR(content_position().y, 2, 1e-5f);

  engine().input().set_button(false);
  step();
  move_by({72, -72});  // released: the content stays
  EXPECT_EQ(view->normalized_position(), (Vec2{1, 0}));
}

TEST_F(ScrollViewTest, DragFollowsOnlyTheAllowedAxesAndOnlyFromInside) {
  view->horizontal = false;
  pointer_at(camera->world_to_screen({0, 0, 0}));
  press();
  move_by({-72, 72});
  EXPECT_NEAR(view->normalized_position().x, 0, 1e-5f);
  EXPECT_NEAR(view->normalized_position().y, 0.75f, 1e-5f);
  release();

  pointer_at(camera->world_to_screen({0, 3, 0}));  // above the view
  press();
  move_by({0, 72});
  EXPECT_NEAR(view->normalized_position().y, 0.75f, 1e-5f);
}

TEST_F(ScrollViewTest, ScrollbarAndViewMoveEachOther) {
  const uint64_t changes = bar_changes->generation();
  bar->set_value(0.25f);
  EXPECT_EQ(bar->value(), 0.25f);  // exactly as set
  EXPECT_NEAR(view->normalized_position().y, 0.25f, 1e-5f);
  EXPECT_NEAR(content_position().y, 1, 1e-5f);
  EXPECT_EQ(bar_changes->generation(), changes + 1);

  view->set_vertical_position(2);  // clamped
  EXPECT_EQ(bar->value(), 1.0f);
  EXPECT_NEAR(content_position().y, -2, 1e-5f);
  EXPECT_EQ(bar_changes->generation(), changes + 2);

  view->set_vertical_position(1);  // no change, nobody told
  EXPECT_EQ(bar_changes->generation(), changes + 2);
}

TEST_F(ScrollViewTest, ContentWithoutRectIsReportedNotFollowed) {
  view->content = &engine().create("loose");
  const size_t reports = engine().diagnostics().lines().size();
  view->set_vertical_position(0);
  EXPECT_GT(engine().diagnostics().lines().size(), reports);
  EXPECT_EQ(bar->value(), 1.0f);
}

TEST_F(EngineFixture, ScrollViewFromASceneFileFindsItsContentAndScrollbar) {
  SceneProblem problem;
  const SceneDocument scene = parse_scene("teks.json", R"({"scene": "teks", "objects": [
    {"name": "list", "components": [
       {"type": "rect", "size": [4, 2]},
       {"type": "scroll_view", "horizontal": false, "content": "list/content",
        "vertical_scrollbar": "bar"}],
     "children": [{"name": "content", "position": [0, -2],
                   "components": [{"type": "rect", "size": [4, 6]}]}]},
    {"name": "bar", "components": [{"type": "scrollbar"}]}]})",
                                          problem);
  ASSERT_EQ(problem.reason, "");
  engine().register_scene("teks", [scene](Engine& e) { return build_scene(e, scene); });
  ASSERT_TRUE(engine().open_scene("teks"));
  step();

  auto* bar = engine().find("bar")->get<Scrollbar>();
  EXPECT_EQ(bar->value(), 1.0f);
  bar->set_value(0);
  EXPECT_NEAR(engine().find("content")->position().y, 2, 1e-5f);
}

}  // namespace
}  // namespace antariksa

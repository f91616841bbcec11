#include "platform/toolkit/scroll_view.hpp"

#include <gtest/gtest.h>

#include "platform/declare/registry.hpp"
#include "platform/data/scene_file.hpp"
#include "platform/media/audio_source.hpp"
#include "platform/media/camera.hpp"
#include "platform/toolkit/button.hpp"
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
  view->inertia = false;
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

// A drag that began on a button inside the view scrolls and clicks nothing; a tap, or a
// press that wobbles less than the threshold, still clicks.
TEST_F(ScrollViewTest, ADragThatBeganOnAButtonInsideClicksNothing) {
  Object& row = *view->content->child(0);
  AudioSource& clicks = engine().create("clicks").add<AudioSource>();
  row.add<Button>().on_click = {{&clicks.object(), "audio_source", "play", {}}};
  view->inertia = false;
  pointer_at(camera->world_to_screen({0, 0, 0}));
  press();
  move_by({0, 72});
  release();
  EXPECT_NEAR(view->normalized_position().y, 0.75f, 1e-5f);
  EXPECT_EQ(clicks.generation(), 0u);

  pointer_at(camera->world_to_screen(row.position()));
  press();
  move_by({3, 4});  // 5 pixels: a wobble, not a drag
  release();
  EXPECT_EQ(clicks.generation(), 1u);
  press();
  release();
  EXPECT_EQ(clicks.generation(), 2u);
}

// Released while moving, the content coasts on, each frame less far, and comes to rest.
TEST_F(ScrollViewTest, AReleasedDragCoastsOnSlowingDownUntilItStops) {
  view->horizontal = false;
  // At the top; dragged up, the content shows what lies further down.
  pointer_at(camera->world_to_screen({0, 0, 0}));
  press();
  for (int i = 0; i < 6; ++i) move_by({0, 6});  // 1/12 unit a frame: 5 units a second
  EXPECT_NEAR(view->velocity().y, 5, 0.5f);
  engine().input().set_button(false);
  step();
  float previous = view->normalized_position().y;
  float last_motion = 1;
  for (int frame = 0; frame < 10; ++frame) {
    step();
    const float now = view->normalized_position().y;
    EXPECT_LT(now, previous) << "frame " << frame;
    EXPECT_LT(previous - now, last_motion) << "frame " << frame;
    last_motion = previous - now;
    previous = now;
  }
  step(600);
  EXPECT_EQ(view->velocity(), (Vec2{0, 0}));
  const float rest = view->normalized_position().y;
  EXPECT_GT(rest, 0.0f);  // slowing down, it comes to rest before the far end
  step(10);
  EXPECT_EQ(view->normalized_position().y, rest);
}

TEST_F(ScrollViewTest, CoastingStopsAtTheEndsAtANewPressAndWhenAPositionIsSet) {
  view->horizontal = false;
  pointer_at(camera->world_to_screen({0, 0, 0}));
  press();
  for (int i = 0; i < 4; ++i) move_by({0, 36});  // fast: it would coast past the bottom
  release();
  step(120);
  EXPECT_EQ(view->normalized_position().y, 0.0f);
  EXPECT_EQ(view->velocity(), (Vec2{0, 0}));

  view->set_vertical_position(1);
  press();
  for (int i = 0; i < 3; ++i) move_by({0, 6});
  release();
  view->set_vertical_position(0.5f);
  step(10);
  EXPECT_EQ(bar->value(), 0.5f);
  EXPECT_NEAR(view->normalized_position().y, 0.5f, 1e-5f);
}

TEST_F(ScrollViewTest, AFingerHeldStillBeforeLiftingFlingsNothing) {
  view->horizontal = false;
  pointer_at(camera->world_to_screen({0, 0, 0}));
  press();
  for (int i = 0; i < 6; ++i) move_by({0, 6});
  step(30);  // half a second without moving
  const float held = view->normalized_position().y;
  release();
  step(60);
  EXPECT_NEAR(view->normalized_position().y, held, 1e-4f);
}

TEST_F(ScrollViewTest, WithoutInertiaAReleasedDragStopsAtOnce) {
  view->inertia = false;
  pointer_at(camera->world_to_screen({0, 0, 0}));
  press();
  for (int i = 0; i < 3; ++i) move_by({0, 6});
  release();
  const Vec2 released = view->normalized_position();
  step(10);
  EXPECT_EQ(view->normalized_position(), released);
}

// The vertical bar is a 0.5 × 2 track at (3, 0) with a 0.5 × 0.5 handle: the handle travels
// 1.5 units, bottom (value 0) to top (value 1).
TEST_F(ScrollViewTest, DraggingTheScrollbarsHandleMovesTheContent) {
  Object& track = bar->object();
  track.set_local_position({3, 0, 0});
  track.add<UiRect>().size = {0.5f, 2, 0};
  Object& knob = engine().create("knob", &track);
  knob.add<UiRect>().size = {0.5f, 0.5f, 0};
  bar->handle = &knob;
  step();
  bar->set_value(1);
  EXPECT_NEAR(knob.position().y, 0.75f, 1e-5f);  // at the top of the track

  pointer_at(camera->world_to_screen(knob.position()));
  press();
  move_by({0, -54});  // 0.75 units down: half the handle's travel
  EXPECT_NEAR(bar->value(), 0.5f, 1e-5f);
  EXPECT_NEAR(view->normalized_position().y, 0.5f, 1e-5f);
  EXPECT_NEAR(knob.position().y, 0, 1e-5f);
  EXPECT_FALSE(view->dragging());
  move_by({0, -720});
  EXPECT_EQ(bar->value(), 0.0f);
  EXPECT_NEAR(knob.position().y, -0.75f, 1e-5f);
  release();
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

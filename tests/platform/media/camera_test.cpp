// The main camera: which one it is, and how screen pixels map to the world and back.
#include "platform/media/camera.hpp"

#include <gtest/gtest.h>

#include "platform/engine.hpp"
#include "platform/input/hit_area.hpp"
#include "platform/core/object.hpp"
#include "platform/toolkit/ui_rect.hpp"

namespace antariksa {
namespace {

// A 1000x500 screen seen by a camera away from the world's origin, so that a mapping which ignored
// the camera's position would give wrong results. The engine holds the camera's object; the
// fixture keeps just a pointer to the component.
class CameraTest : public ::testing::Test {
 protected:
  CameraTest() {
    engine_.screen() = {1000, 500};
    Object& object = engine_.create("camera");
    object.set_local_position({3, 4, -10});
    camera_ = &object.add<Camera>();
    camera_->orthographic_size = 5;
  }
  Engine engine_{sandbox_services};
  Camera* camera_;
};

// A screen position and the world position it must map to, checked in both directions.
struct ScreenPoint {
  Vec2 pixels;
  Vec2 world;
};

TEST_F(CameraTest, ScreenPixelsMapToTheWorldWithTheOriginBottomLeftAndYUp) {
  EXPECT_FLOAT_EQ(camera_->aspect(), 2.0f);
  EXPECT_FLOAT_EQ(camera_->units_per_pixel(), 0.02f);  // 10 units over 500 pixels
  // The size is half the visible height: 10 units high, 20 wide, centred on the camera.
  for (const ScreenPoint& p : {ScreenPoint{{500, 250}, {3, 4}}, ScreenPoint{{0, 0}, {-7, -1}},
                               ScreenPoint{{1000, 500}, {13, 9}}, ScreenPoint{{0, 500}, {-7, 9}},
                               ScreenPoint{{750, 125}, {8, 1.5f}}}) {
    // For pixel (750, 125): 250 right of the centre and 125 below it, at 0.02 units each, is 5 and
    // -2.5 from the camera at (3, 4), giving (8, 1.5).
    const Vec2 world = camera_->screen_to_world(p.pixels);
    EXPECT_NEAR(world.x, p.world.x, 1e-4f) << p.pixels.x << "," << p.pixels.y;
    EXPECT_NEAR(world.y, p.world.y, 1e-4f) << p.pixels.x << "," << p.pixels.y;
    const Vec2 back = camera_->world_to_screen({p.world.x, p.world.y, 0});
    EXPECT_NEAR(back.x, p.pixels.x, 1e-2f);
    EXPECT_NEAR(back.y, p.pixels.y, 1e-2f);
  }
}

TEST_F(CameraTest, TheScreenSizeSetsTheAspect) {
  engine_.screen() = {500, 500};
  EXPECT_FLOAT_EQ(camera_->aspect(), 1.0f);
  // The height stays 10 units and the width shrinks to 10, so the corner is 5 units from the
  // camera each way.
  const Vec2 corner = camera_->screen_to_world({500, 500});
  EXPECT_NEAR(corner.x, 8, 1e-4f);
  EXPECT_NEAR(corner.y, 9, 1e-4f);
}

TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledMainCameraInTreeOrder) {
  EXPECT_EQ(engine_.main_camera(), camera_);
  camera_->main = false;
  EXPECT_EQ(engine_.main_camera(), nullptr);
  // A new camera is a main camera unless told otherwise, so it takes over at once.
  Camera& second = engine_.create("second").add<Camera>();
  EXPECT_EQ(engine_.main_camera(), &second);
  camera_->main = true;
  EXPECT_EQ(engine_.main_camera(), camera_);
  camera_->object().set_active(false);
  EXPECT_EQ(engine_.main_camera(), &second);
  engine_.destroy(second.object());
  // The first camera is still a main camera, but its object is inactive, so none is left.
  EXPECT_EQ(engine_.main_camera(), nullptr);
}

TEST_F(CameraTest, AreasAndRectanglesScaleWithTheirObjectsWorldScale) {
  Object& parent = engine_.create("parent");
  parent.set_local_scale({2, 3, 1});
  Object& object = engine_.create("object", &parent);
  object.set_local_position({1, 1, 0});
  BoxArea& box = object.add<BoxArea>();
  box.size = {1, 1, 0};
  box.offset = {1, 0, 0};
  CircleArea& circle = object.add<CircleArea>();
  circle.radius = 0.5f;
  UiRect& rect = object.add<UiRect>();
  rect.size = {2, 2, 0};
  // The object is at (2, 3); the box's offset moves it 2 units along x.
  const Bounds b = box.bounds();
  // The width of 1 doubles to 2 around x = 4.
  EXPECT_NEAR(b.min.x, 3.0f, 1e-5f);
  EXPECT_NEAR(b.max.x, 5.0f, 1e-5f);
  EXPECT_NEAR(b.min.y, 1.5f, 1e-5f);
  EXPECT_NEAR(b.max.y, 4.5f, 1e-5f);
  // 0.5 times the scale of 3, not the 2 along x.
  EXPECT_FLOAT_EQ(circle.world_radius(), 1.5f);
  const Bounds r = rect.world_bounds();
  // The rectangle becomes 4 by 6 around (2, 3), so it spans 0 to 4 across and 0 to 6 up.
  EXPECT_NEAR(r.min.x, 0.0f, 1e-5f);
  EXPECT_NEAR(r.max.y, 6.0f, 1e-5f);
  EXPECT_TRUE(rect.contains({3.9f, 5.9f}));
  EXPECT_FALSE(rect.contains({4.1f, 3}));
}

}  // namespace
}  // namespace antariksa

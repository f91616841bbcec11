#include "lesson/pinch_zoom.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lesson/lesson_lint.hpp"
#include "lesson/rotation.hpp"
#include "support/engine_fixture.hpp"
#include "support/vector_expect.hpp"

namespace antariksa {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class PinchTest : public EngineFixture {
 protected:
  PinchTest() { enter_scene("model"); }

  template <class T>
  T& zoomer() {
    model_ = &engine().create("gambar");
    area_ = &pressable("pinch");
    auto& zoom = area_->add<T>();
    zoom.objek = model_;
    // Components added to an active object are enabled at once, before objek is set.
    area_->set_active(false);
    area_->set_active(true);
    return zoom;
  }

  // A press on the object with these fingers down, then one frame in which they move to
  // `after`, then the release.
  void pinch(std::vector<Vec2> before, std::vector<Vec2> after) {
    engine().input().set_touches(before);
    press();
    engine().input().set_touches(after);
    step();
    engine().input().set_touches({});
    release();
  }
  // Two fingers ten pixels apart that end `spread` pixels further apart.
  void spread(float spread) { pinch({{0, 0}, {10, 0}}, {{0, 0}, {10 + spread, 0}}); }

  Object* model_ = nullptr;
  Object* area_ = nullptr;
};

TEST_F(PinchTest, OnlyExactlyTwoTouchesPinch) {
  zoomer<zoom_pinch2>();
  pinch({{0, 0}}, {{5, 0}});
  pinch({{0, 0}, {10, 0}, {20, 0}}, {{0, 0}, {30, 0}, {40, 0}});
  expect_near(model_->local_scale(), {1, 1, 1});
}

TEST_F(PinchTest, TheChangeOfFingerDistanceScalesEachAxisWithinTheLimits) {
  struct Case {
    bool rest_04;  // zoom_pinch, resting at 0.4; else zoom_pinch2 at 1
    Vec3 start;
    float spread;
    Vec3 result;
  };
  const Case cases[] = {
      {false, {1, 1, 1}, 1, {1.5f, 1.5f, 1.5f}},
      {false, {0.4f, 0.4f, 0.4f}, 4, {2.4f, 2.4f, 2.4f}},     // up by 2
      {false, {1, 1, 1}, 4, {2.5f, 2.5f, 2.5f}},              // up to the top
      {false, {1, 1, 1}, -1, {0.6f, 0.6f, 0.6f}},             // down to the bottom
      {true, {0.4f, 0.4f, 0.4f}, 0.01f, {0.6f, 0.6f, 0.6f}},  // rest lies below the bottom
      {false, {0.1f, 1, 3}, 0, {0.6f, 1, 2.5f}},              // each axis on its own
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.spread));
    restart();
    enter_scene("model");
    if (c.rest_04) {
      zoomer<zoom_pinch>();
    } else {
      zoomer<zoom_pinch2>();
    }
    model_->set_local_scale(c.start);
    spread(c.spread);
    expect_near(model_->local_scale(), c.result);
  }
}

// The linter reports the limits the wrong way round; at run time they still bound the scale.
TEST_F(PinchTest, LimitsWrittenTheWrongWayRoundStillHoldTheScaleBetweenThem) {
  struct Case {
    float spread;
    float result;
  };
  const Case cases[] = {{2, 2}, {-4, 1}, {10, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.spread));
    restart();
    enter_scene("model");
    auto& zoom = zoomer<zoom_pinch2>();
    zoom.minzoom = 3;
    zoom.maxzoom = 1;
    spread(c.spread);
    expect_near(model_->local_scale(), {c.result, c.result, c.result});
  }
  EXPECT_THAT(lint_objects(R"({"name": "p", "components": [
      {"type": "zoom_pinch", "objek": "p", "minzoom": 3, "maxzoom": 1}]})"),
              ElementsAre(HasSubstr("is above maxzoom")));
}

TEST_F(PinchTest, ZoomPinchReturnsToItsRestOnADoubleTapUntilTheNextPress) {
  zoomer<zoom_pinch>();
  expect_near(model_->local_scale(), {0.4f, 0.4f, 0.4f});
  spread(4);  // its release counts as a tap
  step(30);
  tap();
  step(11);  // 0.2 s later
  tap();
  step();
  const float x = model_->local_scale().x;
  EXPECT_LT(x, 2.4f);
  step(200);
  expect_near(model_->local_scale(), {0.4f, 0.4f, 0.4f});

  spread(4);
  step(30);
  tap();
  step(23);  // 0.4 s later: no double tap
  tap();
  step(30);
  expect_near(model_->local_scale(), {2.4f, 2.4f, 2.4f});

  tap();
  tap();
  step(20);  // past 0.3 s, so that the next release is a first tap again
  engine().input().set_button(true);
  step();  // a press stops the return where it is
  const Vec3 stopped = model_->local_scale();
  release();
  step(30);
  expect_near(model_->local_scale(), stopped);
  EXPECT_GT(stopped.x, 0.5f);
}

TEST_F(PinchTest, ZoomPinch2ReturnsWithItsTurnerAndStopsWithIt) {
  model_ = &engine().create("planet");
  area_ = &pressable("pinch");
  auto& turn = area_->add<rotatebaru>();
  turn.objek = model_;
  turn.objekdisable = &engine().create("tangan");
  area_->add<zoom_pinch2>().objek = model_;
  spread(2);
  expect_near(model_->local_scale(), {2, 2, 2});
  step(30);
  tap();
  tap();
  ASSERT_TRUE(turn.reset_rotasi);
  step(1, 0.02f);  // one physics step
  expect_near(model_->local_scale(), {1.8f, 1.8f, 1.8f});
  step(20);
  engine().input().set_button(true);
  step(1, 0.02f);
  release();
  const Vec3 stopped = model_->local_scale();
  step(10);
  expect_near(model_->local_scale(), stopped);
}

TEST_F(PinchTest, BecomingActiveSetsTheRestScaleAtOnce) {
  zoomer<zoom_pinch>();
  spread(4);
  area_->set_active(false);
  area_->set_active(true);
  expect_near(model_->local_scale(), {0.4f, 0.4f, 0.4f});
}

TEST_F(PinchTest, ZoomPinch2WithoutATurnerIsReportedAndLinted) {
  zoomer<zoom_pinch2>();
  step(3);
  EXPECT_THAT(engine().diagnostics().lines(), ElementsAre(HasSubstr("needs a rotatebaru")));
  EXPECT_THAT(lint_objects(R"({"name": "p", "components": [{"type": "zoom_pinch2", "objek": "p"},
                                                           {"type": "zoom_pinch"}]})"),
              ElementsAre(HasSubstr("needs a rotatebaru"), HasSubstr("no model to scale")));
}

}  // namespace
}  // namespace antariksa

// Routing the pointer to hit areas and to interface elements.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/input/hit_area.hpp"
#include "platform/media/camera.hpp"
#include "platform/toolkit/ui_rect.hpp"
#include "support/areas.hpp"

namespace antariksa {
namespace {

using Lines = std::vector<std::string>;

// Logs "<hook> <object> <x>,<y>" for every pointer hook.
class Pointed : public Component {
 public:
  std::function<void(Pointed&)> when_pressed;
  // Logged so that a test can see a component start before its first pointer hook; frame() leaves
  // these lines out.
  void start() override { engine().log().write("start " + object().name()); }
  void pointer_down(const PointerEvent& e) override {
    note("down", e);
    if (when_pressed) when_pressed(*this);
  }
  void pointer_drag(const PointerEvent& e) override { note("drag", e); }
  void pointer_up(const PointerEvent& e) override { note("up", e); }
  void pointer_enter(const PointerEvent& e) override { note("enter", e); }
  void pointer_exit(const PointerEvent& e) override { note("exit", e); }
  void ui_pointer_down(const PointerEvent& e) override { note("ui_down", e); }
  void ui_pointer_up(const PointerEvent& e) override { note("ui_up", e); }
  void ui_click(const PointerEvent& e) override { note("ui_click", e); }

 private:
  void note(const char* hook, const PointerEvent& e) {
    // The cast cuts towards zero, so a pointer at 2.5 is logged as 2 and the expected lines must
    // say so.
    auto number = [](float v) { return std::to_string(static_cast<int>(v)); };
    engine().log().write(std::string(hook) + " " + object().name() + " " + number(e.position.x) +
                         "," + number(e.position.y));
  }
};

// With no camera, screen pixels and world units coincide.
class PointerRouterTest : public ::testing::Test {
 protected:
  // The default size reaches 1 unit each way from the position, so areas at x 0 and x 5 leave a
  // gap between them, where x 3 hits neither.
  Object& area(std::string name, Vec3 at, Vec3 size = {2, 2, 0}) {
    Object& object = box_area_object(engine_, std::move(name), at, size);
    object.add<Pointed>();
    return object;
  }
  // The optional parent lets a test put the element under an inactive or a scaled object.
  Object& element(std::string name, Vec3 at, Vec3 size = {2, 2, 0}, Object* parent = nullptr) {
    Object& object = engine_.create(std::move(name), parent);
    object.set_local_position(at);
    object.add<UiRect>().size = size;
    object.add<Pointed>();
    return object;
  }
  // One frame with the pointer at `at`, the button held or not; what the hooks logged.
  Lines frame(Vec2 at, bool held) {
    engine_.input().set_pointer(at);
    engine_.input().set_button(held);
    // Cleared just before the step, so the result holds this frame's lines and none from the
    // set-up or an earlier frame.
    engine_.log().clear();
    engine_.step(0.001f);
    Lines lines;
    for (const auto& line : engine_.log().lines()) {
      // Searching backwards from position 0 can match only at the beginning, which makes this a
      // prefix test. Objects created since the last frame would otherwise put their start lines
      // among the pointer lines.
      if (line.rfind("start ", 0) != 0) lines.push_back(line);
    }
    return lines;
  }
  // The test framework builds the fixture anew for each test, so no held button or hovered area
  // carries over.
  Engine engine_{sandbox_services};
};

// Hovering and pressing are followed separately. Over b the pointer enters b, yet the drag and the
// release still go to a, and b hears a press only when a new one begins. Within a frame, enter and
// exit come before the drag.
TEST_F(PointerRouterTest, DragAndReleaseStayWithThePressedObjectWhenThePointerLeavesIt) {
  area("a", {0, 0, 0});
  area("b", {5, 0, 0});
  EXPECT_EQ(frame({0, 0}, false), (Lines{"enter a 0,0"}));
  EXPECT_EQ(frame({0, 0}, true), (Lines{"down a 0,0"}));
  EXPECT_EQ(frame({0, 0}, true), (Lines{"drag a 0,0"}));
  EXPECT_EQ(frame({3, 0}, true), (Lines{"exit a 3,0", "drag a 3,0"}));
  EXPECT_EQ(frame({5, 0}, true), (Lines{"enter b 5,0", "drag a 5,0"}));
  EXPECT_EQ(frame({5, 0}, false), (Lines{"up a 5,0"}));
  EXPECT_EQ(frame({5, 0}, false), Lines{});
  EXPECT_EQ(frame({5, 0}, true), (Lines{"down b 5,0"}));
}

// The receiver of a press is chosen in the frame the button goes down. Moving onto an area later
// gives it an enter, but no down, drag or up.
TEST_F(PointerRouterTest, APressOnNothingGoesNowhereEvenIfThePointerThenMovesOntoAnArea) {
  area("a", {0, 0, 0});
  EXPECT_EQ(frame({9, 9}, true), Lines{});
  EXPECT_EQ(frame({0, 0}, true), (Lines{"enter a 0,0"}));
  EXPECT_EQ(frame({0, 0}, false), Lines{});
}

// A smaller z is nearer, so -1 wins over 5 and 9; of the two areas at -1, the one created later
// takes the press.
TEST_F(PointerRouterTest, ThePressGoesToTheNearestAreaThenTheLastInTreeOrder) {
  area("far", {0, 0, 5});
  area("near", {0, 0, -1});
  area("near too", {0, 0, -1});
  area("farther", {0, 0, 9});
  EXPECT_EQ(frame({0, 0}, true), (Lines{"enter near too 0,0", "down near too 0,0"}));
}

// The offset gives the middle area a depth of 0 - 2 = -2, in front of both at -1. It is created
// between them so that order alone cannot make it win: without the offset, "plain later" would.
TEST_F(PointerRouterTest, AnAreasOffsetCountsTowardsItsDepth) {
  area("plain", {0, 0, -1});
  Object& lifted = area("lifted", {0, 0, 0});
  lifted.get<BoxArea>()->offset = {0, 0, -2};
  area("plain later", {0, 0, -1});
  EXPECT_EQ(frame({0, 0}, true), (Lines{"enter lifted 0,0", "down lifted 0,0"}));
}

// Both unavailable areas lie nearer than "below", so that one is pressed only if both are passed
// over. "hidden" is itself active and drops out through its parent.
TEST_F(PointerRouterTest, DisabledAreasAndAreasOnInactiveObjectsTakeNoPress) {
  area("below", {0, 0, 0});
  Object& off = area("off", {0, 0, -1});
  off.get<BoxArea>()->enabled = false;
  Object& parent = engine_.create("parent");
  Object& hidden = area("hidden", {0, 0, -2});
  hidden.set_parent(&parent);
  parent.set_active(false);
  EXPECT_EQ(frame({0, 0}, true), (Lines{"enter below 0,0", "down below 0,0"}));
}

// The topmost area is looked up again in each frame, so switching one on or off under a resting
// pointer raises exit and enter, in that order. The held press stays with a throughout.
TEST_F(PointerRouterTest, EnterAndExitFollowTheTopmostAreaHeldOrNot) {
  area("a", {0, 0, 0});
  Object& top = area("top", {0, 0, -1});
  top.set_active(false);
  EXPECT_EQ(frame({0, 0}, true), (Lines{"enter a 0,0", "down a 0,0"}));
  top.set_active(true);
  EXPECT_EQ(frame({0, 0}, true), (Lines{"exit a 0,0", "enter top 0,0", "drag a 0,0"}));
  top.get<BoxArea>()->enabled = false;
  EXPECT_EQ(frame({0, 0}, false), (Lines{"exit top 0,0", "enter a 0,0", "up a 0,0"}));
}

// After the destruction not even an exit is logged. The new area on the same spot then shows that
// the old press was forgotten, as it gets an ordinary enter and down.
TEST_F(PointerRouterTest, APressedObjectDestroyedWhileHeldHearsNothingMore) {
  Object& a = area("a", {0, 0, 0});
  frame({0, 0}, true);
  engine_.destroy(a);
  EXPECT_EQ(frame({1, 0}, true), Lines{});
  EXPECT_EQ(frame({1, 0}, false), Lines{});
  area("b", {0, 0, 0});
  EXPECT_EQ(frame({0, 0}, true), (Lines{"enter b 0,0", "down b 0,0"}));
}

TEST_F(PointerRouterTest, AnAreaSwitchedOnInThePressFramesPhysicsStartsBeforeItsPress) {
  Object& a = area("a", {0, 0, 0});
  a.set_active(false);
  struct Switcher : Component {
    Object* target = nullptr;
    void fixed_update() override {
      if (target) target->set_active(true);
      // Cleared so that the switch happens once, however many physics steps follow.
      target = nullptr;
    }
  };
  engine_.create("switcher").add<Switcher>().target = &a;
  engine_.step(0.001f);
  engine_.input().set_button(true);
  engine_.log().clear();
  // A whole fixed step makes fixed_update run within this frame. The 0.001 s frame before it must
  // be too short for one, or "a" would have started there and its line been cleared.
  engine_.step(engine_.fixed_step());
  // Reads the log itself, because frame() would drop the start line whose place is tested here.
  EXPECT_EQ(engine_.log().lines(), (Lines{"start a", "enter a 0,0", "down a 0,0"}));
}

// With both at the same position, the element created later is on top. Holding the button raises
// no interface hook, and the up comes before the click.
TEST_F(PointerRouterTest, TheTopmostInterfaceElementTakesThePressAndClicksIfReleasedOverIt) {
  element("under", {0, 0, 0});
  element("over", {0, 0, 0});
  EXPECT_EQ(frame({0, 0}, true), (Lines{"ui_down over 0,0"}));
  EXPECT_EQ(frame({0, 0}, true), Lines{});
  EXPECT_EQ(frame({0, 0}, false), (Lines{"ui_up over 0,0", "ui_click over 0,0"}));
}

// The release is reported to the element that was pressed, wherever the pointer is by then. A
// click also needs the pointer to be over that element at the release; leaving it in between does
// no harm.
TEST_F(PointerRouterTest, ReleasingAwayFromThePressedElementRaisesNoClick) {
  element("button", {0, 0, 0});
  element("elsewhere", {5, 0, 0});
  frame({0, 0}, true);
  EXPECT_EQ(frame({5, 0}, true), Lines{}) << "no interface hook while held";
  EXPECT_EQ(frame({5, 0}, false), (Lines{"ui_up button 5,0"}));
  // Back over it before the release: a click.
  frame({0, 0}, true);
  frame({5, 0}, true);
  EXPECT_EQ(frame({0, 0}, false), (Lines{"ui_up button 0,0", "ui_click button 0,0"}));
}

// What lies on top is looked up again at the release. The popup, created later, covers the button
// by then, so the button loses its click, and the popup gets none because it was never pressed.
TEST_F(PointerRouterTest, AnElementThatComesOnTopBeforeTheReleaseTakesTheClickAway) {
  element("button", {0, 0, 0});
  Object& popup = element("popup", {0, 0, 0});
  popup.set_active(false);
  frame({0, 0}, true);
  popup.set_active(true);
  EXPECT_EQ(frame({0, 0}, false), (Lines{"ui_up button 0,0"}));
}

// Both later elements would cover "under" if they counted; one refuses raycasts and the other has
// an inactive parent.
TEST_F(PointerRouterTest, ElementsThatTakeNoRaycastsLetThePressThrough) {
  element("under", {0, 0, 0});
  element("glass", {0, 0, 0}).get<UiRect>()->raycast = false;
  Object& parent = engine_.create("closed");
  element("hidden", {0, 0, 0}, {2, 2, 0}, &parent);
  parent.set_active(false);
  EXPECT_EQ(frame({0, 0}, true), (Lines{"ui_down under 0,0"}));
}

// Half the width is 1 unit, which the parent's scale makes 3, so x 2.5 hits. The height keeps its
// scale of 1, so y 1.5 lies outside.
TEST_F(PointerRouterTest, AnElementsRectangleGrowsWithItsWorldScale) {
  Object& parent = engine_.create("canvas");
  parent.set_local_scale({3, 1, 1});
  element("wide", {0, 0, 0}, {2, 2, 0}, &parent);
  EXPECT_EQ(frame({2.5f, 0}, true), (Lines{"ui_down wide 2,0"}));
  frame({2.5f, 0}, false);
  EXPECT_EQ(frame({0, 1.5f}, true), Lines{});
}

// An element on top does not shield the area beneath it: one press reaches both, with the area's
// hooks first.
TEST_F(PointerRouterTest, HitAreasAndInterfaceElementsAreRoutedIndependently) {
  area("area", {0, 0, 0});
  element("element", {0, 0, 0});
  EXPECT_EQ(frame({0, 0}, true), (Lines{"enter area 0,0", "down area 0,0", "ui_down element 0,0"}));
  EXPECT_EQ(frame({0, 0}, false),
            (Lines{"up area 0,0", "ui_up element 0,0", "ui_click element 0,0"}));
}

TEST_F(PointerRouterTest, ThePointerReachesTheWorldThroughTheMainCamera) {
  engine_.screen() = {1280, 720};
  Object& camera = engine_.create("camera");
  camera.set_local_position({10, 0, -10});
  // The size is half the height of the view, so 5 spreads 10 units over 720 pixels, or 72 pixels a
  // unit.
  camera.add<Camera>().orthographic_size = 5;
  area("left", {6, 0, 0}, {1, 1, 0});
  area("centre", {10, 0, 0}, {1, 1, 0});
  element("top", {10, 4.5f, 0}, {1, 1, 0});
  // The screen's centre shows the camera's position; 72 pixels make one unit.
  EXPECT_EQ(frame({640, 360}, true), (Lines{"enter centre 640,360", "down centre 640,360"}));
  frame({640, 360}, false);
  // Four units left of the camera's x 10 is the area at x 6. The hooks still report the screen
  // position, 640 - 288 = 352.
  EXPECT_EQ(frame({640 - 4 * 72, 360}, true),
            (Lines{"exit centre 352,360", "enter left 352,360", "down left 352,360"}));
  frame({640 - 4 * 72, 360}, false);
  // Screen y grows upwards: 324 / 72 = 4.5 units above the centre, where the element is. No area
  // lies there, so the last one hears an exit.
  EXPECT_EQ(frame({640, 360 + 324}, true), (Lines{"exit left 640,684", "ui_down top 640,684"}));
}

// Interface elements hear each button and learn which one it was; hit areas follow the
// primary button only.
TEST_F(PointerRouterTest, TheSecondaryButtonReachesInterfaceElementsOnly) {
  // Sits beside Pointed on the same object and adds the button's number, so each press or click
  // logs two lines, in the order the components were added.
  struct Buttons : Component {
    void ui_pointer_down(const PointerEvent& e) override { note("ui_down", e); }
    void ui_click(const PointerEvent& e) override { note("ui_click", e); }
    void note(const char* hook, const PointerEvent& e) {
      engine().log().write(std::string(hook) + " button " + std::to_string(e.button));
    }
  };
  element("panel", {0, 0, 0}).add<Buttons>();
  area("a", {0, 0, 0});
  // Moves the pointer onto the area first, so that its enter line falls in this frame and not in
  // the ones compared below.
  frame({0, 0}, false);
  // frame() sets only the primary button, so passing false there leaves this one held.
  engine_.input().set_button(true, kSecondaryButton);
  EXPECT_EQ(frame({0, 0}, false), (Lines{"ui_down panel 0,0", "ui_down button 1"}));
  engine_.input().set_button(false, kSecondaryButton);
  EXPECT_EQ(frame({0, 0}, false),
            (Lines{"ui_up panel 0,0", "ui_click panel 0,0", "ui_click button 1"}));
  EXPECT_EQ(frame({0, 0}, true), (Lines{"down a 0,0", "ui_down panel 0,0", "ui_down button 0"}));
}

// A tap reported faster than one frame still clicks.
TEST_F(PointerRouterTest, APressAndReleaseWithinOneFrameClick) {
  element("b", {0, 0, 0});
  frame({0, 0}, false);
  engine_.input().set_button(true);
  engine_.input().set_button(false);
  engine_.log().clear();
  // The log is read after two steps, so the test does not settle which of them delivers the
  // release.
  engine_.step(0.001f);
  engine_.step(0.001f);
  EXPECT_EQ(engine_.log().lines(), (Lines{"ui_down b 0,0", "ui_up b 0,0", "ui_click b 0,0"}));
}

TEST_F(PointerRouterTest, APressThatBecameADragClicksNothing) {
  element("b", {0, 0, 0});
  frame({0, 0}, true);
  // Takes back only the click; the pressed element still hears the release.
  engine_.press_became_drag();
  EXPECT_EQ(frame({0, 0}, false), (Lines{"ui_up b 0,0"}));
}

}  // namespace
}  // namespace antariksa

// SDL events as the engine's input, with SDL's dummy video driver: no display needed.
#include "backends/sdl/sdl_input.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/toolkit/input_field.hpp"
#include "platform/toolkit/ui_rect.hpp"
#include "support/engine_fixture.hpp"

namespace antariksa {
namespace {

// Drives SdlInput without SDL's event queue: the helpers fill in an event and hand it straight to
// the input, stamped with the fixture's own clock. A call to frame() then passes what was gathered
// to the engine and steps it, so a test is a series of events and frames at exact times.
class SdlInputTest : public EngineFixture {
 protected:
  static void SetUpTestSuite() {
    // The video driver is chosen at initialisation, so the hint must come first.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  }
  static void TearDownTestSuite() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

  SdlInputTest() {
    enter_scene("uji");
    // Two pixels to each window unit, so a mouse position doubles on its way to the engine.
    input_.set_window(640, 360, whole_window({1280, 720}));
  }
  // SDL keeps the modifier state globally; a Ctrl left set would turn the next test's press into a
  // pinch.
  ~SdlInputTest() override { SDL_SetModState(KMOD_NONE); }

  void send(const SDL_Event& event) { input_.handle(event, now_); }
  void mouse(uint32_t type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    // Motion and button events share the storage of one union, so only the fields that belong to
    // the type are filled.
    if (type == SDL_MOUSEMOTION) {
      event.motion.x = x;
      event.motion.y = y;
    } else {
      event.button.button = SDL_BUTTON_LEFT;
      event.button.x = x;
      event.button.y = y;
    }
    send(event);
  }
  // SDL gives finger positions as fractions of the window from its top left, so 0.5, 0.5 is pixel
  // 640, 360 here.
  void finger(uint32_t type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = device;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    send(event);
  }
  void key(SDL_Keycode code) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = code;
    send(event);
  }
  void wheel(float notches) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    // Only the precise amount is set and the whole-notch field stays 0, so fractions of a notch
    // can be sent.
    event.wheel.preciseY = notches;
    send(event);
  }
  // The clock moves on after the step, so events sent next carry the time of the next report. The
  // argument is therefore the gap that follows this frame, not the one before it.
  void frame(double seconds = 1.0 / 60) {
    input_.report(engine(), now_);
    step();
    now_ += seconds;
  }
  Input& in() { return engine().input(); }

  SdlInput input_;
  double now_ = 0;
};

// The window counts 640x360 units top down; the engine 1280x720 pixels bottom up.
TEST_F(SdlInputTest, TheMouseIsThePointerInPixelsFromTheBottomLeft) {
  mouse(SDL_MOUSEMOTION, 100, 50);
  frame();
  // 100 * 2 = 200 across; 50 * 2 = 100 down from the top is 720 - 100 = 620 up.
  EXPECT_EQ(in().pointer(), (Vec2{200, 620}));
  EXPECT_FALSE(in().button_held());
}

// A portrait window of 360x640 units and 720x1280 pixels shows the view 720x540 from pixel
// row 370: the mouse and the fingers count from the view's bottom left, below zero on a bar.
TEST_F(SdlInputTest, InALetterboxedWindowTheMouseAndFingersCountInTheView) {
  input_.set_window(360, 640, letterbox({720, 1280}));
  mouse(SDL_MOUSEMOTION, 100, 190);
  finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
  frame();
  // The mouse at 190 units is 380 pixels down, so 1280 - 380 - 370 = 530 above the view's bottom.
  EXPECT_EQ(in().pointer(), (Vec2{200, 530}));
  ASSERT_EQ(in().touch_count(), 1);
  // Fingers are fractions of the whole window, bars included: 0.25 * 1280 = 320 down, and 1280 -
  // 320 - 370 = 590.
  EXPECT_EQ(in().touch(0).position, (Vec2{360, 590}));
  mouse(SDL_MOUSEMOTION, 100, 630);
  frame();
  // 630 units is 1260 pixels down, 20 above the window's bottom edge, and 20 - 370 = -350.
  EXPECT_EQ(in().pointer(), (Vec2{200, -350}));
}

TEST_F(SdlInputTest, AClickBetweenTwoFramesIsAPressInOneAndAReleaseInTheNext) {
  mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
  mouse(SDL_MOUSEMOTION, 20, 10);
  mouse(SDL_MOUSEBUTTONUP, 30, 10);
  frame();
  EXPECT_TRUE(in().button_down());
  // The release waits for the next frame but the pointer does not: it is already at the last
  // event's place, 30 * 2 = 60.
  EXPECT_EQ(in().pointer(), (Vec2{60, 700}));
  frame();
  EXPECT_TRUE(in().button_up());
  frame();
  EXPECT_FALSE(in().button_held());
}

TEST_F(SdlInputTest, TheRightButtonIsTheSecondaryAndOthersAreNone) {
  mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
  SDL_Event right{};
  right.type = SDL_MOUSEBUTTONDOWN;
  right.button.button = SDL_BUTTON_RIGHT;
  send(right);
  right.button.button = SDL_BUTTON_MIDDLE;
  send(right);
  frame();
  EXPECT_TRUE(in().button_down(kPrimaryButton));
  EXPECT_TRUE(in().button_down(kSecondaryButton));
  right.type = SDL_MOUSEBUTTONUP;
  // The event was last used for the middle button, so the button has to be set back before the
  // release is sent.
  right.button.button = SDL_BUTTON_RIGHT;
  send(right);
  frame();
  EXPECT_TRUE(in().button_held(kPrimaryButton));
  EXPECT_TRUE(in().button_up(kSecondaryButton));
}

// SDL's finger ids can be any number; the engine's are small and never reused.
TEST_F(SdlInputTest, FingersAreTouchesInTheOrderTheyLandedEachWithItsOwnMotion) {
  finger(SDL_FINGERDOWN, 7000, 0.5f, 0.5f);
  finger(SDL_FINGERDOWN, 3, 0.25f, 1.0f);
  finger(SDL_FINGERDOWN, 1, 0.9f, 0.9f, SDL_MOUSE_TOUCHID);  // the mouse, made up as a finger
  frame();
  ASSERT_EQ(in().touch_count(), 2);
  EXPECT_EQ(in().touch(0).position, (Vec2{640, 360}));
  EXPECT_EQ(in().touch(1).position, (Vec2{320, 0}));
  EXPECT_NE(in().touch(0).id, in().touch(1).id);
  // The id is kept because the index is not stable: once the first finger lifts, this one moves
  // from touch(1) to touch(0).
  const int32_t second = in().touch(1).id;
  finger(SDL_FINGERMOTION, 3, 0.25f, 0.5f);
  finger(SDL_FINGERUP, 7000, 0.5f, 0.5f);
  frame();
  ASSERT_EQ(in().touch_count(), 1);
  EXPECT_EQ(in().touch(0).id, second);
  EXPECT_EQ(in().touch(0).position, (Vec2{320, 360}));
  // From the bottom edge, y 0, to the middle of the window, y 360.
  EXPECT_EQ(in().touch(0).delta, (Vec2{0, 360}));
  finger(SDL_FINGERUP, 3, 0.25f, 0.5f);
  finger(SDL_FINGERDOWN, 7000, 0.1f, 0.1f);  // the same SDL id again: a new finger
  frame();
  ASSERT_EQ(in().touch_count(), 1);
  EXPECT_NE(in().touch(0).id, second);
  // A new finger has no earlier position to have moved from, even though its SDL id was seen
  // before at another place.
  EXPECT_EQ(in().touch(0).delta, (Vec2{0, 0}));
}

// A wheel pinch holds the pointer where it began, for as long as its fingers are down.
TEST_F(SdlInputTest, TheWheelPressesAtThePointerAndSpreadsTwoFingersUntilItRests) {
  mouse(SDL_MOUSEMOTION, 320, 180);
  wheel(2);
  frame();
  EXPECT_TRUE(in().button_down());
  EXPECT_EQ(in().pointer(), (Vec2{640, 360}));
  ASSERT_EQ(in().touch_count(), 2);
  // The landing distance is measured rather than assumed, so that only the growth in the next
  // frame is checked.
  const float landed = in().touch(1).position.x - in().touch(0).position.x;
  mouse(SDL_MOUSEMOTION, 100, 100);
  frame();
  EXPECT_TRUE(in().button_held());
  EXPECT_EQ(in().pointer(), (Vec2{640, 360}));
  EXPECT_EQ(in().touch(1).position.x - in().touch(0).position.x,
            landed + 2 * PinchEmulation::kWheelStep);
  EXPECT_GT(in().touch(1).delta.x, 0);
  // This frame still reports the old time and then moves the clock on by the whole rest, so it is
  // the following one that lifts the fingers.
  frame(PinchEmulation::kWheelRest);
  frame();
  EXPECT_TRUE(in().button_up());
  EXPECT_EQ(in().touch_count(), 0);
  // With the pinch over, the pointer goes to where the mouse went meanwhile: 100 * 2 = 200 and 720
  // - 100 * 2 = 520.
  EXPECT_EQ(in().pointer(), (Vec2{200, 520}));
}

struct Clicks : Component {
  int clicks = 0;
  void ui_click(const PointerEvent&) override { ++clicks; }
};

// A child turning the wheel over a menu button zooms nothing and opens nothing.
TEST_F(SdlInputTest, APinchOverAButtonIsNoClickButATapStillIs) {
  input_.set_window(100, 100, whole_window({100, 100}));  // no camera: a pixel is a world unit
  Object& tombol = engine().create("tombol");
  tombol.add<UiRect>().size = {20, 20, 0};
  auto& clicks = tombol.add<Clicks>();
  // 100 down a window 100 high is y 0 in the engine, which puts the pointer over the button.
  mouse(SDL_MOUSEMOTION, 0, 100);
  wheel(1);
  frame();
  frame();
  // The fingers landed and spread in the two frames before; the rest passes after this one, and
  // the next releases the pointer over the button, which must still not count as a click.
  frame(PinchEmulation::kWheelRest);
  frame();
  EXPECT_TRUE(in().button_up());
  EXPECT_EQ(clicks.clicks, 0);
  mouse(SDL_MOUSEBUTTONDOWN, 0, 100);
  mouse(SDL_MOUSEBUTTONUP, 0, 100);
  // Press and release came between the same two frames, so they need a frame each before the click
  // is complete.
  frame();
  frame();
  EXPECT_EQ(clicks.clicks, 1);
}

TEST_F(SdlInputTest, APressDuringAWheelPinchComesAfterItsRelease) {
  wheel(1);
  frame();
  // The pinch already holds the button, so a new press could not be told apart from it. The first
  // frame after this reports the release and the second the press.
  mouse(SDL_MOUSEBUTTONDOWN, 50, 50);
  frame();
  EXPECT_TRUE(in().button_up());
  EXPECT_EQ(in().touch_count(), 0);
  frame();
  EXPECT_TRUE(in().button_down());
  EXPECT_EQ(in().pointer(), (Vec2{100, 620}));
}

TEST_F(SdlInputTest, ACtrlDragPinchesAroundWhereItBeganAndEndsWithTheButton) {
  // The events built here carry no modifiers, so Ctrl is set in SDL's global state.
  SDL_SetModState(KMOD_LCTRL);
  mouse(SDL_MOUSEBUTTONDOWN, 320, 180);
  frame();
  EXPECT_TRUE(in().button_down());
  ASSERT_EQ(in().touch_count(), 2);
  const float landed = in().touch(1).position.x - in().touch(0).position.x;
  mouse(SDL_MOUSEMOTION, 330, 170);  // up and right: 20 + 20 pixels
  frame();
  EXPECT_EQ(in().pointer(), (Vec2{640, 360}));
  EXPECT_EQ(in().touch(1).position.x - in().touch(0).position.x, landed + 40);
  // Letting go of the button lifts the fingers in the next frame, without the wait a wheel pinch
  // has, although Ctrl is still down.
  mouse(SDL_MOUSEBUTTONUP, 330, 170);
  frame();
  EXPECT_TRUE(in().button_up());
  EXPECT_EQ(in().touch_count(), 0);
}

TEST_F(SdlInputTest, TypedTextAndBackspaceReachTheFocusedFieldOnly) {
  input_.set_window(100, 100, whole_window({100, 100}));  // no camera: a pixel is a world unit
  Object& kolom = engine().create("kolom");
  kolom.add<UiRect>().size = {20, 20, 0};
  auto& field = kolom.add<InputField>();
  SDL_Event typed{};
  typed.type = SDL_TEXTINPUT;
  // Sent while no field has the focus; it must not turn up in the text checked at the end.
  std::strcpy(typed.text.text, "lost");
  send(typed);
  frame();
  mouse(SDL_MOUSEBUTTONDOWN, 0, 100);
  mouse(SDL_MOUSEBUTTONUP, 0, 100);
  // The click takes two frames, and only then does the field have the focus.
  frame();
  frame();
  ASSERT_TRUE(field.focused());
  std::strcpy(typed.text.text, "Bumi kita \xC3\xA9");  // "é", two bytes
  send(typed);
  // Must remove both bytes of the accented letter; taking just one would leave a broken character
  // in the text. The three events share one frame, so their order has to be kept as well.
  key(SDLK_BACKSPACE);
  std::strcpy(typed.text.text, "indah \xF0\x9F\x8C\x8D");  // an Earth, four bytes
  send(typed);
  frame();
  EXPECT_EQ(field.text, "Bumi kita indah \xF0\x9F\x8C\x8D");
}

TEST_F(SdlInputTest, EscapeIsTheBackKeyForOneFrame) {
  key(SDLK_ESCAPE);
  frame();
  EXPECT_TRUE(in().back_pressed());
  frame();
  EXPECT_FALSE(in().back_pressed());
  // The system's own back key must act just like Escape.
  key(SDLK_AC_BACK);
  frame();
  EXPECT_TRUE(in().back_pressed());
}

// Each event, then a frame: whether the application is in the background after it.
TEST_F(SdlInputTest, AMinimisedHiddenOrUnfocusedWindowOrTheSystemPutsTheAppInTheBackground) {
  struct Step {
    uint32_t type;
    uint8_t window_event;
    bool background;
  };
  // Being minimised and lacking focus are separate reasons to be in the background, so regaining
  // one does not end the other. The cases run on the same input one after another, hence each ends
  // in the foreground.
  const std::vector<std::vector<Step>> cases{
      {{SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, true},
       {SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, true},
       {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED, true},  // still minimised
       {SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED, false}},
      {{SDL_WINDOWEVENT, SDL_WINDOWEVENT_HIDDEN, true},
       {SDL_WINDOWEVENT, SDL_WINDOWEVENT_SHOWN, false}},
      {{SDL_APP_WILLENTERBACKGROUND, 0, true},
       {SDL_APP_DIDENTERBACKGROUND, 0, true},
       {SDL_APP_WILLENTERFOREGROUND, 0, false},
       {SDL_APP_DIDENTERFOREGROUND, 0, false}},
  };
  for (const std::vector<Step>& steps : cases) {
    for (const Step& step : steps) {
      SCOPED_TRACE(std::to_string(step.type) + " " + std::to_string(step.window_event));
      SDL_Event event{};
      event.type = step.type;
      // The application events have no window part, so their 0 here has no effect.
      event.window.event = step.window_event;
      send(event);
      frame();
      EXPECT_EQ(in().in_background(), step.background);
    }
  }
  // Gone and back between two frames: each change still takes a frame.
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  send(event);
  event.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  send(event);
  frame();
  // Both changes were known before this report, yet the engine sees only the first; otherwise the
  // short absence would go unnoticed.
  EXPECT_TRUE(in().went_to_background());
  frame();
  EXPECT_TRUE(in().came_to_foreground());
}

}  // namespace
}  // namespace antariksa

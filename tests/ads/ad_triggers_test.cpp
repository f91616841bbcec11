/*
 * Checks the components that turn object and pointer moments into calls on the ad manager, in
 * three layers. A table asks bare triggers which moments they answer, then single hooks are called
 * directly on triggers whose object is switched off, and finally the engine delivers frames,
 * presses and activations to live objects. What a trigger asked for is read from the manager's
 * log, the sandbox's ad states or the words left in the manager, so the tests with requests need a
 * started manager first.
 */
#include "ads/ad_triggers.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads_fixture.hpp"

namespace antariksa {
namespace {

using Seen = SandboxAds::Seen;

class AdTriggerTest : public AdsFixture {
 protected:
  // A trigger on an object of its own that is switched off, so that only the hooks the test
  // calls make it act.
  template <class T>
  T& trigger(std::function<void(T&)> configure = {}) {
    Object& holder = engine().create("pemicu");
    // Switched off before the component is added, so its hooks cannot run before `configure` has
    // set the flags.
    holder.set_active(false);
    auto& component = holder.add<T>();
    if (configure) configure(component);
    return component;
  }

  void loaded_banner(bool shown) {
    myads& ads = manager();
    ads.posisibaner = "atas";
    ads.sizebaner = "SIZE_320X50";
    ads.reqbanner();
    settle();
    // The show has to come after settle(), because a show before the first load is lost.
    if (shown) ads.ShowBanner();
  }
};

// Calls the hook for a moment directly, without the engine's routing, which is why it also works
// on a switched-off object. The switch has no default, so a new AdMoment needs a case here or it
// does nothing.
void fire(ad_trigger& trigger, AdMoment moment) {
  const PointerEvent event;
  switch (moment) {
    case AdMoment::BecomesActive:
      return trigger.on_enable();
    case AdMoment::Starts:
      return trigger.start();
    case AdMoment::Frame:
      return trigger.update();
    case AdMoment::PointerDown:
      return trigger.pointer_down(event);
    case AdMoment::PointerUp:
      return trigger.pointer_up(event);
    case AdMoment::UiPointerDown:
      return trigger.ui_pointer_down(event);
    case AdMoment::UiPointerUp:
      return trigger.ui_pointer_up(event);
  }
}

// The position in this array is the column in each `acts` row, so reordering it means reordering
// the rows as well.
constexpr AdMoment kMoments[] = {
    AdMoment::BecomesActive, AdMoment::Starts,        AdMoment::Frame,      AdMoment::PointerDown,
    AdMoment::PointerUp,     AdMoment::UiPointerDown, AdMoment::UiPointerUp};

// One row per component and flags: the moments at which it asks the manager, in the order
// of kMoments (active, start, frame, down, up, ui down, ui up).
struct MomentRow {
  const char* name;
  std::function<std::unique_ptr<ad_trigger>()> make;
  std::vector<bool> acts;
};

// Wraps the flags in a factory that builds a new trigger at each call. The trigger is attached to
// no object, which is enough because only answers() is asked.
template <class T>
std::function<std::unique_ptr<ad_trigger>()> made(std::function<void(T&)> flags) {
  return [flags] {
    auto trigger = std::make_unique<T>();
    flags(*trigger);
    return trigger;
  };
}

TEST(AdTriggerMoments, EachComponentAnswersTheMomentsOfItsFlags) {
  // By default most rows react to a press, the shows of interstitials to a release, and onload
  // replaces the pointer moments. The exceptions are worth knowing: loop adds every frame to
  // banner_destroy, ondown keeps the presses even next to onload, inters_showreward uses start
  // instead of activation, and both it and video_show pair a collider release with an interface
  // press.
  const std::vector<MomentRow> rows{
      {"banner_req onload",
       made<banner_req>([](auto& t) { t.onload = true; }),
       {1, 0, 0, 0, 0, 0, 0}},
      {"banner_req", made<banner_req>([](auto&) {}), {0, 0, 0, 1, 0, 1, 0}},
      {"banner_show onload",
       made<banner_show>([](auto& t) { t.onload = true; }),
       {1, 0, 0, 0, 0, 0, 0}},
      {"banner_show", made<banner_show>([](auto&) {}), {0, 0, 0, 1, 0, 1, 0}},
      {"banner_destroy onload",
       made<banner_destroy>([](auto& t) { t.onload = true; }),
       {1, 0, 0, 0, 0, 0, 0}},
      {"banner_destroy loop",
       made<banner_destroy>([](auto& t) { t.loop = true; }),
       {0, 0, 1, 1, 0, 1, 0}},
      {"banner_destroy onload loop",
       made<banner_destroy>([](auto& t) { t.onload = t.loop = true; }),
       {1, 0, 1, 0, 0, 0, 0}},
      {"inters_req onload",
       made<inters_req>([](auto& t) { t.onload = true; }),
       {1, 0, 0, 0, 0, 0, 0}},
      {"inters_req", made<inters_req>([](auto&) {}), {0, 0, 0, 1, 0, 1, 0}},
      {"inters_destroy onload",
       made<inters_destroy>([](auto& t) { t.onload = true; }),
       {1, 0, 0, 0, 0, 0, 0}},
      {"inters_destroy", made<inters_destroy>([](auto&) {}), {0, 0, 0, 1, 0, 1, 0}},
      {"inters_show", made<inters_show>([](auto&) {}), {0, 0, 0, 0, 1, 0, 1}},
      {"inters_show onload",
       made<inters_show>([](auto& t) { t.onload = true; }),
       {1, 0, 0, 0, 0, 0, 0}},
      {"inters_show ondown",
       made<inters_show>([](auto& t) { t.ondown = true; }),
       {0, 0, 0, 1, 0, 1, 0}},
      {"inters_show onload ondown",
       made<inters_show>([](auto& t) { t.onload = t.ondown = true; }),
       {1, 0, 0, 1, 0, 1, 0}},
      {"inters_showrep onload ondown",
       made<inters_showrep>([](auto& t) { t.onload = t.ondown = true; }),
       {1, 0, 0, 1, 0, 1, 0}},
      {"inters_showrep", made<inters_showrep>([](auto&) {}), {0, 0, 0, 0, 1, 0, 1}},
      {"inters_showreward onload",
       made<inters_showreward>([](auto& t) { t.onload = true; }),
       {0, 1, 0, 0, 0, 0, 0}},
      {"inters_showreward", made<inters_showreward>([](auto&) {}), {0, 0, 0, 0, 1, 1, 0}},
      {"video_show onload",
       made<video_show>([](auto& t) { t.onload = true; }),
       {1, 0, 0, 0, 0, 0, 0}},
      {"video_show", made<video_show>([](auto&) {}), {0, 0, 0, 0, 1, 1, 0}},
  };
  for (const MomentRow& row : rows) {
    const std::unique_ptr<ad_trigger> trigger = row.make();
    for (size_t i = 0; i < std::size(kMoments); ++i) {
      // `acts` is indexed without a check, so each row needs exactly one value for each entry of
      // kMoments.
      EXPECT_EQ(trigger->answers(kMoments[i]), row.acts[i]) << row.name << ", moment " << i;
    }
  }
}

// What each trigger asks of the manager, seen from outside: a log line or the state of an ad.
TEST_F(AdTriggerTest, EachTriggerAsksItsOperation) {
  struct Case {
    const char* name;
    std::function<ad_trigger&()> make;
    std::function<void()> before;
    std::function<bool()> asked;
  };
  auto none = [] {};
  const std::vector<Case> cases{
      {"banner_req",
       [this]() -> ad_trigger& {
         // The fields are enum values, but the manager takes words, so the check below looks for
         // the members' names as text.
         return trigger<banner_req>([](banner_req& c) {
           c.posisibanner = banner_req::pos::tengah;
           c.sizebanner = banner_req::size::SMART_BANNER;
         });
       },
       none,
       [this] {
         return manager().posisibaner == "tengah" && manager().sizebaner == "SMART_BANNER" &&
                logged("Requesting Banner ad.") && sandbox().banners().size() == 1;
       }},
      {"banner_show", [this]() -> ad_trigger& { return trigger<banner_show>(); },
       [this] { loaded_banner(false); }, [this] { return seen(AdFormat::Banner) == Seen::Shown; }},
      {"banner_destroy", [this]() -> ad_trigger& { return trigger<banner_destroy>(); },
       [this] { loaded_banner(true); }, [this] { return seen(AdFormat::Banner) == Seen::None; }},
      {"inters_req", [this]() -> ad_trigger& { return trigger<inters_req>(); }, none,
       [this] { return count("Requesting Interstitial ad.") == 2; }},
      {"inters_destroy", [this]() -> ad_trigger& { return trigger<inters_destroy>(); }, none,
       [this] { return seen(AdFormat::Interstitial) == Seen::None; }},
      {"inters_show",
       [this]() -> ad_trigger& {
         // By default this trigger answers a release; ondown makes it answer the press that is
         // fired for each case.
         return trigger<inters_show>([](inters_show& c) { c.ondown = true; });
       },
       none, [this] { return seen(AdFormat::Interstitial) == Seen::Shown; }},
      {"video_show", [this]() -> ad_trigger& { return trigger<video_show>(); },
       [this] { rewarded_scene(); },
       [this] { return logged("Requesting Rewarded ad.") && indicator(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    started();
    c.before();
    ad_trigger& trigger = c.make();
    // Guards against a case that would pass without the trigger, for example because the expected
    // log line was already there.
    EXPECT_FALSE(c.asked());
    fire(trigger, AdMoment::UiPointerDown);
    EXPECT_TRUE(c.asked());
    fresh();
  }
}

TEST_F(AdTriggerTest, WithoutAManagerTriggersDoNothing) {
  // Enters a plain scene instead of calling started(), so there is no manager to ask. The rewarded
  // scene objects do exist, which gives the indicator check a meaning.
  enter_scene("menu");
  rewarded_scene();
  Object& panel = engine().create("panel");
  panel.add<banner_req>().onload = true;
  panel.add<inters_show>().onload = true;
  panel.add<video_show>().onload = true;
  auto& counted = panel.add<inters_showrep>();
  counted.onload = true;
  // Switching off and on again gives the triggers an activation with onload already set; the one
  // on creation came before the flags.
  panel.set_active(false);
  panel.set_active(true);
  step(3);
  EXPECT_TRUE(log().empty());
  EXPECT_FALSE(indicator());
  // A moment without a manager is not counted, so it does not bring the next ask any closer.
  EXPECT_EQ(counted.count(), 0);
}

// With repmax 3 the third and the sixth moment ask, the others only count. Values of 1 and 0 both
// ask at every moment, so 0 does not switch the trigger off.
TEST_F(AdTriggerTest, InterstitialIsAskedForAtEveryRepmaxthMoment) {
  for (const int32_t repmax : {3, 1, 0}) {
    SCOPED_TRACE(repmax);
    started();
    auto& counted = trigger<inters_showrep>([repmax](inters_showrep& c) {
      c.repmax = repmax;
      c.ondown = true;
    });
    std::vector<long> asks;
    for (int moment = 0; moment < 6; ++moment) {
      fire(counted, AdMoment::PointerDown);
      // The shown interstitial is never closed and keeps adding 1, and each later ask adds a log
      // line. For repmax 3 that gives 0, 0, then 1 from the show, and 1 + 1 = 2 at the sixth
      // moment.
      asks.push_back(count("Interstitial ad is not ready yet.") +
                     (seen(AdFormat::Interstitial) == Seen::Shown ? 1 : 0));
    }
    // The first ask shows the loaded interstitial; later ones find none ready yet.
    const std::vector<long> expected =
        repmax == 3 ? std::vector<long>{0, 0, 1, 1, 1, 2} : std::vector<long>{1, 2, 3, 4, 5, 6};
    EXPECT_EQ(asks, expected);
    fresh();
  }
}

// The count is kept in the component, so a trigger made in the next scene begins at 0. `counted`
// goes with its scene and is not used after the load.
TEST_F(AdTriggerTest, CountOfInterstitialRepeatsStartsAgainWithItsScene) {
  started();
  auto& counted = trigger<inters_showrep>();
  fire(counted, AdMoment::PointerUp);
  fire(counted, AdMoment::PointerUp);
  EXPECT_EQ(counted.count(), 2);
  add_scene("menu lagi");
  engine().load_scene("menu lagi");
  step();
  auto& again = trigger<inters_showrep>();
  EXPECT_EQ(again.count(), 0);
  fire(again, AdMoment::UiPointerUp);
  EXPECT_EQ(again.count(), 1);
}

TEST_F(AdTriggerTest, BannerRequestTakesDigitsForAValueThatIsNoMember) {
  started();
  auto& request = trigger<banner_req>([](banner_req& c) {
    c.posisibanner = static_cast<banner_req::pos>(9);
    c.sizebanner = banner_req::size::SIZE_300X250;
  });
  // 9 has no name in the enum and is passed on as the digit "9". That is no position word, so no
  // banner is created although the size is valid.
  request.banner_request();
  EXPECT_EQ(manager().posisibaner, "9");
  EXPECT_EQ(manager().sizebaner, "SIZE_300X250");
  auto& unset = trigger<banner_req>();
  unset.banner_request();
  // A component whose fields were never set passes "0" for both words, which the manager does not
  // accept either.
  EXPECT_EQ(manager().posisibaner, "0");
  EXPECT_EQ(manager().sizebaner, "0");
  EXPECT_TRUE(sandbox().banners().empty());
}

// onload only decides which moments a trigger answers. An operation called directly acts
// regardless of it.
TEST_F(AdTriggerTest, BoundOperationsActWhateverOnload) {
  started();
  rewarded_scene();
  auto& request = trigger<banner_req>([](banner_req& c) {
    c.onload = true;
    c.posisibanner = banner_req::pos::bawahkiri;
    c.sizebanner = banner_req::size::SIZE_728X90;
  });
  request.banner_request();
  EXPECT_EQ(sandbox().banners().size(), 1u);
  auto& video = trigger<video_show>([](video_show& c) { c.onload = true; });
  // loadvideo() goes to the show and not to the request, which is why it ends in the "not ready"
  // line.
  video.loadvideo();  // none held yet: the failure panel
  EXPECT_TRUE(failure_panel());
  EXPECT_EQ(log().back(), "Rewarded ad is not ready yet.");
}

TEST_F(AdTriggerTest, BannerDestroyWithLoopAsksEveryFrameWhileActive) {
  started();
  Object& holder = engine().create("penghapus");
  holder.add<banner_destroy>().loop = true;
  // The helper runs frames while the banner loads, and in each of them the active trigger asks for
  // its destruction, so nothing is left for the show at its end.
  loaded_banner(true);
  EXPECT_EQ(seen(AdFormat::Banner), Seen::None);  // destroyed in the frames of its load
  // An inactive object gets no frames, so the next banner survives and can be shown.
  holder.set_active(false);
  loaded_banner(true);
  EXPECT_EQ(seen(AdFormat::Banner), Seen::Shown);
}

// Through the engine's routing: a collider tap on video_show acts at the release, an
// interface tap at the pointer-down.
TEST_F(AdTriggerTest, VideoShowAnswersAColliderReleaseAndAnInterfacePress) {
  started();
  rewarded_scene();
  Object& button = interface_element("tombol video");
  button.add<video_show>();
  press();
  EXPECT_EQ(count("Requesting Rewarded ad."), 1);
  release();
  EXPECT_EQ(count("Requesting Rewarded ad."), 1);
  // Removed so that the next press can only meet the collider. The log is not cleared, so the
  // counts below continue from 1.
  engine().destroy(button);

  Object& collider = pressable("bola video");
  collider.add<video_show>();
  press();
  EXPECT_EQ(count("Requesting Rewarded ad."), 1);
  release();
  EXPECT_EQ(count("Requesting Rewarded ad."), 2);
}

TEST_F(AdTriggerTest, VideoShowWithOnloadShowsARewardedAdEachTimeItsObjectBecomesActive) {
  started();
  rewarded_scene();
  Object& panel = engine().create("panel video");
  // The object is off when the component is added, so the later set_active(true) is the first
  // activation and already sees onload.
  panel.set_active(false);
  panel.add<video_show>().onload = true;
  panel.set_active(true);
  settle();
  EXPECT_EQ(seen(AdFormat::Rewarded), Seen::Shown);
  // The first ad is closed before the second activation, so the Shown state at the end belongs to
  // the second request.
  sandbox().close();
  panel.set_active(false);
  panel.set_active(true);
  settle();
  EXPECT_EQ(count("Requesting Rewarded ad."), 2);
  EXPECT_EQ(seen(AdFormat::Rewarded), Seen::Shown);
}

}  // namespace
}  // namespace antariksa

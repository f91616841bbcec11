// Ad triggers: small components that ask the ad manager "myads" for one ad action at one kind
// of moment. Each finds the manager by name at every action and does nothing when there is
// none; none of them waits for the ad or looks at the outcome.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "ads/ad_manager.hpp"
#include "platform/core/component.hpp"
#include "platform/declare/registry.hpp"

namespace antariksa {

// The engine's moments a trigger may answer. Press is the pointer pressed on the object's
// hit area or an interface pointer-down; release the pointer released after a press on the
// object or an interface pointer-up. The family's components pair them differently, so each
// hook is its own moment.
enum class AdMoment {
  BecomesActive,
  Starts,
  Frame,
  PointerDown,
  PointerUp,
  UiPointerDown,
  UiPointerUp
};

class ad_trigger : public Component {
 public:
  void on_enable() override { at(AdMoment::BecomesActive); }
  void start() override { at(AdMoment::Starts); }
  void pointer_down(const PointerEvent&) override { at(AdMoment::PointerDown); }
  void pointer_up(const PointerEvent&) override { at(AdMoment::PointerUp); }
  void ui_pointer_down(const PointerEvent&) override { at(AdMoment::UiPointerDown); }
  void ui_pointer_up(const PointerEvent&) override { at(AdMoment::UiPointerUp); }

  // Whether the trigger acts at this moment with its flags as they are now.
  virtual bool answers(AdMoment moment) const = 0;

  // The name of the object the triggers ask.
  static constexpr const char* kManager = "myads";

 protected:
  void at(AdMoment moment);
  // Asks the manager; does nothing without one.
  void act();
  virtual void ask(myads& manager) = 0;
};

// The families of moments. Each holds its flags and describes them to its triggers' types.

// The flag every family has.
class onload_flag : public ad_trigger {
 public:
  bool onload = false;

  template <class T>
  static void describe_moments(TypeBuilder<T>& type) {
    type.field("onload", &onload_flag::onload);
  }
};

// Becomes active with `onload`, a press without it: the rule of most of the family.
class onload_or_press : public onload_flag {
 public:
  bool answers(AdMoment moment) const override;
};

// Like onload_or_press, and also every frame with `loop`.
class onload_press_or_loop : public onload_or_press {
 public:
  bool loop = false;
  void update() override { at(AdMoment::Frame); }
  bool answers(AdMoment moment) const override;

  template <class T>
  static void describe_moments(TypeBuilder<T>& type) {
    onload_or_press::describe_moments(type);
    type.field("loop", &onload_press_or_loop::loop);
  }
};

// Becomes active with `onload`, a press with `ondown`, a release with neither.
class onload_ondown_or_release : public onload_flag {
 public:
  bool ondown = false;
  bool answers(AdMoment moment) const override;

  template <class T>
  static void describe_moments(TypeBuilder<T>& type) {
    onload_flag::describe_moments(type);
    type.field("ondown", &onload_ondown_or_release::ondown);
  }
};

// Starts with `onload`, else a release after a press on the object or an interface
// pointer-down.
class onstart_or_tap : public onload_flag {
 public:
  bool answers(AdMoment moment) const override;
};

// Becomes active with `onload`, else a tap as onstart_or_tap has it.
class onload_or_tap : public onload_flag {
 public:
  bool answers(AdMoment moment) const override;
};

// A summary given as a template argument.
template <size_t N>
struct Summary {
  constexpr Summary(const char (&text)[N]) { std::copy_n(text, N, value); }
  char value[N];
};

// A trigger that asks the manager for one operation at the moments of its family. A new one
// is one more `using` below and its line in ads/register.cpp.
template <class Moments, void (myads::*Ask)(), Summary Text>
class asks_manager : public Moments {
 public:
  static void describe(TypeBuilder<asks_manager>& type) {
    type.summary(Text.value);
    Moments::describe_moments(type);
    type.finds(ad_trigger::kManager);
  }

 protected:
  void ask(myads& manager) override { (manager.*Ask)(); }
};

using banner_show =
    asks_manager<onload_or_press, &myads::ShowBanner,
                 "Asks the ad manager to show the banner that has loaded, when it becomes active "
                 "(onload) or on a press.">;
using banner_destroy =
    asks_manager<onload_press_or_loop, &myads::destroybanner,
                 "Asks the ad manager to destroy the banner, when it becomes active (onload) or "
                 "on a press, and every frame with loop.">;
using inters_req =
    asks_manager<onload_or_press, &myads::RequestAndLoadInterstitialAd,
                 "Asks the ad manager to load an interstitial, when it becomes active (onload) or "
                 "on a press.">;
using inters_destroy =
    asks_manager<onload_or_press, &myads::destroyinterstitial,
                 "Asks the ad manager to destroy the interstitial it holds, when it becomes active "
                 "(onload) or on a press.">;
using inters_show =
    asks_manager<onload_ondown_or_release, &myads::ShowInterstitialAd,
                 "Asks the ad manager to show an interstitial when it becomes active (onload), on "
                 "a press (ondown), or else on a release.">;
// What it asks for does nothing.
using inters_showreward =
    asks_manager<onstart_or_tap, &myads::showinterstitialreward,
                 "Asks the ad manager for an interstitial with reward, which does nothing.">;

// The triggers that do more than one call: they carry settings, a count or operations.

// Asks for a banner of its position and size.
class banner_req : public onload_or_press {
 public:
  enum class pos : int32_t { atas = 1, bawah, ataskanan, ataskiri, bawahkanan, bawahkiri, tengah };
  enum class size : int32_t {
    SIZE_320X50 = 1,
    SIZE_300X250,
    SIZE_468X60,
    SIZE_728X90,
    SMART_BANNER
  };

  pos posisibanner{};  // 0, no member, until the author chooses
  size sizebanner{};

  static void describe(TypeBuilder<banner_req>& type);
  void banner_request() { act(); }

 protected:
  void ask(myads& manager) override;
};

// Asks for an interstitial at every `repmax`-th qualifying moment, counted whether or not
// one is ready.
class inters_showrep : public onload_ondown_or_release {
 public:
  int32_t repmax = 3;

  static void describe(TypeBuilder<inters_showrep>& type);
  int32_t count() const { return rep; }

 protected:
  void ask(myads& manager) override;

 private:
  int32_t rep = 0;
};

// Requests a rewarded ad, which the manager shows as soon as it has loaded. The moment of
// `onload` is becoming active, not starting.
class video_show : public onload_or_tap {
 public:
  static void describe(TypeBuilder<video_show>& type);
  // Shows the rewarded ad held, whatever `onload`.
  void loadvideo();

 protected:
  void ask(myads& manager) override;
};

}  // namespace antariksa

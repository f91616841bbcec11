// Ad triggers: small components that ask the ad manager "myads" for one ad action at one kind
// of moment. Each finds the manager by name at every action and does nothing when there is
// none; none of them waits for the ad or looks at the outcome.
#pragma once

#include <cstdint>

#include "platform/core/component.hpp"

namespace antariksa {

template <class T>
class TypeBuilder;
class myads;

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

 protected:
  void at(AdMoment moment);
  // Asks the manager; does nothing without one.
  void act();
  virtual void ask(myads& manager) = 0;
};

// Becomes active with `onload`, a press without it: the rule of most of the family.
class onload_or_press : public ad_trigger {
 public:
  bool onload = false;
  bool answers(AdMoment moment) const override;
};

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

class banner_show : public onload_or_press {
 public:
  static void describe(TypeBuilder<banner_show>& type);

 protected:
  void ask(myads& manager) override;
};

class banner_destroy : public onload_or_press {
 public:
  bool loop = false;  // also every frame

  static void describe(TypeBuilder<banner_destroy>& type);
  void update() override { at(AdMoment::Frame); }
  bool answers(AdMoment moment) const override;

 protected:
  void ask(myads& manager) override;
};

class inters_req : public onload_or_press {
 public:
  static void describe(TypeBuilder<inters_req>& type);

 protected:
  void ask(myads& manager) override;
};

class inters_destroy : public onload_or_press {
 public:
  static void describe(TypeBuilder<inters_destroy>& type);

 protected:
  void ask(myads& manager) override;
};

// Becomes active with `onload`, a press with `ondown`, a release with neither.
class onload_ondown_or_release : public ad_trigger {
 public:
  bool onload = false;
  bool ondown = false;
  bool answers(AdMoment moment) const override;
};

class inters_show : public onload_ondown_or_release {
 public:
  static void describe(TypeBuilder<inters_show>& type);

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

// Starts with `onload`, else a release after a press on the object or an interface
// pointer-down.
class onstart_or_tap : public ad_trigger {
 public:
  bool onload = false;
  bool answers(AdMoment moment) const override;
};

// What it asks for does nothing.
class inters_showreward : public onstart_or_tap {
 public:
  static void describe(TypeBuilder<inters_showreward>& type);

 protected:
  void ask(myads& manager) override;
};

// Requests a rewarded ad, which the manager shows as soon as it has loaded. The moment of
// `onload` is becoming active, not starting.
class video_show : public ad_trigger {
 public:
  bool onload = false;

  static void describe(TypeBuilder<video_show>& type);
  bool answers(AdMoment moment) const override;
  // Shows the rewarded ad held, whatever `onload`.
  void loadvideo();

 protected:
  void ask(myads& manager) override;
};

}  // namespace antariksa

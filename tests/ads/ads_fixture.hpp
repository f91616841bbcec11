// A scene with the ad manager on "myads", the rewarded flow's objects, and the sandbox ad
// network it talks to.
#pragma once

#include <algorithm>
#include <string>

#include "ads/ad_manager.hpp"
#include "ads/reward_relay.hpp"
#include "platform/services/sandbox_ads.hpp"
#include "support/engine_fixture.hpp"

namespace antariksa {

class AdsFixture : public EngineFixture {
 protected:
  AdsFixture() { fresh(); }

  // A new run with a clock standing at 10:00 and no manager yet.
  void fresh() {
    restart();
    engine().set_clock(std::make_unique<FixedClock>(LocalTime{2026, 3, 9, 10, 0, 0}));
    manager_ = nullptr;
  }

  SandboxAds& sandbox() { return dynamic_cast<SandboxAds&>(engine().ads()); }
  // The engine hands out its clock read-only; the test owns the one it put there.
  FixedClock& clock() {
    return const_cast<FixedClock&>(dynamic_cast<const FixedClock&>(engine().clock()));
  }

  // "myads" in a scene named "menu"; it starts (and requests the first interstitial) in the
  // next frame.
  myads& manager() {
    if (!manager_) {
      enter_scene("menu");
      auto& ads = engine().create("myads").add<myads>();
      ads.AndroAppId = "app-uji";
      ads.AndroBannerId = "unit-banner";
      ads.AndroIntersId = "unit-inters";
      ads.AndroVideoId = "unit-video";
      manager_ = &ads;
    }
    return *manager_;
  }
  // The manager started, with the first interstitial loaded.
  myads& started() {
    myads& ads = manager();
    settle();
    return ads;
  }

  // "Canvas Loading" with its indicator, and "reward_manager" with both panels, all hidden.
  void rewarded_scene() {
    Object& canvas = engine().create("Canvas Loading");
    engine().create("memuat", &canvas).set_active(false);
    Object& relay = engine().create("reward_manager");
    auto& component = relay.add<reward_manager>();
    Object& won = engine().create("panel hadiah");
    Object& lost = engine().create("panel gagal");
    won.set_active(false);
    lost.set_active(false);
    component.reward_obj = &won;
    component.gagal_obj = &lost;
  }
  bool active(const std::string& path) {
    Object* object = engine().find_path(path);
    return object && object->active_self();
  }
  bool indicator() { return active("Canvas Loading/memuat"); }
  bool reward_panel() { return active("panel hadiah"); }
  bool failure_panel() { return active("panel gagal"); }

  // Frames until every answer of the default latency has arrived and been handled.
  void settle() { step(12); }

  const std::vector<std::string>& log() { return engine().log().lines(); }
  bool logged(const std::string& line) { return engine().log().contains(line); }
  long count(const std::string& line) { return std::count(log().begin(), log().end(), line); }
  SandboxAds::Seen seen(AdFormat format) { return sandbox().seen(format); }

  // A binding that shows a panel: the observable trace of an author event list.
  Object& event_flag(const std::string& name, Bindings& event) {
    Object& holder = engine().create(name);
    auto& relay = holder.add<reward_manager>();
    Object& flag = engine().create(name + " terpicu");
    flag.set_active(false);
    relay.reward_obj = &flag;
    event.push_back(Call{&holder, "reward_manager", "reward", {}});
    return flag;
  }

 private:
  myads* manager_ = nullptr;
};

}  // namespace antariksa

// The ad manager: the one component that talks to the advertising SDK.
#pragma once

#include <memory>
#include <string>

#include "platform/core/clock.hpp"
#include "platform/core/component.hpp"
#include "platform/declare/binding.hpp"
#include "platform/services/ads_sdk.hpp"

namespace antariksa {

template <class T>
class TypeBuilder;
class reward_manager;

// On the object named "myads" in the start-up scene. It survives every scene load, configures
// and initialises the SDK once, requests the first interstitial, and requests, shows and
// destroys ads of five formats for the triggers and the author's bindings. Every request,
// outcome and event writes a fixed line to the log. The SDK's events reach one handler, which
// the SDK layer runs on the main thread; it holds a handle to the manager and does nothing once
// the manager is gone. Nothing guards against a second copy: its scene is
// loaded once per run.
class myads : public Component {
 public:
  static constexpr int64_t APPOPEN_TIMEOUT = 4 * 3600;  // seconds

  Bindings OnAdLoadedEvent;
  Bindings OnAdFailedToLoadEvent;
  Bindings OnAdOpeningEvent;
  Bindings OnAdFailedToShowEvent;    // never raised
  Bindings OnUserEarnedRewardEvent;  // never raised
  Bindings OnAdClosedEvent;
  std::string AndroAppId;  // goes on the SDK's test-device list
  std::string AndroBannerId;
  std::string AndroIntersId;
  std::string AndroVideoId;
  std::string posisibaner;  // a position word: "atas", "bawah", "tengah", "ataskiri", ...
  std::string sizebaner;    // a size name: "SIZE_320X50", ..., "SMART_BANNER"

  static void describe(TypeBuilder<myads>& type);
  void start() override;

  void reqbanner() { RequestBannerAd(); }
  void showbanner() { ShowBanner(); }
  void destroybanner() { DestroyBannerAd(); }
  void reqinterstitial() { RequestAndLoadInterstitialAd(); }
  void showinterstitial() { ShowInterstitialAd(); }
  void showinterstitialreward() {}
  void destroyinterstitial() { DestroyInterstitialAd(); }
  void reqvideoreward() { RequestAndLoadRewardedAd(); }
  void showvideoreward() { ShowRewardedAd(); }

  void RequestBannerAd();
  void ShowBanner();
  void DestroyBannerAd();
  void RequestAndLoadInterstitialAd();
  void ShowInterstitialAd();
  void DestroyInterstitialAd();
  void RequestAndLoadRewardedAd();
  void ShowRewardedAd();
  void RequestAndLoadRewardedInterstitialAd();
  void ShowRewardedInterstitialAd();
  bool IsAppOpenAdAvailable() const;
  void OnAppStateChanged(AppState state);
  void RequestAndLoadAppOpenAd();
  void DestroyAppOpenAd();
  void ShowAppOpenAd();
  void OpenAdInspector();
  void LoadConsentScene();

 private:
  void HandleInitCompleteAction();
  void PrintStatus(const std::string& message);
  static AdRequest CreateAdRequest();
  void raise(const Bindings& event);
  // The rewarded flow's scene objects, found by name at each use; a missing one is reported
  // and its part of the flow skipped. Once the child has left the scene that asked for the ad,
  // the new scene owes none of them, so their absence there is no mistake.
  void set_loading_indicator(bool active);
  reward_manager* relay();
  bool rewarded_scene_left() const;
  // Every SDK event, looked up by its kind and then by its ad's format.
  void handle(const AdEvent& event);
  // One row per ad format: the words of its log lines and its own work on its events.
  struct FormatEntry;
  static const FormatEntry* format_entry(AdFormat format);
  // What every format does with an event: its log line, and the author's bindings of an
  // opening and a closing. Each format's own handler calls it where its work needs.
  void report(const AdEvent& event);
  void banner_event(const AdEvent& event);
  void interstitial_event(const AdEvent& event);
  void rewarded_event(const AdEvent& event);
  void rewarded_interstitial_event(const AdEvent& event);
  void app_open_event(const AdEvent& event);

  int64_t appOpenExpireTime = 0;  // local time, as calendar seconds
  std::shared_ptr<FullScreenAd> appOpenAd;
  std::shared_ptr<BannerAd> bannerView;
  std::shared_ptr<FullScreenAd> interstitialAd;
  std::shared_ptr<FullScreenAd> rewardedAd;
  std::shared_ptr<FullScreenAd> rewardedInterstitialAd;
  bool onloadedbanner = false;
  bool destroy = false;
  bool rewarded = false;
  std::string rewarded_request_scene_;  // the scene that asked for the rewarded ad last
};

}  // namespace antariksa

// The advertising SDK as the application sees it: the operations the ad manager uses, with
// the behaviour it relies on. A real ad network's adapter implements this interface; the
// sandbox network (sandbox_ads.hpp) implements it for the program, the tests and the
// playthroughs.
//
// Threads: the operations are called on the main thread. An SDK reports what happened from
// threads of its own, so an adapter reports nothing but plain data: it calls `raise` with an
// `AdEvent`, from any thread. `raise` hands that data to the main-thread queue the SDK layer
// was made with, and there, in the frame after the event and in the order the events were
// raised, the one event handler is looked up and run. Nothing of the application (a handler,
// a handle to a component) ever reaches an adapter, so an adapter cannot touch it on the
// wrong thread. docs/porting.md states the contract for an adapter's author.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace antariksa {

// Hands an action to the main thread from any thread; the engine's `post`.
using MainThreadQueue = std::function<void(std::function<void()>)>;

enum class AdFormat { Banner, Interstitial, Rewarded, RewardedInterstitial, AppOpen };
enum class BannerSize {
  Banner320x50,
  MediumRectangle300x250,
  FullBanner468x60,
  Leaderboard728x90,
  Smart
};
enum class BannerPosition { Top, Bottom, Center, TopLeft, TopRight, BottomLeft, BottomRight };
enum class AppState { Foreground, Background };
enum class Orientation { Portrait, Landscape };
enum class ChildDirectedTreatment { Unspecified, Yes, No };

struct RequestConfiguration {
  ChildDirectedTreatment child_directed = ChildDirectedTreatment::Unspecified;
  std::vector<std::string> test_device_ids;
};

struct AdRequest {
  std::vector<std::string> keywords;
};

struct AdError {
  std::string message;
  std::string description;  // the full description, with code and domain
};

// What an impression earned, in the network's unit.
struct AdValue {
  std::string currency_code;
  int64_t value = 0;
};

class FullScreenAd;

// What an SDK reports. The first group concerns the SDK as a whole, the rest one ad of
// `format`.
enum class AdEventKind {
  Initialized,      // the SDK is ready
  AppForeground,    // the application came back to the foreground
  AppBackground,    // the application went to the background
  InspectorOpened,  // the ad inspector opened
  InspectorFailed,  // it could not open: `error`
  Loaded,           // a banner loaded, or a full-screen load filled: `ad`
  FailedToLoad,     // `error`
  NothingLoaded,    // a full-screen load answered with neither an ad nor an error
  Opened,           // full-screen content opened
  Closed,           // full-screen content closed
  FailedToShow,     // `error`
  Impression,
  Clicked,
  Paid,      // `paid`
  Rewarded,  // a rewarded format granted `amount`
};

// Plain data, copied across threads as it is.
struct AdEvent {
  AdEventKind kind = AdEventKind::Initialized;
  AdFormat format = AdFormat::Banner;
  AdError error;
  AdValue paid;
  double amount = 0;
  // The ad a full-screen load filled: the adapter's own object, whose operations the main
  // thread calls from then on.
  std::shared_ptr<FullScreenAd> ad;
};

// A banner: created hidden or shown as the caller asks. Once destroyed, every operation on
// it does nothing, and a hidden banner stays invisible after it loads until it is shown.
class BannerAd {
 public:
  virtual ~BannerAd() = default;
  virtual void load(const AdRequest& request) = 0;
  virtual void show() = 0;
  virtual void hide() = 0;
  virtual void destroy() = 0;
};

// An interstitial, rewarded, rewarded-interstitial or app-open ad that has loaded. It can be
// shown once: a second show, or a show after destroy, does nothing and `can_show` says no.
// The rewarded formats report what the viewer earned as a `Rewarded` event.
class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;
  virtual bool can_show() const = 0;
  virtual void show() = 0;
  virtual void destroy() = 0;
};

class AdsSdk {
 public:
  explicit AdsSdk(MainThreadQueue queue) : queue_(std::move(queue)) {}
  virtual ~AdsSdk() = default;
  AdsSdk(const AdsSdk&) = delete;
  AdsSdk& operator=(const AdsSdk&) = delete;

  // Main thread: the one handler of every event, replacing the one before.
  void set_event_handler(std::function<void(const AdEvent&)> handler) {
    receiver_->handler = std::move(handler);
  }

  // Reports `Initialized` when ready; requests made before that wait in the SDK.
  virtual void initialize() = 0;
  virtual void set_request_configuration(const RequestConfiguration& configuration) = 0;
  // On iOS the SDK pauses the application while a full-screen ad covers it.
  virtual void set_ios_app_pause_on_background(bool pause) = 0;

  virtual std::shared_ptr<BannerAd> create_banner(const std::string& unit, BannerSize size,
                                                  BannerPosition position) = 0;
  // Interstitial, rewarded and rewarded interstitial; the answer is `Loaded`, `FailedToLoad`
  // or `NothingLoaded` of that format.
  virtual void load(AdFormat format, const std::string& unit, const AdRequest& request) = 0;
  virtual void load_app_open(const std::string& unit, Orientation orientation,
                             const AdRequest& request) = 0;
  // Answers `InspectorOpened` or `InspectorFailed`.
  virtual void open_ad_inspector() = 0;
  // The name of the consent scene that comes with the SDK.
  virtual std::string consent_scene() const = 0;

  // The window reported the application moving between foreground and background. An SDK
  // that watches the application itself has nothing to do here; the sandbox raises its
  // `AppForeground` or `AppBackground` from it.
  virtual void app_state_changed(AppState /*state*/) {}
  // Called on the main thread at the start of every frame's main-thread queue, with the
  // engine's unscaled time in seconds. A network whose events are timed by the frame (the
  // sandbox) hands over what is due; a real network has nothing to do here.
  virtual void frame(double /*now*/) {}

 protected:
  // Any thread. The event is copied to the main thread, where the handler runs with it; an
  // event still queued when the SDK layer is gone does nothing.
  void raise(AdEvent event) const {
    queue_([receiver = std::weak_ptr<Receiver>(receiver_), event = std::move(event)] {
      const std::shared_ptr<Receiver> alive = receiver.lock();
      if (alive && alive->handler) alive->handler(event);
    });
  }

 private:
  // Touched on the main thread only: by `set_event_handler` and by the queued events.
  struct Receiver {
    std::function<void(const AdEvent&)> handler;
  };
  MainThreadQueue queue_;
  const std::shared_ptr<Receiver> receiver_ = std::make_shared<Receiver>();
};

}  // namespace antariksa

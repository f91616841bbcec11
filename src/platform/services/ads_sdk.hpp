// The advertising SDK as the application sees it: the operations the ad manager uses, with
// the behaviour it relies on. A real ad network's adapter implements this interface; the
// sandbox network (sandbox_ads.hpp) implements it for the program, the tests and the
// playthroughs.
//
// Threads: the SDK reports every event from threads of its own. An implementation hands each
// event to the main-thread queue it was made with (`MainThreadQueue`), so every handler below
// runs on the main thread, in the frame after the event, in the order the events were handed
// over. The operations themselves are called on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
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

struct InitStatus {
  bool ready = true;
};

// Every handler may be left empty.
struct BannerHandlers {
  std::function<void()> loaded;
  std::function<void(const AdError&)> failed_to_load;
  std::function<void()> impression;
  std::function<void()> clicked;
  std::function<void()> opened;
  std::function<void()> closed;
  std::function<void(const AdValue&)> paid;
};

struct FullScreenHandlers {
  std::function<void()> opened;
  std::function<void()> closed;
  std::function<void(const AdError&)> failed_to_show;
  std::function<void()> impression;
  std::function<void()> clicked;
  std::function<void(const AdValue&)> paid;
};

// A banner: created hidden or shown as the caller asks. Once destroyed, every operation on
// it does nothing, and a hidden banner stays invisible after it loads until it is shown.
class BannerAd {
 public:
  virtual ~BannerAd() = default;
  virtual void set_handlers(BannerHandlers handlers) = 0;
  virtual void load(const AdRequest& request) = 0;
  virtual void show() = 0;
  virtual void hide() = 0;
  virtual void destroy() = 0;
};

// An interstitial, rewarded, rewarded-interstitial or app-open ad that has loaded. It can be
// shown once: a second show, or a show after destroy, does nothing and `can_show` says no.
class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;
  virtual void set_handlers(FullScreenHandlers handlers) = 0;
  virtual bool can_show() const = 0;
  // The rewarded formats call `reward` with the amount the viewer earned.
  virtual void show(std::function<void(double amount)> reward = {}) = 0;
  virtual void destroy() = 0;
};

// The loaded ad, or an error, or (a network may answer so) neither.
using LoadCompletion =
    std::function<void(std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error)>;

class AdsSdk {
 public:
  virtual ~AdsSdk() = default;

  virtual void initialize(std::function<void(const InitStatus&)> done) = 0;
  virtual void set_request_configuration(const RequestConfiguration& configuration) = 0;
  // On iOS the SDK pauses the application while a full-screen ad covers it.
  virtual void set_ios_app_pause_on_background(bool pause) = 0;

  virtual std::shared_ptr<BannerAd> create_banner(const std::string& unit, BannerSize size,
                                                  BannerPosition position) = 0;
  // Interstitial, rewarded and rewarded interstitial.
  virtual void load(AdFormat format, const std::string& unit, const AdRequest& request,
                    LoadCompletion done) = 0;
  virtual void load_app_open(const std::string& unit, Orientation orientation,
                             const AdRequest& request, LoadCompletion done) = 0;

  // Called whenever the application moves between foreground and background.
  virtual void set_app_state_handler(std::function<void(AppState)> handler) = 0;
  // Reports the error that kept the inspector from opening, or none.
  virtual void open_ad_inspector(std::function<void(std::optional<AdError>)> done) = 0;
  // The name of the consent scene that comes with the SDK.
  virtual std::string consent_scene() const = 0;

  // Called on the main thread at the start of every frame's main-thread queue, with the
  // engine's unscaled time in seconds. A network whose events are timed by the frame (the
  // sandbox) hands over what is due; a real network has nothing to do here.
  virtual void frame(double /*now*/) {}
};

}  // namespace antariksa

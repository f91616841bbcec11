// A sandbox ad network of our own behind the SDK interface. No network is reached and
// nothing about the device leaves it; the ads are pretend ones whose outcomes a test, a
// playthrough or a settings file chooses.
//
// Timing follows the engine's frames, so that runs are repeatable: what happens in the network
// is due some seconds of unscaled time after what caused it, and at the first later frame that
// reaches that time it happens (on the main thread, where the pretend ads live), and the
// sandbox's own network thread raises the events it makes, as a real network's adapter raises
// its network's; the main-thread queue runs them in the same frame. A latency of 0 delivers in
// the next frame.
//
// What the pretend viewer does with a shown full-screen ad: it opens and records an
// impression in the next frame, then stays on screen until `close` (a playthrough's
// `ads close`), unless `display_seconds` lets the viewer close it by itself; a rewarded ad
// grants its reward through `reward`, or by itself before or after closing when the viewer
// closes it. A banner records an impression the first time it is visible and loaded.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/ads_sdk.hpp"

namespace antariksa {

// What the network answers to one load.
struct SandboxOutcome {
  enum class Kind { Fill, Fail, None };
  Kind kind = Kind::Fill;
  std::string message;   // the error's message, for Fail
  double latency = 0.1;  // seconds of unscaled time until the answer
};

struct SandboxSettings {
  SandboxOutcome load;  // the answer to every load that no queued outcome covers
  // Seconds a shown full-screen ad stays before the pretend viewer closes it; 0 or less: it
  // stays until `close`.
  double display_seconds = 0;
  double reward_amount = 10;
  bool reward_after_close = false;  // the viewer who closes an ad by itself earns after closing
  std::optional<AdValue> paid;      // raised after every impression when set
  std::optional<std::string> inspector_error;
  std::optional<std::string> show_error;  // every show fails with this message when set
};

// Names as settings files and playthroughs write them: "banner", "interstitial", "rewarded",
// "rewarded_interstitial", "app_open".
const std::vector<std::pair<std::string, AdFormat>>& ad_format_names();
std::optional<AdFormat> ad_format_named(const std::string& name);

// A settings file: {"latency": 0.1, "display_seconds": 3, "reward": 10,
// "reward_after_close": false, "paid": {"currency": "USD", "value": 1000},
// "inspector_error": "...", "show_error": "...", "loads": {"interstitial": [{"outcome": "fail",
// "message": "No fill", "latency": 1}, ...]}}. Every key is optional and keeps its value in `base`.
// Throws std::runtime_error naming the key that is wrong.
struct SandboxScript {
  SandboxSettings settings;
  std::vector<std::pair<AdFormat, SandboxOutcome>> loads;
};
SandboxScript read_sandbox_script(const nlohmann::json& document, const SandboxSettings& base = {});

class SandboxBanner;
class SandboxFullScreenAd;

class SandboxAds : public AdsSdk {
 public:
  // `now` reads the engine's unscaled time.
  SandboxAds(MainThreadQueue queue, std::function<double()> now);
  ~SandboxAds() override;
  SandboxAds(const SandboxAds&) = delete;
  SandboxAds& operator=(const SandboxAds&) = delete;

  // What the network and the pretend viewer do; called on the main thread.
  SandboxSettings& settings() { return settings_; }
  void apply(const SandboxScript& script);
  // The answer to the next load of this format; several wait in order.
  void next_load(AdFormat format, SandboxOutcome outcome);
  // The full-screen ad on screen closes. False when none is on screen.
  bool close();
  // The last shown rewarded or rewarded-interstitial ad grants `amount`, once. False when
  // there is none, or it has granted already.
  bool reward(double amount);
  // The ad on screen of this format (a banner: the one alive), or without a format the
  // full-screen ad on screen, else the banner, records an impression or earns a value.
  // False when there is no such ad.
  bool impression(std::optional<AdFormat> format = std::nullopt);
  bool paid(const AdValue& value, std::optional<AdFormat> format = std::nullopt);

  enum class Seen { None, Loaded, Shown };
  // Shown: an ad of the format is on screen (a banner: visible and loaded). Loaded: one is
  // ready to show (a banner: loaded, hidden). None otherwise.
  Seen seen(AdFormat format) const;

  // What the application configured and asked for, for tests.
  struct LoadRecord {
    AdFormat format;
    std::string unit;
    AdRequest request;
    std::optional<Orientation> orientation;  // app-open loads
  };
  struct BannerRecord {
    std::string unit;
    BannerSize size;
    BannerPosition position;
  };
  const std::vector<LoadRecord>& loads() const { return loads_; }
  const std::vector<BannerRecord>& banners() const { return banner_records_; }
  const std::optional<RequestConfiguration>& request_configuration() const {
    return configuration_;
  }
  bool ios_app_pause_on_background() const { return ios_pause_; }
  int initialize_calls() const { return initialize_calls_; }

  void initialize() override;
  void set_request_configuration(const RequestConfiguration& configuration) override;
  void set_ios_app_pause_on_background(bool pause) override { ios_pause_ = pause; }
  std::shared_ptr<BannerAd> create_banner(const std::string& unit, BannerSize size,
                                          BannerPosition position) override;
  void load(AdFormat format, const std::string& unit, const AdRequest& request) override;
  void load_app_open(const std::string& unit, Orientation orientation,
                     const AdRequest& request) override;
  void open_ad_inspector() override;
  // The application moves to the foreground or the background: the notifier's event follows.
  void app_state_changed(AppState state) override;
  std::string consent_scene() const override { return "ads_consent"; }
  void frame(double now) override;

 private:
  friend class SandboxBanner;
  friend class SandboxFullScreenAd;

  // What happens in the network: on the main thread, it changes the pretend ads and adds the
  // events it makes to `raised`.
  using Raised = std::vector<AdEvent>;
  using Happening = std::function<void(Raised& raised)>;
  // It happens once `delay` seconds have passed (0: in the next frame).
  void schedule(double delay, Happening happening);
  void schedule(double delay, AdEvent event);
  void answer_load(AdFormat format);
  SandboxOutcome take_outcome(AdFormat format);
  void shown(const std::shared_ptr<SandboxFullScreenAd>& ad);
  // An impression, and with `earns` the paid value the settings give.
  void record_impression(AdFormat format, bool earns, Raised& raised);
  std::shared_ptr<SandboxBanner> live_banner() const;
  std::shared_ptr<SandboxFullScreenAd> last_shown(AdFormat format) const;
  // Hands the events to the network thread, which raises each, and returns once all are in
  // the main-thread queue, so that they run in this frame's queue.
  void hand_over(Raised events);
  void network_thread();

  std::function<double()> now_;
  std::shared_ptr<void> alive_ = std::make_shared<int>(0);  // its ads check it
  SandboxSettings settings_;
  struct Pending {
    double caused_at;  // no event is handed over in the frame that caused it
    Happening happening;
  };
  std::multimap<double, Pending> due_;  // by due time; equal times keep their order
  std::map<AdFormat, std::deque<SandboxOutcome>> next_;

  std::vector<std::weak_ptr<SandboxBanner>> banners_;
  std::vector<std::weak_ptr<SandboxFullScreenAd>> full_screen_;
  std::shared_ptr<SandboxFullScreenAd> on_screen_;
  std::shared_ptr<SandboxFullScreenAd> rewardable_;

  std::vector<LoadRecord> loads_;
  std::vector<BannerRecord> banner_records_;
  std::optional<RequestConfiguration> configuration_;
  bool ios_pause_ = false;
  int initialize_calls_ = 0;

  // The network thread and its inbox: the main thread fills the inbox and waits until the
  // thread has handed every event on.
  std::mutex inbox_mutex_;
  std::condition_variable inbox_changed_;
  Raised inbox_;
  bool delivering_ = false;
  bool stopping_ = false;
  std::thread network_;
};

}  // namespace antariksa

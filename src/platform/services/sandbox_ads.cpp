/*
 * Simulates an ad network on the engine's frame clock. Calls from the application and the pretend
 * viewer raise no event themselves: they put a happening with a due time into one ordered map.
 * Each frame takes out what is due, runs it on the main thread to change the ads and collect
 * events, and passes the batch on to be raised. The network refers weakly to the ads it hands out,
 * except the one on screen and the last rewarded one shown, and each ad checks a token of the
 * network before using it. Settings documents are turned into a script that can be applied to the
 * network.
 */
#include "platform/services/sandbox_ads.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace antariksa {

namespace {

// An event due within this much of a frame's time belongs to that frame, as the engine's
// waits allow for rounding in summed frame times.
double slack(double now) { return 1e-6 * (1 + now); }

// The message appears in both texts: "No fill" gives the description "Code: 3. Domain: sandbox.
// Message: No fill".
AdError sandbox_error(const std::string& message) {
  return {message, "Code: 3. Domain: sandbox. Message: " + message};
}

// Run before each append, so a list does not grow with ads nobody holds. The remaining entries
// keep their order, on which the newest-first searches depend.
template <class T>
void forget_expired(std::vector<std::weak_ptr<T>>& ads) {
  std::erase_if(ads, [](const std::weak_ptr<T>& ad) { return ad.expired(); });
}

bool is_rewarded(AdFormat format) {
  return format == AdFormat::Rewarded || format == AdFormat::RewardedInterstitial;
}

// An event of the SDK as a whole has no format: it keeps the first.
AdEvent ad_event(AdEventKind kind, AdFormat format = {}) {
  AdEvent event;
  event.kind = kind;
  event.format = format;
  return event;
}

}  // namespace

// A banner must be owned by a shared_ptr, because its queued happenings capture shared_from_this.
// They keep it alive until they have run, even when the application has dropped its handle, so
// each one checks for destruction again.
class SandboxBanner : public BannerAd, public std::enable_shared_from_this<SandboxBanner> {
 public:
  SandboxBanner(SandboxAds& network, std::string unit)
      : unit_(std::move(unit)), network_(&network), alive_(network.alive_) {}

  void load(const AdRequest& request) override {
    SandboxAds* network = this->network();
    if (destroyed_ || !network) return;
    network->loads_.push_back({AdFormat::Banner, unit_, request, std::nullopt});
    // The outcome is taken when the load is asked for, not when it is answered. With queued
    // latencies of 2 and 0.5, the first load keeps the first outcome although the second is
    // answered earlier.
    const SandboxOutcome outcome = network->take_outcome(AdFormat::Banner);
    if (outcome.kind == SandboxOutcome::Kind::None) return;  // the network never answers
    network->schedule(outcome.latency, [self = shared_from_this(), outcome](auto& raised) {
      // A banner destroyed while its load was waiting reports neither success nor failure.
      if (self->destroyed_) return;
      if (outcome.kind == SandboxOutcome::Kind::Fail) {
        AdEvent failed = ad_event(AdEventKind::FailedToLoad, AdFormat::Banner);
        failed.error = sandbox_error(outcome.message);
        raised.push_back(std::move(failed));
        return;
      }
      self->loaded_ = true;
      raised.push_back(ad_event(AdEventKind::Loaded, AdFormat::Banner));
      // A banner shown before it loaded is seen from here on. The impression is scheduled afresh,
      // so it comes in a later frame than the Loaded event.
      self->impression_when_seen();
    });
  }

  void show() override {
    if (destroyed_) return;
    visible_ = true;
    impression_when_seen();
  }
  void hide() override {
    if (!destroyed_) visible_ = false;
  }
  // Leaves loaded_ as it is, since loaded() masks it. Happenings already queued still run, find
  // the flag and raise nothing.
  void destroy() override {
    destroyed_ = true;
    visible_ = false;
  }

  bool alive() const { return !destroyed_; }
  bool loaded() const { return loaded_ && !destroyed_; }
  bool on_screen() const { return loaded() && visible_; }
  void record_impression() {
    SandboxAds* network = this->network();
    if (!network) return;
    // The captured network pointer is good whenever this runs, because the happening sits in that
    // network's own map and is run from its frame.
    network->schedule(0, [self = shared_from_this(), network](auto& raised) {
      if (!self->destroyed_) network->record_impression(AdFormat::Banner, true, raised);
    });
  }
  // Raises the given value as it is; the paid value in the settings plays no part.
  void earn(const AdValue& value) {
    if (SandboxAds* network = this->network()) {
      network->schedule(0, [self = shared_from_this(), value](auto& raised) {
        if (self->destroyed_) return;
        AdEvent paid = ad_event(AdEventKind::Paid, AdFormat::Banner);
        paid.paid = value;
        raised.push_back(std::move(paid));
      });
    }
  }

 private:
  // The first time the banner is both loaded and visible, it counts as seen.
  void impression_when_seen() {
    // seen_ is not reset, so hiding and showing the banner again, or loading it again, records no
    // second impression by itself.
    if (seen_ || !on_screen()) return;
    seen_ = true;
    record_impression();
  }

  // Null once the network is gone: the banner then does nothing.
  SandboxAds* network() const { return alive_.expired() ? nullptr : network_; }

  std::string unit_;
  SandboxAds* network_;
  // Expires with the network's alive_ member. The raw pointer above is to be read through
  // network(), which tests this first.
  std::weak_ptr<void> alive_;
  bool loaded_ = false;
  bool visible_ = false;
  bool destroyed_ = false;
  bool seen_ = false;
};

// One loaded ad and its single showing. shown_ stays set for good once a show is tried, while
// on_screen_ lasts from a successful show until the ad closes, so a closed ad is shown but no
// longer on screen.
class SandboxFullScreenAd : public FullScreenAd,
                            public std::enable_shared_from_this<SandboxFullScreenAd> {
 public:
  SandboxFullScreenAd(SandboxAds& network, AdFormat format)
      : network_(&network), alive_(network.alive_), format_(format) {}

  bool can_show() const override { return !shown_ && !destroyed_; }
  void show() override {
    SandboxAds* network = this->network();
    if (!can_show() || !network) return;
    // Set before the error check, so a show that fails uses up the ad too and can_show turns
    // false.
    shown_ = true;
    if (network->settings_.show_error) {
      AdEvent failed = ad_event(AdEventKind::FailedToShow, format_);
      failed.error = sandbox_error(*network->settings_.show_error);
      raise(std::move(failed));
      return;
    }
    on_screen_ = true;
    // From here the network holds the ad strongly, so it stays on screen even if the application
    // lets go of its own handle.
    network->shown(shared_from_this());
  }
  // Bars a later show only. An ad already on screen stays there until it is closed, and its events
  // still arrive.
  void destroy() override { destroyed_ = true; }

  AdFormat format() const { return format_; }
  bool shown() const { return shown_; }
  bool on_screen() const { return on_screen_; }
  bool granted() const { return granted_; }

  // The event of this ad, raised once `delay` seconds have passed.
  void raise(AdEvent event, double delay = 0) {
    if (SandboxAds* network = this->network()) {
      network->schedule(delay, std::move(event));
    }
  }
  void raise(AdEventKind kind) { raise(ad_event(kind, format_)); }
  // The viewer closes it now; the closed event follows in the next frame.
  void close() {
    // The state changes at once, ahead of the event, so the timed close queued when the ad was
    // shown finds it off screen and adds no second Closed.
    on_screen_ = false;
    raise(AdEventKind::Closed);
  }
  // For a happening of the frame under way: closed at once.
  void closed_now(std::vector<AdEvent>& raised) {
    on_screen_ = false;
    // Goes straight into the batch being collected; scheduling it would hold it back to a later
    // frame.
    raised.push_back(ad_event(AdEventKind::Closed, format_));
  }
  void grant(double amount, double delay = 0) {
    // Set when the grant is scheduled, not when it is delivered. If an ad is to earn by itself
    // after 3 seconds, a call of reward() at 1 second already returns false.
    granted_ = true;
    AdEvent reward = ad_event(AdEventKind::Rewarded, format_);
    reward.amount = amount;
    raise(std::move(reward), delay);
  }

 private:
  SandboxAds* network() const { return alive_.expired() ? nullptr : network_; }

  SandboxAds* network_;
  std::weak_ptr<void> alive_;
  AdFormat format_;
  bool shown_ = false;
  bool on_screen_ = false;
  bool destroyed_ = false;
  bool granted_ = false;
};

const std::vector<std::pair<std::string, AdFormat>>& ad_format_names() {
  static const std::vector<std::pair<std::string, AdFormat>> names{
      {"banner", AdFormat::Banner},     {"interstitial", AdFormat::Interstitial},
      {"rewarded", AdFormat::Rewarded}, {"rewarded_interstitial", AdFormat::RewardedInterstitial},
      {"app_open", AdFormat::AppOpen},
  };
  return names;
}

std::optional<AdFormat> ad_format_named(const std::string& name) {
  for (const auto& [format_name, format] : ad_format_names()) {
    if (format_name == name) return format;
  }
  return std::nullopt;
}

namespace {

// Builds the message around the key: for "paid" it starts with "paid" in quotes, followed by must
// be and what was wanted.
[[noreturn]] void wrong(const std::string& key, const std::string& wanted) {
  throw std::runtime_error("\"" + key + "\" must be " + wanted);
}

double seconds(const nlohmann::json& value, const std::string& key) {
  if (!value.is_number() || value.get<double>() < 0) wrong(key, "a number of seconds from 0 up");
  return value.get<double>();
}

// Reads one entry of a format's list. An entry without an outcome means a fill, and the latency
// passed in holds unless the entry has its own. Errors name the full path, such as
// loads/interstitial/0/latency.
SandboxOutcome read_outcome(const nlohmann::json& entry, const std::string& key, double latency) {
  if (!entry.is_object()) wrong(key, "an object");
  SandboxOutcome outcome;
  outcome.latency = latency;
  for (const auto& [name, value] : entry.items()) {
    const std::string where = key + "/" + name;
    if (name == "outcome") {
      // A value that is not text becomes an empty string, which matches none of the three names
      // and so ends in the same error as a misspelt one.
      const std::string kind = value.is_string() ? value.get<std::string>() : "";
      if (kind == "fill") {
        outcome.kind = SandboxOutcome::Kind::Fill;
      } else if (kind == "fail") {
        outcome.kind = SandboxOutcome::Kind::Fail;
      } else if (kind == "none") {
        outcome.kind = SandboxOutcome::Kind::None;
      } else {
        wrong(where, "\"fill\", \"fail\" or \"none\"");
      }
    } else if (name == "message") {
      if (!value.is_string()) wrong(where, "a string");
      outcome.message = value.get<std::string>();
    } else if (name == "latency") {
      outcome.latency = seconds(value, where);
    } else {
      throw std::runtime_error("unknown key \"" + where + "\"");
    }
  }
  return outcome;
}

}  // namespace

// Works on a copy of the base settings and throws at the first wrong key, so a refused document
// leaves the caller's settings untouched.
SandboxScript read_sandbox_script(const nlohmann::json& document, const SandboxSettings& base) {
  if (!document.is_object()) throw std::runtime_error("the settings must be a JSON object");
  SandboxScript script{base, {}};
  SandboxSettings& settings = script.settings;
  // Entries are read after the loop, so that the document's own latency is known wherever its key
  // comes. The pointer refers into the document, which outlives this call.
  const nlohmann::json* loads = nullptr;
  for (const auto& [key, value] : document.items()) {
    if (key == "latency") {
      settings.load.latency = seconds(value, key);
    } else if (key == "display_seconds") {
      if (!value.is_number()) wrong(key, "a number");
      settings.display_seconds = value.get<double>();
    } else if (key == "reward") {
      if (!value.is_number()) wrong(key, "a number");
      settings.reward_amount = value.get<double>();
    } else if (key == "reward_after_close") {
      if (!value.is_boolean()) wrong(key, "true or false");
      settings.reward_after_close = value.get<bool>();
    } else if (key == "paid") {
      // Each key is tested with contains first, because indexing a const JSON object needs the key
      // to exist. The size test refuses additional keys.
      if (!value.is_object() || !value.contains("currency") || !value["currency"].is_string() ||
          !value.contains("value") || !value["value"].is_number_integer() || value.size() != 2) {
        wrong(key, "{\"currency\": TEXT, \"value\": WHOLE NUMBER}");
      }
      settings.paid = AdValue{value["currency"].get<std::string>(), value["value"].get<int64_t>()};
    } else if (key == "inspector_error") {
      if (!value.is_string()) wrong(key, "a string");
      settings.inspector_error = value.get<std::string>();
    } else if (key == "show_error") {
      if (!value.is_string()) wrong(key, "a string");
      settings.show_error = value.get<std::string>();
    } else if (key == "loads") {
      if (!value.is_object()) wrong(key, "an object of formats");
      loads = &value;
    } else {
      throw std::runtime_error("unknown key \"" + key + "\"");
    }
  }
  if (loads) {
    for (const auto& [name, entries] : loads->items()) {
      const std::string where = "loads/" + name;
      const std::optional<AdFormat> format = ad_format_named(name);
      if (!format) throw std::runtime_error("unknown ad format \"" + where + "\"");
      if (!entries.is_array()) wrong(where, "a list");
      for (size_t i = 0; i < entries.size(); ++i) {
        // With a latency of 0.5 in the document, a first entry without one waits 0.5 seconds, and
        // a second entry with a latency of 1 waits 1.
        script.loads.emplace_back(*format, read_outcome(entries[i], where + "/" + std::to_string(i),
                                                        settings.load.latency));
      }
    }
  }
  return script;
}

SandboxAds::SandboxAds(MainThreadQueue queue, std::function<double()> now)
    : AdsSdk(std::move(queue)), now_(std::move(now)) {}

// The thread must end before the members it uses are destroyed. The flag is set under the mutex so
// that the thread cannot miss it between testing its condition and going to sleep. Happenings not
// yet due are dropped, and if no event was ever handed over there may be no thread to join.
SandboxAds::~SandboxAds() {
  {
    const std::lock_guard lock(inbox_mutex_);
    stopping_ = true;
  }
  inbox_changed_.notify_all();
  if (network_.joinable()) network_.join();
}

// Replaces the settings whole, but adds the outcomes behind those already queued. Loads already
// asked for keep the outcome they took.
void SandboxAds::apply(const SandboxScript& script) {
  settings_ = script.settings;
  for (const auto& [format, outcome] : script.loads) next_load(format, outcome);
}

void SandboxAds::next_load(AdFormat format, SandboxOutcome outcome) {
  next_[format].push_back(std::move(outcome));
}

SandboxOutcome SandboxAds::take_outcome(AdFormat format) {
  auto& queued = next_[format];
  // The settings' answer is copied and can be used again and again, while a queued one is used up.
  if (queued.empty()) return settings_.load;
  SandboxOutcome outcome = std::move(queued.front());
  queued.pop_front();
  return outcome;
}

// Stamps the happening with the current time as its cause. Something caused at 5.0 with delay 0 is
// due at 5.0, yet the frame at 5.0 passes over it and the next frame, say at 5.016, runs it.
// Negative delays count as 0.
void SandboxAds::schedule(double delay, Happening happening) {
  const double now = now_();
  due_.emplace(now + std::max(delay, 0.0), Pending{now, std::move(happening)});
}

void SandboxAds::schedule(double delay, AdEvent event) {
  schedule(delay, [event = std::move(event)](Raised& raised) { raised.push_back(event); });
}

void SandboxAds::frame(double now) {
  // Taken out first: a happening may schedule more, which wait for a later frame.
  std::vector<Happening> happening;
  // The map is ordered by due time, so the scan can stop at the first entry beyond this frame. At
  // a time of 9 the allowance is 0.00001 seconds, so an entry due at 9.000005 still happens now.
  for (auto it = due_.begin(); it != due_.end() && it->first <= now + slack(now);) {
    // Caused in this very frame: it stays in the map, and the scan goes on, because a later entry
    // may have an earlier cause.
    if (it->second.caused_at >= now) {
      ++it;
      continue;
    }
    happening.push_back(std::move(it->second.happening));
    it = due_.erase(it);
  }
  Raised events;
  for (const Happening& happen : happening) happen(events);
  // All happenings of the frame share one batch, which keeps their order. An empty batch neither
  // starts nor wakes the network thread.
  if (!events.empty()) hand_over(std::move(events));
}

void SandboxAds::hand_over(Raised events) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  // The web build has no threads, so that its page runs from any static server; the network
  // raises its events from the main loop, into the same frame's queue.
  for (AdEvent& event : events) raise(std::move(event));
#else
  std::unique_lock lock(inbox_mutex_);
  // The thread starts with the first batch. It blocks on the mutex held here until the wait below
  // releases it.
  if (!network_.joinable()) network_ = std::thread([this] { network_thread(); });
  inbox_ = std::move(events);
  delivering_ = true;
  inbox_changed_.notify_all();
  // Blocks the main thread until the whole batch has been raised, so the function given as the
  // queue must not itself wait for the main thread.
  inbox_changed_.wait(lock, [this] { return !delivering_; });
#endif
}

void SandboxAds::network_thread() {
  std::unique_lock lock(inbox_mutex_);
  for (;;) {
    // One condition variable serves both directions; each side tests its own flags on waking, so a
    // wake-up meant for the other does no harm.
    inbox_changed_.wait(lock, [this] { return stopping_ || delivering_; });
    if (stopping_) return;
    Raised events = std::move(inbox_);
    // A moved-from vector is valid but its contents are unspecified, so it is emptied explicitly.
    inbox_.clear();
    // The events are raised without the mutex, so the queue's code does not run under the inbox
    // lock.
    lock.unlock();
    for (AdEvent& event : events) raise(std::move(event));
    lock.lock();
    // Cleared only after the last raise, since this is what lets hand_over return.
    delivering_ = false;
    inbox_changed_.notify_all();
  }
}

void SandboxAds::answer_load(AdFormat format) {
  const SandboxOutcome outcome = take_outcome(format);
  // The ad is made when the answer is due, not when the load is asked for. Capturing this is sound
  // because the map that holds the happening belongs to the network.
  schedule(outcome.latency, [this, format, outcome](Raised& raised) {
    switch (outcome.kind) {
      case SandboxOutcome::Kind::Fill: {
        AdEvent loaded = ad_event(AdEventKind::Loaded, format);
        auto ad = std::make_shared<SandboxFullScreenAd>(*this, format);
        forget_expired(full_screen_);
        // Only a weak reference is kept: the event carries the ad, and unless the handler keeps
        // it, the ad is gone once the event is.
        full_screen_.push_back(ad);
        loaded.ad = std::move(ad);
        raised.push_back(std::move(loaded));
        break;
      }
      case SandboxOutcome::Kind::Fail: {
        AdEvent failed = ad_event(AdEventKind::FailedToLoad, format);
        failed.error = sandbox_error(outcome.message);
        raised.push_back(std::move(failed));
        break;
      }
      // Unlike a banner's load, which then stays silent, a full-screen load reports that nothing
      // came.
      case SandboxOutcome::Kind::None:
        raised.push_back(ad_event(AdEventKind::NothingLoaded, format));
        break;
    }
  });
}

void SandboxAds::initialize() {
  ++initialize_calls_;
  schedule(0, ad_event(AdEventKind::Initialized));
}

void SandboxAds::set_request_configuration(const RequestConfiguration& configuration) {
  configuration_ = configuration;
}

std::shared_ptr<BannerAd> SandboxAds::create_banner(const std::string& unit, BannerSize size,
                                                    BannerPosition position) {
  auto banner = std::make_shared<SandboxBanner>(*this, unit);
  forget_expired(banners_);
  // The caller owns the banner. The record added next stays after the banner is gone.
  banners_.push_back(banner);
  banner_records_.push_back({unit, size, position});
  return banner;
}

void SandboxAds::load(AdFormat format, const std::string& unit, const AdRequest& request) {
  loads_.push_back({format, unit, request, std::nullopt});
  answer_load(format);
}

void SandboxAds::load_app_open(const std::string& unit, Orientation orientation,
                               const AdRequest& request) {
  loads_.push_back({AdFormat::AppOpen, unit, request, orientation});
  answer_load(AdFormat::AppOpen);
}

void SandboxAds::app_state_changed(AppState state) {
  schedule(0, ad_event(state == AppState::Foreground ? AdEventKind::AppForeground
                                                     : AdEventKind::AppBackground));
}

void SandboxAds::open_ad_inspector() {
  if (!settings_.inspector_error) return schedule(0, ad_event(AdEventKind::InspectorOpened));
  AdEvent failed = ad_event(AdEventKind::InspectorFailed);
  failed.error = sandbox_error(*settings_.inspector_error);
  schedule(0, std::move(failed));
}

void SandboxAds::shown(const std::shared_ptr<SandboxFullScreenAd>& ad) {
  on_screen_ = ad;
  // Held beyond the closing, so that reward() still works on an ad the viewer has already closed,
  // until another rewarded ad is shown.
  if (is_rewarded(ad->format())) rewardable_ = ad;
  ad->raise(AdEventKind::Opened);
  const AdFormat format = ad->format();
  // Due at the same time as Opened and queued after it. Equal due times keep their insertion
  // order, so Opened comes first, then Impression, then Paid if the settings give a value.
  schedule(0, [this, format](Raised& raised) { record_impression(format, true, raised); });
  if (settings_.display_seconds <= 0) return;
  // The pretend viewer watches, earns (before or after closing) and closes by itself.
  const double display = settings_.display_seconds;
  const bool earns = is_rewarded(ad->format());
  // Whether the reward comes before or after closing rests on the order of these calls alone. For
  // an ad shown at 10 with a display of 3 seconds, grant and close are both due at 13 and run in
  // one frame; queued first, the reward is raised first.
  if (earns && !settings_.reward_after_close) ad->grant(settings_.reward_amount, display);
  schedule(display, [this, weak = std::weak_ptr(ad)](Raised& raised) {
    auto shown_ad = weak.lock();
    // The ad may have been closed by close() in the meantime, and must not report Closed twice.
    if (!shown_ad || !shown_ad->on_screen()) return;
    // Another ad may have been shown since; it then keeps its place.
    if (on_screen_ == shown_ad) on_screen_.reset();
    shown_ad->closed_now(raised);
  });
  if (earns && settings_.reward_after_close) ad->grant(settings_.reward_amount, display);
}

void SandboxAds::record_impression(AdFormat format, bool earns, Raised& raised) {
  raised.push_back(ad_event(AdEventKind::Impression, format));
  if (!settings_.paid || !earns) return;
  AdEvent paid = ad_event(AdEventKind::Paid, format);
  paid.paid = *settings_.paid;
  raised.push_back(std::move(paid));
}

// Gives up the network's hold on the ad before closing it, so a second call returns false even
// before the Closed event has been raised.
bool SandboxAds::close() {
  if (!on_screen_) return false;
  std::shared_ptr<SandboxFullScreenAd> ad = std::move(on_screen_);
  on_screen_.reset();
  ad->close();
  return true;
}

bool SandboxAds::reward(double amount) {
  if (!rewardable_ || rewardable_->granted()) return false;
  rewardable_->grant(amount);
  return true;
}

// Searches from the newest banner back, passing over those that are released or destroyed.
std::shared_ptr<SandboxBanner> SandboxAds::live_banner() const {
  for (auto it = banners_.rbegin(); it != banners_.rend(); ++it) {
    if (auto banner = it->lock(); banner && banner->alive()) return banner;
  }
  return nullptr;
}

// The list is in order of loading, so this finds the most recently loaded ad that was shown. One
// that has closed still counts while something holds it.
std::shared_ptr<SandboxFullScreenAd> SandboxAds::last_shown(AdFormat format) const {
  for (auto it = full_screen_.rbegin(); it != full_screen_.rend(); ++it) {
    if (auto ad = it->lock(); ad && ad->format() == format && ad->shown()) return ad;
  }
  return nullptr;
}

bool SandboxAds::impression(std::optional<AdFormat> format) {
  // An empty format also differs from Banner, so it enters this block and tries the ad on screen.
  // If there is none it falls through to the banner, whereas a named full-screen format ends in
  // false.
  if (format != AdFormat::Banner) {
    auto ad = format ? last_shown(*format) : on_screen_;
    if (ad) {
      ad->raise(AdEventKind::Impression);
      return true;
    }
    if (format) return false;
  }
  auto banner = live_banner();
  if (!banner) return false;
  banner->record_impression();
  return true;
}

// Chooses the ad as impression() does, but raises the value given here, whatever paid value the
// settings hold.
bool SandboxAds::paid(const AdValue& value, std::optional<AdFormat> format) {
  if (format != AdFormat::Banner) {
    auto ad = format ? last_shown(*format) : on_screen_;
    if (ad) {
      AdEvent event = ad_event(AdEventKind::Paid, ad->format());
      event.paid = value;
      ad->raise(std::move(event));
      return true;
    }
    if (format) return false;
  }
  auto banner = live_banner();
  if (!banner) return false;
  banner->earn(value);
  return true;
}

// Shown outranks Loaded, so the search returns at the first ad on screen but only remembers a
// loaded one, as a later entry may be on screen. A full-screen ad that was shown and has closed
// counts as neither.
SandboxAds::Seen SandboxAds::seen(AdFormat format) const {
  Seen seen = Seen::None;
  if (format == AdFormat::Banner) {
    for (const auto& weak : banners_) {
      auto banner = weak.lock();
      if (!banner) continue;
      if (banner->on_screen()) return Seen::Shown;
      if (banner->loaded()) seen = Seen::Loaded;
    }
    return seen;
  }
  for (const auto& weak : full_screen_) {
    auto ad = weak.lock();
    if (!ad || ad->format() != format) continue;
    if (ad->on_screen()) return Seen::Shown;
    if (ad->can_show()) seen = Seen::Loaded;
  }
  return seen;
}

}  // namespace antariksa

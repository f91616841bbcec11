#include "platform/services/sandbox_ads.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace antariksa {

namespace {

// An event due within this much of a frame's time belongs to that frame, as the engine's
// waits allow for rounding in summed frame times.
double slack(double now) { return 1e-6 * (1 + now); }

AdError sandbox_error(const std::string& message) {
  return {message, "Code: 3. Domain: sandbox. Message: " + message};
}

template <class T>
void forget_expired(std::vector<std::weak_ptr<T>>& ads) {
  std::erase_if(ads, [](const std::weak_ptr<T>& ad) { return ad.expired(); });
}

bool is_rewarded(AdFormat format) {
  return format == AdFormat::Rewarded || format == AdFormat::RewardedInterstitial;
}

}  // namespace

class SandboxBanner : public BannerAd, public std::enable_shared_from_this<SandboxBanner> {
 public:
  SandboxBanner(SandboxAds& network, std::string unit)
      : unit_(std::move(unit)), network_(&network), alive_(network.alive_) {}

  void set_handlers(BannerHandlers handlers) override { handlers_ = std::move(handlers); }

  void load(const AdRequest& request) override {
    SandboxAds* network = this->network();
    if (destroyed_ || !network) return;
    network->loads_.push_back({AdFormat::Banner, unit_, request, std::nullopt});
    const SandboxOutcome outcome = network->take_outcome(AdFormat::Banner);
    if (outcome.kind == SandboxOutcome::Kind::None) return;  // the network never answers
    network->schedule(outcome.latency, [self = shared_from_this(), outcome] {
      if (self->destroyed_) return;
      if (outcome.kind == SandboxOutcome::Kind::Fail) {
        if (self->handlers_.failed_to_load)
          self->handlers_.failed_to_load(sandbox_error(outcome.message));
        return;
      }
      self->loaded_ = true;
      if (self->handlers_.loaded) self->handlers_.loaded();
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
    network->schedule(0, [self = shared_from_this(), network] {
      if (!self->destroyed_)
        network->record_impression(self->handlers_.impression, self->handlers_.paid);
    });
  }
  void earn(const AdValue& value) {
    if (SandboxAds* network = this->network()) {
      network->schedule(0, [self = shared_from_this(), value] {
        if (!self->destroyed_ && self->handlers_.paid) self->handlers_.paid(value);
      });
    }
  }

 private:
  // The first time the banner is both loaded and visible, it counts as seen.
  void impression_when_seen() {
    if (seen_ || !on_screen()) return;
    seen_ = true;
    record_impression();
  }

  // Null once the network is gone: the banner then does nothing.
  SandboxAds* network() const { return alive_.expired() ? nullptr : network_; }

  std::string unit_;
  SandboxAds* network_;
  std::weak_ptr<void> alive_;
  BannerHandlers handlers_;
  bool loaded_ = false;
  bool visible_ = false;
  bool destroyed_ = false;
  bool seen_ = false;
};

class SandboxFullScreenAd : public FullScreenAd,
                            public std::enable_shared_from_this<SandboxFullScreenAd> {
 public:
  SandboxFullScreenAd(SandboxAds& network, AdFormat format)
      : network_(&network), alive_(network.alive_), format_(format) {}

  void set_handlers(FullScreenHandlers handlers) override { handlers_ = std::move(handlers); }
  bool can_show() const override { return !shown_ && !destroyed_; }
  void show(std::function<void(double)> reward) override {
    SandboxAds* network = this->network();
    if (!can_show() || !network) return;
    shown_ = true;
    if (network->settings_.show_error) {
      raise([error = sandbox_error(*network->settings_.show_error)](
                const FullScreenHandlers& handlers) {
        if (handlers.failed_to_show) handlers.failed_to_show(error);
      });
      return;
    }
    on_screen_ = true;
    reward_ = std::move(reward);
    network->shown(shared_from_this());
  }
  void destroy() override { destroyed_ = true; }

  AdFormat format() const { return format_; }
  bool shown() const { return shown_; }
  bool on_screen() const { return on_screen_; }
  bool granted() const { return granted_; }

  void raise(std::function<void(const FullScreenHandlers&)> event, double delay = 0) {
    if (SandboxAds* network = this->network()) {
      network->schedule(
          delay, [self = shared_from_this(), event = std::move(event)] { event(self->handlers_); });
    }
  }
  // The viewer closes it now; the closed event follows in the next frame.
  void close() {
    on_screen_ = false;
    raise([](const FullScreenHandlers& handlers) {
      if (handlers.closed) handlers.closed();
    });
  }
  // For an event already on the main thread: closed at once.
  void closed_now() {
    on_screen_ = false;
    if (handlers_.closed) handlers_.closed();
  }
  void grant(double amount, double delay = 0) {
    SandboxAds* network = this->network();
    if (!network) return;
    granted_ = true;
    network->schedule(delay, [self = shared_from_this(), amount] {
      if (self->reward_) self->reward_(amount);
    });
  }

 private:
  SandboxAds* network() const { return alive_.expired() ? nullptr : network_; }

  SandboxAds* network_;
  std::weak_ptr<void> alive_;
  AdFormat format_;
  FullScreenHandlers handlers_;
  std::function<void(double)> reward_;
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

[[noreturn]] void wrong(const std::string& key, const std::string& wanted) {
  throw std::runtime_error("\"" + key + "\" must be " + wanted);
}

double seconds(const nlohmann::json& value, const std::string& key) {
  if (!value.is_number() || value.get<double>() < 0) wrong(key, "a number of seconds from 0 up");
  return value.get<double>();
}

SandboxOutcome read_outcome(const nlohmann::json& entry, const std::string& key, double latency) {
  if (!entry.is_object()) wrong(key, "an object");
  SandboxOutcome outcome;
  outcome.latency = latency;
  for (const auto& [name, value] : entry.items()) {
    const std::string where = key + "/" + name;
    if (name == "outcome") {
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

SandboxScript read_sandbox_script(const nlohmann::json& document, const SandboxSettings& base) {
  if (!document.is_object()) throw std::runtime_error("the settings must be a JSON object");
  SandboxScript script{base, {}};
  SandboxSettings& settings = script.settings;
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
        script.loads.emplace_back(*format, read_outcome(entries[i], where + "/" + std::to_string(i),
                                                        settings.load.latency));
      }
    }
  }
  return script;
}

SandboxAds::SandboxAds(MainThreadQueue queue, std::function<double()> now)
    : queue_(std::move(queue)), now_(std::move(now)) {}

SandboxAds::~SandboxAds() {
  {
    const std::lock_guard lock(inbox_mutex_);
    stopping_ = true;
  }
  inbox_changed_.notify_all();
  if (network_.joinable()) network_.join();
}

void SandboxAds::apply(const SandboxScript& script) {
  settings_ = script.settings;
  for (const auto& [format, outcome] : script.loads) next_load(format, outcome);
}

void SandboxAds::next_load(AdFormat format, SandboxOutcome outcome) {
  next_[format].push_back(std::move(outcome));
}

SandboxOutcome SandboxAds::take_outcome(AdFormat format) {
  auto& queued = next_[format];
  if (queued.empty()) return settings_.load;
  SandboxOutcome outcome = std::move(queued.front());
  queued.pop_front();
  return outcome;
}

void SandboxAds::schedule(double delay, std::function<void()> event) {
  const double now = now_();
  due_.emplace(now + std::max(delay, 0.0), Pending{now, std::move(event)});
}

void SandboxAds::frame(double now) {
  std::vector<std::function<void()>> events;
  for (auto it = due_.begin(); it != due_.end() && it->first <= now + slack(now);) {
    if (it->second.caused_at >= now) {
      ++it;
      continue;
    }
    // An event still in the queue when the network is replaced or gone does nothing.
    events.push_back([alive = std::weak_ptr<void>(alive_), event = std::move(it->second.event)] {
      if (!alive.expired()) event();
    });
    it = due_.erase(it);
  }
  if (!events.empty()) hand_over(std::move(events));
}

void SandboxAds::hand_over(std::vector<std::function<void()>> events) {
  std::unique_lock lock(inbox_mutex_);
  if (!network_.joinable()) network_ = std::thread([this] { network_thread(); });
  inbox_ = std::move(events);
  delivering_ = true;
  inbox_changed_.notify_all();
  inbox_changed_.wait(lock, [this] { return !delivering_; });
}

void SandboxAds::network_thread() {
  std::unique_lock lock(inbox_mutex_);
  for (;;) {
    inbox_changed_.wait(lock, [this] { return stopping_ || delivering_; });
    if (stopping_) return;
    std::vector<std::function<void()>> events = std::move(inbox_);
    inbox_.clear();
    lock.unlock();
    for (auto& event : events) queue_(std::move(event));
    lock.lock();
    delivering_ = false;
    inbox_changed_.notify_all();
  }
}

void SandboxAds::answer_load(AdFormat format, LoadCompletion done) {
  const SandboxOutcome outcome = take_outcome(format);
  schedule(outcome.latency, [this, format, outcome, done = std::move(done)] {
    switch (outcome.kind) {
      case SandboxOutcome::Kind::Fill: {
        auto ad = std::make_shared<SandboxFullScreenAd>(*this, format);
        forget_expired(full_screen_);
        full_screen_.push_back(ad);
        done(ad, std::nullopt);
        break;
      }
      case SandboxOutcome::Kind::Fail:
        done(nullptr, sandbox_error(outcome.message));
        break;
      case SandboxOutcome::Kind::None:
        done(nullptr, std::nullopt);
        break;
    }
  });
}

void SandboxAds::initialize(std::function<void(const InitStatus&)> done) {
  ++initialize_calls_;
  schedule(0, [done = std::move(done)] {
    if (done) done(InitStatus{});
  });
}

void SandboxAds::set_request_configuration(const RequestConfiguration& configuration) {
  configuration_ = configuration;
}

std::shared_ptr<BannerAd> SandboxAds::create_banner(const std::string& unit, BannerSize size,
                                                    BannerPosition position) {
  auto banner = std::make_shared<SandboxBanner>(*this, unit);
  forget_expired(banners_);
  banners_.push_back(banner);
  banner_records_.push_back({unit, size, position});
  return banner;
}

void SandboxAds::load(AdFormat format, const std::string& unit, const AdRequest& request,
                      LoadCompletion done) {
  loads_.push_back({format, unit, request, std::nullopt});
  answer_load(format, std::move(done));
}

void SandboxAds::load_app_open(const std::string& unit, Orientation orientation,
                               const AdRequest& request, LoadCompletion done) {
  loads_.push_back({AdFormat::AppOpen, unit, request, orientation});
  answer_load(AdFormat::AppOpen, std::move(done));
}

void SandboxAds::set_app_state_handler(std::function<void(AppState)> handler) {
  app_state_handler_ = std::move(handler);
}

void SandboxAds::set_app_state(AppState state) {
  schedule(0, [this, state] {
    if (app_state_handler_) app_state_handler_(state);
  });
}

void SandboxAds::open_ad_inspector(std::function<void(std::optional<AdError>)> done) {
  std::optional<AdError> error;
  if (settings_.inspector_error) error = sandbox_error(*settings_.inspector_error);
  schedule(0, [done = std::move(done), error] {
    if (done) done(error);
  });
}

void SandboxAds::shown(const std::shared_ptr<SandboxFullScreenAd>& ad) {
  on_screen_ = ad;
  if (is_rewarded(ad->format())) rewardable_ = ad;
  ad->raise([](const FullScreenHandlers& handlers) {
    if (handlers.opened) handlers.opened();
  });
  ad->raise([this](const FullScreenHandlers& handlers) {
    record_impression(handlers.impression, handlers.paid);
  });
  if (settings_.display_seconds <= 0) return;
  // The pretend viewer watches, earns (before or after closing) and closes by itself.
  const double display = settings_.display_seconds;
  const bool earns = is_rewarded(ad->format());
  if (earns && !settings_.reward_after_close) ad->grant(settings_.reward_amount, display);
  schedule(display, [this, weak = std::weak_ptr(ad)] {
    auto shown_ad = weak.lock();
    if (!shown_ad || !shown_ad->on_screen()) return;
    if (on_screen_ == shown_ad) on_screen_.reset();
    shown_ad->closed_now();
  });
  if (earns && settings_.reward_after_close) ad->grant(settings_.reward_amount, display);
}

void SandboxAds::record_impression(const std::function<void()>& impression,
                                   const std::function<void(const AdValue&)>& paid) {
  if (impression) impression();
  if (settings_.paid && paid) paid(*settings_.paid);
}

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

std::shared_ptr<SandboxBanner> SandboxAds::live_banner() const {
  for (auto it = banners_.rbegin(); it != banners_.rend(); ++it) {
    if (auto banner = it->lock(); banner && banner->alive()) return banner;
  }
  return nullptr;
}

std::shared_ptr<SandboxFullScreenAd> SandboxAds::last_shown(AdFormat format) const {
  for (auto it = full_screen_.rbegin(); it != full_screen_.rend(); ++it) {
    if (auto ad = it->lock(); ad && ad->format() == format && ad->shown()) return ad;
  }
  return nullptr;
}

bool SandboxAds::impression(std::optional<AdFormat> format) {
  if (format != AdFormat::Banner) {
    auto ad = format ? last_shown(*format) : on_screen_;
    if (ad) {
      ad->raise([this](const FullScreenHandlers& handlers) {
        record_impression(handlers.impression, {});
      });
      return true;
    }
    if (format) return false;
  }
  auto banner = live_banner();
  if (!banner) return false;
  banner->record_impression();
  return true;
}

bool SandboxAds::paid(const AdValue& value, std::optional<AdFormat> format) {
  if (format != AdFormat::Banner) {
    auto ad = format ? last_shown(*format) : on_screen_;
    if (ad) {
      ad->raise([value](const FullScreenHandlers& handlers) {
        if (handlers.paid) handlers.paid(value);
      });
      return true;
    }
    if (format) return false;
  }
  auto banner = live_banner();
  if (!banner) return false;
  banner->earn(value);
  return true;
}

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

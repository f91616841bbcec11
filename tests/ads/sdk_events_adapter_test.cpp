// The ad manager over an adapter written as one for a real network is: every answer and every
// event comes from a thread of the adapter's own, never the main thread. Under
// ThreadSanitizer (the tsan preset) this shows that nothing of the manager crosses to those
// threads: only the plain data of each event does.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ads_fixture.hpp"

namespace antariksa {
namespace {

class ThreadedSdk;

// What an adapter holds for one loaded ad: the main thread calls it; a show starts a thread
// that raises what the viewer does.
class ThreadedAd : public FullScreenAd {
 public:
  ThreadedAd(ThreadedSdk& sdk, AdFormat format) : sdk_(sdk), format_(format) {}
  bool can_show() const override { return !shown_ && !destroyed_; }
  void show() override;
  void destroy() override { destroyed_ = true; }

 private:
  ThreadedSdk& sdk_;
  AdFormat format_;
  bool shown_ = false;
  bool destroyed_ = false;
};

class ThreadedBanner : public BannerAd {
 public:
  explicit ThreadedBanner(ThreadedSdk& sdk) : sdk_(sdk) {}
  void load(const AdRequest&) override;
  void show() override;
  void hide() override {}
  void destroy() override {}

 private:
  ThreadedSdk& sdk_;
};

class ThreadedSdk : public AdsSdk {
 public:
  using AdsSdk::AdsSdk;
  ~ThreadedSdk() override { join(); }

  // Each call answers on a new thread, raising its events in order.
  void answer(std::vector<AdEvent> events) {
    const std::lock_guard lock(threads_mutex_);
    threads_.emplace_back([this, events = std::move(events)] {
      for (const AdEvent& event : events) raise(event);
    });
  }
  void join() {
    const std::lock_guard lock(threads_mutex_);
    for (std::thread& thread : threads_) thread.join();
    threads_.clear();
  }

  void initialize() override { answer({event(AdEventKind::Initialized)}); }
  void set_request_configuration(const RequestConfiguration&) override {}
  void set_ios_app_pause_on_background(bool) override {}
  std::shared_ptr<BannerAd> create_banner(const std::string&, BannerSize, BannerPosition) override {
    return std::make_shared<ThreadedBanner>(*this);
  }
  void load(AdFormat format, const std::string&, const AdRequest&) override { fill(format); }
  void load_app_open(const std::string&, Orientation, const AdRequest&) override {
    fill(AdFormat::AppOpen);
  }
  void open_ad_inspector() override { answer({event(AdEventKind::InspectorOpened)}); }
  std::string consent_scene() const override { return "ads_consent"; }
  // A network that watches the application tells of it from a thread of its own.
  void app_state_changed(AppState state) override {
    answer({event(state == AppState::Foreground ? AdEventKind::AppForeground
                                                : AdEventKind::AppBackground)});
  }

  static AdEvent event(AdEventKind kind, AdFormat format = AdFormat::Banner) {
    AdEvent made;
    made.kind = kind;
    made.format = format;
    return made;
  }

 private:
  // The ad is made on the adapter's thread, as a network's callback would make it.
  void fill(AdFormat format) {
    const std::lock_guard lock(threads_mutex_);
    threads_.emplace_back([this, format] {
      AdEvent loaded = event(AdEventKind::Loaded, format);
      loaded.ad = std::make_shared<ThreadedAd>(*this, format);
      raise(std::move(loaded));
    });
  }

  std::mutex threads_mutex_;
  std::vector<std::thread> threads_;
};

void ThreadedAd::show() {
  if (!can_show()) return;
  shown_ = true;
  AdEvent paid = ThreadedSdk::event(AdEventKind::Paid, format_);
  paid.paid = {"USD", 1200};
  AdEvent reward = ThreadedSdk::event(AdEventKind::Rewarded, format_);
  reward.amount = 10;
  std::vector<AdEvent> watched{ThreadedSdk::event(AdEventKind::Opened, format_),
                               ThreadedSdk::event(AdEventKind::Impression, format_), paid};
  if (format_ == AdFormat::Rewarded || format_ == AdFormat::RewardedInterstitial) {
    watched.push_back(reward);
  }
  watched.push_back(ThreadedSdk::event(AdEventKind::Closed, format_));
  sdk_.answer(std::move(watched));
}

void ThreadedBanner::load(const AdRequest&) {
  sdk_.answer({ThreadedSdk::event(AdEventKind::Loaded)});
}
void ThreadedBanner::show() { sdk_.answer({ThreadedSdk::event(AdEventKind::Impression)}); }

class SdkEventsFromAdapterThreads : public AdsFixture {
 protected:
  SdkEventsFromAdapterThreads() {
    auto sdk = std::make_unique<ThreadedSdk>(
        [this](std::function<void()> action) { engine().post(std::move(action)); });
    sdk_ = sdk.get();
    engine().set_ads(std::move(sdk));
  }
  ~SdkEventsFromAdapterThreads() override { sdk_->join(); }

  // Frames until the line is logged; the adapter's threads answer when they will.
  bool arrives(const std::string& line) {
    for (int frame = 0; frame < 100'000 && !logged(line); ++frame) {
      step();
      std::this_thread::yield();
    }
    return logged(line);
  }

  ThreadedSdk* sdk_;
};

TEST_F(SdkEventsFromAdapterThreads, EveryFormatsEventsRunTheManagersHandlersOnTheMainThread) {
  myads& ads = manager();
  rewarded_scene();
  ASSERT_TRUE(arrives("Initialization complete."));
  ASSERT_TRUE(arrives("Interstitial ad loaded."));
  ads.ShowInterstitialAd();
  ASSERT_TRUE(arrives("Interstitial ad closed."));
  EXPECT_TRUE(logged("Interstitial ad received a paid event. (currency: USD, value: 1200"));

  ads.RequestAndLoadRewardedAd();  // shown as soon as it loads
  ASSERT_TRUE(arrives("Rewarded ad closed."));
  EXPECT_TRUE(logged("Rewarded ad granted a reward: 10"));
  EXPECT_TRUE(reward_panel());
  EXPECT_FALSE(failure_panel());

  ads.posisibaner = "bawah";
  ads.sizebaner = "SMART_BANNER";
  ads.reqbanner();
  ASSERT_TRUE(arrives("Banner ad loaded."));
  ads.ShowBanner();
  ASSERT_TRUE(arrives("Banner ad recorded an impression."));

  ads.RequestAndLoadAppOpenAd();
  ASSERT_TRUE(arrives("App Open ad loaded. Please background the app and return."));
  engine().input().set_in_background(true);
  ASSERT_TRUE(arrives("App State is Background"));
  engine().input().set_in_background(false);
  ASSERT_TRUE(arrives("App open ad closed."));

  ads.OpenAdInspector();
  EXPECT_TRUE(arrives("Ad inspector opened successfully."));
}

// Answers that are still on their way when the manager goes do nothing.
TEST_F(SdkEventsFromAdapterThreads, AnswersAfterTheManagerIsGoneDoNothing) {
  myads& ads = manager();
  ASSERT_TRUE(arrives("Interstitial ad loaded."));
  ads.ShowInterstitialAd();
  ads.RequestAndLoadAppOpenAd();
  engine().destroy(ads.object());
  sdk_->join();
  const size_t lines = log().size();
  step(3);
  EXPECT_EQ(log().size(), lines);
}

}  // namespace
}  // namespace antariksa

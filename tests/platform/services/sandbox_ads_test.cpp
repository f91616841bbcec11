/*
 * Exercises a pretend ad network whose loads and shows are answered later, as events. The network
 * hands each event to a queue, and the engine's steps run that queue and so call the handler. The
 * fixture turns each event into a word in a list and keeps the latest full-screen ad, so a test
 * loads, steps and compares the words. Other tests drive a network without an engine, or read its
 * settings and queued outcomes from JSON.
 */
#include "platform/services/sandbox_ads.hpp"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine.hpp"

namespace antariksa {
namespace {

using Kind = SandboxOutcome::Kind;

class SandboxAdsTest : public ::testing::Test {
 protected:
  SandboxAdsTest() {
    ads().set_event_handler([this](const AdEvent& event) { record(event); });
  }
  // Casting to a reference throws std::bad_cast if the engine holds another kind of network, which
  // ends the test at once.
  SandboxAds& ads() { return dynamic_cast<SandboxAds&>(engine.ads()); }
  // A frame lasts 0.1 s, the same as the default latency, so one step is enough to answer a
  // default load.
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.step(0.1f);
  }
  void load(AdFormat format) { ads().load(format, "unit", AdRequest{{"kids"}}); }
  // Every event as a word in `events`; the ad a load filled is kept in `loaded`.
  void record(const AdEvent& event) {
    switch (event.kind) {
      case AdEventKind::Loaded:
        // A full-screen ad arrives with its event and a banner does not, hence the two different
        // words. A banner's event leaves the ad kept earlier in place.
        if (event.ad) loaded = event.ad;
        return events.push_back(event.ad ? "filled" : "loaded");
      case AdEventKind::FailedToLoad:
        return events.push_back("failed: " + event.error.message);
      case AdEventKind::NothingLoaded:
        return events.push_back("none");
      case AdEventKind::Opened:
        return events.push_back("opened");
      case AdEventKind::Closed:
        return events.push_back("closed");
      case AdEventKind::Impression:
        return events.push_back("impression");
      case AdEventKind::Paid:
        return events.push_back("paid " + event.paid.currency_code + " " +
                                std::to_string(event.paid.value));
      case AdEventKind::Rewarded:
        // std::to_string writes a floating-point number with six decimals, so an amount of 5 reads
        // "5.000000".
        return events.push_back("reward " + std::to_string(event.amount));
      default:
        return events.push_back("other");
    }
  }

  Engine engine{sandbox_services};
  std::vector<std::string> events;
  std::shared_ptr<FullScreenAd> loaded;
};

TEST(SandboxAdsThreads, EventsAreHandedOverFromTheNetworkThreadAndRunWhereTheQueueRunsThem) {
  std::mutex mutex;
  std::vector<std::function<void()>> handed;
  std::vector<std::thread::id> from;
  double now = 0;
  // The first function stands in for the engine's queue and the second is the clock. The first is
  // called on the network's own thread, so it takes the lock and only stores the event, noting
  // which thread it came from.
  SandboxAds ads(
      [&](std::function<void()> event) {
        const std::lock_guard lock(mutex);
        from.push_back(std::this_thread::get_id());
        handed.push_back(std::move(event));
      },
      [&now] { return now; });
  int answered = 0;
  ads.set_event_handler([&answered](const AdEvent&) { ++answered; });
  ads.initialize();
  ads.load(AdFormat::Interstitial, "unit", {});
  ads.frame(now);  // the frame that caused them hands nothing over
  EXPECT_TRUE(handed.empty());
  now = 0.1;
  ads.frame(now);
  // One event answers initialize and the other answers the load.
  ASSERT_EQ(handed.size(), 2u);
  for (const std::thread::id id : from) EXPECT_NE(id, std::this_thread::get_id());
  EXPECT_EQ(answered, 0);  // nothing runs until the queue runs it
  for (auto& event : handed) event();
  EXPECT_EQ(answered, 2);
}

// The loads take the queued outcomes in turn, and the third falls back to the default. The frame
// at 0.1 s answers the ones due after 0 and 0.1 s, those up to 0.4 s add nothing, and the one at
// 0.5 s brings the failure.
TEST_F(SandboxAdsTest, AnswersArriveAtTheFirstFrameThatReachesTheirLatency) {
  ads().next_load(AdFormat::Interstitial, {Kind::Fail, "No fill.", 0.5});
  ads().next_load(AdFormat::Interstitial, {Kind::None, "", 0});
  load(AdFormat::Interstitial);
  load(AdFormat::Interstitial);
  load(AdFormat::Interstitial);  // the default: fill after 0.1 s
  step();
  EXPECT_EQ(events, (std::vector<std::string>{"none", "filled"}));
  step(3);
  EXPECT_EQ(events.size(), 2u);
  step();
  EXPECT_EQ(events.back(), "failed: No fill.");
  // Outcomes wait per format: a banner's queue leaves the interstitial's default alone.
  ads().next_load(AdFormat::Banner, {Kind::Fail, "x", 0});
  load(AdFormat::Interstitial);
  step();
  EXPECT_EQ(events.back(), "filled");
}

TEST_F(SandboxAdsTest, HiddenBannerStaysInvisibleAfterLoadingAndADestroyedOneDoesNothing) {
  auto banner = ads().create_banner("unit", BannerSize::Smart, BannerPosition::Top);
  banner->load({});
  banner->hide();
  step(3);
  EXPECT_EQ(events, std::vector<std::string>{"loaded"});
  // A hidden banner still loads and reports it, but counts as loaded and not shown, so its
  // impression waits for show().
  EXPECT_EQ(ads().seen(AdFormat::Banner), SandboxAds::Seen::Loaded);
  banner->show();
  step();
  EXPECT_EQ(ads().seen(AdFormat::Banner), SandboxAds::Seen::Shown);
  EXPECT_EQ(events.back(), "impression");

  auto second = ads().create_banner("unit", BannerSize::Smart, BannerPosition::Top);
  second->load({});
  // Destroyed before its first load is answered, so that answer is dropped along with the later
  // calls. The last "impression" expected below is the one asked for by hand.
  second->destroy();
  second->show();
  second->load({});
  EXPECT_TRUE(ads().impression(AdFormat::Banner));  // the first banner, which is alive
  step(3);
  EXPECT_EQ(events, (std::vector<std::string>{"loaded", "impression", "impression"}));
}

TEST_F(SandboxAdsTest, FullScreenAdShowsOnce) {
  load(AdFormat::Interstitial);
  step();
  const std::shared_ptr<FullScreenAd> ad = loaded;
  ASSERT_TRUE(ad);
  EXPECT_TRUE(ad->can_show());
  ad->show();
  EXPECT_FALSE(ad->can_show());
  // Showing a spent ad does nothing, which is why "opened" appears once below.
  ad->show();
  step();
  EXPECT_EQ(events, (std::vector<std::string>{"filled", "opened", "impression"}));
  EXPECT_TRUE(ads().close());
  // Only an open ad can be closed, so a second call reports false.
  EXPECT_FALSE(ads().close());
  step();
  EXPECT_EQ(events.back(), "closed");

  load(AdFormat::AppOpen);
  step();
  const std::shared_ptr<FullScreenAd> destroyed = loaded;
  // Makes sure the new load replaced the kept ad; the spent one cannot show either, so the check
  // on can_show() below would pass on it too.
  ASSERT_NE(destroyed, ad);
  destroyed->destroy();
  EXPECT_FALSE(destroyed->can_show());
  destroyed->show();
  EXPECT_EQ(ads().seen(AdFormat::AppOpen), SandboxAds::Seen::None);
}

TEST_F(SandboxAdsTest, PretendViewerEarnsBeforeOrAfterClosingAndEachImpressionIsPaid) {
  for (const bool after : {false, true}) {
    // Empties the words of the previous round, since both rounds use the same engine and network.
    events.clear();
    ads().settings().display_seconds = 0.3;
    ads().settings().reward_after_close = after;
    ads().settings().reward_amount = 5;
    ads().settings().paid = AdValue{"USD", 70};
    load(AdFormat::Rewarded);
    step();
    ASSERT_TRUE(loaded);
    loaded->show();
    // Four frames of 0.1 s outlast the 0.3 s on display, so the ad closes without a call to
    // close().
    step(4);
    const std::vector<std::string> watched{"filled", "opened", "impression", "paid USD 70"};
    std::vector<std::string> expected = watched;
    expected.push_back(after ? "closed" : "reward 5.000000");
    expected.push_back(after ? "reward 5.000000" : "closed");
    EXPECT_EQ(events, expected) << (after ? "after" : "before");
    EXPECT_FALSE(ads().reward(1));  // granted already
  }
}

TEST_F(SandboxAdsTest, EventsOfANetworkThatWasReplacedDoNothing) {
  load(AdFormat::Interstitial);
  // Runs in the frame's queue before the answer that the old network hands over.
  engine.post([this] {
    // The new network throws its own events away, so any word in the list would have to come from
    // the old one.
    engine.set_ads(std::make_unique<SandboxAds>([](std::function<void()>) {}, [] { return 0.0; }));
  });
  step(3);
  EXPECT_TRUE(events.empty());
}

TEST(SandboxAdsScript, ReadsSettingsAndQueuedOutcomes) {
  // The top-level keys set the defaults, while "loads" lists outcomes for each format, which are
  // read into pairs of format and outcome in the order written.
  const SandboxScript script = read_sandbox_script(nlohmann::json::parse(R"({
    "latency": 0.25, "display_seconds": 2, "reward": 3.5, "reward_after_close": true,
    "paid": {"currency": "IDR", "value": 900}, "inspector_error": "off", "show_error": "busy",
    "loads": {"rewarded": [{"outcome": "fail", "message": "No fill."}, {"outcome": "none", "latency": 1}]}
  })"));
  EXPECT_EQ(script.settings.load.latency, 0.25);
  EXPECT_EQ(script.settings.display_seconds, 2);
  EXPECT_EQ(script.settings.reward_amount, 3.5);
  EXPECT_TRUE(script.settings.reward_after_close);
  EXPECT_EQ(script.settings.paid->currency_code, "IDR");
  EXPECT_EQ(script.settings.inspector_error, "off");
  EXPECT_EQ(script.settings.show_error, "busy");
  ASSERT_EQ(script.loads.size(), 2u);
  EXPECT_EQ(script.loads[0].first, AdFormat::Rewarded);
  EXPECT_EQ(script.loads[0].second.kind, Kind::Fail);
  EXPECT_EQ(script.loads[0].second.latency, 0.25);  // the file's latency unless its own
  EXPECT_EQ(script.loads[1].second.kind, Kind::None);
  EXPECT_EQ(script.loads[1].second.latency, 1);
}

TEST(SandboxAdsScript, RefusesWhatItCannotUseNamingTheKey) {
  // Each row pairs a text with a part of the message it must cause. A nested key is named by its
  // path, with list positions counted from 0.
  const std::vector<std::pair<std::string, std::string>> cases{
      {R"([])", "the settings must be a JSON object"},
      {R"({"latensi": 1})", "unknown key \"latensi\""},
      {R"({"latency": -1})", "\"latency\" must be a number of seconds from 0 up"},
      {R"({"paid": {"currency": "USD", "value": 1.5}})", "\"paid\" must be"},
      {R"({"loads": {"video": []}})", "unknown ad format \"loads/video\""},
      {R"({"loads": {"banner": [{"outcome": "maybe"}]}})",
       "\"loads/banner/0/outcome\" must be \"fill\", \"fail\" or \"none\""},
  };
  for (const auto& [text, message] : cases) {
    try {
      read_sandbox_script(nlohmann::json::parse(text));
      // Reached only when nothing was thrown. It records the failure without leaving the loop, so
      // the remaining rows are still tried.
      ADD_FAILURE() << text << " was read";
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(message), std::string::npos)
          << text << ": " << error.what();
    }
  }
}

}  // namespace
}  // namespace antariksa

/*
 * Drives the ad manager against a sandbox SDK and checks what can be observed from outside: log
 * lines, the state of each ad format, scene panels and event lists. Loads are answered in later
 * frames, so settle() lets pending work finish while step() runs frames one at a time, and a check
 * placed before either sees the state in the middle of a request. An outcome queued with
 * next_load, or an error put in settings(), has to be in place before the request or show it is
 * meant for. Loops that need a clean start for each case end the case with fresh().
 */
#include "ads/ad_manager.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads_fixture.hpp"

namespace antariksa {
namespace {

using Seen = SandboxAds::Seen;

class AdManagerTest : public AdsFixture {
 protected:
  // Asks for a banner at a valid position and size and lets it load.
  void loaded_banner(myads& ads) {
    // Both words are overwritten on each call, so a test that left invalid ones behind gets a
    // valid banner again. The banner ends up loaded but hidden; showing it is left to the caller.
    ads.posisibaner = "bawah";
    ads.sizebaner = "SIZE_320X50";
    ads.reqbanner();
    settle();
  }
};

TEST_F(AdManagerTest, StartUpConfiguresTheSdkOnceAndRequestsTheFirstInterstitialAtOnce) {
  // Uses manager() and a single step rather than started(), because started() returns with the
  // first load already answered and the state in between could not be seen.
  manager();
  step();
  const auto& configuration = sandbox().request_configuration();
  ASSERT_TRUE(configuration);
  EXPECT_EQ(configuration->child_directed, ChildDirectedTreatment::Unspecified);
  EXPECT_EQ(configuration->test_device_ids, (std::vector<std::string>{"SIMULATOR", "app-uji"}));
  EXPECT_TRUE(sandbox().ios_app_pause_on_background());
  EXPECT_EQ(sandbox().initialize_calls(), 1);
  // One load after one step, with only the request line in the log, shows that the first request
  // does not wait for the initialization to complete.
  ASSERT_EQ(sandbox().loads().size(), 1u);
  EXPECT_EQ(sandbox().loads()[0].format, AdFormat::Interstitial);
  EXPECT_EQ(sandbox().loads()[0].unit, "unit-inters");
  EXPECT_EQ(sandbox().loads()[0].request.keywords, std::vector<std::string>{"kids"});
  EXPECT_EQ(log(), std::vector<std::string>{"Requesting Interstitial ad."});

  settle();
  EXPECT_EQ(log(),
            (std::vector<std::string>{"Requesting Interstitial ad.", "Initialization complete.",
                                      "Interstitial ad loaded."}));
  // A scene load replaces the scene's objects, so finding the manager afterwards shows that it is
  // kept across scenes.
  add_scene("berikut");
  engine().load_scene("berikut");
  step();
  EXPECT_NE(engine().find("myads"), nullptr);
}

// --- Banner ---------------------------------------------------------------------------

TEST_F(AdManagerTest, BannerIsRequestedHiddenAndOnlyAShowAfterItsLoadShowsIt) {
  // A finished load sets a mark and a show uses it up. The first ShowBanner comes before the mark
  // exists and so has no effect, the second one finds it and shows the banner.
  myads& ads = started();
  ads.posisibaner = "atas";
  ads.sizebaner = "SIZE_468X60";
  ads.reqbanner();
  ads.ShowBanner();  // before the load: not remembered
  settle();
  EXPECT_TRUE(logged("Banner ad loaded."));
  EXPECT_EQ(seen(AdFormat::Banner), Seen::Loaded);
  ads.ShowBanner();
  EXPECT_EQ(seen(AdFormat::Banner), Seen::Shown);
  settle();
  EXPECT_EQ(count("Banner ad recorded an impression."), 1);

  // The load was used up by the first show: a second show reaches nothing, so the next
  // banner, shown before its own load, stays hidden.
  ads.ShowBanner();
  ads.reqbanner();
  ads.ShowBanner();
  settle();
  EXPECT_EQ(seen(AdFormat::Banner), Seen::Loaded);
}

TEST_F(AdManagerTest, BannerRequestWhileShownDestroysTheShownOneAtOnce) {
  myads& ads = started();
  loaded_banner(ads);
  ads.ShowBanner();
  ads.reqbanner();
  // Checked before settle(), so None means that the request itself removed the shown banner and
  // that the new one has not loaded yet.
  EXPECT_EQ(seen(AdFormat::Banner), Seen::None);
  settle();
  EXPECT_EQ(seen(AdFormat::Banner), Seen::Loaded);
  // The sandbox keeps destroyed banners in this list, so 2 counts the banners created, not those
  // alive.
  EXPECT_EQ(sandbox().banners().size(), 2u);
}

// The mark belongs to the manager and not to one banner. The first load sets it, the second
// request leaves it alone, and the show then spends it on the second banner while that is still
// loading.
TEST_F(AdManagerTest, AnUnshownLoadLetsTheNextShowReachTheNewStillLoadingBanner) {
  myads& ads = started();
  loaded_banner(ads);  // never shown: the mark stays
  ads.reqbanner();
  ads.ShowBanner();
  settle();
  EXPECT_EQ(seen(AdFormat::Banner), Seen::Shown);  // not hidden again after its load
}

// Showing and destroying the first banner still affects the second: it loads normally and stays
// hidden, and its first impression removes it. The impression line is written all the same.
TEST_F(AdManagerTest, DestroyThenRequestWithoutShowDestroysTheNewBannerAtItsFirstImpression) {
  myads& ads = started();
  loaded_banner(ads);
  ads.ShowBanner();
  ads.DestroyBannerAd();
  ads.reqbanner();
  settle();
  EXPECT_EQ(seen(AdFormat::Banner), Seen::Loaded);
  // The banner was never shown, so the test raises the impression itself; the manager reacts in
  // the following step.
  ASSERT_TRUE(sandbox().impression(AdFormat::Banner));
  step();
  EXPECT_EQ(seen(AdFormat::Banner), Seen::None);
  EXPECT_TRUE(logged("Banner ad recorded an impression."));
}

// Unlike the test before, the first banner is destroyed without having been shown, so its mark is
// still set when ShowBanner is called. That call spends the mark with nothing to show for it.
TEST_F(AdManagerTest, AShowAfterALoadedBannerWasDestroyedReachesNothingAndClearsTheMark) {
  myads& ads = started();
  loaded_banner(ads);
  ads.DestroyBannerAd();
  ads.ShowBanner();  // the destroyed banner: no effect; the mark is cleared
  EXPECT_EQ(seen(AdFormat::Banner), Seen::None);
  ads.reqbanner();
  ads.ShowBanner();  // the mark is gone, so this show is lost
  settle();
  EXPECT_EQ(seen(AdFormat::Banner), Seen::Loaded);
}

// The words are matched exactly: a capital letter, a small x in 320x50, a trailing space or a
// digit is enough for no banner to be created.
TEST_F(AdManagerTest, BannerWordsOutsideTheTablesCreateNoBannerButStillDestroyTheOldOne) {
  myads& ads = started();
  const std::vector<std::pair<std::string, std::string>> words{{"Atas", "SIZE_320X50"},
                                                               {"bawah", "SIZE_320x50"},
                                                               {"", "SMART_BANNER"},
                                                               {"tengah", ""},
                                                               {"0", "0"},
                                                               {"atas ", "SIZE_728X90"}};
  for (const auto& [position, size] : words) {
    // Each round needs a visible banner of its own, otherwise None at the end would not show that
    // the rejected request destroyed anything.
    loaded_banner(ads);
    ads.ShowBanner();
    // Counted after the valid banner was created, so an unchanged count means that the request
    // with the bad words added none.
    const size_t banners = sandbox().banners().size();
    ads.posisibaner = position;
    ads.sizebaner = size;
    ads.reqbanner();
    settle();
    EXPECT_EQ(sandbox().banners().size(), banners) << position << " " << size;
    EXPECT_EQ(seen(AdFormat::Banner), Seen::None) << position << " " << size;
  }
}

TEST_F(AdManagerTest, EveryPositionWordAndSizeNameMakesItsBanner) {
  myads& ads = started();
  const std::vector<std::pair<std::string, BannerPosition>> positions{
      {"atas", BannerPosition::Top},
      {"bawah", BannerPosition::Bottom},
      {"tengah", BannerPosition::Center},
      {"ataskiri", BannerPosition::TopLeft},
      {"ataskanan", BannerPosition::TopRight},
      {"bawahkiri", BannerPosition::BottomLeft},
      {"bawahkanan", BannerPosition::BottomRight}};
  const std::vector<std::pair<std::string, BannerSize>> sizes{
      {"SIZE_320X50", BannerSize::Banner320x50},
      {"SIZE_300X250", BannerSize::MediumRectangle300x250},
      {"SIZE_468X60", BannerSize::FullBanner468x60},
      {"SIZE_728X90", BannerSize::Leaderboard728x90},
      {"SMART_BANNER", BannerSize::Smart}};
  for (const auto& [word, position] : positions) {
    for (const auto& [name, size] : sizes) {
      ads.posisibaner = word;
      ads.sizebaner = name;
      // No settle() is needed here: the banner is created with its position, size and unit inside
      // the request, and loading plays no part in the check.
      ads.reqbanner();
      ASSERT_FALSE(sandbox().banners().empty());
      EXPECT_EQ(sandbox().banners().back().position, position) << word;
      EXPECT_EQ(sandbox().banners().back().size, size) << name;
      EXPECT_EQ(sandbox().banners().back().unit, "unit-banner");
    }
  }
  // 7 position words times 5 size names make 35 banners, one for each request.
  EXPECT_EQ(sandbox().banners().size(), 35u);
}

TEST_F(AdManagerTest, BannerEventsWriteTheirLinesAndRaiseTheirEventLists) {
  myads& ads = manager();
  // Each flag object is switched on by the event list it is attached to, so active_self() tells
  // whether that event was raised.
  Object& loaded = event_flag("dimuat", ads.OnAdLoadedEvent);
  Object& failed = event_flag("gagal", ads.OnAdFailedToLoadEvent);
  settle();
  loaded_banner(ads);
  EXPECT_TRUE(loaded.active_self());
  EXPECT_FALSE(failed.active_self());

  // The queued outcome applies to the next banner load. The flag for a successful load is already
  // on by now, so only the failure flag says anything new.
  sandbox().next_load(AdFormat::Banner, {SandboxOutcome::Kind::Fail, "No fill.", 0});
  ads.reqbanner();
  settle();
  EXPECT_TRUE(logged("Banner ad failed to load with error: No fill."));
  EXPECT_TRUE(failed.active_self());

  // The load before this one failed, so a new banner has to be loaded before a paid event can be
  // raised for it.
  loaded_banner(ads);
  ASSERT_TRUE(sandbox().paid({"IDR", 4200}, AdFormat::Banner));
  step();
  EXPECT_EQ(log().back(), "Banner ad received a paid event. (currency: IDR, value: 4200");
}

// --- Interstitial ---------------------------------------------------------------------

TEST_F(AdManagerTest, ClosingAnInterstitialRequestsTheNextAtOnce) {
  myads& ads = manager();
  Object& opening = event_flag("membuka", ads.OnAdOpeningEvent);
  Object& closed = event_flag("menutup", ads.OnAdClosedEvent);
  settle();
  ads.ShowInterstitialAd();
  EXPECT_EQ(seen(AdFormat::Interstitial), Seen::Shown);
  step();
  EXPECT_TRUE(logged("Interstitial ad opening."));
  EXPECT_TRUE(logged("Interstitial ad recorded an impression."));
  EXPECT_TRUE(opening.active_self());

  // The close is raised here, but its log line, its event and the follow-up request all come with
  // the next step.
  ASSERT_TRUE(sandbox().close());
  step();
  EXPECT_TRUE(closed.active_self());
  // The last two lines show the order: the close is logged first and the new request follows
  // within the same step.
  const std::vector<std::string> tail(log().end() - 2, log().end());
  EXPECT_EQ(tail,
            (std::vector<std::string>{"Interstitial ad closed.", "Requesting Interstitial ad."}));
  ads.ShowInterstitialAd();  // the next one has not loaded yet
  EXPECT_EQ(log().back(), "Interstitial ad is not ready yet.");
  settle();
  EXPECT_EQ(seen(AdFormat::Interstitial), Seen::Loaded);
}

TEST_F(AdManagerTest, InterstitialLoadFailuresAreOnlyLoggedAndNotRetried) {
  // Both outcomes are queued before started(), because start-up makes the first request itself.
  // The network error goes to that request and the load without an ad goes to the explicit one
  // further down.
  sandbox().next_load(AdFormat::Interstitial, {SandboxOutcome::Kind::Fail, "Network error.", 0});
  sandbox().next_load(AdFormat::Interstitial, {SandboxOutcome::Kind::None, "", 0});
  myads& ads = started();
  EXPECT_TRUE(logged("Interstitial ad failed to load with error: Network error."));
  ads.reqinterstitial();
  settle();
  EXPECT_EQ(log().back(), "Interstitial ad failed to load.");
  // One request from start-up and one from this test make 2; a retry after either failure would
  // raise the count.
  EXPECT_EQ(count("Requesting Interstitial ad."), 2);
  ads.ShowInterstitialAd();
  EXPECT_EQ(log().back(), "Interstitial ad is not ready yet.");
}

TEST_F(AdManagerTest, ARequestOrDestroyDestroysTheHeldInterstitial) {
  myads& ads = started();
  ads.DestroyInterstitialAd();
  EXPECT_EQ(seen(AdFormat::Interstitial), Seen::None);
  ads.ShowInterstitialAd();
  EXPECT_EQ(log().back(), "Interstitial ad is not ready yet.");
  // This load is allowed to finish so that the second request has a held ad to destroy. After that
  // request there is no settle(), so the replacement cannot be mistaken for the old one.
  ads.RequestAndLoadInterstitialAd();
  settle();
  ads.RequestAndLoadInterstitialAd();
  EXPECT_EQ(seen(AdFormat::Interstitial), Seen::None);  // the held one went with the request
}

TEST_F(AdManagerTest, ShowInterstitialRewardTouchesNothing) {
  myads& ads = started();
  // A copy taken before the call; comparing the whole log afterwards catches any line the call
  // might add.
  const auto lines = log();
  const size_t loads = sandbox().loads().size();
  ads.showinterstitialreward();
  settle();
  EXPECT_EQ(log(), lines);
  EXPECT_EQ(sandbox().loads().size(), loads);
  // The interstitial loaded at start-up is still held, so the call neither showed nor destroyed
  // it.
  EXPECT_EQ(seen(AdFormat::Interstitial), Seen::Loaded);
}

// --- Rewarded -------------------------------------------------------------------------

class RewardedTest : public AdManagerTest {
 protected:
  // Returns straight after the request, before the load is answered, so a test can look at the
  // indicator or change the scene first. The scene objects are created before the request is made.
  myads& requested() {
    myads& ads = started();
    rewarded_scene();
    ads.reqvideoreward();
    return ads;
  }
};

TEST_F(RewardedTest, ARequestShowsTheIndicatorAndTheLoadedAdAtOnce) {
  requested();
  EXPECT_TRUE(indicator());
  EXPECT_EQ(sandbox().loads().back().unit, "unit-video");
  // No show call is made anywhere in this test: the ad goes from loaded to shown by itself, and
  // the indicator is hidden on the way.
  settle();
  EXPECT_FALSE(indicator());
  EXPECT_EQ(seen(AdFormat::Rewarded), Seen::Shown);
  EXPECT_TRUE(logged("Rewarded ad loaded."));
  EXPECT_TRUE(logged("Rewarded ad opening."));
}

// A close shows the failure panel unless a reward came first. A reward that comes later adds the
// reward panel but does not take the failure panel away, so the second case ends with both.
TEST_F(RewardedTest, RewardAndCloseInEitherOrder) {
  struct Case {
    const char* name;
    bool reward_first;
    bool reward_panel, failure_panel;
  };
  for (const Case c : {Case{"reward, then close", true, true, false},
                       Case{"close, then reward", false, true, true}}) {
    SCOPED_TRACE(c.name);
    requested();
    settle();
    if (c.reward_first) {
      ASSERT_TRUE(sandbox().reward(2.5));
    }
    ASSERT_TRUE(sandbox().close());
    // In the second case this step lets the close be handled before the reward exists; without it
    // the two would reach the manager together.
    step();
    if (!c.reward_first) {
      EXPECT_TRUE(failure_panel());
      ASSERT_TRUE(sandbox().reward(2.5));
    }
    step();
    EXPECT_EQ(reward_panel(), c.reward_panel);
    EXPECT_EQ(failure_panel(), c.failure_panel);
    EXPECT_TRUE(logged("Rewarded ad granted a reward: 2.5"));
    EXPECT_TRUE(logged("Rewarded ad closed."));
    fresh();
  }
}

TEST_F(RewardedTest, ClosedWithoutRewardShowsOnlyTheFailurePanel) {
  requested();
  settle();
  ASSERT_TRUE(sandbox().close());
  step();
  EXPECT_TRUE(failure_panel());
  EXPECT_FALSE(reward_panel());
}

// A reward sets a mark, and a close reads and clears it. The first close finds none and fails, the
// late reward then sets it, the second close uses it up without a failure panel, and the third
// finds it cleared and fails again.
TEST_F(RewardedTest, ALateRewardKeepsItsMarkUntilTheNextClose) {
  myads& ads = requested();
  settle();
  sandbox().close();
  step();
  sandbox().reward(10);
  step();
  // The first close left this panel on. It is switched off by hand so that the checks below see
  // only what the later closes do.
  engine().find_path("panel gagal")->set_active(false);
  ads.reqvideoreward();
  settle();
  sandbox().close();  // no reward this time, but the mark of the last one is still set
  step();
  EXPECT_FALSE(failure_panel());
  ads.reqvideoreward();
  settle();
  sandbox().close();
  step();
  EXPECT_TRUE(failure_panel());
}

// The two outcomes differ in the log line: a failure with an error repeats the error text, while a
// load that yields neither ad nor error gets the line without a reason.
TEST_F(RewardedTest, ALoadFailureLeavesTheIndicatorAndShowsTheFailurePanel) {
  for (const auto& [outcome, line] :
       {std::pair{SandboxOutcome{SandboxOutcome::Kind::Fail, "No fill.", 0},
                  "Rewarded ad failed to load with error: No fill."},
        std::pair{SandboxOutcome{SandboxOutcome::Kind::None, "", 0},
                  "Rewarded ad failed to load."}}) {
    SCOPED_TRACE(line);
    sandbox().next_load(AdFormat::Rewarded, outcome);
    requested();
    settle();
    EXPECT_TRUE(indicator());
    EXPECT_TRUE(failure_panel());
    EXPECT_FALSE(reward_panel());
    EXPECT_EQ(log().back(), line);
    fresh();
  }
}

// The request has already shown its ad, so the manager still holds one and the second show passes
// silently. The next test differs in having no ad at all, which is logged and brings up the
// failure panel.
TEST_F(RewardedTest, AShowOfAnAlreadyShownAdDoesNothingAtAll) {
  myads& ads = requested();
  settle();
  const auto lines = log();
  ads.showvideoreward();
  settle();
  EXPECT_EQ(log(), lines);
  EXPECT_FALSE(failure_panel());
}

TEST_F(RewardedTest, AShowWithNoneHeldShowsTheFailurePanel) {
  myads& ads = started();
  rewarded_scene();
  ads.ShowRewardedAd();
  EXPECT_TRUE(failure_panel());
  EXPECT_EQ(log().back(), "Rewarded ad is not ready yet.");
}

TEST_F(RewardedTest, AnAdThatFailsToShowIsOnlyLogged) {
  // Set before the request, because the ad tries to show itself as soon as it has loaded. The
  // setting stays in force and also makes the interstitial at the end fail.
  sandbox().settings().show_error = "App in background.";
  requested();
  settle();
  EXPECT_TRUE(logged("Rewarded ad failed to show with error: App in background."));
  EXPECT_FALSE(failure_panel());
  EXPECT_FALSE(reward_panel());
  // The indicator goes with the successful load, so a failing show does not bring it back.
  EXPECT_FALSE(indicator());
  // The interstitial loaded at start-up is still held, so this call reaches the show itself and
  // not the "not ready" branch.
  manager().ShowInterstitialAd();
  step();
  EXPECT_EQ(log().back(), "Interstitial ad failed to show with error: App in background.");
}

// The panels belong to the scene in which the ad was requested. Once that scene has been replaced,
// the load and the close go through without touching panels.
TEST_F(RewardedTest, ASceneEnteredWhileTheAdLoadsOwesItNoPanels) {
  requested();
  add_scene("kuis");
  engine().load_scene("kuis");
  step();
  settle();
  sandbox().close();
  step();
  EXPECT_TRUE(logged("Rewarded ad closed."));
  // An empty list shows that the absent indicator and panels were not even looked for in a way
  // that reports them as missing.
  EXPECT_EQ(engine().diagnostics().lines(), std::vector<std::string>{});
}

// Here the request is made in a scene that never had the objects, so each one that is looked up is
// reported, while the load and the close still run to their log lines.
TEST_F(RewardedTest, MissingSceneObjectsAreReportedAndTheFlowGoesOn) {
  myads& ads = started();
  ads.reqvideoreward();
  settle();
  EXPECT_TRUE(logged("Rewarded ad loaded."));
  sandbox().close();
  step();
  EXPECT_TRUE(logged("Rewarded ad closed."));
  const auto& reports = engine().diagnostics().lines();
  // Only the name of the object is searched for, so the test does not depend on the wording or the
  // number of reports.
  EXPECT_TRUE(std::any_of(reports.begin(), reports.end(), [](const std::string& line) {
    return line.find("Canvas Loading") != std::string::npos;
  }));
  EXPECT_TRUE(std::any_of(reports.begin(), reports.end(), [](const std::string& line) {
    return line.find("reward_manager") != std::string::npos;
  }));
}

TEST_F(AdManagerTest, RewardedInterstitialUsesItsFixedUnitAndOnlyLogsTheReward) {
  myads& ads = started();
  // The panels exist in this scene, so their staying off at the end shows that the reward did not
  // touch them, not that they were missing.
  rewarded_scene();
  ads.ShowRewardedInterstitialAd();
  EXPECT_EQ(log().back(), "Rewarded interstitial ad is not ready yet.");
  ads.RequestAndLoadRewardedInterstitialAd();
  // The unit is a constant, unlike the banner, interstitial and rewarded units, which come out as
  // the "unit-..." names.
  EXPECT_EQ(sandbox().loads().back().unit, "ca-app-pub-3940256099942544/5354046379");
  settle();
  EXPECT_EQ(log().back(), "Rewarded interstitial ad loaded.");
  ads.ShowRewardedInterstitialAd();
  step();
  sandbox().reward(1);
  sandbox().close();
  step();
  EXPECT_TRUE(logged("Rewarded interstitial granded a reward: 1"));
  EXPECT_TRUE(logged("Rewarded interstitial ad closed."));
  EXPECT_FALSE(reward_panel());
  EXPECT_FALSE(failure_panel());
}

// --- App open -------------------------------------------------------------------------

TEST_F(AdManagerTest, AppOpenAdIsShownOnlyWithinFourHoursOfItsLoad) {
  struct Case {
    int64_t after;  // seconds after the load
    bool shown;
  };
  for (const Case c :
       {Case{3 * 3600 + 59 * 60 + 59, true}, Case{4 * 3600, false}, Case{4 * 3600 + 1, false}}) {
    SCOPED_TRACE(c.after);
    myads& ads = started();
    clock().set({2026, 3, 9, 22, 0, 0});  // the window reaches past midnight
    ads.RequestAndLoadAppOpenAd();
    EXPECT_EQ(sandbox().loads().back().unit, "ca-app-pub-3940256099942544/3419835294");
    EXPECT_EQ(sandbox().loads().back().orientation, Orientation::Portrait);
    settle();
    EXPECT_EQ(log().back(), "App Open ad loaded. Please background the app and return.");
    // From 22:00 the three cases land on 01:59:59, 02:00:00 and 02:00:01 of the next day, so a
    // comparison of hours alone would fail.
    clock().set(local_time_at(calendar_seconds({2026, 3, 9, 22, 0, 0}) + c.after));
    EXPECT_EQ(ads.IsAppOpenAdAvailable(), c.shown);
    sandbox().app_state_changed(AppState::Foreground);
    step();
    EXPECT_EQ(log().back(), "App State is Foreground");
    EXPECT_EQ(seen(AdFormat::AppOpen), Seen::Loaded);  // the reaction runs a frame later
    step();
    EXPECT_EQ(seen(AdFormat::AppOpen), c.shown ? Seen::Shown : Seen::Loaded);
    fresh();
  }
}

// Only a change to the foreground shows the ad, and showing uses it up. After the close, neither
// another return to the foreground nor a direct ShowAppOpenAd brings it back.
TEST_F(AdManagerTest, AppOpenAdIsShownOnceAndNeverOnABackgroundChange) {
  myads& ads = started();
  ads.RequestAndLoadAppOpenAd();
  settle();
  sandbox().app_state_changed(AppState::Background);
  settle();
  EXPECT_TRUE(logged("App State is Background"));
  EXPECT_EQ(seen(AdFormat::AppOpen), Seen::Loaded);
  sandbox().app_state_changed(AppState::Foreground);
  settle();
  EXPECT_TRUE(logged("App open ad opened."));
  sandbox().close();
  settle();
  EXPECT_TRUE(logged("App open ad closed."));
  const size_t lines = log().size();
  sandbox().app_state_changed(AppState::Foreground);
  settle();
  EXPECT_EQ(log().size(), lines + 1);  // only "App State is Foreground"
  EXPECT_EQ(seen(AdFormat::AppOpen), Seen::None);
  ads.ShowAppOpenAd();
  EXPECT_EQ(seen(AdFormat::AppOpen), Seen::None);
}

// The window reports the application leaving and coming back through the engine's input.
TEST_F(AdManagerTest, TheInputsBackgroundSavesThePreferencesAtOnceAndItsReturnShowsTheAppOpenAd) {
  myads& ads = started();
  ads.RequestAndLoadAppOpenAd();
  settle();
  prefs().set_int("skor", 900);
  const int64_t writes = prefs().file_writes();
  // The start value of -1 cannot be a write count, so the check also fails if the posted function
  // never runs.
  int64_t writes_seen_in_the_frame = -1;
  // The function runs inside the next frame and notes how many writes have happened by then. It
  // holds references to locals of this test, so the frame has to run before the test ends.
  engine().post([&] { writes_seen_in_the_frame = prefs().file_writes(); });
  engine().input().set_in_background(true);
  step();
  EXPECT_EQ(writes_seen_in_the_frame, writes + 1);  // before anything of the frame ran
  step();
  EXPECT_EQ(log().back(), "App State is Background");
  engine().input().set_in_background(false);
  // The return is logged within these two steps and the ad follows one step later, the same delay
  // as when the sandbox reports the change.
  step(2);
  EXPECT_EQ(log().back(), "App State is Foreground");
  step();
  EXPECT_EQ(seen(AdFormat::AppOpen), Seen::Shown);
}

TEST_F(AdManagerTest, ANewAppOpenRequestDestroysTheHeldAd) {
  myads& ads = started();
  ads.RequestAndLoadAppOpenAd();
  settle();
  ads.RequestAndLoadAppOpenAd();
  // Without a settle() in between, this shows that the held ad goes with the request and not when
  // its replacement arrives.
  EXPECT_EQ(seen(AdFormat::AppOpen), Seen::None);
  EXPECT_FALSE(ads.IsAppOpenAdAvailable());
  // Lets the pending load finish first, so that the failure queued next can only meet the request
  // after it.
  settle();
  sandbox().next_load(AdFormat::AppOpen, {SandboxOutcome::Kind::Fail, "Timeout.", 0});
  ads.RequestAndLoadAppOpenAd();
  settle();
  EXPECT_EQ(log().back(), "App open ad failed to load with error: Timeout.");
}

// --- Inspector, consent and lifetime --------------------------------------------------

TEST_F(AdManagerTest, InspectorReportsItsOutcome) {
  myads& ads = started();
  ads.OpenAdInspector();
  EXPECT_EQ(log().back(), "Opening Ad inspector.");
  step();
  EXPECT_EQ(log().back(), "Ad inspector opened successfully.");
  // Only the message is set here; the code and the domain in the expected line are supplied by the
  // sandbox.
  sandbox().settings().inspector_error = "Not in test mode.";
  ads.OpenAdInspector();
  step();
  EXPECT_EQ(log().back(),
            "Ad inspector failed to open with error: Code: 3. Domain: sandbox. Message: Not in "
            "test mode.");
}

TEST_F(AdManagerTest, ConsentSceneReplacesTheSceneAndTheManagerStays) {
  myads& ads = started();
  add_scene(sandbox().consent_scene());
  ads.LoadConsentScene();
  step();
  EXPECT_EQ(engine().scene_name(), "ads_consent");
  // Comparing addresses shows that it is the same component, not a new manager created in the new
  // scene.
  EXPECT_EQ(engine().find("myads")->get<myads>(), &ads);
}

TEST_F(AdManagerTest, AnswersForAManagerThatIsGoneDoNothing) {
  myads& ads = started();
  loaded_banner(ads);
  // These two requests are left unanswered on purpose, so that their answers arrive after the
  // manager has been destroyed.
  ads.reqinterstitial();
  ads.reqbanner();
  engine().destroy(*engine().find("myads"));
  // Counted after the destruction, so lines written by the destruction itself would not matter.
  // From here on `ads` refers to a destroyed component and must not be used.
  const size_t lines = log().size();
  settle();
  sandbox().app_state_changed(AppState::Foreground);
  settle();
  EXPECT_EQ(log().size(), lines);
}

}  // namespace
}  // namespace antariksa

/*
 * Turns requests from scene bindings and trigger components into calls on the advertising SDK, and
 * turns the SDK's events back into log lines, bindings and changes in the running scene. start()
 * installs one event handler; handle() settles SDK-wide events itself and sends the rest through a
 * table row to the handler of their ad format, which calls report() for the shared work. A
 * full-screen format keeps the ad that its Loaded event carries, and the matching show method uses
 * that pointer later. The rewarded flow also drives a loading indicator and a result panel in the
 * scene, and shows its ad as soon as it loads.
 */
#include "ads/ad_manager.hpp"

#include <array>
#include <charconv>
#include <optional>
#include <string_view>
#include <utility>

#include "ads/reward_relay.hpp"
#include "platform/declare/author_mistake.hpp"
#include "platform/engine.hpp"
#include "platform/core/number_text.hpp"
#include "platform/core/object.hpp"
#include "platform/declare/registry.hpp"

namespace antariksa {

namespace {

constexpr const char* kKeyword = "kids";
constexpr const char* kSimulator = "SIMULATOR";
// The network's published test units: these two formats always show test ads.
constexpr const char* kRewardedInterstitialUnit = "ca-app-pub-3940256099942544/5354046379";
constexpr const char* kAppOpenUnit = "ca-app-pub-3940256099942544/3419835294";
constexpr const char* kRelay = "reward_manager";
constexpr const char* kLoadingCanvas = "Canvas Loading";

// Compared by exact, case-sensitive equality.
constexpr std::array<std::pair<std::string_view, BannerPosition>, 7> kPositions{{
    {"atas", BannerPosition::Top},
    {"bawah", BannerPosition::Bottom},
    {"tengah", BannerPosition::Center},
    {"ataskiri", BannerPosition::TopLeft},
    {"ataskanan", BannerPosition::TopRight},
    {"bawahkiri", BannerPosition::BottomLeft},
    {"bawahkanan", BannerPosition::BottomRight},
}};
// banner_req writes these same names into sizebaner, so a row renamed here must be renamed there
// too, or RequestBannerAd finds no size and creates nothing.
constexpr std::array<std::pair<std::string_view, BannerSize>, 5> kSizes{{
    {"SIZE_320X50", BannerSize::Banner320x50},
    {"SIZE_300X250", BannerSize::MediumRectangle300x250},
    {"SIZE_468X60", BannerSize::FullBanner468x60},
    {"SIZE_728X90", BannerSize::Leaderboard728x90},
    {"SMART_BANNER", BannerSize::Smart},
}};

// A word outside the table gives nullopt and not a default, which is how RequestBannerAd learns
// that it cannot make a banner.
template <class V, size_t N>
std::optional<V> look_up(const std::array<std::pair<std::string_view, V>, N>& table,
                         const std::string& word) {
  for (const auto& [name, value] : table) {
    if (name == word) return value;
  }
  return std::nullopt;
}

// The shortest text that reads back as the same 64-bit number: "10", "2.5".
std::string decimal(double amount) {
  // The buffer gets no terminator; the string is built from the range that ends where write_number
  // stopped.
  char buffer[32];
  const auto end = write_number(buffer, buffer + sizeof buffer, amount).ptr;
  return std::string(buffer, end);
}

// The line has no closing parenthesis; log readers match it as it is.
std::string paid_line(const std::string& text, const AdValue& value) {
  return text + " (currency: " + value.currency_code + ", value: " + std::to_string(value.value);
}

// Calendar seconds of the engine's clock, the one scale on which appOpenExpireTime is both set and
// compared.
int64_t local_now(const Engine& engine) { return calendar_seconds(engine.clock().now()); }

// A handler that runs only while the manager exists: the SDK may answer after its object is
// gone.
template <class F>
auto guarded(myads& manager, F body) {
  // body is copied into the lambda because the SDK keeps the handler after start() has returned.
  // The Ref is read at each call, so the answer is current for every event.
  return [self = Ref<myads>(&manager), body](auto&&... args) {
    if (myads* alive = self.get()) body(*alive, args...);
  };
}

}  // namespace

void myads::describe(TypeBuilder<myads>& type) {
  type.summary(
          "The ad manager on \"myads\": configures the advertising SDK and requests, shows and "
          "destroys banner, interstitial, rewarded, rewarded-interstitial and app-open ads.")
      .field("OnAdLoadedEvent", &myads::OnAdLoadedEvent)
      .field("OnAdFailedToLoadEvent", &myads::OnAdFailedToLoadEvent)
      .field("OnAdOpeningEvent", &myads::OnAdOpeningEvent)
      .field("OnAdFailedToShowEvent", &myads::OnAdFailedToShowEvent)
      .field("OnUserEarnedRewardEvent", &myads::OnUserEarnedRewardEvent)
      .field("OnAdClosedEvent", &myads::OnAdClosedEvent)
      .field("AndroAppId", &myads::AndroAppId)
      .field("AndroBannerId", &myads::AndroBannerId)
      .field("AndroIntersId", &myads::AndroIntersId)
      .field("AndroVideoId", &myads::AndroVideoId)
      .field("posisibaner", &myads::posisibaner)
      .field("sizebaner", &myads::sizebaner)
      .op("reqbanner", &myads::reqbanner)
      .op("showbanner", &myads::showbanner)
      .op("destroybanner", &myads::destroybanner)
      .op("reqinterstitial", &myads::reqinterstitial)
      .op("showinterstitial", &myads::showinterstitial)
      .op("showinterstitialreward", &myads::showinterstitialreward)
      .op("destroyinterstitial", &myads::destroyinterstitial)
      .op("reqvideoreward", &myads::reqvideoreward)
      .op("showvideoreward", &myads::showvideoreward)
      .op("RequestBannerAd", &myads::RequestBannerAd)
      .op("ShowBanner", &myads::ShowBanner)
      .op("DestroyBannerAd", &myads::DestroyBannerAd)
      .op("RequestAndLoadInterstitialAd", &myads::RequestAndLoadInterstitialAd)
      .op("ShowInterstitialAd", &myads::ShowInterstitialAd)
      .op("DestroyInterstitialAd", &myads::DestroyInterstitialAd)
      .op("RequestAndLoadRewardedAd", &myads::RequestAndLoadRewardedAd)
      .op("ShowRewardedAd", &myads::ShowRewardedAd)
      .op("RequestAndLoadRewardedInterstitialAd", &myads::RequestAndLoadRewardedInterstitialAd)
      .op("ShowRewardedInterstitialAd", &myads::ShowRewardedInterstitialAd)
      .op("RequestAndLoadAppOpenAd", &myads::RequestAndLoadAppOpenAd)
      .op("DestroyAppOpenAd", &myads::DestroyAppOpenAd)
      .op("ShowAppOpenAd", &myads::ShowAppOpenAd)
      .op("OpenAdInspector", &myads::OpenAdInspector)
      .op("LoadConsentScene", &myads::LoadConsentScene)
      .lint([](const myads& self, std::vector<LintNote>& notes) {
        // The first part of a note names a field, as in banner_req; it is empty here because the
        // mistake lies in the object and not in a field.
        if (self.object().name() != "myads") {
          notes.push_back({"",
                           "the ad manager's object must be named \"myads\", or no trigger "
                           "finds it"});
        }
        if (self.object().parent()) {
          notes.push_back({"", "the ad manager must sit on a root object to survive scene loads"});
        }
      });
}

// The order matters. The handler is set before initialize(), so the Initialized event and the
// answers to the first request find it in place, and the request configuration is set before the
// first request so that it covers that one too. AndroAppId is used here as a test-device entry.
void myads::start() {
  engine().keep_across_scenes(object());
  AdsSdk& sdk = engine().ads();
  // The one handler of the SDK's events, which the SDK layer runs on the main thread.
  sdk.set_event_handler(
      guarded(*this, [](myads& self, const AdEvent& event) { self.handle(event); }));
  sdk.set_ios_app_pause_on_background(true);
  sdk.set_request_configuration({ChildDirectedTreatment::Unspecified, {kSimulator, AndroAppId}});
  sdk.initialize();
  // Without waiting for the initialisation: the SDK queues requests until it is ready.
  RequestAndLoadInterstitialAd();
}

// One row serves both halves of the event handling: handle() calls event, and report() reads the
// words. ad has no full stop because report() appends the rest of the sentence, while loaded is
// stored whole, since the app-open line says more than that the ad has loaded.
struct myads::FormatEntry {
  AdFormat format;
  std::string_view ad;      // how every line names it
  std::string_view loaded;  // the whole line of a load
  std::string_view opened;  // the word of an opening
  std::string_view reward;  // the line of a reward before its amount; empty: it logs none
  bool full_screen;         // logs an empty load and a failure to show
  void (myads::*event)(const AdEvent&);
};

// Rows are matched by their format field and not by index, so their order is free and does not
// depend on the enum's values. The pointer leads into a static table and stays valid. A format
// without a row gives null, and then handle() and report() drop the event.
const myads::FormatEntry* myads::format_entry(AdFormat format) {
  static constexpr std::array<FormatEntry, 5> kFormats{{
      {AdFormat::Banner, "Banner ad", "Banner ad loaded.", "opening", "", false,
       &myads::banner_event},
      {AdFormat::Interstitial, "Interstitial ad", "Interstitial ad loaded.", "opening", "", true,
       &myads::interstitial_event},
      {AdFormat::Rewarded, "Rewarded ad", "Rewarded ad loaded.", "opening",
       "Rewarded ad granted a reward: ", true, &myads::rewarded_event},
      {AdFormat::RewardedInterstitial, "Rewarded interstitial ad",
       "Rewarded interstitial ad loaded.", "opening",
       "Rewarded interstitial granded a reward: ", true, &myads::rewarded_interstitial_event},
      {AdFormat::AppOpen, "App open ad",
       "App Open ad loaded. Please background the app and return.", "opened", "", true,
       &myads::app_open_event},
  }};
  for (const FormatEntry& entry : kFormats) {
    if (entry.format == format) return &entry;
  }
  return nullptr;
}

// The kinds listed here are settled before event.format is read; whatever is left belongs to one
// ad and goes to its format's handler. A new SDK-wide kind needs its own case, or it is sent on by
// format.
void myads::handle(const AdEvent& event) {
  switch (event.kind) {
    case AdEventKind::Initialized:
      return HandleInitCompleteAction();
    case AdEventKind::AppForeground:
      return OnAppStateChanged(AppState::Foreground);
    case AdEventKind::AppBackground:
      return OnAppStateChanged(AppState::Background);
    case AdEventKind::InspectorOpened:
      return PrintStatus("Ad inspector opened successfully.");
    case AdEventKind::InspectorFailed:
      return PrintStatus("Ad inspector failed to open with error: " + event.error.description);
    default:
      break;
  }
  if (const FormatEntry* entry = format_entry(event.format)) (this->*entry->event)(event);
}

// Format handlers call this before or after their own work, so each decides where the log line
// falls. It raises only the opening and closing bindings; those for a load and a failed load are
// raised by banner_event alone.
void myads::report(const AdEvent& event) {
  const FormatEntry* entry = format_entry(event.format);
  if (!entry) return;
  const std::string ad(entry->ad);
  switch (event.kind) {
    case AdEventKind::Loaded:
      return PrintStatus(std::string(entry->loaded));
    case AdEventKind::FailedToLoad:
      return PrintStatus(ad + " failed to load with error: " + event.error.message);
    case AdEventKind::NothingLoaded:
      // Banners have full_screen false, so for them an empty load passes without a line, as does a
      // failure to show below.
      if (entry->full_screen) PrintStatus(ad + " failed to load.");
      return;
    case AdEventKind::Rewarded:
      // For the rewarded format an amount of 10 gives "Rewarded ad granted a reward: 10". A row
      // with an empty reward text writes nothing.
      if (!entry->reward.empty()) PrintStatus(std::string(entry->reward) + decimal(event.amount));
      return;
    case AdEventKind::Opened:
      // The line is written before the bindings run, so whatever they log comes after it.
      PrintStatus(ad + " " + std::string(entry->opened) + ".");
      return raise(OnAdOpeningEvent);
    case AdEventKind::Closed:
      PrintStatus(ad + " closed.");
      return raise(OnAdClosedEvent);
    case AdEventKind::Impression:
      return PrintStatus(ad + " recorded an impression.");
    case AdEventKind::Clicked:
      return PrintStatus(ad + " recorded a click.");
    case AdEventKind::FailedToShow:
      if (entry->full_screen) {
        PrintStatus(ad + " failed to show with error: " + event.error.message);
      }
      return;
    case AdEventKind::Paid:
      return PrintStatus(paid_line(ad + " received a paid event.", event.paid));
    default:
      return;
  }
}

void myads::HandleInitCompleteAction() { engine().log().write("Initialization complete."); }

void myads::PrintStatus(const std::string& message) { engine().log().write(message); }

// Every load in the manager goes through here, so all five formats send the same single keyword.
AdRequest myads::CreateAdRequest() { return AdRequest{{kKeyword}}; }

void myads::raise(const Bindings& event) { invoke(engine(), event); }

// ---------------------------------------------------------------------------------------
// Banner

void myads::RequestBannerAd() {
  // The previous banner is destroyed before the words are checked, so an unknown word ends with
  // the old banner gone and no new one made.
  PrintStatus("Requesting Banner ad.");
  if (bannerView) bannerView->destroy();
  // "atas" with "SIZE_320X50" gives Top and Banner320x50, while "Atas" matches no row and ends the
  // request below.
  const std::optional<BannerPosition> position = look_up(kPositions, posisibaner);
  const std::optional<BannerSize> size = look_up(kSizes, sizebaner);
  if (!position || !size) return;
  bannerView = engine().ads().create_banner(AndroBannerId, *size, *position);
  bannerView->load(CreateAdRequest());
  // Requested hidden: only ShowBanner makes it visible.
  bannerView->hide();
}

void myads::banner_event(const AdEvent& event) {
  switch (event.kind) {
    case AdEventKind::Loaded:
      // Set before the bindings are raised, so that a binding of OnAdLoadedEvent that calls
      // showbanner already finds the banner marked as loaded.
      onloadedbanner = true;
      report(event);
      return raise(OnAdLoadedEvent);
    case AdEventKind::FailedToLoad:
      report(event);
      return raise(OnAdFailedToLoadEvent);
    case AdEventKind::Impression:
      // destroy stays set from DestroyBannerAd until the next ShowBanner; an impression in that
      // span destroys whichever banner bannerView holds by then.
      if (destroy && bannerView) bannerView->destroy();
      return report(event);
    default:
      return report(event);
  }
}

// Each load allows one show: the flag is used up here, and a second call shows nothing until
// another Loaded event sets it. A call before the load is not remembered, but it still clears
// destroy, so a later impression leaves the banner alone.
void myads::ShowBanner() {
  if (onloadedbanner && bannerView) {
    bannerView->show();
    onloadedbanner = false;
  }
  destroy = false;
}

void myads::DestroyBannerAd() {
  if (!bannerView) return;
  destroy = true;
  bannerView->hide();
  bannerView->destroy();
}

// ---------------------------------------------------------------------------------------
// Interstitial

void myads::RequestAndLoadInterstitialAd() {
  PrintStatus("Requesting Interstitial ad.");
  // interstitialAd goes on pointing at the old ad until a Loaded event replaces it. A non-null
  // pointer alone therefore does not mean ready, and ShowInterstitialAd asks can_show() as well.
  if (interstitialAd) interstitialAd->destroy();
  engine().ads().load(AdFormat::Interstitial, AndroIntersId, CreateAdRequest());
}

// Closing one ad requests the next, so the chain keeps itself going after the request in start().
// report() comes first, so the bindings of OnAdClosedEvent run before that new request. A failed
// load requests nothing; the next request must then come from a binding or a trigger.
void myads::interstitial_event(const AdEvent& event) {
  report(event);
  if (event.kind == AdEventKind::Loaded) interstitialAd = event.ad;
  if (event.kind == AdEventKind::Closed) RequestAndLoadInterstitialAd();
}

void myads::ShowInterstitialAd() {
  if (interstitialAd && interstitialAd->can_show()) {
    interstitialAd->show();
  } else {
    PrintStatus("Interstitial ad is not ready yet.");
  }
}

void myads::DestroyInterstitialAd() {
  if (interstitialAd) interstitialAd->destroy();
}

// ---------------------------------------------------------------------------------------
// Rewarded

void myads::set_loading_indicator(bool active) {
  // The first child is switched and not the canvas itself, which has to stay active to be found
  // again when the indicator is switched back.
  Object* canvas = engine().find(kLoadingCanvas);
  Object* indicator = canvas ? canvas->child(0) : nullptr;
  if (indicator) {
    indicator->set_active(active);
  } else if (!rewarded_scene_left()) {
    report_mistake(*this, canvas ? "\"Canvas Loading\" has no child for the loading indicator"
                                 : "the scene has no active \"Canvas Loading\" for the loading "
                                   "indicator of a rewarded ad");
  }
}

// Null both when the object is missing and when it lacks the component; only the report tells the
// two apart. Callers must test the result, and they carry on with the rest of their work without
// it.
reward_manager* myads::relay() {
  Object* holder = engine().find(kRelay);
  reward_manager* found = holder ? holder->get<reward_manager>() : nullptr;
  if (!found && !rewarded_scene_left()) {
    report_mistake(*this, holder ? "\"reward_manager\" has no reward_manager component"
                                 : "the scene has no active \"reward_manager\" to show the panel "
                                   "of a rewarded ad");
  }
  return found;
}

// Scenes are compared by name, so loading the same scene again does not count as leaving it.
bool myads::rewarded_scene_left() const { return engine().scene_name() != rewarded_request_scene_; }

void myads::RequestAndLoadRewardedAd() {
  // Stored before the indicator is switched on, because set_loading_indicator() reads it to decide
  // whether a missing canvas is a mistake. Set later, that check would use the scene of the
  // previous request.
  rewarded_request_scene_ = engine().scene_name();
  PrintStatus("Requesting Rewarded ad.");
  set_loading_indicator(true);
  engine().ads().load(AdFormat::Rewarded, AndroVideoId, CreateAdRequest());
}

void myads::rewarded_event(const AdEvent& event) {
  switch (event.kind) {
    case AdEventKind::Loaded:
      report(event);
      // Stored before the show, since ShowRewardedAd() reads rewardedAd and would otherwise show
      // the previous ad or report that none is ready.
      rewardedAd = event.ad;
      ShowRewardedAd();
      return set_loading_indicator(false);
    case AdEventKind::FailedToLoad:
    case AdEventKind::NothingLoaded:
      set_loading_indicator(true);
      if (reward_manager* found = relay()) found->gagal();
      return report(event);
    case AdEventKind::Rewarded:
      rewarded = true;
      if (reward_manager* found = relay()) found->reward();
      return report(event);
    case AdEventKind::Closed:
      // rewarded carries the outcome from the Rewarded event to the Closed event, so it relies on
      // their coming in that order. Rewarded then Closed calls reward() alone; Closed without a
      // reward calls gagal(). The flag is cleared afterwards so that the next ad starts without a
      // reward.
      if (!rewarded) {
        if (reward_manager* found = relay()) found->gagal();
      }
      rewarded = false;
      return report(event);
    default:
      return report(event);
  }
}

// Runs right after a load, from rewarded_event, and also from the showvideoreward and loadvideo
// operations. rewardedAd is replaced but not cleared, so the not-ready branch is reached only
// until a load has delivered an ad.
void myads::ShowRewardedAd() {
  if (rewardedAd) {
    // The SDK ignores the show when this ad was shown already.
    rewardedAd->show();
    return;
  }
  if (!rewarded) {
    if (reward_manager* found = relay()) found->gagal();
  }
  rewarded = false;
  PrintStatus("Rewarded ad is not ready yet.");
}

// ---------------------------------------------------------------------------------------
// Rewarded interstitial

void myads::RequestAndLoadRewardedInterstitialAd() {
  PrintStatus("Requesting Rewarded Interstitial ad.");
  // The unit is a constant, as for app-open ads; the banner, interstitial and rewarded units come
  // from the author's fields.
  engine().ads().load(AdFormat::RewardedInterstitial, kRewardedInterstitialUnit, CreateAdRequest());
}

void myads::rewarded_interstitial_event(const AdEvent& event) {
  report(event);
  // Loading only stores the ad. Unlike the rewarded format, it waits for a separate call to
  // ShowRewardedInterstitialAd().
  if (event.kind == AdEventKind::Loaded) rewardedInterstitialAd = event.ad;
}

void myads::ShowRewardedInterstitialAd() {
  if (!rewardedInterstitialAd) return PrintStatus("Rewarded interstitial ad is not ready yet.");
  rewardedInterstitialAd->show();
}

// ---------------------------------------------------------------------------------------
// App open

void myads::RequestAndLoadAppOpenAd() {
  PrintStatus("Requesting App Open ad.");
  // DestroyAppOpenAd() also clears the pointer, so no app-open ad counts as available between this
  // request and its Loaded event.
  if (appOpenAd) DestroyAppOpenAd();
  engine().ads().load_app_open(kAppOpenUnit, Orientation::Portrait, CreateAdRequest());
}

void myads::app_open_event(const AdEvent& event) {
  report(event);
  if (event.kind != AdEventKind::Loaded) return;
  appOpenAd = event.ad;
  // The lifetime runs from the load, not from the request. APPOPEN_TIMEOUT is 14400 seconds, so an
  // ad loaded at 1000 expires at 15400: it may still be shown at 15399, but not at 15400.
  appOpenExpireTime = local_now(engine()) + APPOPEN_TIMEOUT;
}

void myads::DestroyAppOpenAd() {
  if (!appOpenAd) return;
  appOpenAd->destroy();
  appOpenAd.reset();
}

bool myads::IsAppOpenAdAvailable() const {
  return appOpenAd && appOpenAd->can_show() && local_now(engine()) < appOpenExpireTime;
}

// Logs nothing when there is no usable ad, unlike the other full-screen formats, because it runs
// at each return to the foreground, whether or not an ad was requested.
void myads::ShowAppOpenAd() {
  if (IsAppOpenAdAvailable()) appOpenAd->show();
}

void myads::OnAppStateChanged(AppState state) {
  engine().log().write(std::string("App State is ") +
                       (state == AppState::Foreground ? "Foreground" : "Background"));
  if (state != AppState::Foreground) return;
  // The show is posted, so it does not run inside the SDK's event handler. The manager may be gone
  // by the time the task runs, so the task holds a Ref and tests it first.
  engine().post([self = Ref<myads>(this)] {
    if (self) self->ShowAppOpenAd();
  });
}

// ---------------------------------------------------------------------------------------
// Inspector and consent

void myads::OpenAdInspector() {
  PrintStatus("Opening Ad inspector.");
  engine().ads().open_ad_inspector();
}

// The SDK layer names the scene, not a field of the manager. The manager itself outlives this load
// because start() kept its object across scenes.
void myads::LoadConsentScene() { engine().load_scene(engine().ads().consent_scene()); }

}  // namespace antariksa

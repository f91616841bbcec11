/*
 * Decides at which moments a scene object asks the ad manager for something, and passes the
 * request on. at() takes a moment, answers() weighs it against the trigger's flags, and act() then
 * looks up the manager and hands it to ask(), where each concrete trigger makes its own request.
 * The manager is looked up anew for every action, so triggers hold no pointer to it and do nothing
 * while there is none.
 */
#include "ads/ad_triggers.hpp"

#include <string>

#include "ads/reward_relay.hpp"
#include "platform/engine.hpp"
#include "platform/core/object.hpp"

namespace antariksa {

namespace {

// Null when either the object or its myads component is missing, and neither case is reported
// here, so callers must test the result.
myads* find_manager(Engine& engine) {
  Object* holder = engine.find(ad_trigger::kManager);
  return holder ? holder->get<myads>() : nullptr;
}

// These names reach the manager as text and are looked up in its own table, so each must match a
// word there exactly; the order of the rows is free.
const std::vector<std::pair<std::string, banner_req::pos>> kPositionMembers{
    {"atas", banner_req::pos::atas},
    {"bawah", banner_req::pos::bawah},
    {"ataskanan", banner_req::pos::ataskanan},
    {"ataskiri", banner_req::pos::ataskiri},
    {"bawahkanan", banner_req::pos::bawahkanan},
    {"bawahkiri", banner_req::pos::bawahkiri},
    {"tengah", banner_req::pos::tengah},
};
const std::vector<std::pair<std::string, banner_req::size>> kSizeMembers{
    {"SIZE_320X50", banner_req::size::SIZE_320X50},
    {"SIZE_300X250", banner_req::size::SIZE_300X250},
    {"SIZE_468X60", banner_req::size::SIZE_468X60},
    {"SIZE_728X90", banner_req::size::SIZE_728X90},
    {"SMART_BANNER", banner_req::size::SMART_BANNER},
};

// The member's name, or for a value that is no member its decimal digits, which no table of
// the manager holds.
template <class E>
std::string member_name(const std::vector<std::pair<std::string, E>>& members, E value) {
  for (const auto& [name, member] : members) {
    if (member == value) return name;
  }
  return std::to_string(static_cast<int32_t>(value));
}

// False for exactly those values that member_name() turns into digits, which lets the lint point
// out a banner that would not be created.
template <class E>
bool is_member(const std::vector<std::pair<std::string, E>>& members, E value) {
  for (const auto& entry : members) {
    if (entry.second == value) return true;
  }
  return false;
}

bool is_press(AdMoment moment) {
  return moment == AdMoment::PointerDown || moment == AdMoment::UiPointerDown;
}
bool is_release(AdMoment moment) {
  return moment == AdMoment::PointerUp || moment == AdMoment::UiPointerUp;
}
// A release after a press on the object, or an interface pointer-down.
bool is_tap(AdMoment moment) {
  // UiPointerUp is left out, so pressing and releasing an interface element counts as one tap and
  // not two.
  return moment == AdMoment::PointerUp || moment == AdMoment::UiPointerDown;
}

}  // namespace

void ad_trigger::at(AdMoment moment) {
  if (answers(moment)) act();
}

void ad_trigger::act() {
  if (myads* manager = find_manager(engine())) ask(*manager);
}

// onload picks one of two exclusive modes: with it set, presses are ignored.
bool onload_or_press::answers(AdMoment moment) const {
  return onload ? moment == AdMoment::BecomesActive : is_press(moment);
}

// The flags add up: with both set, the trigger answers on becoming active and again on each press.
// A release counts only when neither is set.
bool onload_ondown_or_release::answers(AdMoment moment) const {
  if (moment == AdMoment::BecomesActive) return onload;
  if (is_press(moment)) return ondown;
  return is_release(moment) && !onload && !ondown;
}

// Differs from onload_or_tap only in the moment that onload selects: Starts here, BecomesActive
// there.
bool onstart_or_tap::answers(AdMoment moment) const {
  return onload ? moment == AdMoment::Starts : is_tap(moment);
}

// loop adds to the inherited rule and does not replace it: with it set, every frame asks, and so
// does the press or activation.
bool onload_press_or_loop::answers(AdMoment moment) const {
  if (moment == AdMoment::Frame) return loop;
  return onload_or_press::answers(moment);
}

bool onload_or_tap::answers(AdMoment moment) const {
  return onload ? moment == AdMoment::BecomesActive : is_tap(moment);
}

void banner_req::describe(TypeBuilder<banner_req>& type) {
  type.summary(
          "Asks the ad manager for a banner of its position and size, when it becomes "
          "active (onload) or on a press.")
      .op("banner_request", &banner_req::banner_request)
      .finds(kManager);
  describe_moments(type);
  type.field("posisibanner", &banner_req::posisibanner, kPositionMembers)
      .field("sizebanner", &banner_req::sizebanner, kSizeMembers)
      .lint([](const banner_req& self, std::vector<LintNote>& notes) {
        if (!is_member(kPositionMembers, self.posisibanner)) {
          notes.push_back({"posisibanner", "no position is chosen, so no banner is created"});
        }
        if (!is_member(kSizeMembers, self.sizebanner)) {
          notes.push_back({"sizebanner", "no size is chosen, so no banner is created"});
        }
      });
}

// Both words must be in place before reqbanner(), which reads them from the manager. They stay
// there, so a later request that sets none reuses them.
void banner_req::ask(myads& manager) {
  manager.posisibaner = member_name(kPositionMembers, posisibanner);
  manager.sizebaner = member_name(kSizeMembers, sizebanner);
  manager.reqbanner();
}

void inters_showrep::describe(TypeBuilder<inters_showrep>& type) {
  type.summary("Like inters_show, but asks for an interstitial only at every repmax-th moment.")
      .finds(kManager);
  describe_moments(type);
  type.field("repmax", &inters_showrep::repmax);
}

// The count goes on only while there is a manager to ask, as every action looks it up first.
void inters_showrep::ask(myads& manager) {
  // With repmax 3 and rep at 0, the first two moments only count, the third resets rep and asks,
  // and the sixth is next. A repmax of 1 or less asks every time. The count restarts even when no
  // interstitial is ready.
  ++rep;
  if (rep < repmax) return;
  rep = 0;
  manager.ShowInterstitialAd();
}

void video_show::describe(TypeBuilder<video_show>& type) {
  type.summary(
          "Asks the ad manager for a rewarded ad, shown as soon as it loads, when it "
          "becomes active (onload) or at a tap.")
      .op("loadvideo", &video_show::loadvideo)
      .finds(kManager)
      .finds_in_scene(
          "Canvas Loading",
          [](const Object& canvas) -> std::string {
            // An empty string means the need is met. This check and the next cover what the
            // manager's set_loading_indicator() and relay() look up during a rewarded ad.
            return canvas.child_count() > 0 ? "" : "needs a first child, the loading indicator";
          })
      .finds_in_scene("reward_manager", [](const Object& relay) -> std::string {
        return relay.get<reward_manager>() ? "" : "needs a reward_manager component";
      });
  describe_moments(type);
}

void video_show::ask(myads& manager) { manager.RequestAndLoadRewardedAd(); }

// Goes straight to the show without weighing a moment or requesting a load; until an ad has been
// delivered, the manager takes its not-ready branch.
void video_show::loadvideo() {
  if (myads* manager = find_manager(engine())) manager->ShowRewardedAd();
}

}  // namespace antariksa

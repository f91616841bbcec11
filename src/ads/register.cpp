/*
 * Ties the ad manager, the reward relay and the ad triggers to their type names in the registry it
 * is handed.
 */
#include "ads/register.hpp"

#include "ads/ad_manager.hpp"
#include "ads/ad_triggers.hpp"
#include "ads/reward_relay.hpp"
#include "platform/declare/registry.hpp"

namespace antariksa {

void register_ads(Registry& registry) {
  registry.add<myads>("myads");
  registry.add<reward_manager>("reward_manager");
  registry.add<banner_req>("banner_req");
  // An alias of the asks_manager template, set apart from its siblings by its template arguments.
  registry.add<banner_show>("banner_show");
  registry.add<banner_destroy>("banner_destroy");
  registry.add<inters_req>("inters_req");
  registry.add<inters_show>("inters_show");
  registry.add<inters_showrep>("inters_showrep");
  registry.add<inters_showreward>("inters_showreward");
  registry.add<inters_destroy>("inters_destroy");
  registry.add<video_show>("video_show");
}

}  // namespace antariksa

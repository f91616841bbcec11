/*
 * Fills the registry that the caller passes in, pairing component types with text names. The
 * includes bring in the types, and the calls run in groups: scenes and platform objects, stored
 * preferences, sound, then ads.
 */
#include "components.hpp"

#include "ads/ad_manager.hpp"
#include "ads/ad_triggers.hpp"
#include "ads/reward_relay.hpp"
#include "app/audio.hpp"
#include "app/preference_bindings.hpp"
#include "app/start_up.hpp"
#include "platform/data/registry.hpp"

namespace antariksa {

// The names are plain string literals, so the compiler does not check that a name matches its
// type, and renaming a class leaves its registered name as it was. A new component from these
// headers needs its own line here; nothing is found automatically.
void register_components(Registry& registry) {
  registry.add<loading>("loading");
  registry.add<opening>("opening");
  registry.add<open_scene>("open_scene");
  registry.add<bukascene>("bukascene");
  registry.add<exitapp>("exitapp");
  registry.add<yes_exit>("yes_exit");
  registry.add<screen>("screen");
  registry.add<informasi_awal>("informasi_awal");
  registry.add<objandroid>("objandroid");
  registry.add<objdesktop>("objdesktop");
  registry.add<objhtml>("objhtml");
  registry.add<exitdisable>("exitdisable");

  registry.add<set_perf>("set_perf");
  registry.add<get_perf>("get_perf");

  registry.add<bgm>("bgm");
  registry.add<sound_volume>("sound_volume");
  registry.add<sound_setting>("sound_setting");
  registry.add<suaratombol>("suaratombol");
  registry.add<sound_btn>("sound_btn");

  registry.add<myads>("myads");
  registry.add<reward_manager>("reward_manager");
  registry.add<banner_req>("banner_req");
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

/*
 * Ties each component type of the interface code to the name the registry knows it by.
 */
#include "ui/register.hpp"

#include "platform/declare/registry.hpp"
#include "ui/animation_control.hpp"
#include "ui/app_config.hpp"
#include "ui/credits.hpp"
#include "ui/links.hpp"
#include "ui/press_feedback.hpp"
#include "ui/profile_form.hpp"
#include "ui/show_hide.hpp"
#include "ui/time_scale.hpp"

namespace antariksa {

// Each string is written out apart from its class, so renaming a class leaves its registered name
// unchanged.
void register_ui(Registry& registry) {
  registry.add<kliktombol>("kliktombol");
  registry.add<tombolscale>("tombolscale");
  registry.add<setscale>("setscale");
  registry.add<set_act_nact>("set_act_nact");
  registry.add<wait_set_act>("wait_set_act");
  registry.add<bukapopup>("bukapopup");
  registry.add<tutuppopup>("tutuppopup");
  registry.add<set_scale_time>("set_scale_time");
  registry.add<anim_control>("anim_control");
  registry.add<anim_enable>("anim_enable");
  registry.add<play_anim>("play_anim");
  registry.add<profil>("profil");
  registry.add<input>("input");
  // This string names the type; find_app_config searches by the object name in APP_CONFIG_OBJECT,
  // a separate constant with the same text.
  registry.add<AppConfig>("AppConfig");
  registry.add<bukalink>("bukalink");
  registry.add<linkassets>("linkassets");
  registry.add<open_url>("open_url");
}

}  // namespace antariksa

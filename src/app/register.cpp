/*
 * Ties the application's own component types, from start-up and exit to stored values and audio,
 * to their type names. register_components calls it before the other folders' functions, so these
 * types lead the component reference.
 */
#include "app/register.hpp"

#include "app/audio.hpp"
#include "app/preference_bindings.hpp"
#include "app/start_up.hpp"
#include "platform/declare/registry.hpp"

namespace antariksa {

void register_app(Registry& registry) {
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
  // The component that keeps the music playing; the synthesised clip also named "bgm" goes to the
  // audio library instead.
  registry.add<bgm>("bgm");
  registry.add<sound_volume>("sound_volume");
  registry.add<sound_setting>("sound_setting");
  registry.add<suaratombol>("suaratombol");
  registry.add<sound_btn>("sound_btn");
}

}  // namespace antariksa

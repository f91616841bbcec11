#include "components.hpp"

#include "app/audio.hpp"
#include "app/preference_bindings.hpp"
#include "app/start_up.hpp"
#include "games/board.hpp"
#include "games/shop.hpp"
#include "lesson/carousel.hpp"
#include "platform/data/registry.hpp"

namespace antariksa {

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

  registry.add<dadu>("dadu");
  registry.add<player>("player");
  registry.add<select_character>("select_character");
  registry.add<beli>("beli");
  registry.add<tombol_beli>("tombol_beli");

  registry.add<swipe_control>("swipe_control");
}

}  // namespace antariksa

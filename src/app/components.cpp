#include "app/components.hpp"

#include "ads/ad_manager.hpp"
#include "ads/ad_triggers.hpp"
#include "ads/reward_relay.hpp"
#include "app/audio.hpp"
#include "app/preference_bindings.hpp"
#include "app/start_up.hpp"
#include "course/back_key.hpp"
#include "course/feedback.hpp"
#include "course/game_result.hpp"
#include "course/parent_area.hpp"
#include "course/quiz_round.hpp"
#include "games/board.hpp"
#include "games/reward_points.hpp"
#include "games/shop.hpp"
#include "lesson/carousel.hpp"
#include "lesson/hyperlink.hpp"
#include "lesson/pages.hpp"
#include "lesson/pinch_zoom.hpp"
#include "lesson/rotation.hpp"
#include "lesson/scrolling.hpp"
#include "lesson/sky.hpp"
#include "games/number_matching.hpp"
#include "games/puzzle.hpp"
#include "games/quiz.hpp"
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
  registry.add<tambah_skor>("tambah_skor");
  registry.add<tombol_beli>("tombol_beli");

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
  registry.add<AppConfig>("AppConfig");
  registry.add<bukalink>("bukalink");
  registry.add<linkassets>("linkassets");
  registry.add<open_url>("open_url");

  registry.add<materi>("materi");
  registry.add<swipe_control>("swipe_control");
  registry.add<nomor>("nomor");
  registry.add<navigasi_bintang>("navigasi_bintang");
  registry.add<rotatebaru>("rotatebaru");
  registry.add<rotate_obj>("rotate_obj");
  registry.add<zoom_pinch>("zoom_pinch");
  registry.add<zoom_pinch2>("zoom_pinch2");
  registry.add<posisi_bumi>("posisi_bumi");
  registry.add<line_star>("line_star");
  registry.add<scrollup>("scrollup");
  registry.add<setvaluescroll>("setvaluescroll");
  registry.add<openHyperlink>("openHyperlink");
  registry.add<drag_objek>("drag_objek");
  registry.add<puzzle_selesai>("puzzle_selesai");
  registry.add<reset_puzzle>("reset_puzzle");
  registry.add<jawab_kuis>("jawab_kuis");
  registry.add<random_soal>("random_soal");
  registry.add<timer>("timer");
  registry.add<pasang_angka_drag>("pasang_angka_drag");
  registry.add<pasang_angka_drop>("pasang_angka_drop");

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

  // The course's own components, beside the ones above.
  registry.add<hasil_permainan>("hasil_permainan");
  registry.add<ronde_kuis>("ronde_kuis");
  registry.add<kabar>("kabar");
  registry.add<kabar_mundur>("kabar_mundur");
  registry.add<warna_tombol>("warna_tombol");
  registry.add<tampil_perf>("tampil_perf");
  registry.add<kabar_isian>("kabar_isian");
  registry.add<tombol_back>("tombol_back");
  registry.add<gerbang_ortu>("gerbang_ortu");
  registry.add<tentang_iklan>("tentang_iklan");
}

}  // namespace antariksa

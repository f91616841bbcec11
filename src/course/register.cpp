/*
 * Ties component classes to the names they are registered under; a new component needs its header
 * included above and a line in the function below.
 */
#include "course/register.hpp"

#include "course/back_key.hpp"
#include "course/feedback.hpp"
#include "course/game_result.hpp"
#include "course/night_sky.hpp"
#include "course/parent_area.hpp"
#include "course/quiz_round.hpp"
#include "course/read_aloud.hpp"
#include "platform/declare/registry.hpp"

namespace antariksa {

void register_course(Registry& registry) {
  // Each string repeats its class name by hand. Nothing here ties the two together, so renaming a
  // class leaves its registered name unchanged.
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
  registry.add<langit_depan>("langit_depan");
  registry.add<kalimat_bintang>("kalimat_bintang");
  registry.add<dengarkan>("dengarkan");
}

}  // namespace antariksa

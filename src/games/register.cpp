/*
 * Ties each component class of the games to the string it is registered under, which here is
 * spelled like the class. Strings are matched elsewhere: the buy button's lint in the shop
 * compares a binding's component with "beli", so renaming that one means changing both places.
 */
#include "games/register.hpp"

#include "games/board.hpp"
#include "games/number_matching.hpp"
#include "games/puzzle.hpp"
#include "games/quiz.hpp"
#include "games/reward_points.hpp"
#include "games/shop.hpp"
#include "platform/declare/registry.hpp"

namespace antariksa {

void register_games(Registry& registry) {
  registry.add<dadu>("dadu");
  registry.add<player>("player");
  registry.add<select_character>("select_character");
  registry.add<beli>("beli");
  registry.add<tambah_skor>("tambah_skor");
  registry.add<tombol_beli>("tombol_beli");
  registry.add<drag_objek>("drag_objek");
  registry.add<puzzle_selesai>("puzzle_selesai");
  registry.add<reset_puzzle>("reset_puzzle");
  registry.add<jawab_kuis>("jawab_kuis");
  registry.add<random_soal>("random_soal");
  registry.add<timer>("timer");
  registry.add<pasang_angka_drag>("pasang_angka_drag");
  registry.add<pasang_angka_drop>("pasang_angka_drop");
}

}  // namespace antariksa

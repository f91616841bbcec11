/*
 * Clicks through the back key are tested here: a press goes to the first entry of the component's
 * button list that is active. The two buttons add different amounts to the stored score, so the
 * total after a frame tells which click ran and how often.
 */
#include "course/back_key.hpp"

#include <gtest/gtest.h>

#include "games/reward_points.hpp"
#include "platform/toolkit/button.hpp"
#include "support/engine_fixture.hpp"

namespace antariksa {
namespace {

class BackKeyTest : public EngineFixture {
 protected:
  // A button whose click adds `points` to the score, so the score says which one was clicked.
  Object& button(const char* name, int32_t points) {
    Object& made = interface_element(name);
    made.add<tambah_skor>().poin = points;
    made.add<Button>().on_click.push_back(Call{&made, "tambah_skor", "tambah", {}});
    return made;
  }
};

TEST_F(BackKeyTest, TheKeyClicksTheFirstShownButtonOnly) {
  Object& close_popup = button("tombol tidak", 1);
  Object& back = button("tombol kembali", 10);
  // With the first entry inactive the press falls to the second, for 10. Once active again, the
  // first takes the next press: 10 + 1 = 11.
  close_popup.set_active(false);
  engine().create("kamera").add<tombol_back>().tombol = {&close_popup, &back};
  step();
  EXPECT_EQ(prefs().get_int("skor"), 0) << "no key, no click";

  engine().input().press_back();
  step();
  EXPECT_EQ(prefs().get_int("skor"), 10);
  close_popup.set_active(true);
  engine().input().press_back();
  step();
  EXPECT_EQ(prefs().get_int("skor"), 11);
  step();
  EXPECT_EQ(prefs().get_int("skor"), 11) << "one press, one click";
}

}  // namespace
}  // namespace antariksa

/*
 * Checks two form components on objects built by hand: one switches a panel's children by position
 * when the panel shows, the other ties a button's interactable flag to two text fields. The first
 * acts inside set_active, so its results are read at once; the second is read after a stepped
 * frame.
 */
#include "ui/profile_form.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/toolkit/button.hpp"
#include "platform/toolkit/input_field.hpp"
#include "support/engine_fixture.hpp"

namespace antariksa {
namespace {

class ProfileFormTest : public EngineFixture {};

TEST_F(ProfileFormTest, ProfilShowsItsFirstChildAndHidesItsThirdEachTimeItShows) {
  Object& panel = engine().create("profil");
  panel.set_active(false);
  Object* children[4];
  for (int i = 0; i < 4; ++i) children[i] = &engine().create("anak" + std::to_string(i), &panel);
  // Indexes 0 and 1 start off, 2 and 3 on, so every outcome can be told apart: 0 goes on, 2 goes
  // off, 1 and 3 keep their state.
  children[0]->set_active(false);
  children[1]->set_active(false);
  panel.add<profil>();
  panel.set_active(true);
  EXPECT_TRUE(children[0]->active_self());
  EXPECT_FALSE(children[1]->active_self());
  EXPECT_FALSE(children[2]->active_self());
  EXPECT_TRUE(children[3]->active_self());

  children[0]->set_active(false);
  children[2]->set_active(true);
  panel.set_active(false);
  panel.set_active(true);
  EXPECT_TRUE(children[0]->active_self());
  EXPECT_FALSE(children[2]->active_self());
}

TEST_F(ProfileFormTest, ProfilWithFewerThanThreeChildrenSwitchesNothingAndReports) {
  Object& panel = engine().create("profil");
  panel.set_active(false);
  Object& first = engine().create("anak", &panel);
  // Off beforehand, so the check also fails if index 0 is switched before the missing index 2 is
  // noticed.
  first.set_active(false);
  engine().create("anak", &panel);
  panel.add<profil>();
  panel.set_active(true);
  EXPECT_FALSE(first.active_self());
  EXPECT_EQ(engine().diagnostics().lines().size(), 1u);
}

TEST_F(ProfileFormTest, InputEnablesItsButtonOnlyWhileBothFieldsHoldText) {
  auto& nama = engine().create("nama").add<AdvancedInputField>();
  auto& absen = engine().create("absen").add<AdvancedInputField>();
  Object& confirm = engine().create("tombol ok");
  auto& button = confirm.add<Button>();
  auto& guard = confirm.add<input>();
  guard.nama = &nama;
  guard.absen = &absen;
  struct Case {
    const char* nama;
    const char* absen;
    bool enabled;
  };
  // A single space counts as text, so the last row enables the button just as "Sari" and "7" do.
  for (const Case c : {Case{"", "", false}, Case{"Sari", "", false}, Case{"", "7", false},
                       Case{"Sari", "7", true}, Case{" ", " ", true}}) {
    SCOPED_TRACE(std::string(c.nama) + "|" + c.absen);
    nama.text = c.nama;
    absen.text = c.absen;
    step();
    EXPECT_EQ(button.interactable, c.enabled);
  }
}

TEST_F(ProfileFormTest, InputWithoutAFieldKeepsTheButtonDisabledAndReportsOnce) {
  Object& confirm = engine().create("tombol ok");
  auto& button = confirm.add<Button>();
  confirm.add<input>();
  // Three frames with both fields unset must give one line in total, not one per frame.
  step(3);
  EXPECT_FALSE(button.interactable);
  EXPECT_EQ(engine().diagnostics().lines().size(), 1u);
}

}  // namespace
}  // namespace antariksa

/*
 * Exercises four small components that tell the player something: a notice, a button tint, a
 * reminder for an item not owned and a hint about empty fields. Most tests change a stored value
 * or a field, run a frame and look at what is active or written, since these components poll their
 * input. The tint is the exception, as it follows its object's activation without a frame.
 */
#include "course/feedback.hpp"

#include <gtest/gtest.h>

#include "games/reward_points.hpp"
#include "platform/toolkit/button.hpp"
#include "platform/toolkit/image.hpp"
#include "platform/toolkit/input_field.hpp"
#include "platform/toolkit/text.hpp"
#include "support/engine_fixture.hpp"

namespace antariksa {
namespace {

class FeedbackTest : public EngineFixture {};

TEST_F(FeedbackTest, ANoticeComesEachTimeTheCountRisesAndNamesTheScore) {
  prefs().set_int("planet mars", 0);
  prefs().set_int("skor", 200);
  Object& shown = engine().create("sudah dibeli");
  shown.set_active(false);
  // Counts how often it was shown afresh.
  shown.add<tambah_skor>().onstart = true;
  // One point per showing turns the score into a counter: 200 at first, 201 after the first rise,
  // 202 after the second.
  shown.get<tambah_skor>()->poin = 1;
  Object& label = engine().create("isi");
  label.add<Text>();
  auto& notice = engine().create("kabar").add<kabar>();
  notice.perf_name = "planet mars";
  notice.tampil = &shown;
  notice.teks = &label;
  notice.pesan = "Sisa {skor}, ya {skor}";
  // This frame runs with the count still at 0, so the step to 1 below is a rise.
  step();
  EXPECT_FALSE(shown.active_self());

  prefs().set_int("planet mars", 1);
  step();
  EXPECT_TRUE(shown.active_self());
  // The text says 200 although the score ends at 201: the placeholders are filled before the shown
  // object adds its point. Both occurrences of {skor} are replaced.
  EXPECT_EQ(label.get<Text>()->text, "Sisa 200, ya 200");
  EXPECT_EQ(prefs().get_int("skor"), 201);
  step();
  EXPECT_EQ(prefs().get_int("skor"), 201) << "once per rise";

  // The test never hides the shown object itself, so a second point means that the notice switched
  // it off and on again.
  prefs().set_int("planet mars", 0);
  step();
  prefs().set_int("planet mars", 1);
  step();
  EXPECT_EQ(prefs().get_int("skor"), 202) << "a fall and a new rise: shown afresh";
}

TEST_F(FeedbackTest, AnAnswerButtonTakesTheColourWhileItsMarkShows) {
  Object& button = engine().create("Jupiter");
  button.add<Image>().colour = {0.25f, 0.45f, 0.85f, 1};
  Object& mark = engine().create("tanda");
  mark.set_active(false);
  auto& colour = mark.add<warna_tombol>();
  colour.tombol = &button;
  colour.warna = {0.2f, 0.7f, 0.3f, 1};
  // The mark was inactive while its fields were set, so the button and the colour are in place
  // when this call applies them.
  mark.set_active(true);
  EXPECT_FLOAT_EQ(button.get<Image>()->colour.g, 0.7f);
  mark.set_active(false);
  EXPECT_FLOAT_EQ(button.get<Image>()->colour.g, 0.45f);
}

TEST_F(FeedbackTest, ANoticeShowsWhileTheItemIsNotOwned) {
  Object& notice = engine().create("belum punya");
  auto& show = engine().create("kartu").add<tampil_perf>();
  show.perf_name = "karakter alien";
  show.obj = &notice;
  // Nothing is stored under the name yet, and that counts as not owned.
  step();
  EXPECT_TRUE(notice.active_self());
  prefs().set_int("karakter alien", 1);
  step();
  EXPECT_FALSE(notice.active_self());
}

TEST_F(FeedbackTest, APressOnTheDisabledSaveButtonNamesTheEmptyFieldsUntilBothHoldText) {
  Object& name = engine().create("isian nama");
  auto& name_field = name.add<AdvancedInputField>();
  Object& number = engine().create("isian absen");
  auto& number_field = number.add<AdvancedInputField>();
  Object& hint = engine().create("petunjuk");
  hint.add<Text>();
  Object& save = interface_element("tombol simpan");
  save.add<Button>().interactable = false;
  auto& missing = save.add<kabar_isian>();
  missing.nama = &name_field;
  missing.absen = &number_field;
  missing.teks = &hint;
  step();
  EXPECT_EQ(hint.get<Text>()->text, "") << "nothing before a press";

  // The button is not interactable, yet the press still reaches the hint component on the same
  // object. From here on the hint follows the fields frame by frame without another press.
  tap();
  EXPECT_EQ(hint.get<Text>()->text, "Tulis nama dan nomor absenmu dulu, ya.");
  name_field.text = "Sari";
  step();
  EXPECT_EQ(hint.get<Text>()->text, "Tulis nomor absenmu dulu, ya.");
  name_field.text.clear();
  number_field.text = "12";
  step();
  EXPECT_EQ(hint.get<Text>()->text, "Tulis namamu dulu, ya.");
  name_field.text = "Sari";
  step();
  EXPECT_EQ(hint.get<Text>()->text, "");
}

}  // namespace
}  // namespace antariksa

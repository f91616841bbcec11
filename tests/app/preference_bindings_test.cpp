/*
 * Tests the two components that tie preferences to widgets. set_perf stores values from fixed
 * lists and input fields at the start, on press, on release or through a bound call, pairing each
 * key with the value at the same index. get_perf goes the other way and writes one stored value,
 * between a prefix and a suffix, into one of four text widgets in every frame. The tests change
 * flags on the live component, then step or press, and compare the stored keys or the widget
 * texts.
 */
#include "app/preference_bindings.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/toolkit/input_field.hpp"
#include "platform/toolkit/text.hpp"
#include "support/engine_fixture.hpp"

namespace antariksa {
namespace {

class SetPerfTest : public EngineFixture {
 protected:
  // One key in each of the five groups: "i" := 7, "f" := 0.5, "s" := "teks", "field" and
  // "tmp field" := the text of their input fields.
  set_perf& writer() {
    // Has to be pressable so that press() and release() reach the component. Each group gets a key
    // of its own, so the stored keys alone tell which groups were written.
    Object& object = pressable("writer");
    auto& component = object.add<set_perf>();
    component.perf_int = {"i"};
    component.value_int = {7};
    component.perf_float = {"f"};
    component.value_float = {0.5f};
    component.perf_string = {"s"};
    component.value_string = {"teks"};
    component.perf_string_field = {"field"};
    // The component refers to the widget rather than to its text, so what counts is the text at
    // the time of writing.
    component.value_field = {&engine().create("nama").add<InputField>()};
    component.value_field[0]->text = "Budi";
    component.perf_string_tmp_field = {"tmp field"};
    component.value_tmp_field = {&engine().create("umur").add<AdvancedInputField>()};
    component.value_tmp_field[0]->text = "8";
    return component;
  }

  // Tests compare this list in order, and their expected keys are alphabetical; a key added to
  // writer() has to go into its sorted place there.
  std::vector<std::string> stored_keys() {
    std::vector<std::string> keys;
    for (const auto& [key, value] : prefs().values()) keys.push_back(key);
    return keys;
  }
};

using Keys = std::vector<std::string>;

// The input fields already hold "Budi" and "8" here, so their keys are missing because the start
// skips those groups, not because there was nothing to store.
TEST_F(SetPerfTest, OnstartWritesTheFixedGroupsOnly) {
  writer().onstart = true;
  step();
  EXPECT_EQ(stored_keys(), (Keys{"f", "i", "s"}));
  EXPECT_EQ(prefs().get_int("i"), 7);
  EXPECT_EQ(prefs().get_float("f"), 0.5f);
  EXPECT_EQ(prefs().get_string("s"), "teks");
}

TEST_F(SetPerfTest, PressAndReleaseEachWriteEveryGroup) {
  struct Case {
    bool ondown, onup;
  };
  const Keys all{"f", "field", "i", "s", "tmp field"};
  set_perf& component = writer();
  for (const Case c : {Case{true, false}, Case{false, true}, Case{true, true}}) {
    SCOPED_TRACE(std::string("ondown ") + (c.ondown ? "on" : "off") + ", onup " +
                 (c.onup ? "on" : "off"));
    prefs().clear();
    component.ondown = c.ondown;
    component.onup = c.onup;
    // The previous round left "Sari" in the field.
    component.value_field[0]->text = "Budi";
    press();
    EXPECT_EQ(stored_keys(), c.ondown ? all : Keys{});
    // Emptying the store between the two events shows what the release writes by itself; with only
    // ondown set it must stay empty.
    prefs().clear();
    component.value_field[0]->text = "Sari";  // typed between press and release
    release();
    EXPECT_EQ(stored_keys(), c.onup ? all : Keys{});
    if (c.onup) {
      EXPECT_EQ(prefs().get_string("field"), "Sari");
    }
  }
}

// The store is cleared before each call, so exactly one key may be present afterwards.
TEST_F(SetPerfTest, BoundOperationsWriteTheirOwnGroup) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"set_int", "i"},
      {"set_float", "f"},
      {"set_string", "s"},
      {"set_string_field", "field"},
      {"set_string_tmp_field", "tmp field"},
  };
  Object& object = writer().object();
  for (const auto& [operation, key] : cases) {
    SCOPED_TRACE(operation);
    prefs().clear();
    call(object, "set_perf", operation);
    EXPECT_EQ(stored_keys(), Keys{key});
  }
  // Only the last case's key survives the clearing in the loop, so set_string_tmp_field has to
  // remain the last entry of the table.
  EXPECT_EQ(prefs().get_string("tmp field"), "8");
}

TEST_F(SetPerfTest, TheKeyListDecidesHowManyValuesAreWritten) {
  auto& component = engine().create("writer").add<set_perf>();
  component.value_float = {1.0f};  // no keys: nothing written
  component.perf_int = {"a"};
  component.value_int = {1, 2};  // the extra value is ignored
  component.set_float();
  component.set_int();
  EXPECT_EQ(stored_keys(), Keys{"a"});
  EXPECT_EQ(prefs().get_int("a"), 1);
  EXPECT_TRUE(engine().diagnostics().lines().empty());
}

// Covers two ways for a value to be missing: a list shorter than its keys ("b" and "c") and an
// empty reference ("kosong"). The gap at "kosong" must not keep the later "nama" from being
// written.
TEST_F(SetPerfTest, MissingValuesAreSkippedAndReported) {
  auto& component = engine().create("writer").add<set_perf>();
  component.perf_string = {"a", "b", "c"};
  component.value_string = {"x"};
  component.perf_string_field = {"kosong", "nama"};
  component.value_field = {Ref<InputField>(), &engine().create("nama").add<InputField>()};
  component.value_field[1]->text = "Budi";

  component.set_string();
  component.set_string_field();
  EXPECT_EQ(stored_keys(), (Keys{"a", "nama"}));
  EXPECT_EQ(prefs().get_string("a"), "x");
  EXPECT_EQ(prefs().get_string("nama"), "Budi");
  // Three keys were skipped but two lines are expected, so "b" and "c" do not get a line each.
  EXPECT_EQ(engine().diagnostics().lines().size(), 2u);
}

class GetPerfTest : public EngineFixture {
 protected:
  // All four possible targets are connected from the start, so a write to the wrong widget shows
  // up as changed text rather than as a missing reference.
  GetPerfTest() {
    Object& object = engine().create("score");
    label = &object.add<Text>();
    field = &object.add<InputField>();
    tmp_field = &object.add<AdvancedInputField>();
    tmp_text = &object.add<RichText>();
    shower = &object.add<get_perf>();
    shower->teks = label;
    shower->field = field;
    shower->tmp_field = tmp_field;
    shower->tmp_text = tmp_text;
    shower->perf_name = "skor";
  }

  // These point at components of the "score" object, which the engine owns; they would have to be
  // set again if a test restarted the engine.
  Text* label;
  InputField* field;
  AdvancedInputField* tmp_field;
  RichText* tmp_text;
  get_perf* shower;
};

// The String flag wins over integer, and with neither set the value is read as a float whether or
// not Float is set. An absent number shows as 0 and an absent string as nothing, leaving the two
// spaces in "Skor:  poin".
TEST_F(GetPerfTest, ShowsTheStoredValueAsItsFlagsSay) {
  struct Case {
    const char* name;
    std::function<void(Preferences&)> store;
    bool integer, string, is_float;
    std::string shown;
  };
  const std::vector<Case> cases{
      {"integer", [](Preferences& p) { p.set_int("skor", 825); }, true, false, false,
       "Skor: 825 poin"},
      {"negative", [](Preferences& p) { p.set_int("skor", -3); }, true, false, false,
       "Skor: -3 poin"},
      {"integer never written", [](Preferences&) {}, true, false, false, "Skor: 0 poin"},
      {"String beats integer", [](Preferences& p) { p.set_string("skor", "Budi"); }, true, true,
       false, "Skor: Budi poin"},
      {"string never written", [](Preferences&) {}, false, true, false, "Skor:  poin"},
      {"float in shortest form", [](Preferences& p) { p.set_float("skor", 0.7f); }, false, false,
       false, "Skor: 0.7 poin"},
      {"Float flag changes nothing", [](Preferences& p) { p.set_float("skor", 2.5f); }, false,
       false, true, "Skor: 2.5 poin"},
      {"float never written", [](Preferences&) {}, false, false, true, "Skor: 0 poin"},
  };
  shower->teksbefore = "Skor: ";
  shower->teksafter = " poin";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases store different types under the same key, so a leftover value would spoil the
    // "never written" rows.
    prefs().clear();
    c.store(prefs());
    shower->integer = c.integer;
    shower->String = c.string;
    shower->Float = c.is_float;
    step();
    EXPECT_EQ(label->text, c.shown);
  }
}

// fieldtext and fieldtmp each take precedence over texttmp, and teks is the target when no flag is
// set. The row with fieldtmp and texttmp expects index 2, so tmp_field becomes "9" and the other
// three keep "typed".
TEST_F(GetPerfTest, WritesOnlyTheFirstTargetWhoseFlagIsSet) {
  struct Case {
    const char* name;
    bool fieldtext, fieldtmp, texttmp;
    int written;  // 0 teks, 1 field, 2 tmp_field, 3 tmp_text
  };
  const std::vector<Case> cases{
      {"no flag", false, false, false, 0},
      {"fieldtext", true, false, false, 1},
      {"fieldtmp", false, true, false, 2},
      {"texttmp", false, false, true, 3},
      {"fieldtext and texttmp", true, false, true, 1},
      {"fieldtmp and texttmp", false, true, true, 2},
  };
  shower->integer = true;
  prefs().set_int("skor", 9);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Resets every widget, or a "9" from an earlier case would pass for a fresh write.
    label->text = field->text = tmp_field->text = tmp_text->text = "typed";
    shower->fieldtext = c.fieldtext;
    shower->fieldtmp = c.fieldtmp;
    shower->texttmp = c.texttmp;
    step();
    // The order has to match the numbering of Case::written.
    const std::vector<std::string> texts{label->text, field->text, tmp_field->text, tmp_text->text};
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(texts[i], i == c.written ? "9" : "typed") << "widget " << i;
  }
}

TEST_F(GetPerfTest, AChangedValueShowsOnTheNextFrame) {
  shower->integer = true;
  prefs().set_int("skor", 825);
  step();
  prefs().set_int("skor", 850);
  // Storing a value does not touch the widget; the label keeps 825 until a frame runs.
  EXPECT_EQ(label->text, "825");
  step();
  EXPECT_EQ(label->text, "850");
}

// Guards against skipping the write when the stored value is unchanged, which would leave "typed"
// on the label.
TEST_F(GetPerfTest, AnUnchangedValueIsShownAgainOverTextWrittenMeanwhile) {
  shower->integer = true;
  prefs().set_int("skor", 825);
  step();
  label->text = "typed";
  step();
  EXPECT_EQ(label->text, "825") << "the widget's text was overwritten";
  step();
  EXPECT_EQ(label->text, "825");
}

// The component looks for its target in each frame, so without the limit three frames would give
// three lines.
TEST_F(GetPerfTest, AnEmptyTargetIsReportedOnce) {
  shower->teks = {};
  step(3);
  EXPECT_EQ(engine().diagnostics().lines().size(), 1u);
}

}  // namespace
}  // namespace antariksa

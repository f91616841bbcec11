// The author mistakes of the interface components that the linter finds in scene files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "cli/course_engine.hpp"
#include "cli/lint.hpp"
#include "platform/data/scene_fixtures.hpp"

namespace antariksa {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Writes the given objects as the scene "menu" into a temporary folder, lints that folder with the
// course's engine and gives back each problem as "where: reason". Tests can therefore match both
// the path to the faulty value and the start of its explanation.
class UiLintTest : public ::testing::Test {
 protected:
  // With `with_config`, a second scene "loading" brings an AppConfig with two labels but one link.
  // That is a mistake too, so such a run has one problem more than its own objects cause; without
  // it, no scene has an AppConfig.
  std::vector<std::string> lint(const std::string& objects, bool with_config = true) {
    folder.write("menu.json", R"({"scene": "menu", "objects": [)" + objects + "]}");
    if (with_config) {
      folder.write("loading.json",
                   R"({"scene": "loading", "objects": [{"name": "AppConfig", "components": [
                        {"type": "AppConfig", "teksuiasset": ["A", "B"], "linkuiasset": ["a"]}]}]})");
    }
    std::vector<std::string> messages;
    for (const SceneProblem& problem : lint_scene_folder(engine, folder.path())) {
      messages.push_back(problem.where + ": " + problem.reason);
    }
    return messages;
  }

  // Owns the engine that the next member refers to, so it has to be declared first: members are
  // made in this order and destroyed in the reverse one.
  const std::unique_ptr<Engine> course = course_engine({}).engine;
  Engine& engine = *course;
  samples::SceneFolderFixture folder;
};

TEST_F(UiLintTest, ReportsEachInterfaceMistakeAtItsPlace) {
  // In "panel", obj_active holds one entry, so argument 0 is right and 1 is outside; obj_nonactive
  // is empty, so even 0 is outside. "profil" has two children of the three it needs, and play_anim
  // names one state for two players while its other lists fit. The input lacks two fields and
  // gives two problems, the popup button one. With the short link list that makes eight.
  const auto messages = lint(R"(
    {"name": "panel", "id": "panel", "components": [
      {"type": "set_act_nact", "obj_active": ["panel"], "obj_nonactive": []},
      {"type": "button", "on_click": [
        {"target": "#panel", "component": "set_act_nact", "operation": "active_specific_obj", "argument": 0},
        {"target": "#panel", "component": "set_act_nact", "operation": "active_specific_obj", "argument": 1},
        {"target": "#panel", "component": "set_act_nact", "operation": "non_active_specific_obj", "argument": 0}
      ]}]},
    {"name": "profil", "components": [{"type": "profil"}], "children": [{"name": "a"}, {"name": "b"}]},
    {"name": "anim", "components": [{"type": "animator"},
      {"type": "play_anim", "animasi": ["anim", "anim"], "statename": ["x"], "layer": [0, 0], "time": [0, 0]}]},
    {"name": "form", "components": [{"type": "button"}, {"type": "input"}, {"type": "bukapopup"}]}
  )");
  // The start-up scene's file comes first.
  EXPECT_THAT(
      messages,
      ElementsAre(HasSubstr("/objects/0/components/0/linkuiasset: holds 1 value"),
                  HasSubstr("/objects/0/components/1/on_click/1/argument: index 1 is outside"),
                  HasSubstr("/objects/0/components/1/on_click/2/argument: index 0 is outside"),
                  HasSubstr("/objects/1/components/0: its object needs at least three children"),
                  HasSubstr("/objects/2/components/1/statename: holds 1 value"),
                  HasSubstr("/objects/3/components/1/nama: no field given"),
                  HasSubstr("/objects/3/components/1/absen: no field given"),
                  HasSubstr("/objects/3/components/2/obj: no popup given")));
}

TEST_F(UiLintTest, ReportsLinkButtonsAndRowsWithoutAnyAppConfig) {
  const auto messages = lint(R"(
    {"name": "web", "components": [{"type": "bukalink"}]},
    {"name": "ui", "components": [{"type": "linkassets"}], "children": [
      {"name": "label", "components": [{"type": "text"}]}]},
    {"name": "sound", "components": [{"type": "linkassets"}]}
  )",
                             false);
  // ElementsAre wants the whole list in this order. Only "sound" lacks the child with a text that
  // "ui" has, so it alone gets a message about its row, ahead of the one about AppConfig.
  EXPECT_THAT(messages, ElementsAre(HasSubstr("/objects/0/components/0: \"bukalink\" looks up"),
                                    HasSubstr("/objects/1/components/0: \"linkassets\" looks up"),
                                    HasSubstr("/objects/2/components/0: a credits row needs"),
                                    HasSubstr("/objects/2/components/0: \"linkassets\" looks up")));
}

TEST_F(UiLintTest, AWellMadeSceneHasNoMistakes) {
  // Three children are just enough for "profil". The link button finds its AppConfig in the other
  // scene file, so the linter looks through the whole folder before it calls one absent.
  EXPECT_THAT(lint(R"(
    {"name": "profil", "components": [{"type": "profil"}],
     "children": [{"name": "a"}, {"name": "b"}, {"name": "c"}]},
    {"name": "web", "components": [{"type": "bukalink"}]}
  )")
                  .size(),
              1u);  // only the short link list of the start-up scene
}

}  // namespace
}  // namespace antariksa

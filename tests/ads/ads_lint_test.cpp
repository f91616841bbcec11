// The author mistakes around the ads that the linter finds in scene files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/course_engine.hpp"
#include "cli/lint.hpp"
#include "platform/data/scene_fixtures.hpp"

namespace antariksa {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Each test writes a folder of two scene files, lints it and compares the messages with
// ElementsAre, which fixes both their number and their order. A new lint rule that fires on these
// scenes therefore fails the tests even when the old messages are still there.
class AdsLintTest : public ::testing::Test {
 protected:
  // The scene "toko" with these objects, next to a start-up scene holding the manager.
  std::vector<std::string> lint(
      const std::string& objects,
      const std::string& manager = R"({"name": "myads", "components": [{"type": "myads"}]})") {
    // Both arguments go into the JSON array as raw text, so a caller can pass several objects
    // separated by commas.
    folder.write("loading.json", R"({"scene": "loading", "objects": [)" + manager + "]}");
    folder.write("toko.json", R"({"scene": "toko", "objects": [)" + objects + "]}");
    std::vector<std::string> messages;
    for (const SceneProblem& problem : lint_scene_folder(engine, folder.path())) {
      // Expectations start at the bare file name: a path ending in "/toko.json" with the place
      // "/objects/0/components/0" becomes "toko.json/objects/0/components/0". A path without a
      // slash stays whole, since npos + 1 wraps to 0.
      messages.push_back(problem.file.substr(problem.file.rfind('/') + 1) + problem.where + ": " +
                         problem.reason);
    }
    return messages;
  }

  // Owns the engine and must stay declared before the reference below, because members are
  // initialised in declaration order.
  const std::unique_ptr<Engine> course = course_engine({}).engine;
  Engine& engine = *course;
  samples::SceneFolderFixture folder;
};

TEST_F(AdsLintTest, ARewardedAdNeedsTheLoadingCanvasAndTheRelayInItsOwnScene) {
  EXPECT_THAT(
      lint(R"({"name": "tombol video", "components": [{"type": "video_show"}]})"),
      ElementsAre(HasSubstr("toko.json/objects/0/components/0: \"video_show\" looks up an "
                            "object named \"Canvas Loading\" in its scene, which holds none"),
                  HasSubstr("named \"reward_manager\" in its scene, which holds none")));
  // Both names now exist, so the complaints move on to what the objects lack: a child for the
  // canvas, a component for the relay.
  EXPECT_THAT(
      lint(R"({"name": "tombol video", "components": [{"type": "video_show"}]},
                      {"name": "Canvas Loading"}, {"name": "reward_manager"})"),
      ElementsAre(HasSubstr("\"Canvas Loading\", which needs a first child, the loading indicator"),
                  HasSubstr("\"reward_manager\", which needs a reward_manager component")));
  // One hidden panel may serve as both reward and failure panel without a complaint.
  EXPECT_TRUE(lint(R"({"name": "tombol video", "components": [{"type": "video_show"}]},
                      {"name": "Canvas Loading", "children": [{"name": "memuat", "active": false}]},
                      {"name": "panel", "active": false},
                      {"name": "reward_manager", "components": [
                        {"type": "reward_manager", "reward_obj": "panel", "gagal_obj": "panel"}]})")
                  .empty());
}

// The manager's object is named "iklan" and sits under "Canvas", so one component breaks two
// rules. The triggers then report "myads" as missing although a myads component exists, because
// the lookup goes by object name.
TEST_F(AdsLintTest, ReportsTheManagerItsTriggersCannotFindAndBannersThatCannotBe) {
  EXPECT_THAT(
      lint(
          R"({"name": "banner", "components": [{"type": "banner_req"}, {"type": "inters_show"}]},
              {"name": "relay", "components": [{"type": "reward_manager"}]})",
          R"({"name": "Canvas", "children": [{"name": "iklan", "components": [{"type": "myads"}]}]})"),
      ElementsAre(
          HasSubstr("loading.json/objects/0/children/0/components/0: the ad manager's "
                    "object must be named \"myads\""),
          HasSubstr("loading.json/objects/0/children/0/components/0: the ad manager must "
                    "sit on a root object"),
          HasSubstr("toko.json/objects/0/components/0/posisibanner: no position is chosen"),
          HasSubstr("toko.json/objects/0/components/0/sizebanner: no size is chosen"),
          HasSubstr("\"banner_req\" looks up an object named \"myads\", which no scene holds"),
          HasSubstr("\"inters_show\" looks up an object named \"myads\", which no scene holds"),
          HasSubstr("toko.json/objects/1/components/0/reward_obj: no reward panel is set"),
          HasSubstr("toko.json/objects/1/components/0/gagal_obj: no failure panel is set")));
}

}  // namespace
}  // namespace antariksa

/*
 * Tests the night sky at two levels. The first tests build small skies by hand to check which
 * children show as the sky turns, what a pressed star writes and plays, and what is reported or
 * linted. The last one opens the real scene on several screen shapes, turns it through a full
 * circle and measures the glyph boxes of its labels, using the helpers above it to collect labels
 * and their bounds.
 */
#include "course/night_sky.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/program_files.hpp"
#include "lesson/lesson_lint.hpp"
#include "platform/media/audio_source.hpp"
#include "platform/toolkit/text.hpp"
#include "support/engine_fixture.hpp"

namespace antariksa {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class NightSkyTest : public EngineFixture {
 protected:
  NightSkyTest() { enter_scene("langit"); }
};

TEST_F(NightSkyTest, OnlyWhatLiesInFrontOfTheViewerShowsAsTheSkyTurns) {
  Object& sky = engine().create("langit");
  sky.set_local_position({0, -1, 0});
  // The angle is measured to either side of straight ahead. A child at (5, 0, 1) lies atan(5/1),
  // about 79 degrees, off and shows; one at 90 degrees is hidden.
  sky.add<langit_depan>().sudut = 80;
  struct Place {
    const char* name;
    Vec3 at;
  };
  const Place places[] = {
      {"depan", {0, 2, 5}},                              // straight ahead
      {"kanan", {5, 0, 1}},                              // 79 degrees to the right
      {"kiri jauh", {-5, 0, 0}},                         // 90 degrees to the left
      {"belakang", {0, 3, -5}},  {"puncak", {0, 4, 0}},  // right overhead: always in view
  };
  for (const Place& place : places) engine().create(place.name, &sky).set_local_position(place.at);
  const auto shown = [&] {
    std::vector<bool> flags;
    // Flags come in child order, which is the order of the places above, so each list below reads
    // as ahead, right, far left, behind, overhead.
    for (size_t i = 0; i < sky.child_count(); ++i) flags.push_back(sky.child(i)->active_self());
    return flags;
  };
  step();
  EXPECT_THAT(shown(), ElementsAre(true, true, false, false, true));
  // Half a turn: what was behind comes in front.
  sky.set_local_rotation(Quat::euler({0, 180, 0}));
  step();
  // Turned by 180 degrees, the child from the right sits at (-5, 0, -1), about 101 degrees off,
  // and hides.
  EXPECT_THAT(shown(), ElementsAre(false, false, false, true, true));
  // A quarter turn carries the left side to the front, and the right one behind.
  sky.set_local_rotation(Quat::euler({0, 90, 0}));
  step();
  // What was straight ahead is now 90 degrees off, past the limit of 80, so it hides as well.
  EXPECT_THAT(shown(), ElementsAre(false, false, true, false, true));
}

TEST_F(NightSkyTest, APressOnAStarTellsItsSentenceWithASound) {
  Object& board = engine().create("kalimat");
  board.add<Text>().text = "Ketuk sebuah bintang.";
  auto& twinkle = engine().create("sfx_bintang").add<AudioSource>();
  twinkle.clip = "bintang";
  Object& star = pressable("Sirius");
  auto& sentence = star.add<kalimat_bintang>();
  sentence.kalimat = "Sirius adalah bintang paling terang di langit malam.";
  sentence.papan = &board;
  sentence.suara = &twinkle;
  point_at(star);
  tap();
  EXPECT_EQ(board.get<Text>()->text, "Sirius adalah bintang paling terang di langit malam.");
  EXPECT_TRUE(twinkle.is_playing());
}

TEST_F(NightSkyTest, AStarWithoutALabelIsReportedAndTheSettingsAreLinted) {
  Object& star = pressable("Vega");
  star.add<kalimat_bintang>().kalimat = "Vega bersinar putih.";
  point_at(star);
  tap();
  // The label field was left unset: the press gives one report and the test goes on.
  EXPECT_THAT(engine().diagnostics().lines(), ElementsAre(HasSubstr("was not shown")));
  // The star without any settings yields two notes, one for its sentence and one for its label;
  // the angle of 0 yields the third.
  EXPECT_THAT(lint_objects(R"({"name": "bintang", "components": [{"type": "kalimat_bintang"}]},
      {"name": "langit", "components": [{"type": "langit_depan", "sudut": 0}]})"),
              ElementsAre(HasSubstr("the star tells nothing"), HasSubstr("no label"),
                          HasSubstr("above 0")));
}

// The course's own sky, at every direction its arrows turn it to and on screens of several
// shapes: every label that shows lies wholly in the view and apart from every other, and
// every star's sentence fits the view.
Bounds label_bounds(const TextLabel& label) {
  // Starts inside out, with min above max, so that the first glyph sets both corners. A text
  // without glyphs would stay inside out, which is one reason why the collector below skips empty
  // labels.
  Bounds all{{1e9f, 1e9f}, {-1e9f, -1e9f}};
  for (const GlyphBox& glyph : label.glyph_boxes()) {
    all.min = {std::min(all.min.x, glyph.box.min.x), std::min(all.min.y, glyph.box.min.y)};
    all.max = {std::max(all.max.x, glyph.box.max.x), std::max(all.max.y, glyph.box.max.y)};
  }
  return all;
}

void shown_labels(const Object& object, std::vector<const TextLabel*>& labels) {
  // Stopping at an inactive object leaves out its whole subtree, so labels of hidden stars are not
  // measured.
  if (!object.active_in_hierarchy()) return;
  if (const auto* label = object.get<TextLabel>(); label && !label->text.empty()) {
    labels.push_back(label);
  }
  for (size_t i = 0; i < object.child_count(); ++i) shown_labels(*object.child(i), labels);
}

Bounds view_of(Engine& engine, Screen screen) {
  return {engine.screen_to_world({0, 0}),
          engine.screen_to_world(
              {static_cast<float>(screen.width), static_cast<float>(screen.height)})};
}

// Each screen gets a fresh engine, while the course is declared outside the loop because the
// engines are given its address. Labels are measured in world units against the screen's corners
// converted to the world.
TEST(NightSkyScene, EveryDirectionShowsItsLabelsInViewAndApart) {
  const Course course{FolderSource(ANTARIKSA_SOURCE_DIR "/scenes"), ""};
  for (const Screen screen : {Screen{1280, 720}, Screen{1024, 768}, Screen{2400, 1080}}) {
    const std::unique_ptr<Engine> engine =
        course_engine({.course = &course, .screen = screen}).engine;
    ASSERT_TRUE(engine->open_scene("langit_malam"));
    Object& sky = *engine->find("langit");
    // Twelve turns of 30 degrees make the full 360.
    for (int turn = 0; turn < 12; ++turn) {
      SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height) +
                   ", turned " + std::to_string(turn * 30) + " degrees");
      // 200 frames of 1/60 s are about 3.3 s, time for a turn to come to rest before anything is
      // measured.
      for (int frame = 0; frame < 200; ++frame) engine->step(1.0f / 60);
      const Bounds view{engine->screen_to_world({0, 0}),
                        engine->screen_to_world(
                            {static_cast<float>(screen.width), static_cast<float>(screen.height)})};
      std::vector<const TextLabel*> labels;
      shown_labels(sky, labels);
      // The labels on the canvas join the same list, so a star's label that runs into one of them
      // fails too.
      shown_labels(*engine->find("Canvas"), labels);
      for (size_t i = 0; i < labels.size(); ++i) {
        const Bounds box = label_bounds(*labels[i]);
        EXPECT_TRUE(view.contains(box.min) && view.contains(box.max)) << labels[i]->text;
        // Starting at i + 1 compares each pair once and never a label with itself.
        for (size_t j = i + 1; j < labels.size(); ++j) {
          EXPECT_FALSE(box.overlaps(label_bounds(*labels[j])))
              << labels[i]->text << " / " << labels[j]->text;
        }
      }
      invoke(*engine, Call{&sky, "navigasi_bintang", "next", {}});
    }
    // Each star's sentence fits the view in its one line.
    auto& board = *engine->find_path("Canvas/kalimat")->get<TextLabel>();
    for (size_t i = 0; i < sky.child_count(); ++i) {
      const auto* star = sky.child(i)->get<kalimat_bintang>();
      // The sky may hold children that are not stars, and those have no sentence to measure.
      if (!star) continue;
      board.text = star->kalimat;
      const Bounds box = label_bounds(board);
      EXPECT_TRUE(view_of(*engine, screen).contains(box.min) &&
                  view_of(*engine, screen).contains(box.max))
          << board.text;
    }
  }
}

}  // namespace
}  // namespace antariksa

// The kept draw list against one built from nothing, after every kind of change, over a small
// scene of every drawable, over every scene of the course and under a monkey's inputs.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/course_engine.hpp"
#include "cli/monkey.hpp"
#include "platform/data/scene_file.hpp"
#include "platform/media/camera.hpp"
#include "platform/media/draw_list.hpp"
#include "platform/media/line.hpp"
#include "platform/media/mesh.hpp"
#include "platform/media/sprite.hpp"
#include "platform/toolkit/image.hpp"
#include "platform/toolkit/button.hpp"
#include "platform/toolkit/input_field.hpp"
#include "platform/toolkit/scroll_view.hpp"
#include "platform/toolkit/text.hpp"
#include "platform/toolkit/ui_rect.hpp"
#include "support/engine_fixture.hpp"

namespace antariksa {
namespace {

// The first difference between two lists, or empty when they are equal command by command and
// vertex by vertex (bit for bit, so a NaN equals itself).
std::string difference(const DrawList& kept, const DrawList& fresh) {
  if (kept.width != fresh.width || kept.height != fresh.height) return "the screen";
  if (!(kept.background == fresh.background)) return "the background";
  // The sources are compared here too, so a message with equal numbers, such as 5 kept and 5 built
  // anew, means that the sources differ. Equal counts also let the loop below index both lists.
  if (kept.commands.size() != fresh.commands.size() || kept.sources != fresh.sources) {
    return "commands: " + std::to_string(kept.commands.size()) + " kept, " +
           std::to_string(fresh.commands.size()) + " built anew";
  }
  for (size_t i = 0; i < kept.commands.size(); ++i) {
    const DrawCommand &a = kept.commands[i], &b = fresh.commands[i];
    // Textures are compared by identity, not by their pixels: both lists come from one engine and
    // must share the same ones.
    if (a.texture != b.texture || a.clipped != b.clipped || !(a.clip == b.clip) ||
        a.first_index != b.first_index || a.index_count != b.index_count) {
      return "command " + std::to_string(i);
    }
  }
  if (kept.indices != fresh.indices) return "the indices";
  if (kept.vertices.size() != fresh.vertices.size()) return "the number of vertices";
  for (size_t i = 0; i < kept.vertices.size(); ++i) {
    // Comparing bytes is stricter than ==: 0.0 and -0.0 count as different. Padding in DrawVertex,
    // if it ever had some, would be compared as well.
    if (std::memcmp(&kept.vertices[i], &fresh.vertices[i], sizeof(DrawVertex)) != 0) {
      return "vertex " + std::to_string(i);
    }
  }
  return "";
}

// Returns the first difference, or nothing when the lists agree. The caller must pass the same
// `kept` for frame after frame, since a new list each time would only compare two builds from
// nothing.
std::string kept_against_fresh(Engine& engine, DrawList& kept) {
  build_draw_list(engine, kept);
  DrawList fresh;
  rebuild_draw_list(engine, fresh);
  return difference(kept, fresh);
}

// One of each drawable, an image and a label inside a scroll view.
class RetainedDrawingTest : public EngineFixture {
 protected:
  RetainedDrawingTest() {
    Object& eye = engine().create("Main Camera");
    eye.set_local_position({0, 0, -10});
    camera_ = &eye.add<Camera>();
    group_ = &engine().create("group");
    Object& sprite = engine().create("sprite", group_);
    sprite_ = &sprite.add<Sprite>();
    sprite_->picture = "bumi";
    Object& line = engine().create("line", group_);
    line_ = &line.add<Line>();
    line_->points = {{-3, 0, 0}, {0, 2, 0}, {3, 0, 0}};
    Object& mesh = engine().create("mesh");
    // Seen from the camera at z -10, the mesh at z 1 starts behind the sprite at 0. A later change
    // moves it to z -1, in front, which turns their drawing order round.
    mesh.set_local_position({2, 1, 1});
    mesh_ = &mesh.add<Mesh>();
    mesh_->shape = MeshShape::RingedPlanet;
    Object& view = engine().create("view");
    view.add<UiRect>().size = {4, 3, 0};
    view.add<ScrollView>();
    // The panel and the label hang under this one object, so moving it scrolls both while the view
    // and its clip stay in place.
    Object& content = engine().create("content", &view);
    Object& panel = engine().create("panel", &content);
    panel.add<UiRect>().size = {3, 2, 0};
    image_ = &panel.add<Image>();
    image_->radius = 0.3f;
    Object& label = engine().create("label", &content);
    label.add<UiRect>().size = {3, 1, 0};
    label_ = &label.add<Text>();
    label_->text = "Bumi";
    Object& field = engine().create("field");
    field.set_local_position({-3, -3, 0});
    field_ = &field.add<InputField>();
    field_->placeholder = "Nama";
    step();
  }

  // These point into objects the engine owns. One of the changes below destroys the line's object,
  // and line_ must not be used after that.
  Camera* camera_;
  Object* group_;
  Sprite* sprite_;
  Line* line_;
  Mesh* mesh_;
  Image* image_;
  Text* label_;
  InputField* field_;
};

TEST_F(RetainedDrawingTest, EveryKindOfChangeDrawsWhatABuildFromNothingDraws) {
  // The name is looked up when a change runs, not when the table is built.
  const auto object = [this](const char* name) { return engine().find(name); };
  struct Change {
    const char* name;
    std::function<void()> make;
  };
  // The changes add up, each starting from what the ones before it left, so their order matters.
  // The caret must show before it can blink off, what is switched off is switched on again by the
  // next entry, and the line is destroyed only after its points have been changed. A new change
  // that uses line_ has to go before that entry.
  const std::vector<Change> changes = {
      {"a parent moves", [&] { group_->set_local_position({1, 0.5f, 0}); }},
      {"a parent turns", [&] { group_->set_local_rotation(Quat::euler({0, 0, 30})); }},
      {"a parent grows", [&] { group_->set_local_scale({2, 2, 1}); }},
      {"the mesh turns", [&] { object("mesh")->set_local_rotation(Quat::euler({20, 40, 0})); }},
      {"the mesh comes in front of the sprite",
       [&] { object("mesh")->set_local_position({2, 1, -1}); }},
      {"colours", [&] {
         sprite_->colour = {1, 0, 0, 1};
         mesh_->ring_colour = {0, 1, 0, 1};
         image_->outline_colour = {0, 0, 1, 1};
         image_->outline_width = 0.1f;
       }},
      {"a label's text", [&] { label_->text = "Bumi dan Bulan"; }},
      {"a field's text", [&] { field_->text = "Ayu"; }},
      {"a field's caret shows", [&] { field_->ui_click({}); }},
      {"a field's caret blinks off", [&] { step(35); }},
      {"a button cannot be pressed", [&] {
         // No field of the image is touched here. Its drawn colour changes through another
         // component on the same object, which the kept list has to notice too.
         Button& button = image_->object().add<Button>();
         button.disabled_colour = {0.5f, 0.5f, 0.5f, 0.5f};
         button.interactable = false;
       }},
      {"pictures", [&] {
         sprite_->picture = "mars";
         image_->picture = "bumi";
         mesh_->texture = "saturnus";
       }},
      {"a slice", [&] { image_->slice = {4, 4, 4, 4}; }},
      {"sizes", [&] {
         sprite_->size = {3, 1, 0};
         mesh_->size = 2;
         line_->width = 0.4f;
         // The panel's size is held by its UiRect and not by the Image, so this is again a change
         // outside the drawable itself.
         object("panel")->get<UiRect>()->size = {1, 3, 0};
       }},
      {"line points", [&] { line_->points[1] = {0, -2, 0}; }},
      {"a line's points get one more", [&] { line_->points.push_back({4, 4, 0}); }},
      {"switched off", [&] {
         // This switches off the components while their objects stay active; the label further
         // down is switched off as a whole object instead.
         sprite_->enabled = false;
         image_->enabled = false;
       }},
      {"switched on", [&] {
         sprite_->enabled = true;
         image_->enabled = true;
       }},
      {"an object switched off", [&] { object("label")->set_active(false); }},
      {"the order of siblings", [&] { object("panel")->set_sibling_index(5); }},
      {"the content scrolls", [&] { object("content")->set_local_position({0, 1.5f, 0}); }},
      {"the view moves, its clip with it", [&] { object("view")->set_local_position({-2, 0, 0}); }},
      {"reparented out of the view", [&] { object("panel")->set_parent(nullptr); }},
      {"a drawable destroyed", [&] { engine().destroy(*object("line")); }},
      {"the camera moves", [&] { camera_->object().set_local_position({1, 1, -10}); }},
      {"the camera zooms", [&] { camera_->orthographic_size = 3; }},
      {"the screen", [&] { engine().screen() = {800, 600}; }},
      {"nothing", [] {}},
  };
  DrawList kept;
  // The first comparison fills the empty list, so that each change after it is an update of a list
  // already in use.
  ASSERT_EQ(kept_against_fresh(engine(), kept), "");
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    change.make();
    step();
    EXPECT_EQ(kept_against_fresh(engine(), kept), "");
  }
  // A list whose triangles were changed from outside is assembled anew.
  kept.vertices.clear();
  EXPECT_EQ(kept_against_fresh(engine(), kept), "");
}

TEST_F(RetainedDrawingTest, AnUnchangedFrameLeavesTheKeptListAsItWas) {
  DrawList kept;
  build_draw_list(engine(), kept);
  const std::vector<DrawVertex> before = kept.vertices;
  // The address shows that the vertices were not moved to new memory, and the copy above shows
  // that their values stayed the same. Either check alone would miss the other kind of change.
  const DrawVertex* memory = kept.vertices.data();
  step();
  build_draw_list(engine(), kept);
  EXPECT_EQ(kept.vertices.data(), memory);
  // Stopping on unequal sizes keeps the memcmp below from reading past the shorter vector.
  ASSERT_EQ(kept.vertices.size(), before.size());
  EXPECT_EQ(std::memcmp(kept.vertices.data(), before.data(), before.size() * sizeof(DrawVertex)),
            0);
}

const Course& the_course() {
  // The folder is read at the first call and the course is then shared by both tests. Engines get
  // its address, so it has to outlive them all, which a static does.
  static const Course course{FolderSource(ANTARIKSA_SOURCE_DIR "/scenes"), ""};
  return course;
}

TEST(RetainedCourseDrawing, EveryCourseSceneDrawsWhatABuildFromNothingDraws) {
  // Naming the member directly keeps a returned temporary alive for the whole loop. A member
  // function call in its place would not do so before C++23.
  for (const SceneDocument& scene : read_scene_folder(ANTARIKSA_SOURCE_DIR "/scenes").scenes) {
    SCOPED_TRACE(scene.name);
    const std::unique_ptr<Engine> engine = course_engine({.course = &the_course()}).engine;
    ASSERT_TRUE(engine->open_scene(scene.name));
    // Each scene gets a new engine and a new list, so nothing kept for one scene is compared with
    // another.
    DrawList kept;
    for (int frame = 0; frame < 90; ++frame) {
      engine->step(1.0f / 60);
      const std::string problem = kept_against_fresh(*engine, kept);
      // The 90 frames are a second and a half of play. The first difference ends the whole test,
      // since every later frame would probably repeat it.
      ASSERT_EQ(problem, "") << "frame " << frame;
    }
  }
}

TEST(RetainedCourseDrawing, AMonkeysFramesDrawWhatABuildFromNothingDraws) {
  // The draw callback is given only the list, so this remembers the engine to build the fresh one
  // from. It does not own it: the monkey gets the engine, and a further call of `start` would
  // point this at the newer one.
  Engine* playing = nullptr;
  const ProgramStart start = [&] {
    std::unique_ptr<Engine> engine = course_engine({.course = &the_course()}).engine;
    playing = engine.get();
    return engine;
  };
  MonkeyOptions options;
  options.frames = 4000;
  // A fixed seed gives the monkey the same random choices on each run, so a failure can be
  // repeated.
  options.seed = 19;
  options.draw_every = 1;
  // The monkey draws into the list it keeps; each frame is held against one built anew.
  options.draw = [&](const DrawList& kept) {
    DrawList fresh;
    rebuild_draw_list(*playing, fresh);
    const std::string problem = difference(kept, fresh);
    // An empty answer means the frame is right and text names a problem: "vertex 12" becomes "the
    // kept list differs in vertex 12".
    return problem.empty() ? problem : "the kept list differs in " + problem;
  };
  std::ostringstream out, report;
  // The monkey's result must be 0; otherwise the failure message carries what it wrote to
  // `report`, while `out` is not shown.
  EXPECT_EQ(run_monkey(start, options, out, report), 0) << report.str();
}

}  // namespace
}  // namespace antariksa

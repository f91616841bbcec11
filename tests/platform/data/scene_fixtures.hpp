// Component types that hold every kind of author field and take every kind of argument, for
// the tests of scene files, bindings and the linter (and the scene-file fuzzer); and a
// temporary folder of scene files.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/declare/binding.hpp"
#include "platform/engine.hpp"
#include "platform/declare/registry.hpp"

namespace antariksa::samples {

// Writes what it is told to the log, so that tests see which operation ran with what.
class Probe : public Component {
 public:
  static void describe(TypeBuilder<Probe>& type) {
    type.op("hit", &Probe::hit)
        .op("say", &Probe::say)
        .op("count", &Probe::count)
        .op("scale", &Probe::scale)
        .op("pick", &Probe::pick)
        .op("later", &Probe::later);
  }
  void awake() override { note("awake " + object().name()); }
  void hit() { note("hit"); }
  void say(const std::string& text) { note("say " + text); }
  void count(int32_t n) { note("count " + std::to_string(n)); }
  void scale(float f) { note("scale " + std::to_string(f)); }
  void pick(Object* o) { note("pick " + (o ? o->path() : std::string("nothing"))); }
  Routine later() {
    co_await wait(0.5f);
    note("later");
  }

 private:
  void note(const std::string& line) { engine().log().write(line); }
};

enum class Pace { Slow, Fast };

class Sample : public Component {
 public:
  bool flag = false;
  int32_t count = 7;
  float delay = 1.5f;
  std::string label = "awal";
  Colour tint{1, 0, 0, 1};
  Vec3 offset{1, 2, 3};
  Pace pace = Pace::Slow;
  Ref<Object> target;
  Ref<Probe> probe;
  std::vector<Ref<Object>> targets;
  std::vector<int32_t> numbers;
  std::vector<bool> switches;
  Bindings on_click;

  static void describe(TypeBuilder<Sample>& type) {
    type.field("flag", &Sample::flag)
        .field("count", &Sample::count)
        .field("delay", &Sample::delay)
        .field("label", &Sample::label)
        .field("tint", &Sample::tint)
        .field("offset", &Sample::offset)
        .field("pace", &Sample::pace, {{"pelan", Pace::Slow}, {"cepat", Pace::Fast}})
        .field("target", &Sample::target)
        .field("probe", &Sample::probe)
        .field("targets", &Sample::targets)
        .field("numbers", &Sample::numbers)
        .field("switches", &Sample::switches)
        .field("on_click", &Sample::on_click);
  }
};

// Fields that the linter judges: scene names, a value list beside its key list, and indexes.
class Named : public Component {
 public:
  std::string scene;
  std::vector<std::string> scenes;

  static void describe(TypeBuilder<Named>& type) {
    type.field("scene", &Named::scene).scene_name().field("scenes", &Named::scenes).scene_name();
  }
};

class Paired : public Component {
 public:
  std::vector<std::string> keys;
  std::vector<int32_t> values;

  static void describe(TypeBuilder<Paired>& type) {
    type.field("keys", &Paired::keys).field("values", &Paired::values).parallel_to("keys");
  }
};

class Indexed : public Component {
 public:
  std::vector<Ref<Object>> items;
  int32_t pick = 0;
  std::vector<int32_t> picks;

  static void describe(TypeBuilder<Indexed>& type) {
    type.field("items", &Indexed::items)
        .field("pick", &Indexed::pick)
        .index_into("items")
        .field("picks", &Indexed::picks)
        .index_into("items");
  }
};

// Looks up a shared object by its fixed name.
class Seeker : public Component {
 public:
  static void describe(TypeBuilder<Seeker>& type) { type.finds("sound flip"); }
};

// Needs two children on its object, which only a check of its own can see.
class Parent : public Component {
 public:
  static void describe(TypeBuilder<Parent>& type) {
    type.summary("Needs two children.").lint([](const Parent& self, std::vector<LintNote>& notes) {
      if (self.object().child_count() < 2) notes.push_back({"", "needs two children"});
    });
  }
};

inline void register_samples(Registry& registry) {
  registry.add<Sample>("sample");  // before the type its "probe" field refers to
  registry.add<Probe>("probe");
  registry.add<Named>("named");
  registry.add<Paired>("paired");
  registry.add<Indexed>("indexed");
  registry.add<Seeker>("seeker");
  registry.add<Parent>("parent");
}

// A folder of its own under the system's temporary folder, removed afterwards.
class SceneFolderFixture {
 public:
  SceneFolderFixture() {
    static int counter = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("antariksa-scenes-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~SceneFolderFixture() { std::filesystem::remove_all(path_); }
  SceneFolderFixture(const SceneFolderFixture&) = delete;
  SceneFolderFixture& operator=(const SceneFolderFixture&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string write(const std::string& name, const std::string& text) const {
    std::ofstream(path_ / name, std::ios::binary) << text;
    return (path_ / name).string();
  }

 private:
  std::filesystem::path path_;
};

}  // namespace antariksa::samples

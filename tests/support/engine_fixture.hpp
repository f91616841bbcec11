// An engine with every application component registered, on a device of its own: the
// preference store lives in a temporary file that a restart reads again.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "cli/course_engine.hpp"
#include "platform/declare/binding.hpp"
#include "platform/engine.hpp"
#include "platform/input/hit_area.hpp"
#include "platform/toolkit/ui_rect.hpp"

namespace antariksa {

class EngineFixture : public ::testing::Test {
 protected:
  EngineFixture() {
    static int counter = 0;
    folder_ = std::filesystem::temp_directory_path() /
              ("antariksa-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    restart();
  }
  ~EngineFixture() override {
    engine_.reset();
    std::filesystem::remove_all(folder_);
  }

  Engine& engine() { return *engine_; }
  Preferences& prefs() { return engine_->prefs(); }

  // A new run of the application on the same device: only the stored values carry over.
  // Objects of the previous run are gone.
  void restart() {
    engine_.reset();
    const PrefsPlace prefs{folder_ / "prefs.json"};
    engine_ = course_engine({.prefs = &prefs}).engine;
  }

  // An empty scene that components may load by name.
  void add_scene(const std::string& name) {
    engine_->register_scene(name, [](Engine&) { return SceneBuild{}; });
  }
  // Opens an empty scene of this name; objects created next belong to it.
  void enter_scene(const std::string& name) {
    add_scene(name);
    engine_->open_scene(name);
  }

  void step(int frames = 1, float dt = 1.0f / 60) {
    for (int i = 0; i < frames; ++i) engine_->step(dt);
  }

  // With no camera in the scene, screen pixels and world units coincide, so the pointer's
  // default position (the origin) lies on the objects below.
  Object& pressable(std::string name) {
    Object& object = engine_->create(std::move(name));
    object.add<BoxArea>();
    return object;
  }
  Object& interface_element(std::string name) {
    Object& object = engine_->create(std::move(name));
    object.add<UiRect>();
    return object;
  }

  // Puts the pointer on the object's position: without a camera, its world x and y are pixels.
  void point_at(const Object& object) {
    const Vec3 at = object.position();
    engine_->input().set_pointer({at.x, at.y});
  }

  // The press frame and the release frame, where the pointer is.
  void press() {
    engine_->input().set_button(true);
    step();
  }
  void release() {
    engine_->input().set_button(false);
    step();
  }
  void tap() {
    press();
    release();
  }

  // Calls a public operation the way a scene binding does.
  void call(Object& target, std::string component, std::string operation, Argument argument = {}) {
    invoke(*engine_,
           Call{&target, std::move(component), std::move(operation), std::move(argument)});
  }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace antariksa

// The application's spine: the start-up scene, moving between scenes, leaving, fitting the
// camera to the screen, the one-time notice and hiding marked objects.
#pragma once

#include <optional>
#include <string>

#include "platform/declare/author_mistake.hpp"
#include "platform/core/component.hpp"
#include "platform/core/routine.hpp"

namespace antariksa {

template <class T>
class TypeBuilder;

// On the start-up scene: writes the default volumes, pauses, then loads the first real scene.
class loading : public Component {
 public:
  std::string load;
  float jeda = 0;  // seconds of scaled time

  static void describe(TypeBuilder<loading>& type);
  void start() override;
  // Scenes bind it; it has nothing to do.
  void pindah() {}

 private:
  Routine pause_then_load();
};

// Loads a scene named at run time by a binding, or the author's name.
class opening : public Component {
 public:
  std::string scene_name;

  static void describe(TypeBuilder<opening>& type);
  void setscenename(std::string name) { scene_name = std::move(name); }
  void open_scene();
};

// A navigation button on a collider; it also caps the frame rate as soon as it starts.
class open_scene : public Component {
 public:
  std::string scene_name;

  static void describe(TypeBuilder<open_scene>& type);
  void start() override;
  void pointer_up(const PointerEvent& event) override;
  void open();
  void open_scene_baru(std::string scene);
};

// A navigation button for both colliders and interface elements; it acts on the release.
class bukascene : public Component {
 public:
  std::string scene;

  static void describe(TypeBuilder<bukascene>& type);
  void set_scene(std::string a) { scene = std::move(a); }
  void pointer_up(const PointerEvent& event) override;
  void ui_pointer_up(const PointerEvent& event) override;
};

// Leaving the application. Scenes use it under two names (a plain exit button and the
// confirming button of an exit popup); both behave the same.
template <class Self>
class quit_button : public Component {
 public:
  static void describe(TypeBuilder<Self>& type);
  void Quit();
  void pointer_up(const PointerEvent& event) override;
};

class exitapp : public quit_button<exitapp> {};
class yes_exit : public quit_button<yes_exit> {};

// On a camera object: fits the camera's size to the screen shape, every frame. A wide screen
// gets back the size the scene gave the camera, also after a turned device showed a narrow one.
class screen : public Component {
 public:
  static void describe(TypeBuilder<screen>& type);
  void start() override { fit(); }
  void update() override { fit(); }

 private:
  void fit();
  MistakeOnce no_camera_;
  std::optional<float> scene_size_;  // the camera's own, from the first fit
};

// On the one-time notice panel: hides it once it has been shown on this device.
class informasi_awal : public Component {
 public:
  static void describe(TypeBuilder<informasi_awal>& type);
  void start() override;
};

// Hides its object when it starts.
class objandroid : public Component {
 public:
  static void describe(TypeBuilder<objandroid>& type);
  void start() override;
};

// Markers that scenes carry; they do nothing on this platform.
template <class Self>
class marker : public Component {
 public:
  static void describe(TypeBuilder<Self>& type) {
    type.summary("a marker that scenes carry; it does nothing on this platform");
  }
};

class objdesktop : public marker<objdesktop> {};
class objhtml : public marker<objhtml> {};
class exitdisable : public marker<exitdisable> {};

}  // namespace antariksa

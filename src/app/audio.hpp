// Background music across scenes, the music switch, and the click sound of presses.
#pragma once

#include "platform/declare/author_mistake.hpp"
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace antariksa {

template <class T>
class TypeBuilder;

// On the music object, with its audio source. It survives every scene load and writes the
// first-run score. Nothing guards against a second copy: its scene is loaded once per run.
class bgm : public Component {
 public:
  static void describe(TypeBuilder<bgm>& type);
  void start() override;
  // The main menu starts the music again whenever it is not playing; it is never stopped,
  // only silenced through the volume.
  void update() override;

 private:
  MistakeOnce no_source_;
};

// On the music object: the stored "bgm_volume" is the music's volume, polled every frame.
class sound_volume : public Component {
 public:
  static void describe(TypeBuilder<sound_volume>& type);
  // The start-up scene turns the music on at every start of the application.
  void start() override;
  void update() override;

 private:
  MistakeOnce no_source_;
};

// On the music switch's image: toggles the music and shows whether it is on.
class sound_setting : public Component {
 public:
  Colour nyala{1, 1, 1, 1};          // music on
  Colour mati{0.5f, 0.5f, 0.5f, 1};  // music off

  static void describe(TypeBuilder<sound_setting>& type);
  void set_volume();
  void update() override;

 private:
  MistakeOnce no_image_;
};

// Plays the click sound when its collider is pressed.
class suaratombol : public Component {
 public:
  static void describe(TypeBuilder<suaratombol>& type);
  void pointer_down(const PointerEvent& event) override;
  void tekan();
  // Scenes bind it; it has nothing to do.
  void lepas() {}
};

// Plays the click sound on an interface element's pointer-down.
class sound_btn : public Component {
 public:
  static void describe(TypeBuilder<sound_btn>& type);
  void ui_pointer_down(const PointerEvent& event) override;
};

}  // namespace antariksa

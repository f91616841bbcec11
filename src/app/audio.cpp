/*
 * Runs the music through the preference store: the switch writes the volume there, and every frame
 * the music object copies it to its audio source while the switch picks its image colour from it.
 * The two never call each other, so the stored volume is the only link between them. Click sounds
 * take a separate path, in which both press components find one scene object by name and play its
 * source.
 */
#include "app/audio.hpp"

#include "keys/preference_keys.hpp"
#include "platform/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/declare/registry.hpp"
#include "platform/media/audio_source.hpp"
#include "platform/toolkit/image.hpp"

namespace antariksa {

namespace {

constexpr const char* kClickSound = "sfx_klik";

// From the start, so that a press during a click restarts it rather than overlapping.
// A scene without the click sound stays silent.
void play_click(const Component& presser) {
  Object* click = presser.engine().find(kClickSound);
  if (!click) return;
  if (auto* source = click->get<AudioSource>()) {
    source->play();
  } else {
    report_mistake(presser, "\"sfx_klik\" has no audio source");
  }
}

}  // namespace

void bgm::describe(TypeBuilder<bgm>& type) {
  type.summary(
      "the background music: survives scene loads, plays in \"main\", writes the first score");
}

void bgm::start() {
  Preferences& prefs = engine().prefs();
  // A new player starts with 825 points, once per device.
  if (prefs.get_int(kFirstScoreGiven) == 0) {
    prefs.set_int(kScore, 825);
    // The marker keeps later starts from resetting the score: once it is 1, a stored score of 40
    // stays 40.
    prefs.set_int(kFirstScoreGiven, 1);
  }
  prefs.set_int(kMusicOn, 1);
  engine().keep_across_scenes(object());
}

void bgm::update() {
  // Tested before the source is looked up, so a missing source is reported only in "main".
  if (engine().scene_name() != "main") return;
  auto* music = object().get<AudioSource>();
  if (!music) {
    no_source_.report(*this, "its object has no audio source");
    return;
  }
  // Calling play() on a source that is already playing would restart the track every frame.
  if (!music->is_playing()) music->play();
}

void sound_volume::describe(TypeBuilder<sound_volume>& type) {
  type.summary("on the music object: its volume follows the stored \"bgm_volume\"");
}

void sound_volume::start() {
  // A volume switched off is therefore kept across the other scenes, but not past the next start
  // in "loading".
  if (engine().scene_name() == "loading") engine().prefs().set_float(kMusicVolume, 1.0f);
}

void sound_volume::update() {
  auto* music = object().get<AudioSource>();
  if (!music) {
    no_source_.report(*this, "its object has no audio source");
    return;
  }
  music->volume = engine().prefs().get_float(kMusicVolume);
}

void sound_setting::describe(TypeBuilder<sound_setting>& type) {
  type.summary("the music switch: set_volume toggles the music, its image shows `nyala` or `mati`")
      .field("nyala", &sound_setting::nyala)
      .field("mati", &sound_setting::mati)
      .op("set_volume", &sound_setting::set_volume);
}

// Any volume other than exactly off counts as on, so one press always turns it off.
void sound_setting::set_volume() {
  Preferences& prefs = engine().prefs();
  // The earlier level is not remembered: 0.4 goes to 0, and the next press gives 1.
  prefs.set_float(kMusicVolume, prefs.get_float(kMusicVolume) == 0.0f ? 1.0f : 0.0f);
}

void sound_setting::update() {
  auto* image = object().get<Image>();
  if (!image) {
    no_image_.report(*this, "its object has no image");
    return;
  }
  // Uses the same exact comparison with zero as set_volume, so a volume of 0.4 shows `nyala` and
  // the next press turns it off.
  image->colour = engine().prefs().get_float(kMusicVolume) != 0.0f ? nyala : mati;
}

void suaratombol::describe(TypeBuilder<suaratombol>& type) {
  type.summary("plays the click sound \"sfx_klik\" when its hit area is pressed")
      .finds(kClickSound)
      .op("tekan", &suaratombol::tekan)
      .op("lepas", &suaratombol::lepas);
}

void suaratombol::pointer_down(const PointerEvent&) { tekan(); }

void suaratombol::tekan() { play_click(*this); }

void sound_btn::describe(TypeBuilder<sound_btn>& type) {
  type.summary("plays the click sound \"sfx_klik\" on an interface pointer-down")
      .finds(kClickSound);
}

void sound_btn::ui_pointer_down(const PointerEvent&) { play_click(*this); }

}  // namespace antariksa

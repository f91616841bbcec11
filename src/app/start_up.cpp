/*
 * Components that open scenes, quit the application, fit the camera and hide objects. The
 * describe() functions register fields and operations by string name, while start(), update() and
 * the pointer handlers do the work. Every scene change goes through engine().load_scene, from a
 * routine, an operation or a pointer release. Preferences hold what must outlast a component:
 * loading writes the volumes there, informasi_awal its shown flag.
 */
#include "app/start_up.hpp"

#include <array>
#include <optional>

#include "keys/preference_keys.hpp"
#include "platform/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/declare/registry.hpp"
#include "platform/media/camera.hpp"

namespace antariksa {

void loading::describe(TypeBuilder<loading>& type) {
  type.summary(
          "on start-up: writes the default volumes, waits `jeda` seconds, loads the scene `load`")
      .field("load", &loading::load)
      .scene_name()
      .field("jeda", &loading::jeda)
      .op("pindah", &loading::pindah);
}

void loading::start() {
  // Every start of the application resets these, whatever the last run left.
  Preferences& prefs = engine().prefs();
  prefs.set_int(kSound, 0);
  prefs.set_float(kVoiceVolume, 1.0f);
  prefs.set_float(kMusicSettingVolume, 1.0f);
  prefs.set_float(kVolume, 1.0f);
  prefs.set_float(kEffectVolume, 0.7f);
  // Started last, so the preferences are in place before the next scene loads, even with a `jeda`
  // of 0.
  start_routine(pause_then_load());
}

Routine loading::pause_then_load() {
  co_await wait(jeda);
  engine().load_scene(load);
}

void opening::describe(TypeBuilder<opening>& type) {
  type.summary("loads the scene `scene_name` when its open_scene operation runs")
      .field("scene_name", &opening::scene_name)
      .scene_name()
      .op("setscenename", &opening::setscenename)
      .op("open_scene", &opening::open_scene);
}

void opening::open_scene() { engine().load_scene(scene_name); }

void open_scene::describe(TypeBuilder<open_scene>& type) {
  type.summary(
          "loads a scene on a release on its hit area or from its operations; sets the frame rate "
          "to 300")
      .field("scene_name", &open_scene::scene_name)
      .scene_name()
      .op("open", &open_scene::open)
      .op("open_scene_baru", &open_scene::open_scene_baru);
}

// Once any of these has started the cap holds for the rest of the run.
void open_scene::start() { engine().set_target_frame_rate(300); }

void open_scene::pointer_up(const PointerEvent&) { open(); }

void open_scene::open() { engine().load_scene(scene_name); }

// Leaves `scene_name` as it is, so a later open() still goes to the scene set there.
void open_scene::open_scene_baru(std::string scene) { engine().load_scene(std::move(scene)); }

void bukascene::describe(TypeBuilder<bukascene>& type) {
  type.summary("loads the scene `scene` on a release on its hit area or an interface pointer-up")
      .field("scene", &bukascene::scene)
      .scene_name()
      .op("set_scene", &bukascene::set_scene);
}

void bukascene::pointer_up(const PointerEvent&) { engine().load_scene(scene); }

void bukascene::ui_pointer_up(const PointerEvent&) { engine().load_scene(scene); }

template <class Self>
void quit_button<Self>::describe(TypeBuilder<Self>& type) {
  // Quit belongs to the base template, so its address has the base's member type; the cast makes
  // it a member pointer of Self, the type being described.
  type.summary("quits the application from Quit() or a release on its object's hit area")
      .op("Quit", static_cast<void (Self::*)()>(&quit_button::Quit));
}

template <class Self>
void quit_button<Self>::Quit() {
  this->engine().quit();
}

template <class Self>
void quit_button<Self>::pointer_up(const PointerEvent&) {
  Quit();
}

// The template bodies are in this .cpp, so these lines generate the code for both buttons; another
// button type needs its own line here.
template class quit_button<exitapp>;
template class quit_button<yes_exit>;

namespace {

struct SizeRow {
  float below;  // the row holds for aspect ratios strictly below this
  float size;
};

// Narrower screens see more height. Bounds and sizes are 32-bit floats and compare as such.
constexpr std::array<SizeRow, 6> kSizes{{
    {1.4f, 6.64f},
    {1.51f, 5.92f},
    {1.65f, 5.55f},
    {1.7f, 5.32f},
    {1.75f, 5.2f},
    {1.8f, 5.0f},
}};

// None for screens of ratio 1.8 and wider: they keep the size their scene sets.
std::optional<float> size_for(float aspect) {
  // The first match wins, so the rows must stay in ascending order of `below`. A ratio of 1.6
  // passes 1.4 and 1.51 and stops at 1.65, giving 5.55; a ratio of exactly 1.65f moves on to the
  // next row, 5.32.
  for (const SizeRow& row : kSizes) {
    if (aspect < row.below) return row.size;
  }
  return std::nullopt;
}

}  // namespace

void screen::describe(TypeBuilder<screen>& type) {
  type.summary("on a camera: fits its size to the screen's shape, every frame");
}

void screen::fit() {
  const Camera* main = engine().main_camera();
  Camera* own = object().get<Camera>();
  if (!main || !own) {
    no_camera_.report(*this, main ? "its object has no camera" : "the scene has no main camera");
    return;
  }
  // Taken once, before the first write below, since later the camera may hold a table size. With a
  // scene size of 4.5, a ratio of 1.6 sets 5.55 and a turn to 1.8 brings back 4.5.
  if (!scene_size_) scene_size_ = own->orthographic_size;
  own->orthographic_size = size_for(main->aspect()).value_or(*scene_size_);
}

void informasi_awal::describe(TypeBuilder<informasi_awal>& type) {
  type.summary("on the one-time notice: hides it once it has been shown on this device");
}

void informasi_awal::start() {
  // The flag is stored as soon as the notice shows, not when the child closes it.
  Preferences& prefs = engine().prefs();
  // The flag is read before it is written; the other way round, the notice would be hidden on its
  // first showing too.
  if (prefs.get_int(kNoticeShown) == 1) object().set_active(false);
  prefs.set_int(kNoticeShown, 1);
}

void objandroid::describe(TypeBuilder<objandroid>& type) {
  type.summary("hides its object when it starts");
}

void objandroid::start() { object().set_active(false); }

}  // namespace antariksa

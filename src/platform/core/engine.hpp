// The engine: owns the scene tree and the services the program handed it, and runs the frame.
// Every layer of the platform calls it through this face, which names the parts of the higher
// layers only by declaration; the engine that composes them is written above them all
// (platform/engine*.cpp), and `platform/engine.hpp` brings the face together with every part
// it hands out.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/clock.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/random.hpp"
#include "platform/core/routine.hpp"

namespace antariksa {

class AdsSdk;
class AudioLibrary;
class Browser;
class Camera;
class HitArea;
class Input;
class OverlapPass;
class PictureFiles;
class PointerRouter;
class Preferences;
class Registry;
class UiRect;
struct Services;
struct TypeInfo;

struct Screen {
  int width = 1280;
  int height = 720;
};

// What building a scene yields: its root objects, or why it could not be built.
struct SceneBuild {
  std::vector<std::unique_ptr<Object>> roots;
  std::string error;
};
using SceneBuilder = std::function<SceneBuild(Engine&)>;

// Makes the services for the engine under construction. A service may keep the engine to post
// to and read the time from later; of the engine only its log channels are ready while the
// services are made (`sandbox_services`, platform/services/services.hpp, is the usual start).
using ServicesMaker = std::function<Services(Engine&)>;

// Where in the frame a frame hook runs (docs/engine.md, "The frame").
enum class FramePoint {
  InputTaken,   // once the frame's input is taken, before the start pass
  BeforeQueue,  // after pointer routing, before the main-thread queue runs
  End,          // after scene loads, before destroyed objects are released
};
constexpr size_t kFramePoints = 3;

class Engine {
 public:
  // The services are made by `make` and kept as long as the engine lives; their frame hooks
  // are registered at once (`add_service_hooks`).
  explicit Engine(const ServicesMaker& make);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The registry and the services.
  Registry& registry() { return *registry_; }
  Services& services() { return *services_; }
  Preferences& prefs();
  Log& log() { return log_; }
  Log& diagnostics() { return diagnostics_; }
  Random& random() { return random_; }
  Input& input() { return *input_; }
  Screen& screen() { return screen_; }
  AudioLibrary& audio();
  PictureFiles& pictures();
  Browser& browser();
  void set_browser(std::unique_ptr<Browser> browser);
  const WallClock& clock() const;
  void set_clock(std::unique_ptr<WallClock> clock);
  // The advertising SDK. Its events reach the main thread through `post`.
  AdsSdk& ads();
  void set_ads(std::unique_ptr<AdsSdk> ads);
  // Reports an author mistake or a bad file on the diagnostics channel.
  void report(std::string line) { diagnostics_.write(std::move(line)); }

  // Objects. New objects are active; with no parent they become roots of the current scene.
  Object& create(std::string name, Object* parent = nullptr);
  // Puts a detached object (and its subtree) into the world and runs its activation walk.
  Object& attach(std::unique_ptr<Object> object, Object* parent = nullptr);
  // Switches the object off, tells its components (`on_disable`, then `on_destroy` for those
  // ever created), and takes it out of the tree at once; handles to it read empty from then
  // on, and its memory is released at the end of the frame. Safe from any handler, for any
  // object, during any walk. A detached object stays with whoever owns it.
  void destroy(Object& object);
  // A copy of the object with its children and components; references inside the copied
  // subtree point at the copies. Components of unregistered types are left out and reported.
  Object& instantiate(const Object& original, Object* parent = nullptr);
  std::unique_ptr<Object> copy_detached(const Object& original);
  void keep_across_scenes(Object& root);

  // The first object in tree order with this name that is active in hierarchy.
  Object* find(std::string_view name);
  // The first object in tree order, active or not, at this path of names from a root.
  Object* find_path(std::string_view path);
  const std::vector<std::unique_ptr<Object>>& scene_roots() const { return scene_roots_; }
  const std::vector<std::unique_ptr<Object>>& kept_roots() const { return kept_roots_; }

  // Scenes.
  void register_scene(std::string name, SceneBuilder builder);
  // Runs `more` once, the first time a scene that is not registered is asked for (looked for,
  // opened or loaded), before the answer: a course registers the scenes it had not read yet.
  void on_unknown_scene(std::function<void()> more);
  bool has_scene(std::string_view name);
  // Takes effect at the end of the frame. An unknown name keeps the current scene and is
  // reported on the diagnostics channel. The last request of a frame wins.
  void load_scene(std::string name);
  // Loads at once, outside any frame: how a run begins. False when the scene is unknown or
  // cannot be built (reported); the current scene then stays.
  bool open_scene(const std::string& name);
  const std::string& scene_name() const { return scene_name_; }

  // Work a service does in every frame, at `point`; hooks at one point run in the order they
  // were added (docs/engine.md, "The frame").
  void add_frame_hook(FramePoint point, std::function<void()> hook);

  // The frame, in the steps docs/engine.md lists ("The frame"). A `dt` that is negative, not a
  // number or infinite counts as 0, and one above kMaxFrameTime counts as that. The start pass
  // runs before the physics steps, before every further physics step, before the input is
  // routed and before `update`, so that `start` comes before any hook of a component enabled
  // earlier in the same frame.
  void step(float dt);
  const Clocks& clocks() const { return clocks_; }
  float delta_time() const { return clocks_.delta_time; }
  double time() const { return clocks_.scaled_time; }
  double unscaled_time() const { return clocks_.unscaled_time; }
  float time_scale() const { return clocks_.time_scale; }
  // Negative, not a number or infinite counts as 0. It persists across scene loads.
  void set_time_scale(float scale) {
    clocks_.time_scale = scale > 0 && scale <= std::numeric_limits<float>::max() ? scale : 0;
  }
  float fixed_step() const { return fixed_step_; }
  // 0 or less: no physics steps at all.
  void set_fixed_step(float seconds) { fixed_step_ = seconds; }
  // One frame runs at most this many physics steps; scaled time beyond them is dropped, so
  // that one very long frame does not stall the frames after it.
  static constexpr int kMaxPhysicsStepsPerFrame = 50;
  // The longest frame counted: the time those physics steps cover at the default fixed step
  // (50 × 0.02 s). A stall longer than that (a suspended device) is one second of game time.
  static constexpr float kMaxFrameTime = 1.0f;
  int target_frame_rate() const { return target_frame_rate_; }
  void set_target_frame_rate(int fps) { target_frame_rate_ = fps; }
  void quit() { quit_requested_ = true; }
  bool quit_requested() const { return quit_requested_; }
  // Hands an action to the main thread; safe from any thread. Actions run in step 5 of the
  // next frame (or of this one, if handed over before step 5), in hand-over order; one posted
  // while the queue runs waits for the next frame.
  void post(std::function<void()> action);

  // Live elements in tree order, for input routing, overlaps and drawing. While the frame
  // walks them (physics and update steps) they stay as they were when the walk began.
  Camera* main_camera();
  // Screen pixels and world points through the main camera; without one they coincide.
  Vec2 screen_to_world(Vec2 pixels);
  Vec2 world_to_screen(Vec3 world);
  const std::vector<HitArea*>& live_hit_areas();
  const std::vector<UiRect*>& live_ui_rects();
  // The interface element that took the press being held, if any.
  Object* pressed_element(int button = kPrimaryButton) const;
  // The press being held became a drag (of a scroll view, say): its release clicks nothing.
  void press_became_drag(int button = kPrimaryButton);
  // Every enabled component in tree order.
  const std::vector<Component*>& live_components();
  // Grows whenever the tree's shape or what is enabled in it changes, so that what keeps
  // pointers into the tree from frame to frame (the draw list) knows when to collect them again.
  uint64_t lists_version() const { return lists_version_; }
  // Grows whenever any object's transform is set, so that a frame in which nothing moved
  // need not look at each object's.
  uint64_t transforms_version() const { return transforms_version_; }
  // An input field has the focus, so that typed text reaches it: a backend shows a phone's
  // keyboard while it does.
  bool wants_text();

 private:
  friend class Object;
  friend class Component;

  struct RunningRoutine {
    Component* owner;
    Routine::handle handle;
    bool cancelled = false;
  };

  // Both walks are idempotent: they tell only the components whose state differs, so running
  // one again over a subtree that a handler has partly switched already is always correct.
  void enable_walk(Object& object);
  void disable_walk(Object& object);
  void enable_component(Component& component);
  void disable_component(Component& component);
  void run_start_pass();
  template <class Hook>
  void for_each_started(const Hook& hook);
  void run_physics();
  void run_queue();
  void run_frame_hooks(FramePoint point);
  // Hands the text the input took since the last frame to the focused input field.
  void route_text();
  void resume_routines();
  void perform_scene_load();
  bool build_scene(const std::string& name);
  // The builder registered under `name` (after `unknown_scene_` has had its turn); null when none.
  SceneBuilder* scene_builder(const std::string& name);
  void enter_scene(std::vector<std::unique_ptr<Object>> roots);
  bool is_kept(const Object& root) const;
  // Everything destroy does but taking the object out of its siblings.
  void retire(Object& object);
  void start_routine(Component& owner, Routine routine);
  void stop_routines(Component& owner);
  void enter_world(Object& object);
  void leave_world(Object& object);
  void enter_index(Object& object);
  void leave_index(Object& object);
  void reparent(Object& object, Object* parent);
  size_t sibling_index(const Object& object);
  void move_among_siblings(Object& object, size_t index);
  void mark_destroyed(Object& object);
  // Marks the subtree's components destroyed, ends their routines and empties every handle.
  void expire_subtree(Object& object);
  // The tree's shape changed (tree order and lists); or only what is enabled (lists).
  void tree_changed() {
    order_dirty_ = lists_dirty_ = true;
    ++lists_version_;
  }
  void transform_changed() { ++transforms_version_; }
  void lists_changed() {
    lists_dirty_ = true;
    ++lists_version_;
  }
  void refresh_order();
  void refresh_lists();
  std::vector<std::unique_ptr<Object>>& siblings_of(Object& object);
  // Null for a detached root, which its caller owns.
  std::unique_ptr<Object> take_out(Object& object);
  void purge_destroyed();
  // The registered type of a component added without one.
  const TypeInfo* type_of(const Component& component) const;

  std::unique_ptr<Registry> registry_;
  Log log_;
  Log diagnostics_;
  // Made while the engine is built, right after the channels a service reports on.
  std::unique_ptr<Services> services_;
  Random random_;
  std::unique_ptr<Input> input_;
  Screen screen_;
  std::array<std::vector<std::function<void()>>, kFramePoints> frame_hooks_;

  std::vector<std::unique_ptr<Object>> scene_roots_;
  std::vector<std::unique_ptr<Object>> kept_roots_;
  std::vector<std::unique_ptr<Object>> destroyed_;
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  std::unordered_map<std::string, std::vector<Object*>, NameHash, std::equal_to<>> by_name_;

  std::unordered_map<std::string, SceneBuilder> scenes_;
  std::function<void()> unknown_scene_;
  std::string scene_name_;
  std::string pending_scene_;
  bool scene_requested_ = false;

  Clocks clocks_;
  double physics_accumulator_ = 0;
  float fixed_step_ = 0.02f;
  int target_frame_rate_ = 60;
  bool quit_requested_ = false;

  std::vector<Component*> awaiting_start_;
  std::vector<RunningRoutine> routines_;
  std::vector<Routine::handle> resuming_;  // routines in the middle of running, innermost last

  std::mutex queue_mutex_;
  std::vector<std::function<void()>> queue_;

  bool order_dirty_ = true;
  bool lists_dirty_ = true;
  uint64_t lists_version_ = 0;
  uint64_t transforms_version_ = 0;
  int iterating_ = 0;  // while positive the lists below are being walked and stay as they are
  std::vector<Component*> live_components_;
  std::vector<HitArea*> hit_areas_;
  std::vector<HitArea*> live_hit_areas_;
  std::vector<UiRect*> live_ui_rects_;
  std::vector<Camera*> cameras_;
  // Which of the lists above a component goes in, by its registered type: a registered type
  // is one class, so casting its first component answers for every one after it.
  struct ListedAs {
    bool hit_area = false;
    bool ui_rect = false;
    bool camera = false;
  };
  ListedAs listed_as(Component& component);
  std::unordered_map<const TypeInfo*, ListedAs> listed_as_;

  std::unique_ptr<PointerRouter> pointer_router_;
  std::unique_ptr<OverlapPass> overlap_pass_;
};

}  // namespace antariksa

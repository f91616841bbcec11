// The engine that composes the layers: its construction, the live lists and the camera,
// routines and the frame. The object tree is in engine_tree.cpp, activation and scene loads in
// engine_scenes.cpp.
#include "platform/engine.hpp"

#include <algorithm>
#include <cmath>

#include "platform/data/platform_components.hpp"
#include "platform/input/overlap_pass.hpp"
#include "platform/pointer_router.hpp"
#include "platform/input/hit_area.hpp"
#include "platform/media/camera.hpp"
#include "platform/services/services.hpp"
#include "platform/toolkit/input_field.hpp"
#include "platform/toolkit/ui_rect.hpp"

namespace antariksa {

namespace {

// Keeps the live lists as they are while they are being walked.
class Iterating {
 public:
  explicit Iterating(int& depth) : depth_(depth) { ++depth_; }
  ~Iterating() { --depth_; }
  Iterating(const Iterating&) = delete;
  Iterating& operator=(const Iterating&) = delete;

 private:
  int& depth_;
};

template <class Visit>
void walk_tree(const std::vector<std::unique_ptr<Object>>& objects, const Visit& visit) {
  for (const auto& object : objects) {
    visit(*object);
    walk_tree(object->children(), visit);
  }
}

}  // namespace

Engine::Engine(const ServicesMaker& make)
    : registry_(std::make_unique<Registry>()),
      services_(std::make_unique<Services>(make(*this))),
      input_(std::make_unique<Input>()),
      pointer_router_(std::make_unique<PointerRouter>()),
      overlap_pass_(std::make_unique<OverlapPass>()) {
  register_platform_components(*registry_);
  add_service_hooks(*this);
}

Preferences& Engine::prefs() { return *services_->prefs; }
AudioLibrary& Engine::audio() { return *services_->audio; }
PictureFiles& Engine::pictures() { return *services_->pictures; }
Browser& Engine::browser() { return *services_->browser; }
const WallClock& Engine::clock() const { return *services_->clock; }
AdsSdk& Engine::ads() { return *services_->ads; }

void Engine::set_browser(std::unique_ptr<Browser> browser) {
  services_->browser = std::move(browser);
}

void Engine::set_clock(std::unique_ptr<WallClock> clock) { services_->clock = std::move(clock); }

void Engine::set_ads(std::unique_ptr<AdsSdk> ads) { services_->ads = std::move(ads); }

void Engine::add_frame_hook(FramePoint point, std::function<void()> hook) {
  frame_hooks_[static_cast<size_t>(point)].push_back(std::move(hook));
}

void Engine::run_frame_hooks(FramePoint point) {
  for (const auto& hook : frame_hooks_[static_cast<size_t>(point)]) hook();
}

Object* Engine::pressed_element(int button) const {
  return pointer_router_->pressed_element(button);
}

void Engine::press_became_drag(int button) { pointer_router_->press_dragged(button); }

const TypeInfo* Engine::type_of(const Component& component) const {
  return registry_->find(std::type_index(typeid(component)));
}

Engine::~Engine() {
  for (auto& routine : routines_) {
    if (routine.handle) routine.handle.destroy();
  }
  routines_.clear();
  // A scene's builder may hold objects built ahead, which go while the engine is whole.
  unknown_scene_ = nullptr;
  scenes_.clear();
  scene_roots_.clear();
  kept_roots_.clear();
  destroyed_.clear();
}

// ---------------------------------------------------------------------------------------
// Live lists and the camera

void Engine::refresh_order() {
  if (!order_dirty_) return;
  order_dirty_ = false;
  uint32_t order = 0;
  auto number = [&order](Object& object) { object.tree_order_ = order++; };
  walk_tree(scene_roots_, number);
  walk_tree(kept_roots_, number);
}

void Engine::refresh_lists() {
  if (!lists_dirty_ || iterating_ > 0) return;
  lists_dirty_ = false;
  live_components_.clear();
  hit_areas_.clear();
  live_ui_rects_.clear();
  cameras_.clear();
  auto collect = [this](auto& self, const std::vector<std::unique_ptr<Object>>& level) -> void {
    for (const auto& object : level) {
      if (!object->active_) continue;
      for (const auto& component : object->components_) {
        Component* c = component.get();
        if (!c->enabled_) continue;
        live_components_.push_back(c);
        const ListedAs listed = listed_as(*c);
        if (listed.hit_area) hit_areas_.push_back(static_cast<HitArea*>(c));
        if (listed.ui_rect) live_ui_rects_.push_back(static_cast<UiRect*>(c));
        if (listed.camera) cameras_.push_back(static_cast<Camera*>(c));
      }
      self(self, object->children_);
    }
  };
  collect(collect, scene_roots_);
  collect(collect, kept_roots_);
}

Engine::ListedAs Engine::listed_as(Component& component) {
  const auto cast = [&component] {
    return ListedAs{.hit_area = dynamic_cast<HitArea*>(&component) != nullptr,
                    .ui_rect = dynamic_cast<UiRect*>(&component) != nullptr,
                    .camera = dynamic_cast<Camera*>(&component) != nullptr};
  };
  if (!component.type_) return cast();
  const auto [found, fresh] = listed_as_.try_emplace(component.type_);
  if (fresh) found->second = cast();
  return found->second;
}

const std::vector<Component*>& Engine::live_components() {
  refresh_lists();
  return live_components_;
}

const std::vector<HitArea*>& Engine::live_hit_areas() {
  refresh_lists();
  live_hit_areas_.clear();
  for (HitArea* area : hit_areas_) {
    if (area->live()) live_hit_areas_.push_back(area);
  }
  return live_hit_areas_;
}

const std::vector<UiRect*>& Engine::live_ui_rects() {
  refresh_lists();
  return live_ui_rects_;
}

Camera* Engine::main_camera() {
  refresh_lists();
  for (Camera* camera : cameras_) {
    if (camera->active() && camera->main) return camera;
  }
  return nullptr;
}

Vec2 Engine::screen_to_world(Vec2 pixels) {
  const Camera* camera = main_camera();
  return camera ? camera->screen_to_world(pixels) : pixels;
}

Vec2 Engine::world_to_screen(Vec3 world) {
  const Camera* camera = main_camera();
  return camera ? camera->world_to_screen(world) : Vec2{world.x, world.y};
}

// ---------------------------------------------------------------------------------------
// Routines

void Engine::start_routine(Component& owner, Routine routine) {
  Routine::handle handle = routine.release();
  if (!handle) return;
  // Active in hierarchy rather than enabled, so that `awake` may start one too; a walk that
  // switches the object off ends it whether or not the component was enabled yet.
  if (owner.destroyed_ || !owner.object().active_in_hierarchy()) {
    report("a routine of an inactive component on \"" + owner.object().path() +
           "\" was not started");
    handle.destroy();
    return;
  }
  handle.promise().clocks = &clocks_;
  routines_.push_back({&owner, handle});
  ++owner.routine_count_;
  const size_t index = routines_.size() - 1;
  resuming_.push_back(handle);
  handle.resume();
  resuming_.pop_back();
  RunningRoutine& entry = routines_[index];
  if (entry.cancelled || handle.done()) {
    if (!entry.cancelled) --owner.routine_count_;
    entry.cancelled = true;
    handle.destroy();
    entry.handle = {};
  }
}

void Engine::stop_routines(Component& owner) {
  if (owner.routine_count_ == 0) return;
  for (auto& entry : routines_) {
    if (entry.owner != &owner || entry.cancelled) continue;
    entry.cancelled = true;
    // A routine that is running right now is ended once it suspends.
    if (std::find(resuming_.begin(), resuming_.end(), entry.handle) == resuming_.end()) {
      entry.handle.destroy();
      entry.handle = {};
    }
  }
  owner.routine_count_ = 0;
}

void Engine::resume_routines() {
  const size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    if (routines_[i].cancelled || !routine_ready(routines_[i].handle.promise())) continue;
    Routine::handle handle = routines_[i].handle;
    resuming_.push_back(handle);
    handle.resume();
    resuming_.pop_back();
    RunningRoutine& entry = routines_[i];
    if (entry.cancelled || handle.done()) {
      if (!entry.cancelled) --entry.owner->routine_count_;
      entry.cancelled = true;
      handle.destroy();
      entry.handle = {};
    }
  }
  std::erase_if(routines_, [](const RunningRoutine& entry) { return !entry.handle; });
}

// ---------------------------------------------------------------------------------------
// The frame

void Engine::post(std::function<void()> action) {
  const std::lock_guard lock(queue_mutex_);
  queue_.push_back(std::move(action));
}

void Engine::run_queue() {
  std::vector<std::function<void()>> actions;
  {
    const std::lock_guard lock(queue_mutex_);
    actions.swap(queue_);
  }
  for (auto& action : actions) action();
}

void Engine::run_start_pass() {
  // Components enabled by a start are appended and started in the same pass.
  for (size_t i = 0; i < awaiting_start_.size(); ++i) {
    Component* component = awaiting_start_[i];
    component->awaiting_start_ = false;
    if (component->destroyed_ || !component->enabled_ || component->started_) continue;
    component->started_ = true;
    component->start();
  }
  awaiting_start_.clear();
}

// The frame's hot loop: a flat walk of the components live when it began. Components that a
// hook switches off or destroys are skipped; ones it switches on wait for the next frame.
template <class Hook>
void Engine::for_each_started(const Hook& hook) {
  refresh_lists();
  const Iterating guard(iterating_);
  const size_t count = live_components_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* component = live_components_[i];
    if (component->enabled_ && component->started_) hook(*component);
  }
}

void Engine::run_physics() {
  if (fixed_step_ <= 0) {
    physics_accumulator_ = 0;
    return;
  }
  // Frame times and the step are floats: five frames of 0.1f fall a few billionths short of
  // ten steps of 0.05f. A millionth of a step of slack makes N frames' worth run N steps.
  const double slack = 1e-6 * fixed_step_;
  physics_accumulator_ += clocks_.delta_time;
  int steps = 0;
  while (physics_accumulator_ + slack >= fixed_step_) {
    if (++steps > kMaxPhysicsStepsPerFrame) {
      physics_accumulator_ = 0;
      break;
    }
    physics_accumulator_ -= fixed_step_;
    // Components enabled by the previous step start before their first step.
    run_start_pass();
    for_each_started([](Component& component) { component.fixed_update(); });
    overlap_pass_->run(live_hit_areas());
  }
}

void Engine::route_text() {
  // Looked up again for each edit: a field's change bindings may move the focus.
  for (const std::string& edit : input_->take_edits()) {
    InputFieldBase* field = focused_input_field(*this);
    if (!field) break;
    if (edit.empty()) {
      field->erase_last();
    } else {
      field->type_text(edit);
    }
  }
}

bool Engine::wants_text() { return focused_input_field(*this) != nullptr; }

void Engine::step(float dt) {
  route_text();
  // One bad frame time must not poison the clocks for good: after an infinite scaled time
  // every wait would end in the next frame.
  if (!(dt > 0) || !std::isfinite(dt)) dt = 0;
  dt = std::min(dt, kMaxFrameTime);
  ++clocks_.frame;
  clocks_.unscaled_delta_time = dt;
  clocks_.unscaled_time += dt;
  clocks_.delta_time = dt * clocks_.time_scale;
  clocks_.scaled_time += clocks_.delta_time;
  input_->begin_frame();
  run_frame_hooks(FramePoint::InputTaken);

  run_start_pass();
  run_physics();
  run_start_pass();
  {
    // Copies: a hook may ask for the live lists again, which refills them.
    const std::vector<HitArea*> areas = live_hit_areas();
    const std::vector<UiRect*> elements = live_ui_rects();
    pointer_router_->route(*this, areas, elements);
  }
  run_frame_hooks(FramePoint::BeforeQueue);
  run_queue();
  run_start_pass();

  for_each_started([](Component& component) { component.update(); });

  resume_routines();
  perform_scene_load();
  run_frame_hooks(FramePoint::End);
  purge_destroyed();
}

}  // namespace antariksa

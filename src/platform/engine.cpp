#include "platform/engine.hpp"

#include <algorithm>
#include <cmath>

#include "platform/data/platform_components.hpp"
#include "platform/input/overlap_pass.hpp"
#include "platform/pointer_router.hpp"
#include "platform/input/hit_area.hpp"
#include "platform/media/camera.hpp"
#include "platform/services/sandbox_ads.hpp"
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

std::vector<Ref<Object>> snapshot(const std::vector<std::unique_ptr<Object>>& objects) {
  std::vector<Ref<Object>> refs;
  refs.reserve(objects.size());
  for (const auto& object : objects) refs.emplace_back(object.get());
  return refs;
}

template <class Visit>
void walk_tree(const std::vector<std::unique_ptr<Object>>& objects, const Visit& visit) {
  for (const auto& object : objects) {
    visit(*object);
    walk_tree(object->children(), visit);
  }
}

}  // namespace

Engine::Engine()
    : registry_(std::make_unique<Registry>()),
      prefs_(std::make_unique<Preferences>(diagnostics_)),
      input_(std::make_unique<Input>()),
      audio_(std::make_unique<AudioLibrary>()),
      browser_(std::make_unique<RecordingBrowser>()),
      clock_(std::make_unique<WallClock>()),
      ads_(std::make_unique<SandboxAds>(
          [this](std::function<void()> action) { post(std::move(action)); },
          [this] { return clocks_.unscaled_time; })),
      pointer_router_(std::make_unique<PointerRouter>()),
      overlap_pass_(std::make_unique<OverlapPass>()) {
  register_platform_components(*registry_);
}

void Engine::set_browser(std::unique_ptr<Browser> browser) { browser_ = std::move(browser); }

void Engine::set_ads(std::unique_ptr<AdsSdk> ads) { ads_ = std::move(ads); }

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
  scene_roots_.clear();
  kept_roots_.clear();
  destroyed_.clear();
}

// ---------------------------------------------------------------------------------------
// Objects

Object& Engine::create(std::string name, Object* parent) {
  return attach(std::make_unique<Object>(*this, std::move(name)), parent);
}

Object& Engine::attach(std::unique_ptr<Object> object, Object* parent) {
  Object& attached = *object;
  if (attached.destroyed_) {
    // A detached object destroyed by its owner: released with this frame's, never attached.
    report("cannot attach the destroyed object \"" + attached.name_ + "\"");
    destroyed_.push_back(std::move(object));
    return attached;
  }
  attached.parent_ = parent;
  if (parent) {
    parent->children_.push_back(std::move(object));
  } else {
    scene_roots_.push_back(std::move(object));
  }
  if (parent && parent->destroyed_) {
    // Added by a handler to an object on its way out: it goes with that object, unseen.
    mark_destroyed(attached);
    expire_subtree(attached);
    return attached;
  }
  if (!parent || parent->in_world_) {
    enter_world(attached);
    tree_changed();
    if (attached.active_in_hierarchy()) enable_walk(attached);
  }
  return attached;
}

void Engine::enter_world(Object& object) {
  object.in_world_ = true;
  enter_index(object);
  for (const auto& child : object.children_) enter_world(*child);
}

void Engine::leave_world(Object& object) {
  leave_index(object);
  object.in_world_ = false;
  for (const auto& child : object.children_) leave_world(*child);
}

// The objects of one name are kept in no particular order (find compares tree order), so
// that leaving the index is a swap with the last one, however many share the name.
void Engine::enter_index(Object& object) {
  auto& named = by_name_[object.name_];
  object.name_slot_ = named.size();
  named.push_back(&object);
}

void Engine::leave_index(Object& object) {
  auto found = by_name_.find(object.name_);
  if (found == by_name_.end()) return;
  auto& named = found->second;
  Object* last = named.back();
  named[object.name_slot_] = last;
  last->name_slot_ = object.name_slot_;
  named.pop_back();
  if (named.empty()) by_name_.erase(found);
}

std::vector<std::unique_ptr<Object>>& Engine::siblings_of(Object& object) {
  if (object.parent_) return object.parent_->children_;
  for (const auto& root : kept_roots_) {
    if (root.get() == &object) return kept_roots_;
  }
  return scene_roots_;
}

std::unique_ptr<Object> Engine::take_out(Object& object) {
  auto& siblings = siblings_of(object);
  auto found = std::find_if(siblings.begin(), siblings.end(),
                            [&](const auto& sibling) { return sibling.get() == &object; });
  if (found == siblings.end()) return nullptr;
  std::unique_ptr<Object> taken = std::move(*found);
  siblings.erase(found);
  return taken;
}

void Engine::reparent(Object& object, Object* parent) {
  if (object.parent_ == parent || object.destroyed_) return;
  if (parent && parent->destroyed_) {
    report("cannot move \"" + object.path() + "\" under a destroyed object");
    return;
  }
  for (const Object* above = parent; above; above = above->parent_) {
    if (above == &object) {
      report("cannot move \"" + object.path() + "\" under its own descendant");
      return;
    }
  }
  const bool in_world = !parent || parent->in_world_;
  if (object.in_world_ != in_world) {
    report("cannot move \"" + object.path() + "\" between the scene and an unattached object");
    return;
  }
  std::unique_ptr<Object> moved = take_out(object);
  if (!moved) {
    report("cannot move the detached object \"" + object.path() + "\"; attach it instead");
    return;
  }
  object.parent_ = parent;
  (parent ? parent->children_ : scene_roots_).push_back(std::move(moved));
  if (!object.in_world_) return;
  tree_changed();
  // Not "was active, is not": a walk under way may not have reached the object yet (active
  // in hierarchy, never told) or may have passed it by (inactive, still enabled). The walks
  // are idempotent, so one over the moved subtree settles it either way.
  if (object.active_in_hierarchy()) {
    enable_walk(object);
  } else {
    disable_walk(object);
  }
}

size_t Engine::sibling_index(const Object& object) {
  const auto& siblings = siblings_of(const_cast<Object&>(object));
  const auto found = std::find_if(siblings.begin(), siblings.end(),
                                  [&](const auto& sibling) { return sibling.get() == &object; });
  return static_cast<size_t>(found - siblings.begin());
}

void Engine::move_among_siblings(Object& object, size_t index) {
  if (object.destroyed_) return;
  auto& siblings = siblings_of(object);
  const size_t from = sibling_index(object);
  if (from == siblings.size()) return;  // a detached root: no siblings to move among
  const size_t to = std::min(index, siblings.size() - 1);
  if (from == to) return;
  const auto first = siblings.begin();
  if (from < to) {
    std::rotate(first + static_cast<ptrdiff_t>(from), first + static_cast<ptrdiff_t>(from) + 1,
                first + static_cast<ptrdiff_t>(to) + 1);
  } else {
    std::rotate(first + static_cast<ptrdiff_t>(to), first + static_cast<ptrdiff_t>(from),
                first + static_cast<ptrdiff_t>(from) + 1);
  }
  if (object.in_world_) tree_changed();
}

void Engine::mark_destroyed(Object& object) {
  object.destroyed_ = true;
  for (const auto& child : object.children_) mark_destroyed(*child);
}

void Engine::expire_subtree(Object& object) {
  for (const auto& component : object.components_) {
    component->destroyed_ = true;
    stop_routines(*component);
    component->expire();
  }
  object.expire();
  for (const auto& child : object.children_) expire_subtree(*child);
}

void Engine::destroy(Object& object) {
  if (object.destroyed_) return;
  retire(object);
  // A handler may have destroyed an ancestor meanwhile; take it out of wherever it is now.
  if (auto taken = take_out(object)) destroyed_.push_back(std::move(taken));
}

void Engine::retire(Object& object) {
  mark_destroyed(object);
  // Always, not only when it was active: a disable walk under way (a handler destroying the
  // object it is being switched off with) may not have told every component yet, and each
  // must hear on_disable before on_destroy.
  disable_walk(object);
  // Gathered after the walk, so that whatever its handlers added is included.
  std::vector<Ref<Component>> awoken;
  bool has_areas = false;
  auto gather = [&](auto& self, const Object& o) -> void {
    for (const auto& component : o.components_) {
      if (component->awoken_ && !component->destroyed_) awoken.emplace_back(component.get());
      has_areas = has_areas || dynamic_cast<const HitArea*>(component.get());
    }
    for (const auto& child : o.children_) self(self, *child);
  };
  gather(gather, object);
  // Partners of its areas hear overlap_exit while the areas still exist, as for a disable.
  if (has_areas) overlap_pass_->end_destroyed_pairs();
  for (const auto& component : awoken) {
    // A handler may have destroyed an ancestor meanwhile, which has told this one already.
    if (!component || component->destroyed_) continue;
    component->destroyed_ = true;
    component->on_destroy();
  }
  expire_subtree(object);
  if (object.in_world_) leave_world(object);
  tree_changed();
}

void Engine::purge_destroyed() {
  if (destroyed_.empty()) return;
  // Objects that reached a destroyed subtree late (added by a handler) are caught here too.
  for (const auto& root : destroyed_) expire_subtree(*root);
  std::erase_if(awaiting_start_, [](const Component* c) { return c->destroyed_; });
  std::erase_if(routines_, [](const RunningRoutine& entry) { return !entry.handle; });
  destroyed_.clear();
}

std::unique_ptr<Object> Engine::copy_detached(const Object& original) {
  CopyMap copies;
  std::vector<std::pair<const Component*, Component*>> components;
  auto copy_tree = [&](auto& self, const Object& from) -> std::unique_ptr<Object> {
    auto to = std::make_unique<Object>(*this, from.name_);
    copies[&from] = to.get();
    to->active_ = from.active_;
    to->position_ = from.position_;
    to->rotation_ = from.rotation_;
    to->scale_ = from.scale_;
    for (const auto& component : from.components_) {
      if (!component->type_) {
        report("cannot copy a component without a registered type on \"" + from.path() + "\"");
        continue;
      }
      Component& made = to->add(component->type_->make());
      copies[component.get()] = &made;
      components.emplace_back(component.get(), &made);
    }
    for (const auto& child : from.children_) {
      auto copied = self(self, *child);
      copied->parent_ = to.get();
      to->children_.push_back(std::move(copied));
    }
    return to;
  };
  auto root = copy_tree(copy_tree, original);
  for (const auto& [from, to] : components) {
    for (const auto& field : from->type_->fields) field.copy(*to, *from, copies);
  }
  return root;
}

Object& Engine::instantiate(const Object& original, Object* parent) {
  return attach(copy_detached(original), parent);
}

void Engine::keep_across_scenes(Object& root) {
  if (root.parent_ || !root.in_world_ || root.destroyed_) {
    report("only a root object of the scene can be kept across scenes: \"" + root.path() + "\"");
    return;
  }
  auto found = std::find_if(scene_roots_.begin(), scene_roots_.end(),
                            [&](const auto& r) { return r.get() == &root; });
  if (found == scene_roots_.end()) return;  // kept already
  kept_roots_.push_back(std::move(*found));
  scene_roots_.erase(found);
  tree_changed();
}

Object* Engine::find(std::string_view name) {
  auto found = by_name_.find(name);
  if (found == by_name_.end()) return nullptr;
  Object* best = nullptr;
  for (Object* candidate : found->second) {
    if (!candidate->active_in_hierarchy()) continue;
    if (best) {
      refresh_order();
      if (candidate->tree_order_ > best->tree_order_) continue;
    }
    best = candidate;
  }
  return best;
}

Object* Engine::find_path(std::string_view path) {
  const size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  auto search = [&](const std::vector<std::unique_ptr<Object>>& level, std::string_view rest,
                    std::string_view name, auto& self) -> Object* {
    for (const auto& object : level) {
      if (object->name_ != name) continue;
      if (rest.empty()) return object.get();
      const size_t next = rest.find('/');
      if (Object* hit =
              self(object->children_, next == std::string_view::npos ? "" : rest.substr(next + 1),
                   rest.substr(0, next), self)) {
        return hit;
      }
    }
    return nullptr;
  };
  const std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
  if (Object* hit = search(scene_roots_, rest, first, search)) return hit;
  return search(kept_roots_, rest, first, search);
}

void Engine::refresh_order() {
  if (!order_dirty_) return;
  order_dirty_ = false;
  uint64_t order = 0;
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
        if (auto* area = dynamic_cast<HitArea*>(c)) hit_areas_.push_back(area);
        if (auto* rect = dynamic_cast<UiRect*>(c)) live_ui_rects_.push_back(rect);
        if (auto* camera = dynamic_cast<Camera*>(c)) cameras_.push_back(camera);
      }
      self(self, object->children_);
    }
  };
  collect(collect, scene_roots_);
  collect(collect, kept_roots_);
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
// Activation

void Engine::enable_walk(Object& object) {
  const Ref<Object> alive(&object);
  for (size_t i = 0; i < object.components_.size(); ++i) {
    if (!alive || !object.active_in_hierarchy()) return;
    Component& component = *object.components_[i];
    if (!component.enabled_) enable_component(component);
  }
  for (const auto& child : snapshot(object.children_)) {
    if (!alive || !object.active_in_hierarchy()) return;
    if (child && child->parent_ == &object && child->active_in_hierarchy()) enable_walk(*child);
  }
}

void Engine::disable_walk(Object& object) {
  // A destroyed object's memory lasts until the end of the frame, so no handler here can
  // pull it away; a destroyed child reads empty in the snapshot and has been told already.
  for (size_t i = 0; i < object.components_.size(); ++i) {
    // Switched on again by a handler: that walk has told the components already.
    if (object.active_in_hierarchy()) return;
    Component& component = *object.components_[i];
    if (component.enabled_) {
      disable_component(component);
    } else {
      // One that a walk had not reached yet may have had a routine started on it.
      stop_routines(component);
    }
  }
  for (const auto& child : snapshot(object.children_)) {
    if (object.active_in_hierarchy()) return;
    if (child && child->parent_ == &object) disable_walk(*child);
  }
}

void Engine::enable_component(Component& component) {
  if (component.destroyed_ || component.enabled_) return;
  if (!component.awoken_) {
    component.awoken_ = true;
    component.awake();
    // awake may have switched the object off or destroyed it (that walk has ended anything
    // it started), or switched it off and on again, whose walk has enabled this one already.
    if (component.destroyed_ || component.enabled_ || !component.object_->active_in_hierarchy()) {
      return;
    }
  }
  component.enabled_ = true;
  lists_changed();
  if (!component.started_ && !component.awaiting_start_) {
    component.awaiting_start_ = true;
    awaiting_start_.push_back(&component);
  }
  component.on_enable();
}

void Engine::disable_component(Component& component) {
  component.enabled_ = false;
  lists_changed();
  stop_routines(component);
  component.on_disable();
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
// Scenes

void Engine::register_scene(std::string name, SceneBuilder builder) {
  scenes_[std::move(name)] = std::move(builder);
}

bool Engine::has_scene(std::string_view name) const { return scenes_.contains(std::string(name)); }

void Engine::load_scene(std::string name) {
  pending_scene_ = std::move(name);
  scene_requested_ = true;
}

bool Engine::open_scene(const std::string& name) { return build_scene(name); }

void Engine::perform_scene_load() {
  if (!scene_requested_) return;
  scene_requested_ = false;
  build_scene(pending_scene_);
}

bool Engine::is_kept(const Object& root) const {
  return std::any_of(kept_roots_.begin(), kept_roots_.end(),
                     [&](const auto& kept) { return kept.get() == &root; });
}

bool Engine::build_scene(const std::string& name) {
  auto found = scenes_.find(name);
  if (found == scenes_.end()) {
    report("there is no scene named \"" + name + "\"" +
           (scene_name_.empty() ? "" : "; staying in \"" + scene_name_ + "\""));
    return false;
  }
  // Build first, so that a scene that cannot be built leaves the current one untouched.
  SceneBuild build = found->second(*this);
  if (!build.error.empty()) {
    report("scene \"" + name + "\" was not loaded: " + build.error);
    return false;
  }
  for (const auto& root : snapshot(scene_roots_)) {
    // A handler of an earlier root may have kept this one, or moved it under another object;
    // it then goes (or stays) with its new place. Objects that handlers create meanwhile
    // become roots of the new scene.
    if (root && !root->parent_ && !is_kept(*root) && !root->destroyed_) retire(*root);
  }
  // The retired roots leave in one pass rather than one search and shift each.
  for (auto& root : scene_roots_) {
    if (root->destroyed_) destroyed_.push_back(std::move(root));
  }
  std::erase_if(scene_roots_, [](const auto& root) { return !root; });
  scene_name_ = name;
  enter_scene(std::move(build.roots));
  return true;
}

// Every root enters the world and the name index before any walk, so that an `awake` or
// `on_enable` of an early root finds the later roots of its own scene.
void Engine::enter_scene(std::vector<std::unique_ptr<Object>> roots) {
  std::vector<Ref<Object>> entered;
  for (auto& root : roots) {
    if (!root) continue;
    if (root->destroyed_) {
      attach(std::move(root));  // reported and released with this frame's
      continue;
    }
    root->parent_ = nullptr;
    entered.emplace_back(root.get());
    enter_world(*root);
    scene_roots_.push_back(std::move(root));
  }
  tree_changed();
  // A handler may destroy, switch off or move a later root before its turn; the walks are
  // idempotent, so a root that a handler has walked already is left as it is.
  for (const Ref<Object>& root : entered) {
    if (root && root->active_in_hierarchy()) enable_walk(*root);
  }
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

void Engine::step(float dt) {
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

  run_start_pass();
  run_physics();
  run_start_pass();
  {
    // Copies: a hook may ask for the live lists again, which refills them.
    const std::vector<HitArea*> areas = live_hit_areas();
    const std::vector<UiRect*> elements = live_ui_rects();
    pointer_router_->route(*this, areas, elements);
  }
  ads_->frame(clocks_.unscaled_time);
  run_queue();
  run_start_pass();

  for_each_started([](Component& component) { component.update(); });

  resume_routines();
  perform_scene_load();
  prefs_->save();
  purge_destroyed();
}

}  // namespace antariksa

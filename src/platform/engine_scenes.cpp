// The engine's activation walks and scene loads: which components are told that they are
// switched on or off, and when a scene's objects enter the world.
#include "platform/engine.hpp"

#include <algorithm>
#include <utility>

namespace antariksa {

namespace {

std::vector<Ref<Object>> snapshot(const std::vector<std::unique_ptr<Object>>& objects) {
  std::vector<Ref<Object>> refs;
  refs.reserve(objects.size());
  for (const auto& object : objects) refs.emplace_back(object.get());
  return refs;
}

}  // namespace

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
// Scenes

void Engine::register_scene(std::string name, SceneBuilder builder) {
  scenes_[std::move(name)] = std::move(builder);
}

void Engine::on_unknown_scene(std::function<void()> more) { unknown_scene_ = std::move(more); }

SceneBuilder* Engine::scene_builder(const std::string& name) {
  auto found = scenes_.find(name);
  if (found == scenes_.end() && unknown_scene_) {
    std::exchange(unknown_scene_, nullptr)();
    found = scenes_.find(name);
  }
  return found == scenes_.end() ? nullptr : &found->second;
}

bool Engine::has_scene(std::string_view name) { return scene_builder(std::string(name)); }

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
  SceneBuilder* builder = scene_builder(name);
  if (!builder) {
    report("there is no scene named \"" + name + "\"" +
           (scene_name_.empty() ? "" : "; staying in \"" + scene_name_ + "\""));
    return false;
  }
  // Build first, so that a scene that cannot be built leaves the current one untouched.
  SceneBuild build = (*builder)(*this);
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

}  // namespace antariksa

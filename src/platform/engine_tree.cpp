// The engine's object tree: creating, attaching, moving, destroying, copying and finding
// objects. Activation and scene loads are in engine_scenes.cpp, the frame in engine.cpp.
#include "platform/engine.hpp"

#include <algorithm>

#include "platform/input/hit_area.hpp"
#include "platform/input/overlap_pass.hpp"

namespace antariksa {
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
  object.name_slot_ = static_cast<uint32_t>(named.size());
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

}  // namespace antariksa

/*
 * Keeps an object's place, rotation and scale relative to its parent and works out the world
 * values on each call by climbing the parents. Changes to the tree go through the engine, which
 * keeps the index of objects in the world and runs the walks that enable or disable them.
 */
#include "platform/object.hpp"

#include "platform/engine.hpp"

namespace antariksa {

Object::Object(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}

Object::~Object() {
  // Components go before the children so that nothing outlives what it was attached to.
  components_.clear();
  children_.clear();
}

void Object::set_name(std::string name) {
  if (in_world_) engine_->leave_index(*this);
  name_ = std::move(name);
  if (in_world_) engine_->enter_index(*this);
}

std::string Object::path() const {
  return parent_ ? parent_->path() + "/" + name_ : name_;
}

bool Object::active_in_hierarchy() const {
  for (const Object* o = this; o; o = o->parent_) {
    if (!o->active_ || o->destroyed_ || !o->in_world_) return false;
  }
  return true;
}

// The old state is taken before the flag changes, so a walk runs only on a real switch: under an
// inactive parent both states are false and neither walk runs.
void Object::set_active(bool active) {
  if (active_ == active) return;
  const bool was_active = active_in_hierarchy();
  active_ = active;
  if (!in_world_ || destroyed_) return;
  engine_->tree_changed();
  const bool is_active = active_in_hierarchy();
  if (!was_active && is_active) engine_->enable_walk(*this);
  if (was_active && !is_active) engine_->disable_walk(*this);
}

Object* Object::child(size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

void Object::set_parent(Object* parent) { engine_->reparent(*this, parent); }

Vec3 Object::position() const {
  if (!parent_) return position_;
  return parent_->position() + parent_->rotation().rotate(position_.scaled(parent_->world_scale()));
}

Quat Object::rotation() const { return parent_ ? parent_->rotation() * rotation_ : rotation_; }

Vec3 Object::world_scale() const { return parent_ ? parent_->world_scale().scaled(scale_) : scale_; }

// Undoes `position()` in reverse: with an unrotated parent at x 10 and scale 2, world x 16 is
// stored as 3. An axis of scale 0 cannot be undone and stores 0.
void Object::set_position(Vec3 world) {
  if (!parent_) {
    position_ = world;
    return;
  }
  const Vec3 local = parent_->rotation().conjugate().rotate(world - parent_->position());
  const Vec3 scale = parent_->world_scale();
  auto divide = [](float value, float by) { return by == 0.0f ? 0.0f : value / by; };
  position_ = {divide(local.x, scale.x), divide(local.y, scale.y), divide(local.z, scale.z)};
}

void Object::set_rotation(Quat world) {
  rotation_ = parent_ ? (parent_->rotation().conjugate() * world).normalised() : world;
}

// The component must not be null. Its owner and type are set before it is enabled, and the type is
// null when its class is not registered.
Component& Object::add(std::unique_ptr<Component> component) {
  Component& added = *component;
  added.object_ = this;
  added.type_ = engine_->registry().find(std::type_index(typeid(added)));
  components_.push_back(std::move(component));
  engine_->tree_changed();
  if (active_in_hierarchy()) engine_->enable_component(added);
  return added;
}

}  // namespace antariksa

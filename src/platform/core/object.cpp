#include "platform/core/object.hpp"

#include "platform/core/engine.hpp"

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

void Object::set_active(bool active) {
  if (active_ == active) return;
  active_ = active;
  if (!in_world_ || destroyed_) return;
  engine_->lists_changed();
  // Not only when "active in hierarchy" changes: a walk under way elsewhere in the tree may
  // have left this subtree partly told, and the walks are idempotent.
  if (active_in_hierarchy()) {
    engine_->enable_walk(*this);
  } else if (!active) {
    engine_->disable_walk(*this);
  }
}

Object* Object::child(size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

void Object::set_parent(Object* parent) { engine_->reparent(*this, parent); }

size_t Object::sibling_index() const { return engine_->sibling_index(*this); }

void Object::set_sibling_index(size_t index) { engine_->move_among_siblings(*this, index); }

// Each ancestor scales, then rotates, then moves the point, exactly as a chain of
// transform matrices would (so a non-uniform scale above a rotation shears, as it should).
Vec3 Object::position() const {
  Vec3 point = position_;
  for (const Object* above = parent_; above; above = above->parent_) {
    point = above->rotation_.rotate(point.scaled(above->scale_)) + above->position_;
  }
  return point;
}

Vec3 Object::inverse_transform_point(Vec3 world) const {
  const Vec3 outer = parent_ ? parent_->inverse_transform_point(world) : world;
  const Vec3 turned = rotation_.conjugate().rotate(outer - position_);
  auto divide = [](float value, float by) { return by == 0.0f ? 0.0f : value / by; };
  return {divide(turned.x, scale_.x), divide(turned.y, scale_.y), divide(turned.z, scale_.z)};
}

Quat Object::rotation() const { return parent_ ? parent_->rotation() * rotation_ : rotation_; }

Vec3 Object::world_scale() const { return parent_ ? parent_->world_scale().scaled(scale_) : scale_; }

void Object::transform_changed() {
  ++transform_version_;
  engine_->transform_changed();
}

uint64_t Object::world_transform_version() const {
  uint64_t sum = 0;
  for (const Object* at = this; at; at = at->parent_) sum += at->transform_version_;
  return sum;
}

void Object::set_position(Vec3 world) {
  set_local_position(parent_ ? parent_->inverse_transform_point(world) : world);
}

void Object::set_rotation(Quat world) {
  set_local_rotation(parent_ ? (parent_->rotation().conjugate() * world).normalised() : world);
}

Component& Object::add(std::unique_ptr<Component> component) {
  Component& added = *component;
  added.object_ = this;
  // Made by the registry, it knows its type already; made in code, it is looked up.
  if (!added.type_) added.type_ = engine_->type_of(added);
  components_.push_back(std::move(component));
  engine_->lists_changed();
  if (active_in_hierarchy()) engine_->enable_component(added);
  return added;
}

}  // namespace antariksa

// Scene objects: a named node of the scene tree with a transform and components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"

namespace antariksa {

class Engine;

class Object : public Tracked {
 public:
  Object(Engine& engine, std::string name);
  ~Object();

  Engine& engine() const { return *engine_; }
  const std::string& name() const { return name_; }
  void set_name(std::string name);
  // "Canvas/soal 1/piece 2": the names from the root down.
  std::string path() const;

  bool active_self() const { return active_; }
  bool active_in_hierarchy() const;
  // Runs the enable or disable walk over every object whose state thereby changes, before
  // returning. Setting the state the object already has does nothing.
  void set_active(bool active);
  // Destroyed objects are out of the tree; their handles already read empty.
  bool destroyed() const { return destroyed_; }

  Object* parent() const { return parent_; }
  size_t child_count() const { return children_.size(); }
  // Null when `index` is outside the children.
  Object* child(size_t index) const;
  const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
  // Moves the object under `parent` (null: a root of the current scene), keeping its
  // local transform.
  void set_parent(Object* parent);
  // Its place among its parent's children (or among the roots it belongs to).
  size_t sibling_index() const;
  // Moves it to that place among its siblings, the others keeping their order; an index past
  // the end puts it last.
  void set_sibling_index(size_t index);

  Vec3 local_position() const { return position_; }
  Quat local_rotation() const { return rotation_; }
  Vec3 local_scale() const { return scale_; }
  void set_local_position(Vec3 position) {
    position_ = position;
    transform_changed();
  }
  void set_local_rotation(Quat rotation) {
    rotation_ = rotation;
    transform_changed();
  }
  void set_local_scale(Vec3 scale) {
    scale_ = scale;
    transform_changed();
  }
  // Grows whenever this object's or a parent's local transform is set, so what was drawn from
  // the world transform knows when to build again without working the transform out. (Each
  // object's count only grows, so their sum along a chain of parents changes with any of them.)
  uint64_t world_transform_version() const;
  // World values, through every parent's position, rotation and scale.
  Vec3 position() const;
  Quat rotation() const;
  // The product of the scales down the parent chain.
  Vec3 world_scale() const;
  // Keep the world value: the local one is derived from the parents (a zero parent scale
  // gives 0 on that axis).
  void set_position(Vec3 world);
  void set_rotation(Quat world);
  // A world point in this object's local space, where its children's local positions live.
  Vec3 inverse_transform_point(Vec3 world) const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  template <class T>
  T* get() const {
    for (const auto& component : components_) {
      if (auto* match = dynamic_cast<T*>(component.get())) return match;
    }
    return nullptr;
  }
  template <class T, class... Args>
  T& add(Args&&... args) {
    return static_cast<T&>(add(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  // Calls `hook` on every enabled component in order, stopping if the object is destroyed;
  // one that a handler switches off before its turn is skipped.
  template <class Hook>
  void send(const Hook& hook) {
    const Ref<Object> alive(this);
    for (size_t i = 0; alive && i < components_.size(); ++i) {
      Component& component = *components_[i];
      if (component.active()) hook(component);
    }
  }
  // Adds the component last; it is created and enabled at once when the object is active.
  Component& add(std::unique_ptr<Component> component);
  // Room for `count` components in all, so that adding that many allocates once.
  void reserve_components(size_t count) { components_.reserve(count); }

 private:
  friend class Engine;

  // The fields are in an order that leaves no gaps between them: a scene holds many objects.
  Engine* engine_;
  std::string name_;
  Object* parent_ = nullptr;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vec3 position_;
  Quat rotation_;
  Vec3 scale_{1, 1, 1};
  uint64_t transform_version_ = 0;
  // Counts the object's version and the engine's count of transforms set one up.
  void transform_changed();
  // 32 bits each, as no engine holds four billion objects.
  uint32_t tree_order_ = 0;
  uint32_t name_slot_ = 0;  // its place among the objects of its name in the engine's index
  bool active_ = true;
  bool destroyed_ = false;
  bool in_world_ = false;  // part of the current scene or the surviving objects
};

}  // namespace antariksa

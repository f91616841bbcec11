// The base of every behaviour attached to a scene object.
#pragma once

#include <cstdint>

#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"
#include "platform/core/routine.hpp"

namespace antariksa {

class Engine;
class Object;
class HitArea;
struct TypeInfo;

// The pointer's buttons.
enum PointerButton : int { kPrimaryButton = 0, kSecondaryButton = 1 };
inline constexpr int kPointerButtons = 2;

// A press, drag or release of the pointer, in screen pixels (origin bottom left, y up), and
// which button made it.
struct PointerEvent {
  Vec2 position;
  int button = kPrimaryButton;
};

class Component : public Tracked {
 public:
  Component() = default;
  virtual ~Component() = default;

  Object& object() const { return *object_; }
  Engine& engine() const;
  // The registered type this component was made as; null for unregistered types.
  const TypeInfo* type() const { return type_; }
  // Its object is active in hierarchy and it has been told so (on_enable ran).
  bool active() const { return enabled_; }
  bool started() const { return started_; }

  // Runs the routine at once up to its first wait. It belongs to this component: switching
  // the object off or destroying it ends the routine without running its remaining steps
  // (the step under way when that happens runs to its next wait). Refused, and reported,
  // unless the object is active in hierarchy; `awake` may start one.
  void start_routine(Routine routine);
  void stop_routines();

  virtual void awake() {}
  virtual void on_enable() {}
  virtual void on_disable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void fixed_update() {}
  virtual void on_destroy() {}

  virtual void pointer_down(const PointerEvent&) {}
  virtual void pointer_drag(const PointerEvent&) {}
  virtual void pointer_up(const PointerEvent&) {}
  virtual void pointer_enter(const PointerEvent&) {}
  virtual void pointer_exit(const PointerEvent&) {}

  virtual void ui_pointer_down(const PointerEvent&) {}
  virtual void ui_pointer_up(const PointerEvent&) {}
  virtual void ui_click(const PointerEvent&) {}

  virtual void overlap_stay(HitArea&) {}
  virtual void overlap_exit(HitArea&) {}

 private:
  friend class Engine;
  friend class Object;
  friend class Registry;

  Object* object_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool awoken_ = false;
  bool enabled_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  bool awaiting_start_ = false;
  int32_t routine_count_ = 0;
};

}  // namespace antariksa

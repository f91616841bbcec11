// Handles that read as empty once their target is destroyed.
#pragma once

#include <cstdint>

namespace antariksa {

class Tracked;

// The cell a target shares with its handles: the target's address while it lives and
// nothing afterwards, and how many holders (the target and each handle) keep the cell.
// Cells come from a free list rather than one allocation each, since every object and
// component has one; like the objects themselves, cells belong to the main thread.
struct LifeCell {
  Tracked* target;
  union {
    uint32_t holders;
    LifeCell* next_free;
  };
};

namespace detail {
LifeCell* take_cell(Tracked* target);
LifeCell* hold(LifeCell* cell);
void let_go(LifeCell* cell);
}  // namespace detail

// Base of everything a handle can point at: objects and components.
class Tracked {
 public:
  Tracked() : life_(detail::take_cell(this)) {}
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;
  ~Tracked() {
    life_->target = nullptr;
    detail::let_go(life_);
  }

 protected:
  void expire() { life_->target = nullptr; }

 private:
  template <class T>
  friend class Ref;
  friend class Engine;
  LifeCell* life_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* target)
      : life_(target ? detail::hold(static_cast<const Tracked*>(target)->life_) : nullptr) {}
  template <class U>
  Ref(const Ref<U>& other) : Ref(other.get()) {}
  Ref(const Ref& other) : life_(detail::hold(other.life_)) {}
  Ref(Ref&& other) noexcept : life_(other.life_) { other.life_ = nullptr; }
  Ref& operator=(const Ref& other) {
    LifeCell* held = detail::hold(other.life_);
    detail::let_go(life_);
    life_ = held;
    return *this;
  }
  Ref& operator=(Ref&& other) noexcept {
    if (this != &other) {
      detail::let_go(life_);
      life_ = other.life_;
      other.life_ = nullptr;
    }
    return *this;
  }
  ~Ref() { detail::let_go(life_); }

  T* get() const { return life_ && life_->target ? static_cast<T*>(life_->target) : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }

 private:
  LifeCell* life_ = nullptr;
};

}  // namespace antariksa

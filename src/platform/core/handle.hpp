// Handles that read as empty once their target is destroyed.
#pragma once

#include <memory>

namespace antariksa {

// Base of everything a handle can point at: objects and components. The shared cell holds
// the target's address while it lives and nothing afterwards.
class Tracked {
 public:
  Tracked() : life_(std::make_shared<Tracked*>(this)) {}
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;
  ~Tracked() { *life_ = nullptr; }

 protected:
  void expire() { *life_ = nullptr; }

 private:
  template <class T>
  friend class Ref;
  friend class Engine;
  std::shared_ptr<Tracked*> life_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* target) : life_(target ? static_cast<const Tracked*>(target)->life_ : nullptr) {}
  template <class U>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const { return life_ && *life_ ? static_cast<T*>(*life_) : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }

 private:
  std::shared_ptr<Tracked*> life_;
};

}  // namespace antariksa

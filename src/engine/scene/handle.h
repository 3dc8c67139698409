#pragma once

#include <concepts>
#include <memory>
#include <utility>

namespace engine {

// Shared by an object or component and every handle to it; `alive` goes false the moment it is destroyed.
struct Lifetime {
  bool alive = true;
};

// A reference to an object or component that reads as empty once its target is gone. Only owners hold
// the real thing (a parent its children, an object its components); everything else holds one of these.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T& target) : target_(&target), lifetime_(target.lifetime()) {}
  Handle(T* target) {
    if (target) *this = Handle(*target);
  }
  template <class U>
  requires std::derived_from<U, T> &&(!std::same_as<U, T>)Handle(const Handle<U>& other)
      : target_(other.target_), lifetime_(other.lifetime_) {}

  T* get() const { return lifetime_ && lifetime_->alive ? target_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { *this = {}; }

  // Two handles are equal when they reach the same living target, or are both empty.
  template <class U>
  bool operator==(const Handle<U>& other) const {
    return static_cast<const void*>(get()) == static_cast<const void*>(other.get());
  }
  bool operator==(const T* other) const { return get() == other; }

 private:
  template <class U>
  friend class Handle;

  T* target_ = nullptr;
  std::shared_ptr<const Lifetime> lifetime_;
};

// Wraps a callback so that it runs only while `owner` lives, for answers that come back later (a backend
// reply, a finished download): `client.read(key, engine::whileAlive(*this, [this](const Reply& r) { ... }))`.
template <class Owner, class Callback>
auto whileAlive(Owner& owner, Callback callback) {
  return [owner = Handle<Owner>(owner), callback = std::move(callback)](auto&&... arguments) {
    if (owner) callback(std::forward<decltype(arguments)>(arguments)...);
  };
}

}  // namespace engine

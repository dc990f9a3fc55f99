// Checked handle to a scene object, component or data asset.
// IsMissing() is true for a handle never set and for a target already destroyed; reading
// through a missing handle throws MissingReferenceError at that point.
#pragma once

#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/core/life.h"

namespace engine {

class MissingReferenceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) : ptr_(target) {
    if (target) life_ = static_cast<const Trackable*>(target)->Life();
  }
  Handle(T& target) : Handle(&target) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(const Handle<U>& other) : ptr_(other.ptr_), life_(other.life_) {}

  bool IsMissing() const { return ptr_ == nullptr || !life_.Alive(); }
  explicit operator bool() const { return !IsMissing(); }

  T& Get() const {
    if (IsMissing()) throw MissingReferenceError(ptr_ ? "the object has been destroyed" : "the reference is not set");
    return *ptr_;
  }
  T* operator->() const { return &Get(); }
  T& operator*() const { return Get(); }
  // The target when it is alive, else nullptr.
  T* Lock() const { return IsMissing() ? nullptr : ptr_; }
  // Where the target is or was; a new target may since have taken that memory.
  const T* Address() const { return ptr_; }

  void Reset() { ptr_ = nullptr; life_ = LifeRef(); }

  // Identity of the target, even after destruction (for removal from lists), and never
  // mistaken for a new target that reuses the memory of a destroyed one.
  friend bool operator==(const Handle& a, const Handle& b) { return a.life_ == b.life_; }
  // A live target, or nullptr for a handle never set.
  friend bool operator==(const Handle& a, const T* b) { return b ? a.Lock() == b : a.ptr_ == nullptr; }

  template <class U>
  Handle<U> Cast() const {
    Handle<U> out;
    if (U* p = dynamic_cast<U*>(Lock())) out = Handle<U>(p);
    return out;
  }

 private:
  template <class U>
  friend class Handle;
  T* ptr_ = nullptr;
  LifeRef life_;
};

// True when `h` was never set or its target is gone.
template <class T>
bool IsMissing(const Handle<T>& h) { return h.IsMissing(); }

}  // namespace engine

// Weak handles to objects and components that may be destroyed while held (across frames, in
// routines): they read as null once the target is gone, even if its memory slot is reused.
#pragma once

#include <type_traits>

#include "engine/core/Handle.h"
#include "engine/core/Scene.h"

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* target) {  // NOLINT: a pointer converts to its handle
    // Through the base, since game kinds may have fields of their own named id.
    using Base = std::conditional_t<std::is_same_v<T, GameObject>, GameObject, Component>;
    if (target) handle_ = static_cast<const Base*>(target)->id();
  }

  T* Get() const {
    if constexpr (std::is_same_v<T, GameObject>)
      return Scene::ResolveObject(handle_);
    else
      return static_cast<T*>(Scene::ResolveComponent(handle_));
  }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return handle_ == o.handle_; }
  bool operator==(const T* p) const { return Get() == p; }
  Handle handle() const { return handle_; }

 private:
  Handle handle_;
};

#pragma once
// Ref<T>: a reference to a node or component that reads as null once its target is destroyed.
// Destruction is deferred to the end of the frame, so a Ref stays valid until then.

#include <cstddef>
#include <memory>
#include <type_traits>

#include "platform/Object.h"

namespace sg {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  Ref(T* target)          // NOLINT(google-explicit-constructor)
      : ptr_(target) {
    if (target) anchor_ = static_cast<const Object*>(target)->Anchor();
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}  // NOLINT

  T* get() const { return ptr_ && !anchor_.expired() ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<char> anchor_;
};

}  // namespace sg

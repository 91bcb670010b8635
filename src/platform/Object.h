#pragma once
// Base of everything a Ref<T> can point at: nodes and components. The anchor lives exactly as
// long as the object, so a reference can tell a live target from a destroyed one.

#include <memory>

namespace sg {

class Object {
 public:
  Object() : anchor_(std::make_shared<char>(0)) {}
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::weak_ptr<char> Anchor() const { return anchor_; }

 private:
  std::shared_ptr<char> anchor_;
};

}  // namespace sg

#pragma once
// Component: behaviour attached to a node. Lifecycle, in order: Awake (when the node first goes
// live and active), OnEnable, Start (before the first Update), Update(dt) each frame while the
// node is active in the hierarchy and the component enabled, OnDisable, OnDestroy.

#include <cstdint>

#include "platform/Object.h"
#include "platform/Routine.h"

namespace sg {

class Node;
class Scene;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  Node* GetNode() const { return node_; }
  Scene* GetScene() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled and on a node that is active in the hierarchy.
  bool IsActiveAndEnabled() const;

  /// Starts a timed routine owned by this component; it runs at once up to its first wait.
  /// Starting on an inactive component does nothing and answers an empty handle.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle& handle);
  void StopAllRoutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  /// Once per frame while active and enabled. A component that does not override it is called
  /// once and then left out of the scene's frames.
  virtual void Update(float /*dt*/) { updates_ = false; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class Node;
  friend class Scene;
  Node* node_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable delivered and not yet matched by OnDisable
  bool destroyed_ = false;
  bool updates_ = true;  // false once the base Update ran: there is nothing to call
};

}  // namespace sg

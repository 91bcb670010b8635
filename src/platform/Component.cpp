/*
 * Applies enable changes and hands timed routines to the scene that the component's node belongs
 * to; without a node or scene these calls start nothing and stop nothing.
 */
#include "platform/Component.h"

#include "platform/Node.h"
#include "platform/Scene.h"

namespace sg {

Component::~Component() {
  if (node_ && node_->GetScene()) node_->GetScene()->StopRoutinesOf(this);
}

Scene* Component::GetScene() const { return node_ ? node_->GetScene() : nullptr; }

bool Component::IsActiveAndEnabled() const {
  return enabled_ && !destroyed_ && node_ && node_->IsLive() && node_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // The flag is stored even when the node is inactive and no callback is due;
  // Node::PropagateActive reads it when the node becomes active.
  enabled_ = enabled;
  if (!node_ || !node_->IsLive() || !node_->ActiveInHierarchy() || destroyed_) return;
  if (enabled && !enabledCalled_) {
    // Set before the callback, so a SetEnabled made inside it sees OnEnable as already delivered.
    enabledCalled_ = true;
    OnEnable();
  } else if (!enabled && enabledCalled_) {
    enabledCalled_ = false;
    OnDisable();
  }
}

RoutineHandle Component::StartRoutine(Routine routine) {
  Scene* scene = GetScene();
  if (!scene || destroyed_ || !node_->ActiveInHierarchy()) return {};
  return scene->StartRoutine(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
  if (Scene* scene = GetScene(); scene && handle) scene->StopRoutine(handle);
  handle = {};
}

void Component::StopAllRoutines() {
  if (Scene* scene = GetScene()) scene->StopRoutinesOf(this);
}

}  // namespace sg

#pragma once
// Scene: the one scene of the game and the frame that drives it. It owns the root node, the
// timed-routine scheduler and every engine facility (physics, tweens, input, camera, resources
// and the platform services). A frame is: component updates (tree order), due routines, tweens,
// the physics step with node sync, then deferred destruction. The host reads the pointer before
// and draws after.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/Node.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace sg {

class Physics2D;
class TweenManager;
class Input;
class Camera;
class Resources;
class Services;
class UiSystem;

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  /// The scene most recently created or stepped (there is one in the game).
  static Scene* Current();

  Node* Root() const { return root_.get(); }
  /// A new live node under `parent` (null: the root).
  Node* CreateNode(std::string name, Node* parent = nullptr);
  /// First node of that name anywhere in the scene, depth first; active ones only unless asked.
  Node* Find(std::string_view name, bool includeInactive = false) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    return root_->GetComponentInChildren<T>(includeInactive);
  }

  /// Deferred: the node (with its children) leaves at the end of this frame, or of the first
  /// frame at which `delaySeconds` have passed.
  void Destroy(Node* node, float delaySeconds = 0);
  void Destroy(Component* component);

  /// Runs one frame of `dt` seconds (the host has already read the pointer).
  void Frame(float dt);
  std::uint64_t FrameCount() const { return frame_; }
  double Time() const { return time_; }
  float DeltaTime() const { return dt_; }

  Physics2D& Physics() const { return *physics_; }
  TweenManager& Tweens() const { return *tweens_; }
  sg::Input& Input() const { return *input_; }
  sg::Camera& Camera() const { return *camera_; }
  sg::Resources& Resources() const { return *resources_; }
  sg::Services& Services() const { return *services_; }
  UiSystem& Ui() const { return *ui_; }

  /// Called by nodes whenever what is active in the hierarchy may have changed, so the update
  /// pass re-checks ancestors only when it has to.
  void NoteHierarchyChange() { ++hierarchyEpoch_; }
  /// Changes whenever a node is added, freed, moved to another parent or among its siblings, or
  /// shown or hidden, and whenever a component is added or freed.
  std::uint64_t HierarchyEpoch() const { return hierarchyEpoch_; }
  void NoteTransformChange() { ++transformEpoch_; }
  /// Changes whenever the local position, scale or rotation changes of a node that carries a
  /// collider or a body, or has one below it (see Node::MarkCarriesPhysics).
  std::uint64_t TransformEpoch() const { return transformEpoch_; }

  // --- timed routines (used by Component) ---
  RoutineHandle StartRoutine(Component* owner, Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopRoutinesOf(const Component* owner);
  bool IsRoutineRunning(RoutineHandle handle) const;
  std::size_t RoutineCount() const;

 private:
  struct RoutineEntry;
  struct PendingDestroy {
    Ref<Node> node;
    Ref<Component> component;
    double atTime;
  };
  void RunUpdates(float dt);
  void RunRoutines();
  bool StepRoutine(RoutineEntry& entry);
  void FlushDestroyed();

  std::unique_ptr<Node> root_;
  std::unique_ptr<Physics2D> physics_;
  std::unique_ptr<TweenManager> tweens_;
  std::unique_ptr<sg::Input> input_;
  std::unique_ptr<sg::Camera> camera_;
  std::unique_ptr<sg::Resources> resources_;
  std::unique_ptr<sg::Services> services_;
  std::unique_ptr<UiSystem> ui_;
  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  std::vector<PendingDestroy> pendingDestroy_;
  /// The components on active nodes that have an Update or still await Start, in tree order, as
  /// of `updateEpoch_`; walked again only after the hierarchy changed.
  std::vector<Component*> updateSnapshot_;
  std::uint64_t updateEpoch_ = ~std::uint64_t{0};
  std::uint64_t frame_ = 0;
  std::uint64_t hierarchyEpoch_ = 0;
  std::uint64_t transformEpoch_ = 0;
  std::uint64_t nextRoutineId_ = 1;
  double time_ = 0;
  float dt_ = 0;
};

/// Scene-wide game time, for routine waits that begin outside a frame.
struct RoutineClock {
  static std::uint64_t Frame();
  static double Time();
};

}  // namespace sg

#pragma once
// Node: a scene object. It has a name, an owned list of children, a local transform, an active
// flag and owned components. A node is "live" once it hangs under the scene root; components of a
// detached node (a template being built) get their Awake and OnEnable when it goes live, so a
// builder can fill in fields first, as a prefab's are before it is instantiated.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace sg {

class Scene;

class Node final : public Object {
 public:
  /// A detached node: no scene, no lifecycle calls until it is attached under a live node.
  static std::unique_ptr<Node> Make(std::string name);
  explicit Node(std::string name);
  ~Node() override;

  std::string name;

  // --- hierarchy ---
  Node* Parent() const { return parent_; }
  const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }
  std::size_t ChildCount() const { return children_.size(); }
  Node* Child(std::size_t i) const { return children_[i].get(); }
  /// Creates a child (live if this node is live).
  Node* CreateChild(std::string childName);
  /// Takes ownership of a detached node; its local transform is kept as it is.
  Node* AddChild(std::unique_ptr<Node> child);
  /// Moves this node under `newParent` (null: the scene root). With `keepWorld` the world position
  /// is kept, otherwise the local one.
  void SetParent(Node* newParent, bool keepWorld = true);
  /// This node carries a collider or a body: its moves, and those of every node above it, concern
  /// the physics (the scene's transform epoch). Once marked, a node stays marked.
  void MarkCarriesPhysics();
  int SiblingIndex() const;
  /// Moves this node to the end of its parent's children (drawn above its siblings).
  void SetAsLastSibling();
  /// Direct child of that name, or a path "a/b/c" through children (as a transform lookup).
  Node* Find(std::string_view path) const;
  /// First node of that name anywhere below this one, depth first (this node excluded).
  Node* FindDeep(std::string_view childName) const;
  bool IsChildOf(const Node* ancestor) const;

  Scene* GetScene() const { return scene_; }
  bool IsLive() const { return scene_ != nullptr; }
  /// True while the node is being torn down at the end of the frame.
  bool IsDestroying() const { return destroying_; }

  // --- transform (board units; rotation in degrees about z) ---
  Vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) {
    if (p != localPosition_) localPosition_ = p, NoteMoved();
  }
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) {
    if (s != localScale_) localScale_ = s, NoteMoved();
  }
  float LocalRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees) {
    if (degrees != localRotation_) localRotation_ = degrees, NoteMoved();
  }
  Vec3 Position() const;
  void SetPosition(Vec3 world);
  Vec3 LossyScale() const;
  float Rotation() const;
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

  // --- active state ---
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);

  // --- components ---
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    AttachComponent(std::move(owned));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    if constexpr (std::is_final_v<T>) {
      // A final class is matched by its exact type, which costs far less than a cast search.
      // Within one program its type name is one string, so comparing where the names are
      // finds it without comparing a single name's letters; only a miss looks at letters.
      const char* name = typeid(T).name();
      for (auto& c : components_)
        if (const Component* p = c.get(); p && typeid(*p).name() == name) return static_cast<T*>(c.get());
      for (auto& c : components_)
        if (const Component* p = c.get(); p && typeid(*p) == typeid(T)) return static_cast<T*>(c.get());
    } else {
      for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  /// This node first, then its descendants depth first; inactive ones only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Node* n = this; n; n = n->parent_)
      if (auto* t = n->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

 private:
  friend class Scene;
  friend class Component;

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& ch : children_) ch->template CollectInChildren<T>(out, includeInactive);
  }
  void AttachComponent(std::unique_ptr<Component> c);
  std::unique_ptr<Node> Detach();
  void GoLive(Scene* scene);
  void SetSceneRecursive(Scene* scene);
  /// Tells the scene a transform the physics follows changed, so it looks again.
  void NoteMoved();
  void PropagateActive(bool nowActive);
  void TearDown();

  Node* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vec3 localPosition_{};
  Vec3 localScale_{1, 1, 1};
  float localRotation_ = 0;
  bool activeSelf_ = true;
  bool destroying_ = false;
  bool carriesPhysics_ = false;  // it or a node below it carries a collider or a body
};

}  // namespace sg

/*
 * Keeps the tree of nodes: ownership, transforms, and the callbacks components get as nodes go
 * live, change activity or are torn down. A parent owns its children and a node its components,
 * while parent and scene pointers only refer back. World values are not stored but worked out
 * through the parents on each call. Structural changes are completed before callbacks run, and
 * flags on each component keep Awake to one call and OnEnable paired with OnDisable.
 */
#include "platform/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Scene.h"

namespace sg {

namespace {
// Turns counterclockwise about z: (1, 0) by 90 degrees becomes (0, 1). z is left alone.
Vec3 Rotate(Vec3 p, float degrees) {
  if (degrees == 0) return p;
  const float r = degrees * std::numbers::pi_v<float> / 180.f;
  const float c = std::cos(r), s = std::sin(r);
  return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}
// A zero scale cannot be undone, so the value passes through instead of becoming infinite or NaN.
float SafeDiv(float a, float b) { return b == 0 ? a : a / b; }
}  // namespace

std::unique_ptr<Node> Node::Make(std::string name) { return std::make_unique<Node>(std::move(name)); }

Node::Node(std::string n) : name(std::move(n)) {}

Node::~Node() {
  // Children first, so colliders on children are gone before a body on this node.
  children_.clear();
  components_.clear();
}

Node* Node::CreateChild(std::string childName) { return AddChild(Make(std::move(childName))); }

Node* Node::AddChild(std::unique_ptr<Node> child) {
  Node* raw = child.get();
  raw->parent_ = this;
  children_.push_back(std::move(child));
  if (raw->carriesPhysics_) MarkCarriesPhysics();
  if (scene_) scene_->NoteHierarchyChange();
  // Comes last because it may run Awake and OnEnable, which then find the child already in its
  // place.
  if (scene_ && !raw->scene_) raw->GoLive(scene_);
  return raw;
}

// Hands ownership to the caller, and dropping the result destroys the node. scene_ is left set,
// which lets SetParent tell a move within the scene from a first entry.
std::unique_ptr<Node> Node::Detach() {
  if (!parent_) return nullptr;
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
  std::unique_ptr<Node> self = std::move(*it);
  siblings.erase(it);
  parent_ = nullptr;
  return self;
}

void Node::SetParent(Node* newParent, bool keepWorld) {
  if (!newParent) newParent = scene_ ? scene_->Root() : nullptr;
  // A node cannot become its own descendant.
  if (!newParent || newParent == parent_ || newParent == this || newParent->IsChildOf(this)) return;
  // World values and activity are read while the old parents are still attached; after Detach they
  // could no longer be worked out.
  const Vec3 world = Position();
  const Vec3 worldScale = LossyScale();
  const float worldRotation = Rotation();
  const bool wasActive = ActiveInHierarchy();
  std::unique_ptr<Node> self = Detach();
  if (!self) return;  // the root has no parent to leave
  if (scene_) scene_->NoteHierarchyChange();
  self->parent_ = newParent;
  newParent->children_.push_back(std::move(self));
  if (carriesPhysics_) newParent->MarkCarriesPhysics();
  if (keepWorld) {
    const Vec3 ps = newParent->LossyScale();
    // Divides out the new parent's share: world scale 2 under a parent of scale 4 becomes local
    // 0.5.
    SetLocalScale({SafeDiv(worldScale.x, ps.x), SafeDiv(worldScale.y, ps.y), SafeDiv(worldScale.z, ps.z)});
    SetLocalRotation(worldRotation - newParent->Rotation());
    SetPosition(world);
  }
  if (newParent->scene_ && !scene_) {
    GoLive(newParent->scene_);
  } else if (scene_ && wasActive != ActiveInHierarchy()) {
    PropagateActive(!wasActive);
  }
}

int Node::SiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (s[i].get() == this) return static_cast<int>(i);
  return -1;
}

void Node::SetAsLastSibling() {
  if (!parent_) return;
  auto& s = parent_->children_;
  auto it = std::find_if(s.begin(), s.end(), [this](const std::unique_ptr<Node>& c) { return c.get() == this; });
  // Moves this node to the end and keeps the others in order: A B C becomes B C A for A.
  if (it != s.end()) std::rotate(it, it + 1, s.end());
  if (scene_) scene_->NoteHierarchyChange();  // the order of updates follows the tree
}

// Takes one child name per slash, inactive nodes included. The first child with a matching name is
// followed without trying later ones of the same name; an empty path gives this node.
Node* Node::Find(std::string_view path) const {
  const Node* at = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Node* next = nullptr;
    for (auto& c : at->children_)
      if (c->name == part) {
        next = c.get();
        break;
      }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Node*>(at);
}

// Searches depth first, so a match deep under the first child is found before a direct second
// child of that name.
Node* Node::FindDeep(std::string_view childName) const {
  for (auto& c : children_) {
    if (c->name == childName) return c.get();
    if (Node* n = c->FindDeep(childName)) return n;
  }
  return nullptr;
}

bool Node::IsChildOf(const Node* ancestor) const {
  for (const Node* n = parent_; n; n = n->parent_)
    if (n == ancestor) return true;
  return false;
}

// Scales, rotates, then moves, and repeats this in each parent. At position (1, 0), rotation 90
// and scale 2, the point (1, 0) becomes (2, 0), (0, 2), then (1, 2).
Vec3 Node::TransformPoint(Vec3 p) const {
  const Vec3 scaled{p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
  const Vec3 inParent = localPosition_ + Rotate(scaled, localRotation_);
  return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vec3 Node::InverseTransformPoint(Vec3 world) const {
  // Undoes the steps in reverse, so the outermost parent comes first.
  const Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
  const Vec3 r = Rotate(inParent - localPosition_, -localRotation_);
  return {SafeDiv(r.x, localScale_.x), SafeDiv(r.y, localScale_.y), SafeDiv(r.z, localScale_.z)};
}

Vec3 Node::Position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Node::SetPosition(Vec3 world) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world); }

void Node::NoteMoved() {
  // The hint's hand, a label or a dialog moving every frame leaves the physics at rest.
  if (scene_ && carriesPhysics_) scene_->NoteTransformChange();
}

void Node::MarkCarriesPhysics() {
  // Can stop at the first marked node because a marked node's ancestors are marked too; AddChild
  // and SetParent keep this true by marking the new parent.
  for (Node* n = this; n && !n->carriesPhysics_; n = n->parent_) n->carriesPhysics_ = true;
}

Vec3 Node::LossyScale() const {
  Vec3 s = localScale_;
  for (const Node* n = parent_; n; n = n->parent_)
    s = {s.x * n->localScale_.x, s.y * n->localScale_.y, s.z * n->localScale_.z};
  return s;
}

float Node::Rotation() const {
  float r = localRotation_;
  // Angles are summed without wrapping: 350 and 20 give 370.
  for (const Node* n = parent_; n; n = n->parent_) r += n->localRotation_;
  return r;
}

bool Node::ActiveInHierarchy() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->activeSelf_) return false;
  return true;
}

void Node::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const bool was = ActiveInHierarchy();
  activeSelf_ = active;
  const bool now = ActiveInHierarchy();
  if (scene_) scene_->NoteHierarchyChange();
  // Under an inactive ancestor both values are false, so only the node's own flag changes.
  if (scene_ && was != now) PropagateActive(now);
}

void Node::AttachComponent(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->node_ = this;
  components_.push_back(std::move(c));
  if (scene_) scene_->NoteHierarchyChange();
  if (scene_ && ActiveInHierarchy()) {
    raw->awoken_ = true;
    raw->Awake();
    // Checked again because Awake may have disabled the component, turned the node off, or already
    // caused OnEnable.
    if (raw->enabled_ && !raw->enabledCalled_ && !raw->destroyed_ && ActiveInHierarchy()) {
      raw->enabledCalled_ = true;
      raw->OnEnable();
    }
  }
}

void Node::GoLive(Scene* scene) {
  // The whole subtree gets its scene before the first callback, so an Awake can already use nodes
  // further down.
  SetSceneRecursive(scene);
  if (ActiveInHierarchy()) PropagateActive(true);
}

void Node::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& c : children_) c->SetSceneRecursive(scene);
}

void Node::PropagateActive(bool nowActive) {
  // Index loops: a callback may add components or children while we walk.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroyed_) continue;
    if (nowActive) {
      if (!c->awoken_) {
        // Set before the call, so an activation change made inside Awake does not run it a second
        // time.
        c->awoken_ = true;
        c->Awake();
      }
      if (c->enabled_ && !c->enabledCalled_ && ActiveInHierarchy()) {
        c->enabledCalled_ = true;
        c->OnEnable();
      }
    } else {
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
      }
      if (scene_) scene_->StopRoutinesOf(c);
    }
  }
  for (std::size_t i = 0; i < children_.size(); ++i) {
    Node* ch = children_[i].get();
    // A child switched off itself was inactive before and stays so, so its subtree needs no
    // callbacks.
    if (ch->activeSelf_ && ch->scene_) ch->PropagateActive(nowActive);
  }
}

// Ends the subtree's life without freeing it: children first, then for each component OnDisable if
// OnEnable is outstanding, its routines stopped, and OnDestroy only if it was ever awoken.
// destroyed_ makes a second call skip the component.
void Node::TearDown() {
  destroying_ = true;
  if (scene_) scene_->NoteHierarchyChange();
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->TearDown();
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroyed_) continue;
    if (c->enabledCalled_) {
      c->enabledCalled_ = false;
      c->OnDisable();
    }
    if (scene_) scene_->StopRoutinesOf(c);
    if (c->awoken_) c->OnDestroy();
    c->destroyed_ = true;
  }
}

}  // namespace sg

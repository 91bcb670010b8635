#pragma once
// The physics world: one Box2D world with zero gravity, stepped once per frame at 1/60 s.
//
// Bodies and nodes are kept in step both ways: before a step a node that was moved (by code or a
// tween) teleports its body, after the step every moving body writes its node's world x and y
// (and rotation unless frozen). Colliders come into play with their component and node and leave
// with them; a collider whose body goes away moves to the next body up or becomes static.
// Query-only colliders are in the list OverlapPoint searches but have no Box2D fixture.
//
// Seams: Box2D picks a contact normal from one of the two boxes' faces, so a box sliding along a
// row of separate boxes can catch on the side face of the next box (a "ghost" contact) and stop.
// Every box is therefore built with one short bevel per corner: long along x on dynamic bodies and
// long along y on everything else. For any pair sliding along a row or a column, one of the two
// offers a bevel face nearly parallel to the slide, which wins the contact and lifts the box over
// the seam.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Math.h"

class b2World;
class b2Body;

namespace sg {

class Scene;
class Node;
class Rigidbody2D;
class BoxCollider2D;

class Physics2D {
 public:
  static constexpr float kTimeStep = 1.f / 60.f;
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;

  explicit Physics2D(Scene& scene);
  ~Physics2D();
  Physics2D(const Physics2D&) = delete;
  Physics2D& operator=(const Physics2D&) = delete;

  /// Syncs moved nodes to their bodies, steps the world once by kTimeStep (whatever `dt` is),
  /// syncs bodies back to their nodes.
  void Step(float dt);
  /// Brings bodies and colliders up to date with their nodes (moves, rescales, re-parenting)
  /// without stepping. Step does it first; queries between frames may call it.
  void SyncTransforms();

  /// The collider containing the world point (triggers included), null if none. Of several, the
  /// one whose node has the lowest world z; on a tie, the one that came into play first.
  BoxCollider2D* OverlapPoint(Vec2 world) const;
  /// Every collider containing the point, in the order OverlapPoint ranks them.
  std::vector<BoxCollider2D*> OverlapPointAll(Vec2 world) const;
  /// Whether the body's solid colliders, were the body at `world` (same angle), would stay clear
  /// of every other solid collider. Triggers on either side are ignored; skins count, so two
  /// boxes at rest against each other overlap. A body out of play fits nowhere.
  bool BodyFitsAt(const Rigidbody2D& body, Vec2 world) const;

  b2World& World() const { return *world_; }
  std::size_t BodyCount() const { return bodies_.size(); }
  std::size_t ColliderCount() const { return colliders_.size(); }

 private:
  friend class Rigidbody2D;
  friend class BoxCollider2D;

  void AddBody(Rigidbody2D& body);
  void RemoveBody(Rigidbody2D& body);
  void AddCollider(BoxCollider2D& collider);
  void RemoveCollider(BoxCollider2D& collider);
  void RebuildCollider(BoxCollider2D& collider);
  void RebuildCollidersOf(const Rigidbody2D& body);

  /// The nearest body in play on the collider's node or an ancestor.
  static Rigidbody2D* FindOwner(const BoxCollider2D& collider);
  void Attach(BoxCollider2D& collider, Rigidbody2D* owner);
  void Detach(BoxCollider2D& collider);
  void SyncCollider(BoxCollider2D& collider);
  static bool ChainUnchanged(const BoxCollider2D& collider);
  static void RecordChain(BoxCollider2D& collider);
  void SyncBody(Rigidbody2D& body);
  void PrepareMoves();
  void FinishMoves();
  void WriteBack(Rigidbody2D& body);

  /// Whether bodies and colliders were synced with the nodes at the scene's present epochs.
  bool InSync() const;
  void NoteInSync();

  Scene& scene_;
  std::uint64_t syncedTransforms_ = ~std::uint64_t{0}, syncedHierarchy_ = ~std::uint64_t{0};
  std::unique_ptr<b2World> world_;
  std::vector<Rigidbody2D*> bodies_;       // in play; each unregisters before it goes
  std::vector<BoxCollider2D*> colliders_;  // in play; each unregisters before it goes
  std::uint64_t nextOrder_ = 1;
};

}  // namespace sg

#pragma once
// A box collider in the node's local frame, scaled with the node. It belongs to the nearest body
// on its node or an ancestor; without one it is a static collider. It is out of play while its
// node is inactive or the component is disabled.
//
// The box's corners carry a small bevel (see Physics2D) so that a dragged box slides over the
// seams between neighbouring boxes instead of catching on them.

#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

class b2Body;
class b2Fixture;

namespace sg {

class Node;
class Physics2D;
class Rigidbody2D;

class BoxCollider2D final : public Component {
 public:
  BoxCollider2D();
  ~BoxCollider2D() override;

  /// Board units, before the node's scale.
  Vec2 Size() const { return size_; }
  void SetSize(Vec2 size);
  Vec2 Offset() const { return offset_; }
  void SetOffset(Vec2 offset);
  /// A trigger lets bodies pass; a solid collider blocks them.
  bool IsTrigger() const { return trigger_; }
  void SetTrigger(bool trigger);
  /// Rounded skin around the box (Box2D polygon radius), board units. It adds to Box2D's own
  /// skin of 0.01 and makes the collider that much larger on every side.
  float EdgeRadius() const { return edgeRadius_; }
  void SetEdgeRadius(float radius);
  /// Seam bevels on the corners (on by default). Off gives a plain Box2D box.
  bool CornerBevel() const { return bevel_; }
  void SetCornerBevel(bool on);
  /// A query-only collider answers OverlapPoint (and comes and goes with its node and component
  /// like any other) but has no Box2D fixture: it neither blocks nor meets bodies, and costs the
  /// physics step nothing. For boxes that only catch presses.
  bool QueryOnly() const { return queryOnly_; }
  void SetQueryOnly(bool on);
  Rigidbody2D* AttachedRigidbody() const;

  /// True if the world point lies inside the box (the box as sized, bevels and skin ignored).
  bool ContainsPoint(Vec2 world) const;

  /// The Box2D fixture, or null while out of play or query-only.
  b2Fixture* Fixture() const { return fixture_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Physics2D;
  Vec2 size_{1, 1};
  Vec2 offset_{};
  float edgeRadius_ = 0;
  bool trigger_ = false;
  bool bevel_ = true;
  bool queryOnly_ = false;
  b2Fixture* fixture_ = nullptr;

  // Engine bookkeeping, owned by Physics2D while the collider is in play.
  Physics2D* physics_ = nullptr;
  Rigidbody2D* owner_ = nullptr;   // null: the collider sits on its own static body
  b2Body* staticBody_ = nullptr;
  std::uint64_t order_ = 0;        // when it came into play; breaks ties between overlaps
  // The pose the fixture was built for, to spot moves and rescales that need a rebuild.
  Vec2 builtCenter_{}, builtHalf_{};
  float builtAngle_ = 0;
  bool builtForDynamic_ = false;
  Vec2 staticPosition_{};
  float staticRotation_ = 0;
  // The node and its ancestors as of the last sync: while none of them moved, rescaled or was
  // re-parented, the collider needs no work.
  struct ChainLink {
    const Node* node;
    Vec3 position, scale;
    float rotation;
  };
  std::vector<ChainLink> chain_;
};

}  // namespace sg

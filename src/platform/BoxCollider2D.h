#pragma once
// A box collider in the node's local frame, scaled with the node. It belongs to the nearest body
// on its node or an ancestor; without one it is a static collider. It is out of play while its
// node is inactive or the component is disabled.

#include "platform/Component.h"
#include "platform/Math.h"

class b2Fixture;

namespace sg {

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
  /// Rounded skin around the box (Box2D polygon radius), board units.
  float EdgeRadius() const { return edgeRadius_; }
  void SetEdgeRadius(float radius);
  Rigidbody2D* AttachedRigidbody() const;

  b2Fixture* Fixture() const { return fixture_; }

 private:
  friend class Physics2D;
  Vec2 size_{1, 1};
  Vec2 offset_{};
  float edgeRadius_ = 0;
  bool trigger_ = false;
  b2Fixture* fixture_ = nullptr;
};

}  // namespace sg

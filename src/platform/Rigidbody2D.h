#pragma once
// A 2D physics body on a node. Colliders on the node and on its descendants (up to the next body)
// belong to it. The body follows its node when the node is moved, and moves its node when
// physics moves it. Destroying the component takes the body out of play at once.

#include <cstdint>

#include "platform/Component.h"
#include "platform/Math.h"

class b2Body;

namespace sg {

class Physics2D;

enum class BodyType { Static, Kinematic, Dynamic };

class Rigidbody2D final : public Component {
 public:
  Rigidbody2D();
  ~Rigidbody2D() override;

  BodyType GetBodyType() const { return type_; }
  void SetBodyType(BodyType type);
  /// Board units per second.
  Vec2 Velocity() const;
  void SetVelocity(Vec2 velocity);
  /// World position of the body (board units).
  Vec2 Position() const;
  /// Moves the body to `world` over the next physics step; a dynamic body is stopped by the
  /// colliders in its way. The velocity this takes lasts for that one step only.
  void MovePosition(Vec2 world);
  void SetConstraints(bool freezeX, bool freezeY, bool freezeRotation);
  bool FreezeX() const { return freezeX_; }
  bool FreezeY() const { return freezeY_; }
  bool FreezeRotation() const { return freezeRotation_; }
  /// Continuous collision detection (Box2D's bullet flag).
  void SetContinuous(bool on);
  bool Continuous() const { return continuous_; }
  void WakeUp();

  /// Engine side: the Box2D body, or null while the component is not in play.
  b2Body* Body() const { return body_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Physics2D;
  BodyType type_ = BodyType::Dynamic;
  bool freezeX_ = false, freezeY_ = false, freezeRotation_ = false;
  bool continuous_ = false;
  b2Body* body_ = nullptr;

  // Engine bookkeeping, owned by Physics2D while the body is in play.
  Physics2D* physics_ = nullptr;
  Vec2 velocity_{};          // kept while there is no Box2D body
  bool movePending_ = false;
  Vec2 moveTarget_{};
  Vec2 velocityBeforeMove_{};
  Vec2 syncedPosition_{};    // node world position as of the last sync, to spot moved nodes
  float syncedRotation_ = 0;
  Vec3 syncedScale_{1, 1, 1};
  bool scaleChanged_ = false;  // during a sync: its colliders must rebuild
  Vec2 frozenPosition_{};    // where a frozen axis holds the body during a step
};

}  // namespace sg

#include "platform/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/BoxCollider2D.h"
#include "platform/Node.h"
#include "platform/Rigidbody2D.h"
#include "platform/Scene.h"

namespace sg {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.f;
constexpr float kRadToDeg = 180.f / std::numbers::pi_v<float>;
// Box2D cannot build a box thinner than this; a zero-size collider becomes a speck.
constexpr float kMinHalfExtent = 0.0025f;
// Seam bevel: the long leg runs along the face the box slides on, the short one rises off it.
// Small enough to leave the box's outline a box; long and flat enough that the bevel's face, not
// the neighbour's side, is the one Box2D picks at a seam.
constexpr float kBevelLongLeg = 0.1f;
constexpr float kBevelLongLegFraction = 0.2f;  // of the box's shorter side, for small boxes
constexpr float kBevelShortLegRatio = 0.2f;
constexpr float kMinBevelLeg = 0.005f;         // below this Box2D would weld the vertices
// Float noise on a collider's pose relative to its body, below which it is not rebuilt.
constexpr float kPoseEpsilon = 1e-4f;
// The board is frictionless: a piece pressed against a wall still slides along it.
constexpr float kFriction = 0.f;
constexpr float kDensity = 1.f;

b2BodyType ToBox2D(BodyType type) {
  switch (type) {
    case BodyType::Static: return b2_staticBody;
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Dynamic: break;
  }
  return b2_dynamicBody;
}

Vec2 RotateDeg(Vec2 p, float degrees) {
  if (degrees == 0) return p;
  const float r = degrees * kDegToRad;
  const float c = std::cos(r), s = std::sin(r);
  return {p.x * c - p.y * s, p.x * s + p.y * c};
}

}  // namespace

bool Physics2D::ChainUnchanged(const BoxCollider2D& c) {
  // The links run from the collider's node up to its body's node (or to the root for a static
  // collider); above a body only its scale matters, which SyncBody watches.
  const Node* node = c.GetNode();
  for (const auto& link : c.chain_) {
    if (link.node != node || link.position != node->LocalPosition() || link.scale != node->LocalScale() ||
        link.rotation != node->LocalRotation())
      return false;
    node = node->Parent();
  }
  if (!c.owner_) return node == nullptr;
  return node == c.owner_->GetNode() && !c.owner_->scaleChanged_;
}

void Physics2D::RecordChain(BoxCollider2D& c) {
  auto& chain = c.chain_;
  chain.clear();
  const Node* stop = c.owner_ ? c.owner_->GetNode() : nullptr;
  for (const Node* node = c.GetNode(); node != stop && node; node = node->Parent())
    chain.push_back({node, node->LocalPosition(), node->LocalScale(), node->LocalRotation()});
}

namespace {

bool Near(Vec2 a, Vec2 b) { return std::abs(a.x - b.x) <= kPoseEpsilon && std::abs(a.y - b.y) <= kPoseEpsilon; }

struct BoxPose {
  Vec2 center;  // in the frame's coordinates (the body's)
  Vec2 half;
  float angle;  // degrees, relative to the frame
};

BoxPose PoseIn(const BoxCollider2D& collider, const Node& frame) {
  const Node& node = *collider.GetNode();
  const Vec3 world = node.TransformPoint({collider.Offset().x, collider.Offset().y, 0});
  const Vec3 scale = node.LossyScale();
  const Vec2 half{std::abs(collider.Size().x * scale.x) / 2, std::abs(collider.Size().y * scale.y) / 2};
  const float frameRotation = frame.Rotation();
  return {RotateDeg(world.xy() - frame.Position().xy(), -frameRotation), half,
          node.Rotation() - frameRotation};
}

void MakeBox(b2PolygonShape& shape, const BoxPose& pose, bool bevel, bool forDynamic) {
  const float hx = std::max(pose.half.x, kMinHalfExtent);
  const float hy = std::max(pose.half.y, kMinHalfExtent);
  const b2Vec2 center(pose.center.x, pose.center.y);
  const float angle = pose.angle * kDegToRad;
  const float longLeg = std::min(kBevelLongLeg, kBevelLongLegFraction * 2 * std::min(hx, hy));
  const float shortLeg = longLeg * kBevelShortLegRatio;
  if (!bevel || shortLeg < kMinBevelLeg) {
    shape.SetAsBox(hx, hy, center, angle);
    return;
  }
  const float bx = forDynamic ? longLeg : shortLeg;
  const float by = forDynamic ? shortLeg : longLeg;
  const b2Rot rot(angle);
  b2Vec2 v[8] = {{-hx + bx, -hy}, {hx - bx, -hy}, {hx, -hy + by}, {hx, hy - by},
                 {hx - bx, hy},   {-hx + bx, hy}, {-hx, hy - by}, {-hx, -hy + by}};
  for (b2Vec2& p : v) p = b2Mul(rot, p) + center;
  shape.Set(v, 8);
}

}  // namespace

Physics2D::Physics2D(Scene& scene) : scene_(scene), world_(std::make_unique<b2World>(b2Vec2(0, 0))) {}

Physics2D::~Physics2D() {
  // The scene tears its nodes down first, so nothing should be left; if something is, it must
  // not reach for this world later.
  for (Rigidbody2D* b : bodies_) {
    b->body_ = nullptr;
    b->physics_ = nullptr;
  }
  for (BoxCollider2D* c : colliders_) {
    c->fixture_ = nullptr;
    c->staticBody_ = nullptr;
    c->owner_ = nullptr;
    c->physics_ = nullptr;
  }
}

void Physics2D::Step(float) {
  SyncTransforms();
  PrepareMoves();
  world_->Step(kTimeStep, kVelocityIterations, kPositionIterations);
  FinishMoves();
  for (Rigidbody2D* b : bodies_) WriteBack(*b);
  NoteInSync();  // the nodes now stand where their bodies do
}

bool Physics2D::InSync() const {
  return syncedTransforms_ == scene_.TransformEpoch() && syncedHierarchy_ == scene_.HierarchyEpoch();
}

void Physics2D::NoteInSync() {
  syncedTransforms_ = scene_.TransformEpoch();
  syncedHierarchy_ = scene_.HierarchyEpoch();
}

void Physics2D::SyncTransforms() {
  // Colliders and bodies that come, go or change are handled as they do; only a moved, rescaled
  // or re-parented node can leave one behind, so a board at rest skips the walk.
  if (InSync()) return;
  for (Rigidbody2D* b : bodies_) SyncBody(*b);
  for (BoxCollider2D* c : colliders_) SyncCollider(*c);
  for (Rigidbody2D* b : bodies_) b->scaleChanged_ = false;
  NoteInSync();
}

// --- queries ---

std::vector<BoxCollider2D*> Physics2D::OverlapPointAll(Vec2 world) const {
  struct Hit {
    BoxCollider2D* collider;
    float z;
  };
  std::vector<Hit> hits;
  for (BoxCollider2D* c : colliders_)
    if (c->ContainsPoint(world)) hits.push_back({c, c->GetNode()->Position().z});
  std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    return a.z != b.z ? a.z < b.z : a.collider->order_ < b.collider->order_;
  });
  std::vector<BoxCollider2D*> out;
  out.reserve(hits.size());
  for (const Hit& h : hits) out.push_back(h.collider);
  return out;
}

BoxCollider2D* Physics2D::OverlapPoint(Vec2 world) const {
  BoxCollider2D* best = nullptr;
  float bestZ = 0;
  for (BoxCollider2D* c : colliders_) {
    if (!c->ContainsPoint(world)) continue;
    const float z = c->GetNode()->Position().z;
    if (!best || z < bestZ) {  // colliders_ is in order of coming into play, so ties keep the first
      best = c;
      bestZ = z;
    }
  }
  return best;
}

bool Physics2D::BodyFitsAt(const Rigidbody2D& rb, Vec2 world) const {
  const b2Body* body = rb.body_;
  if (!body) return false;
  const b2Transform at(b2Vec2(world.x, world.y), b2Rot(body->GetAngle()));
  struct Probe final : b2QueryCallback {
    const b2Body* self;
    const b2Shape* shape;
    b2Transform at;
    bool hit = false;
    bool ReportFixture(b2Fixture* other) override {
      if (other->GetBody() == self || other->IsSensor()) return true;
      hit = b2TestOverlap(shape, 0, other->GetShape(), 0, at, other->GetBody()->GetTransform());
      return !hit;
    }
  };
  for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
    if (f->IsSensor()) continue;
    Probe probe;
    probe.self = body;
    probe.shape = f->GetShape();
    probe.at = at;
    b2AABB box;
    probe.shape->ComputeAABB(&box, at, 0);
    world_->QueryAABB(&probe, box);
    if (probe.hit) return false;
  }
  return true;
}

// --- bodies ---

void Physics2D::AddBody(Rigidbody2D& rb) {
  Node& node = *rb.GetNode();
  const Vec3 p = node.Position();
  const float rotation = node.Rotation();
  b2BodyDef def;
  def.type = ToBox2D(rb.type_);
  def.position.Set(p.x, p.y);
  def.angle = rotation * kDegToRad;
  def.fixedRotation = rb.freezeRotation_;
  def.bullet = rb.continuous_;
  def.linearVelocity.Set(rb.velocity_.x, rb.velocity_.y);
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&rb);
  rb.body_ = world_->CreateBody(&def);
  rb.physics_ = this;
  rb.syncedPosition_ = p.xy();
  rb.syncedRotation_ = rotation;
  rb.syncedScale_ = node.LossyScale();
  bodies_.push_back(&rb);
  node.MarkCarriesPhysics();
  // Colliders already in play below this node now belong to it (unless a nearer body holds them).
  for (BoxCollider2D* c : node.GetComponentsInChildren<BoxCollider2D>()) {
    if (c->physics_ != this || c->owner_ == &rb || FindOwner(*c) != &rb) continue;
    Detach(*c);
    Attach(*c, &rb);
  }
}

void Physics2D::RemoveBody(Rigidbody2D& rb) {
  std::vector<BoxCollider2D*> orphans;
  for (BoxCollider2D* c : colliders_) {
    if (c->owner_ != &rb) continue;
    c->fixture_ = nullptr;  // goes with the body
    c->owner_ = nullptr;
    orphans.push_back(c);
  }
  const b2Vec2 v = rb.body_->GetLinearVelocity();
  rb.velocity_ = {v.x, v.y};
  world_->DestroyBody(rb.body_);
  rb.body_ = nullptr;
  rb.physics_ = nullptr;
  rb.movePending_ = false;
  std::erase(bodies_, &rb);
  // A collider still in play moves to the next body up, or becomes static. One that is leaving
  // with the body (its node going inactive or being destroyed) waits for its own OnDisable.
  for (BoxCollider2D* c : orphans) {
    const Node& n = *c->GetNode();
    if (n.ActiveInHierarchy() && !n.IsDestroying()) Attach(*c, FindOwner(*c));
  }
}

void Physics2D::SyncBody(Rigidbody2D& rb) {
  const Node& node = *rb.GetNode();
  const Vec3 scale = node.LossyScale();
  if (scale != rb.syncedScale_) {
    rb.syncedScale_ = scale;
    rb.scaleChanged_ = true;  // its colliders rebuild in this sync
  }
  const Vec3 p = node.Position();
  const float rotation = node.Rotation();
  if (p.x == rb.syncedPosition_.x && p.y == rb.syncedPosition_.y && rotation == rb.syncedRotation_) return;
  rb.body_->SetTransform(b2Vec2(p.x, p.y), rotation * kDegToRad);
  rb.body_->SetAwake(true);
  rb.syncedPosition_ = p.xy();
  rb.syncedRotation_ = rotation;
}

void Physics2D::PrepareMoves() {
  for (Rigidbody2D* rb : bodies_) {
    b2Body& body = *rb->body_;
    if (rb->movePending_ && rb->type_ == BodyType::Static) {
      // A static body has no velocity to carry it; it jumps, and its node with it.
      rb->movePending_ = false;
      Node& node = *rb->GetNode();
      node.SetPosition({rb->moveTarget_.x, rb->moveTarget_.y, node.Position().z});
      SyncBody(*rb);
    } else if (rb->movePending_) {
      const b2Vec2 v = body.GetLinearVelocity();
      rb->velocityBeforeMove_ = {v.x, v.y};
      const b2Vec2 to(rb->moveTarget_.x, rb->moveTarget_.y);
      body.SetLinearVelocity((1.f / kTimeStep) * (to - body.GetPosition()));
    }
    if (rb->freezeX_ || rb->freezeY_) {
      const b2Vec2 p = body.GetPosition();
      rb->frozenPosition_ = {p.x, p.y};
      b2Vec2 v = body.GetLinearVelocity();
      if (rb->freezeX_) v.x = 0;
      if (rb->freezeY_) v.y = 0;
      body.SetLinearVelocity(v);
    }
  }
}

void Physics2D::FinishMoves() {
  for (Rigidbody2D* rb : bodies_) {
    b2Body& body = *rb->body_;
    if (rb->movePending_) {
      rb->movePending_ = false;
      body.SetLinearVelocity(b2Vec2(rb->velocityBeforeMove_.x, rb->velocityBeforeMove_.y));
    }
    if (!rb->freezeX_ && !rb->freezeY_) continue;
    // Contacts may have pushed the body along a frozen axis; hold it where it was.
    b2Vec2 p = body.GetPosition();
    b2Vec2 v = body.GetLinearVelocity();
    if (rb->freezeX_) p.x = rb->frozenPosition_.x, v.x = 0;
    if (rb->freezeY_) p.y = rb->frozenPosition_.y, v.y = 0;
    if (p != body.GetPosition()) body.SetTransform(p, body.GetAngle());
    body.SetLinearVelocity(v);
  }
}

void Physics2D::WriteBack(Rigidbody2D& rb) {
  const b2Body& body = *rb.body_;
  if (rb.type_ == BodyType::Static || !body.IsAwake()) return;
  const b2Vec2 p = body.GetPosition();
  Node& node = *rb.GetNode();
  if (p.x != rb.syncedPosition_.x || p.y != rb.syncedPosition_.y)
    node.SetPosition({p.x, p.y, node.Position().z});
  if (!rb.freezeRotation_) {
    const float degrees = body.GetAngle() * kRadToDeg;
    if (degrees != rb.syncedRotation_) {
      const Node* parent = node.Parent();
      node.SetLocalRotation(degrees - (parent ? parent->Rotation() : 0.f));
    }
  }
  rb.syncedPosition_ = node.Position().xy();
  rb.syncedRotation_ = node.Rotation();
}

// --- colliders ---

Rigidbody2D* Physics2D::FindOwner(const BoxCollider2D& collider) {
  for (const Node* n = collider.GetNode(); n; n = n->Parent())
    for (const auto& component : n->Components())
      if (auto* rb = dynamic_cast<Rigidbody2D*>(component.get()); rb && rb->body_) return rb;
  return nullptr;
}

void Physics2D::AddCollider(BoxCollider2D& c) {
  c.physics_ = this;
  c.order_ = nextOrder_++;
  colliders_.push_back(&c);
  c.GetNode()->MarkCarriesPhysics();
  Attach(c, FindOwner(c));
}

void Physics2D::RemoveCollider(BoxCollider2D& c) {
  Detach(c);
  c.physics_ = nullptr;
  std::erase(colliders_, &c);
}

void Physics2D::RebuildCollider(BoxCollider2D& c) {
  Rigidbody2D* owner = c.owner_;
  Detach(c);
  Attach(c, owner ? owner : FindOwner(c));
}

void Physics2D::RebuildCollidersOf(const Rigidbody2D& rb) {
  for (BoxCollider2D* c : colliders_)
    if (c->owner_ == &rb) RebuildCollider(*c);
}

void Physics2D::Attach(BoxCollider2D& c, Rigidbody2D* owner) {
  if (c.queryOnly_) return;  // no fixture; its body is looked up when asked for
  Node& node = *c.GetNode();
  b2Body* body = nullptr;
  const Node* frame = &node;
  if (owner) {
    body = owner->body_;
    frame = owner->GetNode();
  } else {
    const Vec3 p = node.Position();
    c.staticPosition_ = p.xy();
    c.staticRotation_ = node.Rotation();
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(p.x, p.y);
    def.angle = c.staticRotation_ * kDegToRad;
    body = c.staticBody_ = world_->CreateBody(&def);
  }
  const BoxPose pose = PoseIn(c, *frame);
  const bool forDynamic = owner && owner->type_ == BodyType::Dynamic;
  b2PolygonShape shape;
  MakeBox(shape, pose, c.bevel_, forDynamic);
  shape.m_radius = b2_polygonRadius + std::max(0.f, c.edgeRadius_);
  b2FixtureDef def;
  def.shape = &shape;
  def.density = kDensity;
  def.friction = kFriction;
  def.restitution = 0;
  def.isSensor = c.trigger_;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
  c.fixture_ = body->CreateFixture(&def);
  c.owner_ = owner;
  c.builtCenter_ = pose.center;
  c.builtHalf_ = pose.half;
  c.builtAngle_ = pose.angle;
  c.builtForDynamic_ = forDynamic;
  RecordChain(c);
}

void Physics2D::Detach(BoxCollider2D& c) {
  if (c.staticBody_) {
    world_->DestroyBody(c.staticBody_);  // takes the fixture with it
  } else if (c.fixture_ && c.owner_ && c.owner_->body_) {
    c.owner_->body_->DestroyFixture(c.fixture_);
  }
  c.staticBody_ = nullptr;
  c.fixture_ = nullptr;
  c.owner_ = nullptr;
}

void Physics2D::SyncCollider(BoxCollider2D& c) {
  // Bodies come and go through AddBody and RemoveBody; only a move, rescale or re-parenting on
  // the way up can change what this collider needs.
  if (c.queryOnly_ || (c.fixture_ && ChainUnchanged(c))) return;
  Rigidbody2D* owner = FindOwner(c);
  if (owner != c.owner_ || !c.fixture_) {  // re-parented under another body, or out from one
    Detach(c);
    Attach(c, owner);
    return;
  }
  RecordChain(c);
  const Node& node = *c.GetNode();
  if (!owner) {
    const Vec3 p = node.Position();
    const float rotation = node.Rotation();
    if (p.x != c.staticPosition_.x || p.y != c.staticPosition_.y || rotation != c.staticRotation_) {
      c.staticBody_->SetTransform(b2Vec2(p.x, p.y), rotation * kDegToRad);
      c.staticPosition_ = p.xy();
      c.staticRotation_ = rotation;
    }
  }
  const BoxPose pose = PoseIn(c, owner ? *owner->GetNode() : node);
  const bool forDynamic = owner && owner->type_ == BodyType::Dynamic;
  if (!Near(pose.center, c.builtCenter_) || !Near(pose.half, c.builtHalf_) ||
      std::abs(pose.angle - c.builtAngle_) > kPoseEpsilon || forDynamic != c.builtForDynamic_)
    RebuildCollider(c);
}

}  // namespace sg

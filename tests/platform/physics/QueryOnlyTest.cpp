// Query-only colliders: found by the point query like any other, never in the Box2D world.

#include "PhysicsFixture.h"

namespace sg::test {
namespace {

using QueryOnly = PhysicsTest;

// Walks Box2D's own linked lists, bodies first and then the fixtures of each, so a fixture counts
// whichever body holds it.
int FixturesInWorld(const b2World& world) {
  int n = 0;
  for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext())
    for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) ++n;
  return n;
}

TEST_F(QueryOnly, IsFoundByThePointQueryButNeverMeetsABodyUntilSwitchedOff) {
  BoxCollider2D* box = Box({3, 0});
  box->SetQueryOnly(true);
  Rigidbody2D* mover = Piece({0, 0}, BodyType::Dynamic);
  EXPECT_EQ(box->Fixture(), nullptr);
  EXPECT_EQ(FixturesInWorld(Physics().World()), 1) << "only the mover's own box";
  // The half size is 0.48, so (3.4, 0.4) is inside the box though it has no fixture.
  EXPECT_EQ(Physics().OverlapPoint({3.4f, 0.4f}), box);

  DragTo(mover, {3, 0}, 30);  // comes to rest right on top of it
  EXPECT_NEAR(mover->GetNode()->Position().x, 3, 1e-3f);
  // Box2D makes a contact once the enlarged bounds of two fixtures overlap, even before they
  // touch, so zero here means the box offers nothing to collide with.
  EXPECT_EQ(Physics().World().GetContactCount(), 0) << "not even a sensor contact";
  const Node* moverNode = mover->GetNode();
  EXPECT_EQ(Physics().OverlapPointAll({3, 0}),
            (std::vector<BoxCollider2D*>{box, moverNode->GetComponent<BoxCollider2D>()}));

  // Moves the mover clear first, so that the box does not turn solid underneath it.
  DragTo(mover, {5, 0}, 30);
  box->SetQueryOnly(false);  // solid again, in play: the way back is blocked
  ASSERT_NE(box->Fixture(), nullptr);
  DragTo(mover, {0, 0}, 60);
  // Two 0.96 boxes at rest side by side have centres 0.96 apart, so the mover stops to the right
  // of the box at about 3.975, the small gap included.
  EXPECT_NEAR(mover->GetNode()->Position().x, 3 + kPieceSize + 0.015f, 0.01f);

  box->SetQueryOnly(true);  // and out of the world again
  EXPECT_EQ(box->Fixture(), nullptr);
  DragTo(mover, {0, 0}, 30);
  EXPECT_NEAR(mover->GetNode()->Position().x, 0, 1e-3f);
}

TEST_F(QueryOnly, OnABodyFollowsItReportsItAndLeavesPlayWithItsNodeOrComponent) {
  Rigidbody2D* piece = Piece({0, 0});
  BoxCollider2D* touch = Box({0, 0}, {1, 1}, piece->GetNode(), "touch");
  touch->SetQueryOnly(true);
  touch->SetOffset({1, 0});  // the piece's second cell
  EXPECT_EQ(FixturesInWorld(Physics().World()), 1);
  EXPECT_EQ(touch->AttachedRigidbody(), piece);

  piece->SetVelocity({0, 2});
  // 30 frames at speed 2 move the body by 1. The touch box, centred on (1, 1), then spans 0.5 to
  // 1.5 on both axes, which holds (1.45, 1.45) and leaves (1, 0) outside.
  Frames(30);  // one cell up
  EXPECT_EQ(Physics().OverlapPoint({1.45f, 1.45f}), touch) << "moves with the body, full cell";
  EXPECT_EQ(Physics().OverlapPoint({1, 0}), nullptr);

  piece->SetEnabled(false);
  EXPECT_EQ(touch->AttachedRigidbody(), nullptr) << "its body is out of play";
  piece->SetEnabled(true);
  EXPECT_EQ(touch->AttachedRigidbody(), piece);

  // No frame runs between here and the Destroy, so the body's velocity cannot carry the box away
  // from (1, 1). The piece's own box ends at x = 0.48, so only touch can answer there.
  touch->GetNode()->SetActive(false);
  EXPECT_EQ(Physics().OverlapPoint({1, 1}), nullptr);
  EXPECT_EQ(touch->AttachedRigidbody(), nullptr);
  touch->GetNode()->SetActive(true);
  EXPECT_EQ(Physics().OverlapPoint({1, 1}), touch);
  touch->SetEnabled(false);
  EXPECT_EQ(Physics().OverlapPoint({1, 1}), nullptr);
  touch->SetEnabled(true);
  EXPECT_EQ(Physics().OverlapPoint({1, 1}), touch);
  EXPECT_EQ(FixturesInWorld(Physics().World()), 1) << "coming back into play adds no fixture";

  // Destroying the parent must take the child's collider along, hence a count of zero for both
  // boxes.
  scene.Destroy(piece->GetNode());
  Frames(1);
  EXPECT_EQ(Physics().OverlapPoint({1, 1}), nullptr);
  EXPECT_EQ(Physics().ColliderCount(), 0u);
}

}  // namespace
}  // namespace sg::test

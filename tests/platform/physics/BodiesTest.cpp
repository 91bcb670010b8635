/*
 * Checks how nodes, rigid bodies and box colliders stay in step with the Box2D world. Changes are
 * made through the components or the nodes, frames are played, and the outcome is read from node
 * positions, from the fixtures or from the world's body count. A collider belongs to the nearest
 * body on its own node or above it, and without one it gets a static body of its own. Many tests
 * drag a dynamic piece against something and compare where it comes to rest. Changes made on a
 * node show in Box2D after the next frame, while switching a node off takes its body out at once.
 */
#include <ostream>
#include <cmath>
#include <numbers>

#include "PhysicsFixture.h"

namespace sg::test {
namespace {

// Where a 0.96 box pushed along x comes to rest against a 0.96 box centred on `blockerX`:
// Box2D keeps touching polygons about 0.015 apart.
constexpr float kRestGap = 0.015f;
// Two equal boxes touch when their centres are one whole size apart, half from each. For a blocker
// at 3 this gives 3 - 0.96 - 0.015 = 2.025.
float RestX(float blockerX) { return blockerX - kPieceSize - kRestGap; }

struct BlockerCase {
  const char* name;
  bool withBody;  // a kinematic piece, or a collider with no body (a wall)
};
// GoogleTest finds this by its name and argument type and prints the case's name instead of its
// raw bytes.
void PrintTo(const BlockerCase& c, std::ostream* out) { *out << c.name; }

class Blocking : public PhysicsTest, public ::testing::WithParamInterface<BlockerCase> {};

TEST_P(Blocking, DynamicBodyStopsAtContactAndPassesOnceTheColliderIsATrigger) {
  Rigidbody2D* mover = Piece({0, 0}, BodyType::Dynamic);
  BoxCollider2D* blocker = Box({3, 0});
  // Without this the collider stays loose and acts as a wall. Both cases must block alike.
  if (GetParam().withBody) AddBody(blocker, BodyType::Kinematic);

  DragTo(mover, {5, 0}, 60);
  EXPECT_NEAR(mover->GetNode()->Position().x, RestX(3), 0.01f);
  EXPECT_NEAR(mover->GetNode()->Position().y, 0, 1e-4f);
  EXPECT_EQ(blocker->GetNode()->Position().x, 3) << "the blocker is not pushed";

  // A trigger still exists in the world but no longer stops anything, so the same drag now goes
  // the whole way to 5.
  blocker->SetTrigger(true);
  DragTo(mover, {5, 0}, 30);
  EXPECT_NEAR(mover->GetNode()->Position().x, 5, 1e-3f);

  blocker->SetTrigger(false);  // solid again: the way back is blocked from the other side
  DragTo(mover, {0, 0}, 60);
  // Coming from the right, the rest position lies on the other side: 3 + 0.96 + 0.015 = 3.975.
  EXPECT_NEAR(mover->GetNode()->Position().x, 3 + kPieceSize + kRestGap, 0.01f);
}

// The last argument makes the case name part of the test name, so each name must be unique and
// hold nothing but letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Physics, Blocking,
                         ::testing::Values(BlockerCase{"KinematicPiece", true}, BlockerCase{"StaticWall", false}),
                         [](const auto& info) { return std::string(info.param.name); });

using Bodies = PhysicsTest;

TEST_F(Bodies, MovePositionReachesTheTargetInOneStepAndDoesNotDriftOn) {
  for (BodyType type : {BodyType::Kinematic, BodyType::Dynamic}) {
    Rigidbody2D* rb = Piece({0, 0}, type);
    rb->MovePosition({1.5f, -0.5f});
    Frames(1);
    EXPECT_NEAR(rb->GetNode()->Position().x, 1.5f, 1e-4f);
    EXPECT_NEAR(rb->GetNode()->Position().y, -0.5f, 1e-4f);
    Frames(10);
    EXPECT_NEAR(rb->GetNode()->Position().x, 1.5f, 1e-4f) << "the move's velocity lasts one step";
    EXPECT_EQ(rb->Velocity(), (Vec2{0, 0}));
    // Clears the place, so that the dynamic piece of the second round does not start inside the
    // kinematic one.
    scene.Destroy(rb->GetNode());
    Frames(1);
  }
}

TEST_F(Bodies, VelocityMovesTheNodeAndKeepsItsDepth) {
  Rigidbody2D* rb = Piece({0, 0});
  rb->GetNode()->SetPosition({0, 0, -0.1f});
  rb->SetVelocity({3, -1.5f});
  // 60 frames are one second, so the piece ends at its velocity's own numbers, 3 and -1.5. The
  // depth is compared exactly, because physics writes x and y and must leave z alone.
  Frames(60);
  const Vec3 p = rb->GetNode()->Position();
  EXPECT_NEAR(p.x, 3, 1e-3f);
  EXPECT_NEAR(p.y, -1.5f, 1e-3f);
  EXPECT_EQ(p.z, -0.1f);
  EXPECT_NEAR(rb->Position().x, 3, 1e-3f);
}

TEST_F(Bodies, MovingTheNodeTeleportsTheBodyAndItsColliders) {
  Rigidbody2D* rb = Piece({0, 0});
  BoxCollider2D* own = rb->GetNode()->GetComponent<BoxCollider2D>();
  BoxCollider2D* wall = Box({10, 0});
  rb->GetNode()->SetPosition({4, 2, 0});
  wall->GetNode()->SetPosition({-4, 1, 0});
  Frames(1);
  EXPECT_NEAR(rb->Body()->GetPosition().x, 4, 1e-5f);
  EXPECT_NEAR(rb->Body()->GetPosition().y, 2, 1e-5f);
  // The box reaches 0.48 from its centre, so at (4, 2) it covers up to (4.48, 2.48). A point near
  // the corner shows that the fixture moved along with the body.
  EXPECT_TRUE(FixtureContains(own, {4.4f, 2.4f}));
  EXPECT_TRUE(FixtureContains(wall, {-4.4f, 1}));
  EXPECT_FALSE(FixtureContains(wall, {10, 0}));

  // A parent moved (say, by a tween) carries its body child along too.
  Node* parent = scene.CreateNode("layer");
  // Reparenting keeps the world position at x = 4, so moving the layer by 1 must bring the body to
  // 5.
  rb->GetNode()->SetParent(parent);
  parent->SetPosition({1, 0, 0});
  Frames(1);
  EXPECT_NEAR(rb->Body()->GetPosition().x, 5, 1e-5f);
}

TEST_F(Bodies, FrozenAxisHoldsAgainstTheMoveAndAgainstBeingPushed) {
  Rigidbody2D* rb = Piece({0, 0}, BodyType::Dynamic);
  // The flags freeze x, y and rotation, in that order.
  rb->SetConstraints(false, true, true);  // left-right only
  DragTo(rb, {3, 3}, 30);
  EXPECT_NEAR(rb->GetNode()->Position().x, 3, 1e-3f);
  EXPECT_EQ(rb->GetNode()->Position().y, 0);

  // A kinematic piece driven into it from below cannot shift it along y either.
  Rigidbody2D* pusher = Piece({3, -2});
  // In one second the pusher would cover 2 units and reach y = 0, so it runs into the frozen piece
  // on the way.
  pusher->SetVelocity({0, 2});
  Frames(60);
  EXPECT_EQ(rb->GetNode()->Position().y, 0);
  EXPECT_NEAR(rb->GetNode()->Position().x, 3, 1e-3f);

  rb->SetConstraints(true, false, true);  // up-down only
  // The pusher below is still moving up and y is now free, so x is the one axis that can be
  // checked here.
  rb->SetVelocity({5, 0});
  Frames(10);
  EXPECT_NEAR(rb->GetNode()->Position().x, 3, 1e-3f);
}

TEST_F(Bodies, RotationFollowsTheBodyUnlessFrozen) {
  Rigidbody2D* spinning = Piece({0, 0}, BodyType::Kinematic);
  spinning->SetConstraints(false, false, false);
  spinning->Body()->SetAngularVelocity(std::numbers::pi_v<float>);  // half a turn a second
  Rigidbody2D* fixed = Piece({5, 0}, BodyType::Dynamic);
  fixed->Body()->SetAngularVelocity(std::numbers::pi_v<float>);
  // Half a second at half a turn a second is a quarter turn. The body turns in radians and the
  // node reports degrees. The second piece was given no constraints here, so its rotation is
  // frozen from the start.
  Frames(30);
  EXPECT_NEAR(spinning->GetNode()->Rotation(), 90, 0.1f);
  EXPECT_EQ(fixed->GetNode()->Rotation(), 0);
}

TEST_F(Bodies, ScaledNodeScalesItsColliderAndARescaleRebuildsIt) {
  BoxCollider2D* wall = Box({0, 0}, {1, 1});
  wall->SetOffset({0.5f, 0});
  // The offset 0.5 becomes 1 and the size becomes 2 by 3, so the box spans 0..2 in x and -1.5..1.5
  // in y.
  wall->GetNode()->SetLocalScale({2, 3, 1});
  Frames(1);
  EXPECT_TRUE(FixtureContains(wall, {1.9f, 1.4f})) << "offset and size both scale";
  EXPECT_FALSE(FixtureContains(wall, {-0.1f, 0}));

  Rigidbody2D* mover = Piece({-3, 0}, BodyType::Dynamic);
  DragTo(mover, {0, 0}, 60);
  // The wall's left face is at x = 0, so the mover's centre rests at -0.48 - 0.015 = -0.495.
  EXPECT_NEAR(mover->GetNode()->Position().x, -0.5f * kPieceSize - kRestGap, 0.01f);

  wall->GetNode()->SetLocalScale({1, 1, 1});  // now spans 0..1 in x
  DragTo(mover, {0, 0}, 30);
  // The smaller wall still has its left face at 0, so the rest position does not change.
  EXPECT_NEAR(mover->GetNode()->Position().x, -0.5f * kPieceSize - kRestGap, 0.01f);
  // The centre stays at 0.5 and the left face moves to 0.25, so the mover gets as far as 0.25 -
  // 0.495 = -0.245.
  wall->SetSize({0.5f, 1});  // spans 0.25..0.75
  DragTo(mover, {0, 0}, 30);
  EXPECT_NEAR(mover->GetNode()->Position().x, 0.25f - 0.5f * kPieceSize - kRestGap, 0.01f);
}

TEST_F(Bodies, ChangesBetweenAColliderAndItsBodyOrAboveTheBodyReshapeTheFixture) {
  Node* layer = scene.CreateNode("layer");
  Node* shape = scene.CreateNode("shape", layer);
  auto* rb = shape->AddComponent<Rigidbody2D>();
  rb->SetBodyType(BodyType::Kinematic);
  Node* sprite = shape->CreateChild("sprite");
  Node* cell = sprite->CreateChild("cell");
  auto* c = cell->AddComponent<BoxCollider2D>();
  // The steps below then also prove that a change in the tree reaches a fixture whose body is
  // asleep.
  Frames(60);  // long enough for the still body to fall asleep

  cell->SetLocalPosition({2, 0, 0});
  Frames(1);
  EXPECT_TRUE(FixtureContains(c, {2, 0}));
  sprite->SetLocalRotation(90);  // the cell swings to (0, 2)
  Frames(1);
  EXPECT_TRUE(FixtureContains(c, {0, 2}));
  EXPECT_FALSE(FixtureContains(c, {2, 0}));
  layer->SetLocalScale({0.5f, 0.5f, 1});  // scales the whole piece about the origin
  Frames(1);
  // Halving the layer brings the cell's centre from y = 2 to 1 and its half height from 0.5 to
  // 0.25, so the top is at 1.25. The tolerance leaves room for the thin margin Box2D adds round
  // polygons.
  EXPECT_NEAR(c->Fixture()->GetAABB(0).upperBound.y, 1 + 0.25f, 0.02f);
  EXPECT_FALSE(FixtureContains(c, {0, 1.4f}));
}

TEST_F(Bodies, DeactivatedNodeIsOutOfPlayUntilReactivated) {
  BoxCollider2D* wall = Box({2, 0});
  Rigidbody2D* piece = Piece({2, 3});
  const int bodiesBefore = Physics().World().GetBodyCount();
  Rigidbody2D* mover = Piece({0, 0}, BodyType::Dynamic);

  wall->GetNode()->SetActive(false);
  piece->GetNode()->SetActive(false);
  // The wall and the piece each had one body and the mover added one, so 2 + 1 - 2 leaves the
  // mover's alone. No frame is played before this check.
  EXPECT_EQ(Physics().World().GetBodyCount(), bodiesBefore + 1 - 2) << "out of play at once";
  EXPECT_EQ(piece->Body(), nullptr);
  EXPECT_EQ(Physics().OverlapPoint({2, 0}), nullptr);
  DragTo(mover, {4, 0}, 30);
  EXPECT_NEAR(mover->GetNode()->Position().x, 4, 1e-3f) << "passes where the wall was";

  wall->GetNode()->SetActive(true);
  piece->GetNode()->SetActive(true);
  // Puts the mover between the wall at y = 0 and the piece at y = 3, so that each of the next two
  // drags meets one of them: it stops at 2.025 going up and at 0.975 going down.
  DragTo(mover, {2, 1.5f}, 30);  // between the two
  DragTo(mover, {2, 3}, 30);
  EXPECT_NEAR(mover->GetNode()->Position().y, 3 - kPieceSize - kRestGap, 0.01f) << "the piece blocks again";
  DragTo(mover, {2, 0}, 30);
  EXPECT_NEAR(mover->GetNode()->Position().y, kPieceSize + kRestGap, 0.01f) << "the wall blocks again";

  wall->SetEnabled(false);  // the component's own switch does the same
  DragTo(mover, {2, 0}, 30);
  EXPECT_NEAR(mover->GetNode()->Position().y, 0, 1e-3f);
}

TEST_F(Bodies, BodyAddedAtRunTimeTakesTheCollidersOfItsNodeAndDescendants) {
  Node* shape = scene.CreateNode("shape");
  Node* sprite = shape->CreateChild("sprite");
  auto* a = sprite->AddComponent<BoxCollider2D>();
  auto* b = sprite->CreateChild("cell")->AddComponent<BoxCollider2D>();
  b->GetNode()->SetLocalPosition({1, 0, 0});
  auto* own = shape->AddComponent<BoxCollider2D>();
  // With no body on the node or above it, the collider hangs on a static body of its own.
  EXPECT_EQ(a->AttachedRigidbody(), nullptr);

  auto* rb = shape->AddComponent<Rigidbody2D>();
  rb->SetBodyType(BodyType::Kinematic);
  for (BoxCollider2D* c : {a, b, own}) {
    EXPECT_EQ(c->AttachedRigidbody(), rb);
    EXPECT_EQ(c->Fixture()->GetBody(), rb->Body());
  }
  // This counts Box2D's bodies. The three static ones must go when the new body takes over the
  // colliders, or they would stay behind as unseen walls.
  EXPECT_EQ(Physics().World().GetBodyCount(), 1) << "the static bodies of the loose colliders are gone";

  rb->SetVelocity({1, 0});
  Frames(60);
  EXPECT_TRUE(FixtureContains(b, {2, 0})) << "the descendant's collider rides with the body";
}

TEST_F(Bodies, DestroyedBodyHandsItsCollidersToTheNextBodyUpOrMakesThemStatic) {
  // A glued group: the member's node hangs under the main's node, each with its own body.
  Rigidbody2D* main = Piece({0, 0});
  Node* member = scene.CreateNode("member", main->GetNode());
  member->SetLocalPosition({1, 0, 0});
  auto* memberCell = member->AddComponent<BoxCollider2D>();
  auto* memberBody = member->AddComponent<Rigidbody2D>();
  memberBody->SetBodyType(BodyType::Kinematic);
  ASSERT_EQ(memberCell->AttachedRigidbody(), memberBody);

  // Destroys just the body component. The node and its collider stay, and the next body up is the
  // main one.
  scene.Destroy(memberBody);
  Frames(1);
  EXPECT_EQ(memberCell->AttachedRigidbody(), main);
  EXPECT_EQ(memberCell->Fixture()->GetBody(), main->Body());
  main->SetVelocity({0, 1});
  Frames(60);
  // The cell began at (1, 0) and rises by 1 in one second along with the main body.
  EXPECT_TRUE(FixtureContains(memberCell, {1, 1})) << "moves with the main now";

  Node* mainNode = main->GetNode();
  BoxCollider2D* mainCell = mainNode->GetComponent<BoxCollider2D>();
  scene.Destroy(main);
  Frames(1);
  EXPECT_EQ(mainCell->AttachedRigidbody(), nullptr);
  // BodyCount leaves out the static bodies made for loose colliders, while the world's own count
  // includes them, hence 0 here and 2 below.
  EXPECT_EQ(Physics().BodyCount(), 0u);
  EXPECT_EQ(Physics().World().GetBodyCount(), 2) << "one static body per loose collider";
  Rigidbody2D* mover = Piece({0, -3}, BodyType::Dynamic);
  DragTo(mover, {0, 3}, 60);
  // Uses the node's present height, since the main piece moved up to about 1 before it lost its
  // body. The mover comes from below and rests near 0.025.
  EXPECT_NEAR(mover->GetNode()->Position().y, mainNode->Position().y - kPieceSize - kRestGap, 0.01f)
      << "the static cell still blocks";

  scene.Destroy(mainNode);  // and a whole piece leaving takes everything with it
  Frames(1);
  // The member hangs under this node and goes with it, so what remains is the mover's body and its
  // collider.
  EXPECT_EQ(Physics().World().GetBodyCount(), 1);
  EXPECT_EQ(Physics().ColliderCount(), 1u);
}

TEST_F(Bodies, ReparentedColliderJoinsTheBodyItNowHangsUnder) {
  Rigidbody2D* main = Piece({0, 0});
  BoxCollider2D* loose = Box({1, 0});
  loose->GetNode()->SetParent(main->GetNode());
  Frames(1);
  // The collider changes body because its place in the tree changed. No component was added or
  // removed.
  EXPECT_EQ(loose->AttachedRigidbody(), main);

  loose->GetNode()->SetParent(nullptr);  // back under the root: static again
  main->SetVelocity({0, 1});
  Frames(60);
  EXPECT_EQ(loose->AttachedRigidbody(), nullptr);
  // The former parent has moved up by 1 meanwhile, so finding the box at its old place shows that
  // it no longer rides along.
  EXPECT_TRUE(FixtureContains(loose, {1, 0}));
}

TEST_F(Bodies, BodyTypeSwitchAndSceneTeardownLeaveNoDanglingFixture) {
  Rigidbody2D* rb = Piece({0, 0});
  BoxCollider2D* c = rb->GetNode()->GetComponent<BoxCollider2D>();
  rb->SetBodyType(BodyType::Dynamic);
  // After a change of type, the collider's fixture must still sit on the body that the component
  // now reports.
  EXPECT_EQ(c->Fixture()->GetBody(), rb->Body());
  EXPECT_EQ(rb->Body()->GetType(), b2_dynamicBody);
  // Two switches with no frame between them, then a short drag, so that the world steps with
  // whatever the switches left behind.
  rb->SetBodyType(BodyType::Kinematic);
  rb->SetBodyType(BodyType::Dynamic);
  DragTo(rb, {1, 0}, 2);
  // The scene is torn down with the body in play; the sanitizer build checks nothing dangles.
}

}  // namespace
}  // namespace sg::test

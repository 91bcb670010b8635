/*
 * Asks the physics scene which box collider lies under a point and holds the answer against a
 * layout placed by hand. Colliders come from the fixture's helpers and are then changed through
 * their setters, and the queries expect such a change at once. Only body motion and the
 * destruction of a node get frames to run before the next query. Where boxes overlap, the order of
 * the hits is checked as well.
 */
#include "PhysicsFixture.h"

namespace sg::test {
namespace {

using Overlap = PhysicsTest;

TEST_F(Overlap, FindsTheColliderContainingThePointAndMissesOutside) {
  BoxCollider2D* wall = Box({2, 3});
  BoxCollider2D* sensor = Box({5, 3});
  sensor->SetTrigger(true);
  Rigidbody2D* piece = Piece({2, 5});
  BoxCollider2D* pieceCell = piece->GetNode()->GetComponent<BoxCollider2D>();

  struct Probe {
    Vec2 at;
    BoxCollider2D* expected;
  };
  const Probe probes[] = {
      {{2, 3}, wall},          {{2.47f, 3.47f}, wall},  // up to the box's own corner: bevels do not count
      {{2.5f, 3}, nullptr},    // in the gap the 0.96 boxes leave
      {{5, 3}, sensor},        // triggers are found too
      {{2, 5}, pieceCell},     {{2, 4}, nullptr},
      {{-2, 3}, nullptr},
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(::testing::Message() << "(" << p.at.x << "," << p.at.y << ")");
    EXPECT_EQ(Physics().OverlapPoint(p.at), p.expected);
  }

  piece->SetVelocity({1, 0});
  // Sixty frames of 1/60 s at speed 1 carry the piece from x = 2 to x = 3. Its left edge is then
  // at 2.52, so the old centre is free.
  Frames(60);
  EXPECT_EQ(Physics().OverlapPoint({3, 5}), pieceCell) << "follows the moving piece";
  EXPECT_EQ(Physics().OverlapPoint({2, 5}), nullptr);
}

TEST_F(Overlap, FollowsScaleRotationAndOffsetOfTheNode) {
  BoxCollider2D* c = Box({0, 0}, {1, 0.5f});
  c->SetOffset({1, 0});
  Node* n = c->GetNode();
  n->SetLocalScale({2, 2, 1});
  EXPECT_EQ(Physics().OverlapPoint({2.9f, 0.45f}), c);  // centre (2, 0), half size (1, 0.5)
  EXPECT_EQ(Physics().OverlapPoint({2, 0.6f}), nullptr);
  n->SetLocalRotation(90);  // the box now stands above the node
  // The turn takes the centre from (2, 0) to (0, 2). The long side now runs along y, from 1 to 3,
  // so 2.9 is still inside.
  EXPECT_EQ(Physics().OverlapPoint({0, 2.9f}), c);
  EXPECT_EQ(Physics().OverlapPoint({2, 0}), nullptr);
  n->SetLocalScale({0, 0, 1});
  EXPECT_EQ(Physics().OverlapPoint({0, 0}), nullptr) << "a box scaled to nothing holds no point, not even its centre";
}

TEST_F(Overlap, LowestDepthWinsAndOutOfPlayCollidersAreNotFound) {
  BoxCollider2D* back = Box({0, 0}, {2, 2}, nullptr, "back");
  BoxCollider2D* front = Box({0, 0}, {1, 1}, nullptr, "tuxin");
  BoxCollider2D* same = Box({0, 0}, {1, 1}, nullptr, "later");
  front->GetNode()->SetPosition({0, 0, -0.1f});  // a held piece is lifted toward the viewer
  EXPECT_EQ(Physics().OverlapPoint({0, 0}), front);
  // The z of -0.1 puts front first; back and same share z 0 and keep the order they were created
  // in.
  EXPECT_EQ(Physics().OverlapPointAll({0, 0}), (std::vector<BoxCollider2D*>{front, back, same}));
  // Back reaches x = 1, while the two unit boxes end at 0.5.
  EXPECT_EQ(Physics().OverlapPointAll({0.8f, 0}), (std::vector<BoxCollider2D*>{back}));

  front->SetEnabled(false);
  EXPECT_EQ(Physics().OverlapPoint({0, 0}), back) << "on equal depth, the first to come into play";
  back->GetNode()->SetActive(false);
  EXPECT_EQ(Physics().OverlapPoint({0, 0}), same);
  scene.Destroy(same->GetNode());
  Frames(1);
  EXPECT_EQ(Physics().OverlapPoint({0, 0}), nullptr);
}

}  // namespace
}  // namespace sg::test

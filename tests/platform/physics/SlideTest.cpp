// A dragged piece must slide along rows of separate boxes (walls, other pieces) without catching
// on the seams between them, and must fit into a one-cell gap.

#include <vector>

#include "PhysicsFixture.h"

namespace sg::test {
namespace {

// Board directions: a row runs along `along`; the mover sits one cell to the `side` of it and is
// pressed back toward it.
struct Frame2 {
  Vec2 along, side;
  Vec2 At(float a, float s) const { return along * a + side * s; }
};
const std::vector<Frame2> kFrames = {
    {{1, 0}, {0, 1}}, {{-1, 0}, {0, 1}}, {{1, 0}, {0, -1}}, {{-1, 0}, {0, -1}},
    {{0, 1}, {1, 0}}, {{0, -1}, {1, 0}}, {{0, 1}, {-1, 0}}, {{0, -1}, {-1, 0}},
};
constexpr int kRowLength = 8;
constexpr float kPressSlopes[] = {0.2f, 1, 3, 10};  // press into the row per unit along it
constexpr float kSpeeds[] = {0.017f, 0.05f, 0.12f};  // cells per frame along the row

struct RowKind {
  const char* name;
  float cellSize;
  bool kinematic;
};
constexpr RowKind kRows[] = {{"walls 1.0", 1, false}, {"walls 0.96", kPieceSize, false}, {"pieces 0.96", kPieceSize, true}};

class Seams : public PhysicsTest {
 protected:
  /// Lays the row, pushes a fresh box along it, and answers whether it reached the far end.
  bool SlidesToTheEnd(const RowKind& row, const Frame2& f, float slope, float speed, bool bevel) {
    std::vector<Node*> made;
    for (int i = 0; i < kRowLength; ++i) {
      BoxCollider2D* c = Box(f.At(float(i), 0), {row.cellSize, row.cellSize});
      c->SetCornerBevel(bevel);
      if (row.kinematic) AddBody(c, BodyType::Kinematic);
      made.push_back(c->GetNode());
    }
    Rigidbody2D* mover = Piece(f.At(0, 1), BodyType::Dynamic);
    mover->GetNode()->GetComponent<BoxCollider2D>()->SetCornerBevel(bevel);
    made.push_back(mover->GetNode());
    const Vec2 step = f.along * speed - f.side * (speed * slope);
    const float goal = kRowLength - 1.5f;
    bool reached = false;
    for (int i = 0; i < 2 * kRowLength / speed && !reached; ++i) {
      Push(mover, step, 1);
      const Vec2 p = mover->GetNode()->Position().xy();
      reached = p.x * f.along.x + p.y * f.along.y >= goal;
    }
    for (Node* n : made) scene.Destroy(n);
    Frames(1);
    return reached;
  }
};

TEST_F(Seams, PressedBoxSlidesAlongEveryRowInEveryDirection) {
  for (const RowKind& row : kRows)
    for (const Frame2& f : kFrames)
      for (float slope : kPressSlopes)
        for (float speed : kSpeeds) {
          SCOPED_TRACE(::testing::Message() << row.name << " along (" << f.along.x << "," << f.along.y << ") side ("
                                            << f.side.x << "," << f.side.y << ") slope " << slope << " speed " << speed);
          EXPECT_TRUE(SlidesToTheEnd(row, f, slope, speed, true));
        }
  EXPECT_EQ(Physics().BodyCount(), 0u);
}

TEST_F(Seams, PlainBoxesCatchOnTheSameRows) {
  // Shows the table above can fail: without the bevels Box2D's seam contacts stop the box.
  int caught = 0;
  for (const Frame2& f : kFrames)
    for (float speed : kSpeeds) caught += !SlidesToTheEnd(kRows[1], f, 1, speed, false);
  EXPECT_GT(caught, 0);
}

TEST_F(Seams, TwoCellPieceSlidesAlongAWall) {
  for (int i = 0; i < kRowLength; ++i) Box({float(i), 0});
  Rigidbody2D* mover = Piece({0, 1}, BodyType::Dynamic);
  mover->GetNode()->GetComponent<BoxCollider2D>()->SetEnabled(false);
  for (float x : {0.f, 1.f}) {  // cells on a child, as a shape's body sprite carries them
    Node* cell = mover->GetNode()->CreateChild("cell");
    cell->SetLocalPosition({x, 0, 0});
    cell->AddComponent<BoxCollider2D>()->SetSize({kPieceSize, kPieceSize});
  }
  Push(mover, {0.05f, -0.05f}, 200);
  EXPECT_GT(mover->GetNode()->Position().x, kRowLength - 1);
}

class Gaps : public PhysicsTest {};

TEST_F(Gaps, PieceSlidesIntoAOneCellGapBetweenTwoPieces) {
  struct Approach {
    const char* name;
    Vec2 start, step;
  };
  const Approach approaches[] = {
      {"straight down, centred", {1, 2}, {0, -0.05f}},
      {"straight down, a little left", {0.985f, 2}, {0, -0.05f}},
      {"straight down, a little right", {1.015f, 2}, {0, -0.05f}},
      {"straight down, off by more than the slack", {1.04f, 2}, {0, -0.05f}},
      {"along the top, pressed down", {-2, 1}, {0.05f, -0.05f}},
      {"along the top from the right", {4, 1}, {-0.05f, -0.05f}},
  };
  for (const Frame2& f : {Frame2{{1, 0}, {0, 1}}, Frame2{{0, 1}, {-1, 0}}}) {
    std::vector<Node*> made;
    for (float a : {-3.f, -2.f, -1.f, 0.f, 2.f, 3.f, 4.f, 5.f}) made.push_back(Piece(f.At(a, 0))->GetNode());
    made.push_back(Piece(f.At(1, -1))->GetNode());  // the gap has a floor
    for (const Approach& ap : approaches) {
      SCOPED_TRACE(::testing::Message() << ap.name << " along (" << f.along.x << "," << f.along.y << ")");
      Rigidbody2D* mover = Piece(f.At(ap.start.x, ap.start.y), BodyType::Dynamic);
      Push(mover, f.At(ap.step.x, ap.step.y), 200);
      const Vec2 p = mover->GetNode()->Position().xy();
      const Vec2 gap = f.At(1, 0);
      EXPECT_NEAR(p.x, gap.x, 0.03f);
      EXPECT_NEAR(p.y, gap.y, 0.03f);
      scene.Destroy(mover->GetNode());
      Frames(1);
    }
    for (Node* n : made) scene.Destroy(n);
    Frames(1);
  }
}

}  // namespace
}  // namespace sg::test

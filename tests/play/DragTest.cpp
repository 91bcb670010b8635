// Dragging through the real pointer into Box2D: what stops a held piece, what it may cross,
// and a fit that ends the drag while the finger is still down.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/WalkEntity.h"
#include "platform/BoxCollider2D.h"
#include "playthrough/LevelJson.h"
#include "playthrough/Playthrough.h"

namespace sg::play {
namespace {

constexpr int kColour = 1;
constexpr int kOther = 2;

// A 5 x 3 board; the colour-1 piece starts at (0, 1) and is dragged right along row 1 toward
// whatever the case puts on (3, 1). The path runs one cell past the board's right edge.
struct CorridorCase {
  const char* name;
  std::function<void(LevelJson&)> put;
  Vec2i stopsOn;
};

std::vector<Vec2i> RowPath(int fromX, int toX, int y) {
  std::vector<Vec2i> path;
  for (int x = fromX; x <= toX; ++x) path.push_back({x, y});
  return path;
}

std::vector<bool> TileTriggers(const Playthrough& play) {
  std::vector<bool> out;
  for (const Ref<Node>& n : play.Board()->cWalkObject)
    for (BoxCollider2D* c : n->GetComponentsInChildren<BoxCollider2D>(true)) out.push_back(c->IsTrigger());
  return out;
}

TEST(Drag, AHeldPieceIsStoppedByWhatBlocksTheCorridorAndCrossesTilesOfItsOwnColour) {
  Log::SetEcho(false);
  const CorridorCase cases[] = {
      {"nothing: the wall at the board's edge", [](LevelJson&) {}, {4, 1}},
      {"obstacle", [](LevelJson& l) { l.Obstacle(1, {3, 1}); }, {2, 1}},
      {"another piece", [](LevelJson& l) { l.Piece(1, kOther, {3, 1}); }, {2, 1}},
      {"floor tile of another colour", [](LevelJson& l) { l.Tile(kOther, {3, 1}); }, {2, 1}},
      {"floor tile of its own colour", [](LevelJson& l) { l.Tile(kColour, {3, 1}); }, {4, 1}},
      {"tiles of both colours on the way", [](LevelJson& l) { l.Tile(kColour, {2, 1}).Tile(kOther, {3, 1}); }, {2, 1}},
  };
  for (const CorridorCase& c : cases) {
    SCOPED_TRACE(c.name);
    LevelJson level(5, 3);
    level.Piece(1, kColour, {0, 1});
    c.put(level);
    Playthrough play(level.Text());
    const MoveResult r = play.Play({0, RowPath(0, 5, 1)});
    EXPECT_EQ(r.outcome, MoveOutcome::Blocked) << r.why;
    EXPECT_EQ(r.cell, c.stopsOn);
    // Let go, every floor tile is solid again.
    for (bool trigger : TileTriggers(play)) EXPECT_FALSE(trigger);
    // And the piece stayed on the board, on its cell, at rest.
    ShapeEntity* piece = play.Piece(0);
    ASSERT_NE(piece, nullptr);
    EXPECT_TRUE(play.OnBoard(piece));
    EXPECT_EQ(piece->GetNode()->Position(), (Vec3{static_cast<float>(c.stopsOn.x), 1, 0}));
    EXPECT_EQ(piece->rigidbody2D->GetBodyType(), BodyType::Kinematic);
  }
}

TEST(Drag, OwnColourTilesArePassableOnlyWhileThePieceIsHeld) {
  Log::SetEcho(false);
  LevelJson level(5, 3);
  level.Piece(1, kColour, {0, 1}).Tile(kColour, {2, 1}).Tile(kOther, {4, 0});
  Playthrough play(level.Text());
  ASSERT_EQ(TileTriggers(play), (std::vector<bool>{false, false}));

  play.Press({0, 1});
  EXPECT_EQ(TileTriggers(play), (std::vector<bool>{true, false}));
  play.MoveTo({3, 1}, 12);
  play.Frames(10);
  play.Release();
  EXPECT_EQ(TileTriggers(play), (std::vector<bool>{false, false}));
  EXPECT_EQ(Playthrough::CellOf(*play.Piece(0)), (Vec2i{3, 1}));
}

TEST(Drag, APieceThatFitsADoorMidDragStopsThereAndLeavesNextFrameWithTheFingerDown) {
  Log::SetEcho(false);
  LevelJson level(3, 4);
  level.Door(LevelJson::Up, {{1, 3}}, kColour).Piece(1, kColour, {1, 0});
  Playthrough play(level.Text());
  ShapeEntity* piece = play.Piece(0);
  const Ref<Node> node = piece->GetNode();
  play.Press({1, 0});
  ASSERT_EQ(play.Board()->uiTouchShape.get(), piece);

  // The finger goes on past the door; the piece must not follow it beyond the door's cell.
  HeadlessHost& host = play.Host();
  const Vec2 from = host.PointerPixels(), to = host.WorldToPixels({1, 6});
  bool committed = false;
  for (int i = 1; i <= 30 && !committed; ++i) {
    host.MovePixels(from + (to - from) * (static_cast<float>(i) / 30));
    host.Frame();
    committed = piece->bOverTouch;
  }
  ASSERT_TRUE(committed);
  EXPECT_EQ(node->Position(), (Vec3{1, 3, 0}));
  EXPECT_EQ(piece->rigidbody2D->GetBodyType(), BodyType::Kinematic);
  EXPECT_EQ(piece->rigidbody2D->Velocity(), (Vec2{0, 0}));
  EXPECT_TRUE(play.OnBoard(piece));

  host.MovePixels(to);
  host.Frame();
  EXPECT_TRUE(host.Held());
  EXPECT_FALSE(play.OnBoard(piece));
  EXPECT_EQ(play.Board()->uiTouchShape.get(), nullptr);
}

}  // namespace
}  // namespace sg::play

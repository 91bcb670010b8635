// The prototype board booted in the whole game headless: scenes read from their JSON text, the
// real pointer dragging shapes, the grid's blocking, the snap on release, the exits and the win.

#include <gtest/gtest.h>

#include <string>

#include "guides/LevelGuide.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/headless/HeadlessHost.h"
#include "prototype/LevelEntity.h"
#include "prototype/PrototypeStarter.h"
#include "prototype/Shapegraph.h"
#include "app/BootGame.h"
#include "run/MapMgr.h"
#include "screens/GameOverSystem.h"
#include "screens/GameReviveSystem.h"

namespace sg::testing {
namespace {

using Cells = std::vector<Vec2i>;

class PrototypeBoard : public ::testing::Test {
 protected:
  PrototypeBoard() {
    Log::SetEcho(false);
    objects_ = BootGame(host_.GetScene());
    host_.Frame();
  }

  /// Opens the scene of `json`; the test fails when it does not read.
  LevelEntity& Open(const std::string& json) {
    std::string error;
    const auto scene = PrototypeScene::Parse(json, error);
    EXPECT_TRUE(scene) << error;
    Node* root = OpenPrototype(host_.GetScene(), scene.value_or(PrototypeScene{}));
    host_.Frame();  // the shapes' start runs
    return *root->GetComponent<LevelEntity>();
  }
  Shapegraph& ShapeAt(LevelEntity& board, std::size_t i) { return *board.uiShape.at(i)->GetComponent<Shapegraph>(); }

  /// Press on `from`, drag to `to` over some frames, release.
  void Drag(Vec2 from, Vec2 to, int frames = 20) {
    host_.PressWorld(from);
    host_.Frame();  // the press is read before the first move
    host_.DragWorld(to, frames);
    host_.Release();
    host_.Frame();
  }

  HeadlessHost host_;
  GameObjects objects_;
};

// A single cell at the bottom-left of a 3 x 3 board whose cell (1, 0) is blocked.
constexpr const char* kWallRight = R"({"width": 3, "height": 3, "map": "000 100 000",
  "shapes": [{"cells": [[0, 0]]}]})";

TEST_F(PrototypeBoard, BlockedDigitsAndTheEdgeStopTheShape) {
  LevelEntity& board = Open(kWallRight);
  EXPECT_EQ(board.ChackMapArray(1, 0), 1);
  EXPECT_EQ(board.ChackMapArray(-1, 0), LevelEntity::kOffGrid);
  EXPECT_EQ(board.ChackMapArray(0, 3), LevelEntity::kOffGrid);
  Shapegraph& shape = ShapeAt(board, 0);
  Drag({0, 0}, {2, 0});  // into the blocked digit
  EXPECT_EQ(shape.vector2s, (Cells{{0, 0}}));
  Drag({0, 0}, {-2, 0});  // into the edge
  EXPECT_EQ(shape.vector2s, (Cells{{0, 0}}));
  Drag({0, 0}, {0, -2});
  EXPECT_EQ(shape.vector2s, (Cells{{0, 0}}));
  EXPECT_EQ(shape.GetNode()->LocalPosition().x, 0.f);
  Drag({0, 0}, {0, 2});  // the free way
  EXPECT_EQ(shape.vector2s, (Cells{{0, 2}}));
  EXPECT_EQ(shape.GetNode()->LocalPosition().y, 2.f);
}

TEST_F(PrototypeBoard, DiagonalIntoALeftWallKeepsTheVerticalPartIntoAWallBelowCancelsTheMove) {
  // Column 0 and row 0 blocked; the shape starts at (1, 1).
  LevelEntity& board = Open(R"({"width": 4, "height": 4, "map": "1111 1000 1000 1000",
    "shapes": [{"cells": [[1, 1]]}]})");
  Shapegraph& shape = ShapeAt(board, 0);
  Drag({1, 1}, {-1, 3});  // left into the wall, and up
  EXPECT_EQ(shape.vector2s, (Cells{{1, 3}}));
  Drag({1, 3}, {3, 3});
  Drag({3, 3}, {3, 1});
  ASSERT_EQ(shape.vector2s, (Cells{{3, 1}}));
  Drag({3, 1}, {1, -1});  // left, and down into the wall: nothing moves
  EXPECT_EQ(shape.vector2s, (Cells{{3, 1}}));
  EXPECT_EQ(shape.GetNode()->LocalPosition().x, 3.f);
}

TEST_F(PrototypeBoard, AShapeNeverMovesOntoAnotherShapesCells) {
  LevelEntity& board = Open(R"({"width": 5, "height": 2, "map": "00 00 00 00 00",
    "shapes": [{"cells": [[0, 0], [1, 0]]}, {"cells": [[4, 0], [4, 1]]}]})");
  Shapegraph& bar = ShapeAt(board, 0);
  Drag({0, 0}, {4, 0});
  EXPECT_EQ(bar.vector2s, (Cells{{2, 0}, {3, 0}}));
  EXPECT_EQ(ShapeAt(board, 1).vector2s, (Cells{{4, 0}, {4, 1}}));
  EXPECT_FALSE(board.ChackOtherShape({{1, 1}})) << "without a drag no cell is free to take";
}

TEST_F(PrototypeBoard, ReleaseSnapsHalvesToTheEvenCell) {
  LevelEntity& board = Open(R"({"width": 6, "height": 1, "map": "0 0 0 0 0 0",
    "shapes": [{"cells": [[0, 0]]}, {"cells": [[5, 0]]}]})");
  Shapegraph& shape = ShapeAt(board, 0);
  board.uiTouchShape = &shape;
  const struct {
    int halfSteps;
    int snapped;
  } cases[] = {{5, 2}, {7, 4}};  // 2.5 -> 2, 3.5 -> 4
  for (const auto& c : cases) {
    shape.GetNode()->SetLocalPosition({0, 0, 0});
    shape.vector2s = {{0, 0}};
    for (int i = 0; i < c.halfSteps; ++i) shape.ReflushPoint({0.5f, 0});
    EXPECT_EQ(shape.GetNode()->LocalPosition().x, 0.5f * static_cast<float>(c.halfSteps));
    shape.MoveToEndPoint();
    EXPECT_EQ(shape.GetNode()->LocalPosition().x, static_cast<float>(c.snapped));
    EXPECT_EQ(shape.vector2s, (Cells{{c.snapped, 0}}));
  }
}

TEST_F(PrototypeBoard, TheLastShapeOutWinsTheLevelIntoTheResultScreen) {
  LevelEntity& board = Open(R"({"width": 4, "height": 2, "map": "00 00 00 00",
    "shapes": [{"cells": [[0, 0]], "exits": {"right": {"slide": 2, "at": [[1, 0]]}}},
               {"cells": [[3, 1]], "exits": {"up": {"slide": 1, "at": [[3, 1]]}}}],
    "hand": {"from": [0, 0], "to": [1, 0]}})");
  Node* first = board.uiShape.at(0).get();
  Drag({0, 0}, {1, 0});
  EXPECT_TRUE(board.OverHand);  // the first touch ends the hint
  EXPECT_TRUE(ShapeAt(board, 0).bOverTouch);
  host_.RunSeconds(0.3);
  Drag({2, 0}, {0, 0}, 5);  // a leaving shape no longer follows the finger
  host_.RunSeconds(0.5);
  ASSERT_EQ(board.uiShape.size(), 2u);
  EXPECT_NEAR(first->LocalPosition().x, 4.f, 0.05f);  // 2 + 1 cells to the right of (1, 0)
  host_.RunSeconds(0.15);
  ASSERT_EQ(board.uiShape.size(), 1u);
  EXPECT_EQ(objects_.map->gameRunState, GameRunState::None);
  host_.TapWorld({3, 1});  // at rest on its exit cell: it leaves at once
  host_.RunSeconds(1.1);
  EXPECT_TRUE(board.uiShape.empty());
  EXPECT_EQ(objects_.map->gameRunState, GameRunState::Win);
  EXPECT_FALSE(objects_.map->bStart);
  EXPECT_TRUE(GameOverSystem::IsShowing());
}

// The scene's time runs from the first touch, a second at a time; once it is spent the board
// takes no more input and a piece held at that moment settles on its cell.
TEST_F(PrototypeBoard, TheClockRunsFromTheFirstTouchAndASpentClockStopsThePieces) {
  LevelEntity& board = Open(R"({"width": 6, "height": 1, "map": "0 0 0 0 0 0", "time": 3,
    "shapes": [{"cells": [[0, 0]]}]})");
  MapMgr& run = *objects_.map;
  host_.RunSeconds(5);
  EXPECT_EQ(run.GameRunTime, 3) << "no touch, no clock";
  Drag({0, 0}, {1, 0});
  EXPECT_EQ(ShapeAt(board, 0).vector2s, (Cells{{1, 0}}));
  host_.RunSeconds(1.05);
  EXPECT_EQ(run.GameRunTime, 2);
  host_.PressWorld({1, 0});
  host_.Frame();
  host_.DragWorld({2.4f, 0}, 10);
  host_.RunSeconds(2.1);  // the time runs out under the finger
  EXPECT_EQ(run.GameRunTime, 0);
  EXPECT_EQ(run.gameRunState, GameRunState::Lose);
  host_.DragWorld({5, 0}, 10);
  host_.Release();
  host_.Frame();
  EXPECT_EQ(ShapeAt(board, 0).vector2s, (Cells{{2, 0}})) << "settled where the time found it";
  Drag({2, 0}, {0, 0});
  EXPECT_EQ(ShapeAt(board, 0).vector2s, (Cells{{2, 0}})) << "and it moves no more";
  EXPECT_FALSE(GameReviveSystem::IsShowing()) << "the game's own level offers no revive here";
}

TEST_F(PrototypeBoard, TheHintSweepsPausesAndSweepsAgainUntilTheFirstTouch) {
  LevelEntity& board = Open(R"({"width": 4, "height": 1, "map": "0 0 0 0", "shapes": [{"cells": [[0, 0]]}],
    "hand": {"from": [0, 0], "to": [3, 0]}})");
  Node* hint = board.uHand.get();
  ASSERT_NE(hint, nullptr);
  Node* hand = hint->Find("hand");
  const float start = 0 + LevelGuide::kHandOffset.x;  // the fingertip rests on the hinted cell
  host_.RunSeconds(0.3);  // inside the 0.45 s sweep
  const float midway = hand->Position().x;
  EXPECT_GT(midway, start);
  EXPECT_LT(midway, start + 3);
  host_.RunSeconds(0.25);  // the sweep is over: back at the start for the pause
  EXPECT_FLOAT_EQ(hand->Position().x, start);
  host_.RunSeconds(0.6);  // the pause is over: sweeping again
  EXPECT_GT(hand->Position().x, start);
  host_.TapWorld({3, 0});  // a tap on an empty cell is no touch of a shape
  host_.Frame();
  EXPECT_TRUE(hint->ActiveSelf());
  host_.TapWorld({0, 0});
  host_.Frame();
  EXPECT_TRUE(board.OverHand);
  EXPECT_FALSE(hint->ActiveSelf()) << "the hint is over for this board";
}

TEST_F(PrototypeBoard, AFastSwipeIsStoppedByTheFirstBlockedCell) {
  LevelEntity& board = Open(R"({"width": 6, "height": 1, "map": "0 0 0 1 0 0",
    "shapes": [{"cells": [[0, 0]]}]})");
  Drag({0, 0}, {5, 0}, 1);  // five cells in one frame
  EXPECT_EQ(ShapeAt(board, 0).vector2s, (Cells{{2, 0}}));
}

TEST(PrototypeScene, MalformedScenesAreOneLineNamingTheFault) {
  const struct {
    const char* json;
    const char* says;
  } cases[] = {
      {"{", "not valid JSON"},
      {"[]", "JSON object"},
      {R"({"width": 2, "height": 1, "shapes": []})", "\"map\" is missing"},
      {R"({"width": 0, "height": 1, "map": "", "shapes": []})", "\"width\""},
      {R"({"width": 2, "height": 1, "map": "0", "shapes": [{"cells": [[0, 0]]}]})", "a 2 x 1 board needs 2"},
      {R"({"width": 2, "height": 1, "map": "0x", "shapes": [{"cells": [[0, 0]]}]})", "only digits"},
      {R"({"width": 2, "height": 1, "map": "00", "shapes": []})", "at least one shape"},
      {R"({"width": 2, "height": 1, "map": "01", "shapes": [{"cells": [[1, 0]]}]})", "blocked cell"},
      {R"({"width": 2, "height": 1, "map": "00", "shapes": [{"cells": [[2, 0]]}]})", "off the 2 x 1 board"},
      {R"({"width": 2, "height": 1, "map": "00", "shapes": [{"cells": [[0, 0]]}, {"cells": [[0, 0]]}]})", "another shape"},
      {R"({"width": 2, "height": 1, "map": "00", "shapes": [{"cells": [[0, 0]], "exits": {"north": {}}}]})", "unknown way"},
      {R"({"width": 2, "height": 1, "map": "00", "shapes": [{"cells": [[0, 0]]}], "colour": 3})", "unknown key"},
      {R"({"width": 2, "height": 1, "map": "00", "shapes": [{"cells": [[0.5, 0]]}]})", "two whole numbers"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(PrototypeScene::Parse(c.json, error)) << c.json;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.json << " -> " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace sg::testing

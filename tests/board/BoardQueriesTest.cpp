/*
 * Checks the questions the board answers during play: whether the level is won, whether cells are
 * free for the held shape, and which floor tiles are open to it. Each test builds a small 6x6
 * board and then calls the board directly, setting uiTouchShape by hand where a held shape
 * matters. Winning also reaches outside the board, since it changes the state of the shared MapMgr
 * and later opens the result view, so the fixture sets up both beforehand.
 */
#include <gtest/gtest.h>

#include "board/BoardFixture.h"
#include "board/WalkEntity.h"
#include "run/MapMgr.h"
#include "screens/GameOverSystem.h"

namespace sg::test {
namespace {

class Queries : public BoardTest {
 protected:
  Queries() {
    run_ = scene().CreateNode("MapMgr")->AddComponent<MapMgr>();
    // The run has to be under way at the start, so that the win test can see bStart drop to false.
    run_->bStart = true;
    // A result view to show; the controller outlives scenes, so it is bound afresh each time.
    GameOverSystem::Instance().InitView(scene().CreateNode("GameOverPanel"));
    // The view starts inactive, so a result that shows later was opened by the win sequence.
    GameOverSystem::Instance().uiView->SetActive(false);
  }

  LevelsEntity& Board(const std::vector<json>& shapes, const std::string& map = "") {
    json level = Level(6, 6);
    // This replaces the corner shape that Level() puts in, so list indexes on the board follow the
    // order of `shapes`.
    level["shapeDatas"] = shapes;
    if (!map.empty()) level["MapData"] = map;
    return Build(level);
  }
  static json Glued(json main, std::vector<json> members) {
    main["Embedded"] = 2;
    main["Children"] = std::move(members);
    return main;
  }

  MapMgr* run_ = nullptr;
};

TEST_F(Queries, TheLevelIsWonWhenOnlyGreyBlocksAreLeftAndTheResultOpensAfterPointNine) {
  LevelsEntity& b = Board({ShapeAt(1, 11, 0, 0), ShapeAt(1, 3, 2, 2), ShapeAt(1, 11, 4, 4)});
  // The ref is taken before the first removal, so the test does not rely on list positions
  // afterwards.
  const Ref<Node> coloured = b.cShapeObject[1];
  b.DestroyShape(b.cShapeObject[0]);
  EXPECT_FALSE(b.chackWin) << "a coloured shape is still on the board";
  b.DestroyShape(coloured);
  EXPECT_TRUE(b.chackWin);
  EXPECT_FALSE(run_->bStart);
  EXPECT_EQ(run_->gameRunState, GameRunState::Win);
  // The two waits bracket the 0.9 s delay: 0.85 s is still too early, and 0.85 + 0.1 = 0.95 s is
  // past it.
  host_.RunSeconds(0.85);
  EXPECT_FALSE(GameOverSystem::IsShowing());
  host_.RunSeconds(0.1);
  EXPECT_TRUE(GameOverSystem::IsShowing());
  host_.Frame();
  EXPECT_FALSE(b.cShapeObject[0]) << "the board is cleared before the result";
}

TEST_F(Queries, AGreyGroupMainWithAColouredMemberKeepsTheLevelGoing) {
  // Colour 11 is the grey one. With the colour 2 shape gone only the group is left, and its colour
  // 4 member has to block the win although its main shape is grey.
  LevelsEntity& b = Board({Glued(ShapeAt(1, 11, 1, 1), {ShapeAt(1, 4, 2, 1)}), ShapeAt(1, 2, 4, 4)});
  b.DestroyShape(b.cShapeObject[1]);
  EXPECT_FALSE(b.chackWin);
  EXPECT_EQ(run_->gameRunState, GameRunState::None);
  // Both boards report to the same MapMgr, so the None state above must be checked before this
  // board is won.
  LevelsEntity& grey = Board({Glued(ShapeAt(1, 11, 1, 1), {ShapeAt(1, 11, 2, 1)}), ShapeAt(1, 2, 4, 4)});
  grey.DestroyShape(grey.cShapeObject[1]);
  EXPECT_TRUE(grey.chackWin);
}

TEST_F(Queries, TwoRemovalsInOneFrameStartOneWinSequence) {
  LevelsEntity& b = Board({ShapeAt(1, 1, 0, 0), ShapeAt(1, 2, 2, 2)});
  const Ref<Node> first = b.cShapeObject[0], second = b.cShapeObject[1];
  // No frame runs between the removals. The second one empties the board and starts the win
  // routine; chackWin is already set when the third call comes, and the count may still rise by
  // just one.
  const std::size_t before = scene().RoutineCount();
  b.DestroyShape(first);
  b.DestroyShape(second);
  b.DestroyShape(second);  // a repeated notice changes nothing either
  EXPECT_TRUE(b.chackWin);
  EXPECT_EQ(scene().RoutineCount(), before + 1);
}

TEST_F(Queries, CellTestsSeeHolesTheBoardEdgeOtherShapesAndObstacles) {
  // The map string runs column by column from the bottom left; (1, 0) is a hole.
  std::string map(36, '1');
  // The index is x * Height + y, so (1, 0) lands at 1 * 6 + 0 = 6.
  map[1 * 6 + 0] = '0';
  json level = Level(6, 6);
  level["MapData"] = map;
  level["shapeDatas"] = {ShapeAt(1, 1, 3, 3), ShapeAt(4, 2, 4, 5)};
  level["obstacles"] = json::array({{{"Point", Point(0, 4)}, {"ObstacleID", 1}}});
  LevelsEntity& b = Build(level);
  b.uiTouchShape = ShapeOf(b.cShapeObject[0]);
  struct Case {
    std::vector<Vec2i> cells;
    bool expected;
  };
  // In order: two free cells, the hole, past the right edge, above the top, left of the board, the
  // second cell of the 2x1, the obstacle, and the held shape's own cell, which counts as free.
  for (const Case& c : {Case{{{2, 2}, {2, 3}}, true}, Case{{{1, 0}}, false}, Case{{{6, 2}}, false},
                        Case{{{5, 6}}, false}, Case{{{-1, 0}}, false}, Case{{{5, 5}}, false},
                        Case{{{0, 4}}, false}, Case{{{3, 3}}, true}}) {
    SCOPED_TRACE(::testing::PrintToString(std::vector<int>{c.cells[0].x, c.cells[0].y}));
    EXPECT_EQ(b.ChackMapArray(c.cells), c.expected);
  }
  EXPECT_TRUE(b.ChackOtherShape({{5, 5}})) << "the second cell of the 2x1 at (4, 5)";
  EXPECT_FALSE(b.ChackOtherShape({{3, 3}})) << "the held shape is never in the way";
  EXPECT_TRUE(b.ChackObstacles({{0, 4}}));
  // The two lists share (2, 2), which counts as covering; an empty list covers nothing.
  EXPECT_TRUE(LevelsEntity::ChackCoverShape({{1, 1}, {2, 2}}, {{2, 2}}));
  EXPECT_FALSE(LevelsEntity::ChackCoverShape({}, {{2, 2}}));

  // With one shape on the board the other-shape test is skipped even when nobody is held.
  LevelsEntity& lone = Board({ShapeAt(1, 1, 3, 3)});
  EXPECT_TRUE(lone.ChackMapArray({{3, 3}}));
}

TEST_F(Queries, FloorTilesOfTheHeldColoursOpenWhileHeldAndCloseAfter) {
  json level = Level(6, 6);
  level["shapeDatas"] = {Glued(ShapeAt(1, 1, 1, 1), {ShapeAt(1, 2, 2, 1)}), ShapeAt(1, 3, 4, 4)};
  level["walkDatas"] = json::array({{{"Point", Point(0, 3)}, {"walkID", 1}},
                                    {{"Point", Point(1, 3)}, {"walkID", 2}},
                                    {{"Point", Point(2, 3)}, {"walkID", 3}}});
  LevelsEntity& b = Build(level);
  auto triggers = [&] {
    std::vector<bool> out;
    // An open tile is one whose collider is a trigger, so shapes can pass through it instead of
    // being stopped.
    for (const Ref<Node>& n : b.cWalkObject) out.push_back(n->GetComponent<WalkEntity>()->collider2D->IsTrigger());
    return out;
  };
  b.uiTouchShape = ShapeOf(b.cShapeObject[0]);
  b.ReflushWalk(true);
  // The held group has colours 1 and 2, so tiles with walkID 1 and 2 open and tile 3 stays solid.
  EXPECT_EQ(triggers(), (std::vector<bool>{true, true, false})) << "the group's colours";
  b.ReflushWalk(false);
  EXPECT_EQ(triggers(), (std::vector<bool>{false, false, false}));
  b.uiTouchShape = ShapeOf(b.cShapeObject[1]);
  b.ReflushWalk(true);
  EXPECT_EQ(triggers(), (std::vector<bool>{false, false, true}));
  b.uiTouchShape = nullptr;  // a release after the pick was dropped still closes them
  b.ReflushWalk(false);
  EXPECT_EQ(triggers(), (std::vector<bool>{false, false, false}));
}

}  // namespace
}  // namespace sg::test

/*
 * Builds boards from spoilt level records and checks what is logged, what still gets made and what
 * stays absent. Two kinds of trouble are told apart: a template or list that is not there costs an
 * error line and the build carries on, while a value that cannot be used ends the build at that
 * piece. Errors() empties the shared log as it reads it, so each test reads it after a Build and
 * compares the whole list, which also catches extra lines.
 */
#include <gtest/gtest.h>

#include "board/BoardFixture.h"

namespace sg::test {
namespace {

using BoardFailure = BoardTest;

TEST_F(BoardFailure, MissingTemplatesAreSkippedWithTheirExactLines) {
  json level = Level(6, 6);
  level["wallDatas"].push_back(Wall("wall-nowhere", 1, 1));
  // Door() appends the number of cells to the name, so one cell on side "nowhere" asks for
  // door-nowhere_1.
  level["wallDatas"].push_back(Door("nowhere", 9, 1, -0.82f, 1, {{0, 1}}));
  level["shapeDatas"].push_back(ShapeAt(99, 1, 2, 2));
  level["shapeDatas"].push_back(ShapeAt(2, 1, 3, 3));
  level["obstacles"] = json::array({{{"ObstacleID", 77}, {"Point", Point(1, 1)}}, {{"ObstacleID", 1}, {"Point", Point(4, 4)}}});
  LevelsEntity& board = Build(level);
  EXPECT_EQ(Errors(), (std::vector<std::string>{
                          "load wall path wall/wall-nowhere fail",
                          "load wall path door/door-nowhere_1 fail",
                          "load wall path shapebf/Shape/99 is null",
                          "load obs path Obstacl/Obs77 is null",
                      }));
  // The 8 nodes are the ring alone: four corners and four sides. The two shapes are the corner one
  // from Level() and ShapeID 2. A skipped record leaves neither a node nor a list entry.
  EXPECT_EQ(board.GetNode()->Find("Wall")->ChildCount(), 8u);
  EXPECT_EQ(board.cShapeObject.size(), 2u);
  EXPECT_EQ(board.cObstaclesObject.size(), 1u);
}

// The art is registered in the fixture's constructor, so leaving out the guide templates takes a
// class of its own.
class BoardWithoutGuides : public BoardTest {
 protected:
  BoardWithoutGuides() : BoardTest(Art::WithoutGuides) {}
};

TEST_F(BoardWithoutGuides, MissingHairdryerAndHintTemplatesLeaveThePropsAbsent) {
  json level = Level(4, 4);
  level["bGuide"] = 1;
  level["startPoint"] = Point(0, 0);
  level["endPoint"] = Point(1, 0);
  LevelsEntity& board = Build(level);
  EXPECT_EQ(Errors(), (std::vector<std::string>{"load Guide path guide/Hairdrye is null",
                                                "load Guide path guide/Guide is null"}));
  EXPECT_FALSE(board.uHairdrye);
  EXPECT_FALSE(board.uiHand);
  EXPECT_FALSE(board.HideHand);
  EXPECT_EQ(board.cShapeObject.size(), 1u);
}

TEST_F(BoardFailure, EmptyWallOrShapeListsAreReportedWithTheStoredLevelAndBuildingGoesOn) {
  // Level() writes ID 1 into the record, so the 7 in the messages has to come from the stored
  // player level.
  Record(7);
  json level = Level(4, 4);
  level["wallDatas"] = json::array();
  level["shapeDatas"] = json::array();
  level["obstacles"] = json::array({{{"ObstacleID", 1}, {"Point", Point(1, 1)}}});
  LevelsEntity& board = Build(level);
  EXPECT_EQ(Errors(), (std::vector<std::string>{"wallDatas data is null,level id 7",
                                                "shapeDatas data is null,level id 7"}));
  EXPECT_TRUE(board.cShapeObject.empty());
  EXPECT_EQ(board.cObstaclesObject.size(), 1u);
  EXPECT_TRUE(board.uHairdrye);
}

// Faults the reader lets through (it is handed a record, not a file) stop the build where they
// are met, with one line, and leave the game running.
TEST_F(BoardFailure, AFaultInTheRecordStopsTheBuildThereWithOneErrorLine) {
  Record(4);
  struct Case {
    const char* what;
    void (*spoil)(LevelConfig&);
    // The counts include the piece at fault, whose node exists before the bad value is met: a
    // fault in wallDatas[9] leaves 10 wall nodes, one in wallDatas[2] leaves 3. Camera and MapData
    // faults strike before the first piece, hence 0 and 0.
    std::size_t walls, shapes;
    const char* line;
  };
  const Case cases[] = {
      {"door cell with a fraction", [](LevelConfig& c) { c.wallDatas[9].DoorPoint[0].y = "2.5"; }, 10, 0,
       "level 4 build stopped: wallDatas[9].DoorPoint[0] is not a whole-number cell"},
      {"shape x not a number", [](LevelConfig& c) { c.shapeDatas[1].point.x = "two"; }, 10, 2,
       "level 4 build stopped: shapeDatas[1].point is not a number"},
      {"wall point missing", [](LevelConfig& c) { c.wallDatas[2].point.y = ""; }, 3, 0,
       "level 4 build stopped: wallDatas[2].point is not a number"},
      {"camera y", [](LevelConfig& c) { c.CreameraPoint.y = "high"; }, 0, 0,
       "level 4 build stopped: CreameraPoint.y is not a number"},
      {"shape scale", [](LevelConfig& c) { c.shapeDatas[0].ShapeScale.x = "big"; }, 10, 1,
       "level 4 build stopped: shapeDatas[0].ShapeScale is not a number"},
      {"glued child point", [](LevelConfig& c) { c.shapeDatas[1].Children[0].point.y = "x"; }, 10, 2,
       "level 4 build stopped: shapeDatas[1].Children[0].point is not a number"},
      {"short MapData", [](LevelConfig& c) { c.MapData.resize(10); }, 0, 0,
       "level 4 build stopped: MapData holds fewer than Width x Height cells"},
  };
  // The ring fills wallDatas[0] to [7], so the doors are 8 and 9; the corner shape is
  // shapeDatas[0] and the glued one is [1]. The indexes in the cases depend on this order.
  json level = Level(5, 5);
  level["wallDatas"].push_back(Door("up", 11, 2, 2, 4.82f, {{2, 4}}));
  level["wallDatas"].push_back(Door("left", 9, 2, -0.82f, 2, {{0, 2}}));
  json glued = ShapeAt(1, 3, 2, 2);
  glued["Embedded"] = 2;
  glued["Children"] = json::array({ShapeAt(1, 3, 3, 2)});
  level["shapeDatas"].push_back(glued);
  // Obstacles come after shapes in the build, so this valid one staying unbuilt shows that a shape
  // fault stopped everything behind it.
  level["obstacles"] = json::array({{{"ObstacleID", 1}, {"Point", Point(4, 4)}}});
  const LevelConfig good = Read(level);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LevelConfig cfg = good;
    c.spoil(cfg);
    LevelsEntity& board = Build(cfg);
    EXPECT_EQ(Errors(), std::vector<std::string>{c.line});
    Node* walls = board.GetNode()->Find("Wall");
    // A fault before the walls may leave no "Wall" node at all, so a null result counts as zero
    // children.
    EXPECT_EQ(walls ? walls->ChildCount() : 0u, c.walls);
    Node* shapes = board.GetNode()->Find("Shape");
    EXPECT_EQ(shapes ? shapes->ChildCount() : 0u, c.shapes) << "pieces made before the fault stay";
    EXPECT_TRUE(board.cObstaclesObject.empty());
    EXPECT_FALSE(board.uHairdrye);
    // The next case creates another "level1" in this scene, so the old root is renamed, destroyed
    // and given three frames to go first.
    board.GetNode()->name = "spent";
    scene().Destroy(board.GetNode());
    host_.Frames(3);
  }
  // The same record unspoilt builds whole, in the same scene.
  LevelsEntity& board = Build(good);
  EXPECT_TRUE(Errors().empty());
  EXPECT_EQ(board.cShapeObject.size(), 2u);
  EXPECT_EQ(board.cObstaclesObject.size(), 1u);
}

}  // namespace
}  // namespace sg::test

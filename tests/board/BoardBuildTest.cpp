/*
 * Builds boards from small level records on a headless scene and checks the result: camera
 * framing, the cell grid, where pieces and doors land, what covers hide and where the guide hands
 * point. A test starts from the fixture's Level record, changes the fields it is about and passes
 * it to Build, then reads the lists of the LevelsEntity and the named layers under it. Lists and
 * children are compared by index, so the order of entries in the record matters throughout. The
 * default record already holds one shape and eight wall pieces, which several tests count on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "board/BoardFixture.h"
#include "board/ObsEntity.h"
#include "board/WalkEntity.h"
#include "board/WallEntity.h"
#include "guides/LevelGuide.h"
#include "platform/Camera.h"
#include "platform/Ui.h"

namespace sg::test {
namespace {

using BoardBuild = BoardTest;

// The board's size in cells, the level's id, the screen in pixels and the camera size expected
// from them.
struct CameraCase {
  int w, h, id, screenW, screenH;
  float size;
};

// Upright sizes are a base that grows with the board times 1.4375: 6.8 for six by six gives 9.775.
// The id counts as well, since level 10 gets 12.575 for the same board. Only the screen's
// proportions matter, so 540x960 equals 1080x1920, while 2340 / 1080 is 1.21875 times 16 / 9 and
// scales the size by that.
TEST_F(BoardBuild, CameraFitsTheBoardToThePortraitScreenAndLandscapeShrinksIt) {
  // A screen taller than 9:16 sees the width a 9:16 one sees: 2400 / 1080 is 1.25 times 16 / 9.
  const CameraCase cases[] = {
      {6, 6, 1, 1080, 1920, 9.775f},      {4, 4, 1, 1080, 1920, 8.05f},
      {7, 9, 1, 1080, 1920, 11.2125f},    {8, 10, 1, 1080, 1920, 11.93125f},
      {6, 6, 10, 1080, 1920, 12.575f},    {7, 7, 1, 1080, 1920, 7.3f * 1.4375f},
      {5, 5, 1, 1080, 1920, 6.2f * 1.4375f}, {6, 8, 1, 1080, 1920, 6.8f * 1.4375f},
      {9, 12, 1, 1080, 1920, 9.3f * 1.4375f}, {6, 6, 1, 1920, 1080, 6.8f * 0.4375f},
      {6, 6, 1, 540, 960, 9.775f},        {6, 6, 1, 1080, 2400, 9.775f * 1.25f},
      {6, 6, 1, 720, 1600, 9.775f * 1.25f}, {8, 10, 1, 1080, 2340, 11.93125f * 1.21875f},
      {6, 6, 10, 1080, 2400, 12.575f * 1.25f},
  };
  for (const CameraCase& c : cases) {
    // The screen has to be set before Build, because the camera is fitted while the board is
    // built.
    scene().Camera().screenWidth = c.screenW;
    scene().Camera().screenHeight = c.screenH;
    json level = Level(c.w, c.h, c.id);
    // Only the y of this point is used. The x of 99 and the z of 7 are there to show that they are
    // ignored: x comes from the board's middle and z is fixed at -30.
    level["CreameraPoint"] = Point(99, 5.25f, 7);
    LevelsEntity& board = Build(level);
    SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " id " << c.id << " screen " << c.screenW);
    ASSERT_EQ(board.uiCamera, &scene().Camera());
    EXPECT_NEAR(scene().Camera().size, c.size, 1e-4);
    const Vec3 at = scene().Camera().position;
    // Cell centres lie on whole numbers, so six columns run from -0.5 to 5.5 and their middle is
    // 2.5.
    EXPECT_FLOAT_EQ(at.x, c.w * 0.5f - 0.5f);
    EXPECT_FLOAT_EQ(at.y, 5.25f);
    EXPECT_FLOAT_EQ(at.z, -30.f);
    EXPECT_EQ(scene().Find("Main Camera")->Position(), at);
    // The old board is renamed, destroyed and given a frame to go before the next case builds its
    // own, so that boards don't pile up in the scene.
    board.GetNode()->name = "done";
    scene().Destroy(board.GetNode());
    host_.Frame();
  }
  EXPECT_TRUE(Errors().empty());
}

// Both failures are reported and leave the level's node without any child, so not even the empty
// layers are made.
TEST_F(BoardBuild, NoRecordOrNoCameraBuildsNothing) {
  LevelsEntity& missing = Build(std::nullopt);
  EXPECT_EQ(Errors(), std::vector<std::string>{"levelConfig is null !"});
  EXPECT_EQ(missing.GetNode()->ChildCount(), 0u);

  scene().Destroy(scene().Find("Main Camera"));
  host_.Frame();
  LevelsEntity& noCamera = Build(Level(6, 6));
  // Just the new message is expected: the one from the first build must not show up again.
  EXPECT_EQ(Errors(), std::vector<std::string>{"scene main camera is null !"});
  EXPECT_EQ(noCamera.GetNode()->ChildCount(), 0u);
  EXPECT_EQ(noCamera.uiCamera, nullptr);
}

TEST_F(BoardBuild, MapDataMarksHolesWithMinusOneAndNamesEachTileByItsCell) {
  json level = Level(2, 3);
  // Column 0 bottom-up, then column 1; any byte but '0' is a cell, and the tail is ignored.
  level["MapData"] = "1a0" "021" "0000";
  LevelsEntity& board = Build(level);
  // The literals join into one string that is read in columns of three, at x * Height + y. Cell
  // (1, 1) is character 4, a '2', and becomes 0, a free cell; characters 2 and 3 are '0' and
  // become -1. Of the six cells two are holes and get no tile node, which leaves four.
  const std::vector<std::vector<int>> expected{{0, 0, -1}, {-1, 0, 0}};
  EXPECT_EQ(board.iMapArray, expected);
  EXPECT_EQ(board.MapWidth, 2);
  EXPECT_EQ(board.MapHeight, 3);
  Node* map = board.GetNode()->Find("Map");
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->ChildCount(), 4u);
  for (const char* name : {"0-0", "0-1", "1-1", "1-2"}) EXPECT_NE(map->Find(name), nullptr) << name;
  EXPECT_EQ(map->Find("0-2"), nullptr);
  EXPECT_EQ(map->Find("1-2")->LocalPosition(), Vec3(1, 2, 0));
  EXPECT_TRUE(Errors().empty());
}

// The record is read first and its MapData emptied afterwards. The Map layer is still made, with
// nothing in it, and the default record's one shape is built as usual.
TEST_F(BoardBuild, EmptyMapDataOrNoSizeBuildsNoGridButTheRestOfTheLevel) {
  LevelConfig cfg = Read(Level(3, 3));
  cfg.MapData.clear();
  LevelsEntity& board = Build(cfg);
  EXPECT_TRUE(board.iMapArray.empty());
  EXPECT_EQ(board.GetNode()->Find("Map")->ChildCount(), 0u);
  EXPECT_EQ(board.cShapeObject.size(), 1u);
}

struct WallCase {
  const char* objName;
  float px, py;
  Vec3 at;
};

// Only the coordinate across the side is recomputed: it is cut towards zero and then moved
// outwards by 0.82, or 0.83 on both axes for corners. So 3.7 on a left door gives 3 - 0.82 = 2.18,
// and -0.82 gives 0 - 0.82. Rounding down would turn that second one into -1.82. The coordinate
// along the side is kept, and so is the whole point of a bend.
TEST_F(BoardBuild, SidePiecesAndCornersAreOffsetFromTheTruncatedPoint) {
  const WallCase cases[] = {
      {"door-left_2", -0.82f, 2.5f, {-0.82f, 2.5f, 0}},
      {"door-left_1-extra", 3.7f, 1.f, {2.18f, 1.f, 0}},
      {"wall-right_3", 5.18f, 1.f, {5.82f, 1.f, 0}},
      {"wall-up_6", 2.5f, 5.82f, {2.5f, 5.82f, 0}},
      {"door-down_3", 1.f, -0.82f, {1.f, -0.82f, 0}},
      {"wall-leftDown", -0.83f, -0.83f, {-0.83f, -0.83f, 0}},
      {"wall-leftUp", -0.83f, 5.83f, {-0.83f, 5.83f, 0}},
      {"wall-RightDown", 5.83f, -0.83f, {5.83f, -0.83f, 0}},
      {"wall-RightUp", 5.17f, 5.17f, {5.83f, 5.83f, 0}},
      {"bend_21", 2.25f, 3.75f, {2.25f, 3.75f, 0}},
  };
  json level = Level(6, 6);
  // The default walls are dropped so that child i of the Wall layer is case i.
  level["wallDatas"] = json::array();
  for (const WallCase& c : cases) {
    json w = Wall(c.objName, c.px, c.py);
    w["point"]["z"] = "0";
    level["wallDatas"].push_back(w);
  }
  // The test has its own door name with a tail, so register it like a real door.
  scene().Resources().RegisterTemplate("door/door-left_1-extra", [] {
    auto n = Node::Make("door-left_1-extra");
    n->AddComponent<WallEntity>();
    return n;
  });
  LevelsEntity& board = Build(level);
  Node* walls = board.GetNode()->Find("Wall");
  ASSERT_EQ(walls->ChildCount(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Vec3 p = walls->Child(i)->LocalPosition();
    EXPECT_NEAR(p.x, cases[i].at.x, 1e-5) << cases[i].objName;
    EXPECT_NEAR(p.y, cases[i].at.y, 1e-5) << cases[i].objName;
  }
  EXPECT_TRUE(Errors().empty());
}

// Doors are keyed by side: 1 is up, 2 down, 3 left and 4 right. Plain, star and mechanical doors
// of a side share one list in record order, while the lock list takes plain and star doors from
// all sides.
TEST_F(BoardBuild, DoorsAreGroupedBySideInFileOrderAndOnlyPlainAndStarLocksAreListed) {
  json level = Level(6, 6);
  json doors = json::array({
      Door("left", 9, 1, -0.82f, 1, {{0, 1}}),      // plain left, right-hand lock
      Door("up", 19, 2, 2, 5.82f, {{2, 5}}),        // star top, left-hand lock
      Door("left", 13, 3, -0.82f, 3, {{0, 3}}),     // mechanical left: its lock is ignored
      Door("right", 18, 4, 5.18f, 2, {{5, 2}}),     // star right, no lock
      Door("down", 12, 5, 3, -0.82f, {{3, 0}}),     // plain bottom, no lock
      Door("down", 16, 6, 1, -0.82f, {{1, 0}}),     // mechanical bottom
  });
  // Both lock values, 1 and 2, put a door on the lock list. The third door has a lock value too
  // and must still be left out, because it is mechanical.
  doors[0]["bLock"] = 1;
  doors[1]["bLock"] = 2;
  doors[2]["bLock"] = 1;
  for (auto& d : doors) level["wallDatas"].push_back(d);
  LevelsEntity& board = Build(level);
  Node* walls = board.GetNode()->Find("Wall");
  // The default record's eight wall pieces come first, so door i is child 8 + i.
  auto piece = [&](std::size_t door) { return Ref<Node>(walls->Child(8 + door)); };
  ASSERT_EQ(board.cDoorObject.size(), 4u);
  EXPECT_EQ(board.cDoorObject[3], (std::vector<Ref<Node>>{piece(0), piece(2)}));
  EXPECT_EQ(board.cDoorObject[1], (std::vector<Ref<Node>>{piece(1)}));
  EXPECT_EQ(board.cDoorObject[4], (std::vector<Ref<Node>>{piece(3)}));
  EXPECT_EQ(board.cDoorObject[2], (std::vector<Ref<Node>>{piece(4), piece(5)}));
  EXPECT_EQ(board.cLockObject, (std::vector<Ref<Node>>{piece(0), piece(1)}));
  EXPECT_TRUE(Errors().empty());
}

// Shapes round to the nearest cell, with halves going to the even one: 2.5 becomes 2, 3.5 becomes
// 4 and 6.5 becomes 6. Plain rounding up of halves would give 3 and 7. A shape's recorded z is
// dropped.
TEST_F(BoardBuild, ShapesSnapToTheNearestCellWithHalvesToEvenAndObstaclesAndTilesDoNot) {
  json level = Level(8, 8);
  level["shapeDatas"] = json::array({ShapeAt(1, 1, 2.5f, 3.5f), ShapeAt(1, 2, -0.5f, 1.49f), ShapeAt(1, 3, 4.6f, 6.5f)});
  level["shapeDatas"][0]["point"]["z"] = "-4";
  level["obstacles"] = json::array({{{"ObstacleID", 3}, {"Point", Point(2.9f, 4.f)}},
                                    {{"ObstacleID", 1}, {"Point", Point(2.5f, 0.f, 0.3f)}}});
  level["walkDatas"] = json::array({{{"walkID", 5}, {"Point", Point(1.5f, 1.9f, 9)}}});
  LevelsEntity& board = Build(level);
  ASSERT_EQ(board.cShapeObject.size(), 3u);
  EXPECT_EQ(board.cShapeObject[0]->LocalPosition(), Vec3(2, 4, 0));
  EXPECT_EQ(board.cShapeObject[1]->LocalPosition().x, 0.f);
  EXPECT_EQ(board.cShapeObject[1]->LocalPosition().y, 1.f);
  EXPECT_EQ(board.cShapeObject[2]->LocalPosition(), Vec3(5, 6, 0));

  ASSERT_EQ(board.cObstaclesObject.size(), 2u);
  // An obstacle stays where the record puts it, z included, and only the cells it takes are cut to
  // whole numbers: 2.9 gives column 2, so the pair is (2, 4) and (3, 4).
  EXPECT_EQ(board.cObstaclesObject[0]->LocalPosition(), Vec3(2.9f, 4.f, 0));
  auto* obs = board.cObstaclesObject[0]->GetComponent<ObsEntity>();
  EXPECT_EQ(obs->GetOtherVector(), (std::vector<Vec2i>{{2, 4}, {3, 4}}));
  EXPECT_EQ(board.cObstaclesObject[1]->GetComponent<ObsEntity>()->GetOtherVector(), (std::vector<Vec2i>{{2, 0}}));
  EXPECT_EQ(board.cObstaclesObject[1]->LocalPosition().z, 0.3f);

  ASSERT_EQ(board.cWalkObject.size(), 1u);
  // For a walk tile the x is kept, the y is cut from 1.9 to 1 and the recorded z of 9 gives way to
  // 0.01.
  EXPECT_EQ(board.cWalkObject[0]->LocalPosition(), Vec3(1.5f, 1.f, 0.01f));
  auto* walk = board.cWalkObject[0]->GetComponent<WalkEntity>();
  EXPECT_EQ(walk->colorID, 5);
  ASSERT_TRUE(walk->collider2D);
  // The box starts solid and becomes a trigger only when SetBoxTrigger asks for it.
  EXPECT_FALSE(walk->collider2D->IsTrigger());
  walk->SetBoxTrigger(true);
  EXPECT_TRUE(walk->collider2D->IsTrigger());
  EXPECT_TRUE(Errors().empty());
}

// The piece lies on (1, 1) and (2, 1), and each cover shares just one of those cells with it, so a
// single shared cell is enough for a link. The links run both ways: the piece lists its covers in
// record order and each cover lists the piece. The covered piece comes before its covers in the
// record, so linking can't depend on covers being built first.
TEST_F(BoardBuild, ShapesUnderTwoCoversGetBothAsParentsAndAreHidden) {
  json level = Level(6, 6);
  level["shapeDatas"] = json::array({
      ShapeAt(4, 1, 1, 1),   // 2x1 plain on (1,1) (2,1)
      ShapeAt(1, 2, 4, 4),   // free
      ShapeAt(24, 11, 1, 1),  // 1x1 cover on (1,1)
      ShapeAt(27, 11, 2, 1),  // 2x1 cover on (2,1) (3,1)
  });
  level["shapeDatas"][2]["CoverCount"] = 3;
  level["shapeDatas"][3]["CoverCount"] = 12;
  LevelsEntity& board = Build(level);
  ASSERT_EQ(board.cShapeObject.size(), 4u);
  ShapeEntity* under = ShapeOf(board.cShapeObject[0]);
  ShapeEntity* free = ShapeOf(board.cShapeObject[1]);
  ShapeEntity* lid1 = ShapeOf(board.cShapeObject[2]);
  ShapeEntity* lid2 = ShapeOf(board.cShapeObject[3]);
  EXPECT_EQ(under->mCoverParent, (std::vector<Ref<Node>>{board.cShapeObject[2], board.cShapeObject[3]}));
  EXPECT_EQ(lid1->mCoverList, (std::vector<Ref<Node>>{board.cShapeObject[0]}));
  EXPECT_EQ(lid2->mCoverList, (std::vector<Ref<Node>>{board.cShapeObject[0]}));
  // Hiding switches off the node with the sprite and moves it to z 0.1; the piece itself stays in
  // the shape list.
  EXPECT_FALSE(under->spriteRenderer->GetNode()->ActiveSelf());
  EXPECT_FLOAT_EQ(under->spriteRenderer->GetNode()->Position().z, 0.1f);
  EXPECT_TRUE(free->mCoverParent.empty());
  EXPECT_TRUE(free->spriteRenderer->Visible());
  EXPECT_TRUE(lid1->mCoverParent.empty()) << "a cover never covers another cover";
  EXPECT_EQ(lid2->uCoverCount->GetComponent<Text>()->text, "<sprite=1><sprite=2>");
}

// Both ends of the drag hint are moved by 0.8 right and 0.8 down from the recorded cells: (1, 2)
// becomes (1.8, 1.2) and x 4 becomes 4.8. The z is taken over unchanged.
TEST_F(BoardBuild, HairdryerPropIsBuiltHiddenAndTheDragHintStartsAtTheOffsetPoint) {
  json level = Level(6, 7);
  level["bGuide"] = 1;
  level["startPoint"] = Point(1, 2, 0);
  level["endPoint"] = Point(4, 2, -1);
  LevelsEntity& board = Build(level);
  ASSERT_TRUE(board.uHairdrye);
  EXPECT_EQ(board.uHairdrye->name, "Hairdrye");
  EXPECT_FALSE(board.uHairdrye->ActiveSelf());
  EXPECT_EQ(board.uHairdrye->Find("Haird")->LocalPosition(), Vec3(3, -2.5f, -6));

  ASSERT_TRUE(board.uiHand);
  EXPECT_EQ(board.uiHand->name, "Guide");
  EXPECT_EQ(board.uiHand->Parent(), board.GetNode());
  EXPECT_FALSE(board.HideHand);
  auto* guide = board.uiHand->GetComponent<LevelGuide>();
  EXPECT_NEAR(guide->uiInitPos.x, 1.8f, 1e-6);
  EXPECT_NEAR(guide->uiInitPos.y, 1.2f, 1e-6);
  EXPECT_NEAR(guide->uiEndPos.x, 4.8f, 1e-6);
  EXPECT_EQ(guide->uiEndPos.z, -1.f);
  EXPECT_EQ(guide->levelEntity, &board);
  EXPECT_TRUE(guide->startHand);
  EXPECT_EQ(guide->uiHand->Position(), guide->uiInitPos);
  EXPECT_TRUE(Errors().empty());
  // Where the hand is drawn: its fingertip on the start cell, not on the cell's corner.
  const Node* picture = guide->uiHand->Find("picture");
  ASSERT_NE(picture, nullptr);
  // The fingertip is given as a share of the picture's side, so it is scaled before it is added.
  // The sum has to come back to the recorded cell (1, 2), which ties the 0.8 shift to the
  // picture's size: changing one without the other makes the hand point beside the cell.
  const Vec2 tip = picture->Position().xy() + LevelGuide::kFingertip * LevelGuide::kHandSide;
  EXPECT_NEAR(tip.x, 1, 1e-5);
  EXPECT_NEAR(tip.y, 2, 1e-5);
}

// This hand isn't part of the build and appears when GudieCreateHammer is called. The board's only
// piece is a single cell at (2, 3), so there is just one cell it can point at.
TEST_F(BoardBuild, TheBoosterTutorialsHandPointsAtAPieceCell) {
  json level = Level(5, 5);
  level["shapeDatas"] = json::array({ShapeAt(1, 3, 2, 3)});
  LevelsEntity& board = Build(level);
  board.GudieCreateHammer();
  ASSERT_TRUE(board.uHandGudie);
  const Node* picture = board.uHandGudie->Find("picture");
  ASSERT_NE(picture, nullptr);
  const Vec2 tip = picture->Position().xy() + LevelGuide::kFingertip * LevelGuide::kHandSide;
  EXPECT_NEAR(tip.x, 2, 1e-5);
  EXPECT_NEAR(tip.y, 3, 1e-5);
}

// The Shape layer exists beforehand and is moved away on purpose. InitLevel has to find it by
// name, put it back at the origin and fill it. A second layer of that name would split the pieces,
// and a leftover shift would move them off their cells. The layers that aren't there yet are
// created.
TEST_F(BoardBuild, LayersAreReusedWhenTheLevelObjectAlreadyHasThem) {
  Node* level = scene().CreateNode("level1");
  Node* shapes = level->CreateChild("Shape");
  shapes->SetLocalPosition({3, 3, 3});
  level->AddComponent<LevelsEntity>()->InitLevel(Read(Level(4, 4)));
  EXPECT_EQ(level->Find("Shape"), shapes);
  EXPECT_EQ(shapes->LocalPosition(), Vec3(0, 0, 0));
  EXPECT_EQ(shapes->ChildCount(), 1u);
  for (const char* layer : {"Map", "Wall", "Walk", "Obstacles", "Hairdrye"}) EXPECT_NE(level->Find(layer), nullptr);
}

}  // namespace
}  // namespace sg::test

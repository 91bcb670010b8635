/*
 * Builds small boards from level JSON and checks when a held shape fits a door, what the fit
 * changes on the shape, and how the shape then leaves. ChackAgreeDoor returns the side of the exit
 * and, on a fit, fixes the door, the position and the body type. ChackTakeAway removes the shape
 * from the board's list at once and lets the slide and the dissolve run over the following frames.
 * The table tests destroy each board and run a frame before they build the next. The last test
 * needs no board, since it checks a static function of exit and angle.
 */
#include <gtest/gtest.h>

#include <functional>

#include "board/BoardFixture.h"
#include "board/WallEntity.h"
#include "platform/Tween.h"
#include "run/MapMgr.h"

namespace sg::test {
namespace {

using Exit = ExitShapeDirection;

/// A 6x6 board with its ring, the given doors and shapes; the first shape is the one tested,
/// held as the player would hold it.
class DoorFit : public BoardTest {
 protected:
  // Doors are appended to the walls that the level already has, while shapes and obstacles replace
  // its lists. At least one shape is required, because at(0) throws on an empty list.
  LevelsEntity& Board(const std::vector<json>& doors, const std::vector<json>& shapes,
                      const json& obstacles = json::array()) {
    json level = Level(6, 6);
    for (const json& d : doors) level["wallDatas"].push_back(d);
    level["shapeDatas"] = shapes;
    level["obstacles"] = obstacles;
    LevelsEntity& board = Build(level);
    board.uiTouchShape = ShapeOf(board.cShapeObject.at(0));
    return board;
  }
  static ShapeEntity& First(LevelsEntity& b) { return *ShapeOf(b.cShapeObject.at(0)); }
  // Side 1 is the up side in these tests, and i follows the order in which the doors were passed
  // to Board.
  static WallEntity& DoorAt(LevelsEntity& b, int side, std::size_t i) {
    return *b.cDoorObject.at(side).at(i)->GetComponent<WallEntity>();
  }
};

// Takes the JSON by value, so the shared door constants below are never changed by a case.
json With(json j, const char* key, int v) {
  j[key] = v;
  return j;
}

// The position is the middle of the door's cells, just outside the board: cells 2 and 3 give x =
// 2.5, and 5.82 lies above the top row 5.
const json kUp1 = Door("up", 11, 1, 2, 5.82f, {{2, 5}});
const json kUp2 = Door("up", 11, 1, 2.5f, 5.82f, {{2, 5}, {3, 5}});
const json kUp3 = Door("up", 11, 1, 1, 5.82f, {{0, 5}, {1, 5}, {2, 5}});

TEST_F(DoorFit, EachConditionOfTheFitDecidesOnItsOwn) {
  struct Case {
    const char* name;
    std::vector<json> doors;
    std::vector<json> shapes;
    Exit expected;
    // Runs after the board is built, for door states that are set directly on the entity and not
    // through the level data.
    std::function<void(LevelsEntity&)> tweak = {};
    json obstacles = json::array();
  };
  const json star = With(ShapeAt(1, 1, 2, 5), "Starsign", 1);
  // Most refusals differ from an accepted row in one point, which names the cause. The L at (0,4)
  // covers (0,4), (1,4), (2,4) and (0,5). On its way up the arm crosses (2,5), so a piece there
  // blocks it and one at (4,5) does not.
  const Case cases[] = {
      {"a 1x1 at a 1-cell door of its colour", {kUp1}, {ShapeAt(1, 1, 2, 5)}, Exit::UpExit},
      {"another colour", {kUp1}, {ShapeAt(1, 2, 2, 5)}, Exit::None},
      {"iced door", {With(kUp1, "bFreeze", 2)}, {ShapeAt(1, 1, 2, 5)}, Exit::None},
      {"locked door", {With(kUp1, "bLock", 1)}, {ShapeAt(1, 1, 2, 5)}, Exit::None},
      {"door in its lock state", {kUp1}, {ShapeAt(1, 1, 2, 5)}, Exit::None,
       [](LevelsEntity& b) { DoorAt(b, 1, 0).bLockState = true; }},
      {"closed mechanical door", {Door("up", 15, 1, 2, 5.82f, {{2, 5}})}, {ShapeAt(1, 1, 2, 5)}, Exit::None},
      {"open mechanical door", {With(Door("up", 15, 1, 2, 5.82f, {{2, 5}}), "bOpen", 1)}, {ShapeAt(1, 1, 2, 5)},
       Exit::UpExit},
      {"mechanical door about to switch", {With(Door("up", 15, 1, 2, 5.82f, {{2, 5}}), "bOpen", 1)},
       {ShapeAt(1, 1, 2, 5)}, Exit::None, [](LevelsEntity& b) { DoorAt(b, 1, 0).bOpenState = true; }},
      {"star shape at a plain door", {kUp1}, {star}, Exit::None},
      {"star shape at an open mechanical door", {With(Door("up", 15, 1, 2, 5.82f, {{2, 5}}), "bOpen", 1)}, {star},
       Exit::None},
      {"star shape at a star door", {Door("up", 19, 1, 2, 5.82f, {{2, 5}})}, {star}, Exit::UpExit},
      {"plain shape at a star door", {Door("up", 19, 1, 2, 5.82f, {{2, 5}})}, {ShapeAt(1, 1, 2, 5)}, Exit::UpExit},
      {"2-wide shape at a 1-cell door", {kUp1}, {ShapeAt(4, 1, 2, 5)}, Exit::None},
      {"2-wide shape at a 2-cell door", {kUp2}, {ShapeAt(4, 1, 2, 5)}, Exit::UpExit},
      {"2-wide shape hanging past a 2-cell door", {kUp2}, {ShapeAt(4, 1, 1, 5)}, Exit::None},
      {"a row below the up door", {kUp1}, {ShapeAt(1, 1, 2, 4)}, Exit::None},
      {"1-high shape a column off the left door's edge", {Door("left", 9, 1, -0.82f, 3, {{0, 3}})},
       {ShapeAt(1, 1, 1, 3)}, Exit::None},
      {"1-high shape on the left door's edge", {Door("left", 9, 1, -0.82f, 3, {{0, 3}})}, {ShapeAt(1, 1, 0, 3)},
       Exit::LeftExit},
      {"right door", {Door("right", 10, 1, 5.18f, 3, {{5, 3}})}, {ShapeAt(1, 1, 5, 3)}, Exit::RightExit},
      {"down door", {Door("down", 12, 1, 2, -0.82f, {{2, 0}})}, {ShapeAt(1, 1, 2, 0)}, Exit::DownExit},
      {"1x2 on the down door", {Door("down", 12, 1, 2, -0.82f, {{2, 0}})}, {ShapeAt(3, 1, 2, 0)}, Exit::DownExit},
      // Shape 8 is an L: a row of three with one cell above its left end.
      {"L whose long arm sweeps through a piece", {kUp3}, {ShapeAt(8, 1, 0, 4), ShapeAt(1, 2, 2, 5)}, Exit::None},
      {"L with a free way out", {kUp3}, {ShapeAt(8, 1, 0, 4), ShapeAt(1, 2, 4, 5)}, Exit::UpExit},
      {"L whose long arm sweeps through an obstacle", {kUp3}, {ShapeAt(8, 1, 0, 4)}, Exit::None, {},
       json::array({{{"Point", Point(2, 5)}, {"ObstacleID", 1}}})},
      {"up before left when both fit", {Door("left", 9, 1, -0.82f, 5, {{0, 5}}), Door("up", 11, 1, 0, 5.82f, {{0, 5}})},
       {ShapeAt(1, 1, 0, 5)}, Exit::UpExit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LevelsEntity* board = &Board(c.doors, c.shapes, c.obstacles);
    if (c.tweak) c.tweak(*board);
    EXPECT_EQ(First(*board).ChackAgreeDoor(), c.expected);
    // The finished board is renamed, destroyed and given a frame before the next one is built, so
    // no case meets the walls or shapes of the one before.
    board->GetNode()->name = "done";
    scene().Destroy(board->GetNode());
    host_.Frame();
  }
}

TEST_F(DoorFit, OfTwoFittingDoorsOnOneSideTheLaterWinsAndTheFitCommits) {
  // Cell (2,5) belongs to both doors, so a 1x1 shape there fits either. The narrow door was passed
  // second and has index 1, which is the one expected in uDoor.
  LevelsEntity& b = Board({kUp2, kUp1}, {ShapeAt(1, 1, 2, 5)});
  ShapeEntity& s = First(b);
  // Slightly off its cell and in front of the board, as during a drag. The fit must move it
  // exactly onto (2, 5, 0) and make the dynamic body kinematic.
  s.GetNode()->SetLocalPosition({2.3f, 4.8f, -0.1f});
  s.rigidbody2D->SetBodyType(BodyType::Dynamic);
  EXPECT_EQ(s.ChackAgreeDoor(), Exit::UpExit);
  EXPECT_EQ(s.uDoor, b.cDoorObject.at(1).at(1));
  EXPECT_EQ(s.rigidbody2D->GetBodyType(), BodyType::Kinematic);
  EXPECT_EQ(s.GetNode()->LocalPosition(), Vec3(2, 5, 0));
  // Committed: the door stays chosen even once it no longer admits anyone.
  DoorAt(b, 1, 1).bFreeze = 3;
  // An iced door refuses a new fit, as the table above shows, so this answer can only come from
  // the earlier choice.
  EXPECT_EQ(s.ChackAgreeDoor(), Exit::UpExit);
}

TEST_F(DoorFit, WithoutDoorsOrWithAGluedChildMissingItsMainNothingFits) {
  LevelsEntity& b = Board({}, {ShapeAt(1, 1, 2, 5)});
  EXPECT_EQ(First(b).ChackAgreeDoor(), Exit::None);
  LevelsEntity& b2 = Board({kUp1}, {ShapeAt(1, 1, 2, 5)});
  ShapeEntity& s = First(b2);
  // These two values mark the shape as a glued child, but uMainAdhesionObject is never set. The
  // door would fit otherwise, so the refusal and the single error line come from the missing main
  // shape.
  s.bEmbedded = 2;
  s.bMainAdhesion = 2;
  Log::TakeLines();
  EXPECT_EQ(s.ChackAgreeDoor(), Exit::None);
  EXPECT_EQ(Errors(), std::vector<std::string>{"ChackAgreeDoor 附属图形 主节点 uMainAdhesionObject = null, True"});
}

/// The leave step on a shape placed at its door.
class Leaving : public DoorFit {
 protected:
  // Reading also empties the log, so the result covers the time since the last TakeLines call, and
  // a second call would start from nothing.
  static int Vibrations() {
    int n = 0;
    for (const auto& line : Log::TakeLines()) n += line.text == "vibrate 40 ms";
    return n;
  }
};

TEST_F(Leaving, TheShapeIsOffTheListAtOnceAndSlidesSpanPlusHalfACellWhileDissolving) {
  struct Case {
    int shapeId;
    float slide, seconds;
    int vibrations;
  };
  // 1x1, 1x2 and 1x3 pieces leaving upward through a door on the top row.
  for (const Case c : {Case{1, 1.5f, 0.5f, 2}, Case{3, 2.5f, 0.7f, 3}, Case{5, 3.5f, 1.0f, 3}}) {
    SCOPED_TRACE(c.shapeId);
    // The lowest cell, chosen so that the top cell touches row 5: a height of 1, 2 or 3 gives y =
    // 5, 4 or 3. The slide is that height plus 0.5.
    const float y = 5.f - static_cast<float>(c.shapeId == 1 ? 0 : c.shapeId == 3 ? 1 : 2);
    // The second shape stays on the board, so a list size of 1 shows that only the leaving one was
    // removed.
    LevelsEntity& b = Board({kUp1}, {ShapeAt(c.shapeId, 1, 2, y), ShapeAt(1, 2, 4, 0)});
    ShapeEntity& s = First(b);
    // This reference becomes false once the node is destroyed, so it can be tested at the end,
    // where a raw pointer would dangle.
    Ref<Node> node = s.GetNode();
    Log::TakeLines();
    s.ChackTakeAway();
    EXPECT_TRUE(s.bOverTouch);
    EXPECT_EQ(b.cShapeObject.size(), 1u);
    EXPECT_FALSE(s.rigidbody2D);
    SpriteRenderer& body = *s.spriteRenderer;
    EXPECT_EQ(body.GetMaterial().GetInt("_Direction"), 4);
    EXPECT_FLOAT_EQ(body.GetNode()->LocalPosition().z, -0.5f);
    // Adding 0.5 rounds to the nearest frame, giving 30, 42 and 60. Plain truncation could lose a
    // frame to float error. The check two frames before the end finds the dissolve complete while
    // the shape is still moving.
    const int framesToEnd = static_cast<int>(c.seconds * 60.f + 0.5f);
    host_.Frames(framesToEnd - 2);
    ASSERT_TRUE(node);
    EXPECT_LT(node->Position().y, y + c.slide);
    EXPECT_FLOAT_EQ(body.GetMaterial().GetFloat("_DisappearOffset"), 1.1f);
    float last = 0;
    for (int f = 0; f < 4 && node; ++f) {
      // Read before each frame, because the node may be gone after it. The last value kept is the
      // final position of the slide.
      last = node->Position().y;
      host_.Frame();
    }
    EXPECT_FLOAT_EQ(last, y + c.slide);
    EXPECT_FALSE(node) << "destroyed just after the slide";
    EXPECT_EQ(Vibrations(), c.vibrations);
    b.GetNode()->name = "done";
    scene().Destroy(b.GetNode());
    host_.Frame();
  }
}

TEST_F(Leaving, ACarrierLeavesItsEmbeddedChildSelectableOnItsCell) {
  json carrier = ShapeAt(1, 1, 2, 5);
  carrier["Embedded"] = 1;
  // The child's own data says (0,0), yet after the release it must stand on the carrier's cell
  // (2,5).
  carrier["Children"] = json::array({ShapeAt(1, 3, 0, 0)});
  LevelsEntity& b = Board({kUp1}, {carrier});
  ShapeEntity& s = First(b);
  Node* child = s.bChildEmbedded.at(0).get();
  s.ChackTakeAway();
  // The size is 1 because the carrier left the list and the child entered it in the same call.
  ASSERT_EQ(b.cShapeObject.size(), 1u);
  EXPECT_EQ(b.cShapeObject[0], child);
  EXPECT_TRUE(child->ActiveInHierarchy());
  EXPECT_EQ(child->Parent(), b.GetNode()->Find("Shape"));
  EXPECT_EQ(child->Position(), Vec3(2, 5, 0));
  ShapeEntity& released = *child->GetComponent<ShapeEntity>();
  EXPECT_TRUE(released.bMainShape);
  EXPECT_FALSE(b.chackWin) << "the child still has to leave";
  // Twice the 30 frames that a 1x1 shape needs to slide out, so the carrier is gone by then.
  host_.Frames(60);
  EXPECT_TRUE(child->ActiveInHierarchy()) << "it stays when the carrier is gone";
}

TEST(DissolveDirection, FacesTheExitInTheSpritesOwnFrame) {
  struct Case {
    Exit exit;
    float angle;
    int expected;
  };
  // The result depends on the sprite's rotation as well as the exit: leaving upward gives 4 at
  // angle 0, 2 at 90, 1 at 270 and 3 at -180.
  for (const Case c : {Case{Exit::UpExit, 0, 4}, Case{Exit::UpExit, 90, 2}, Case{Exit::UpExit, 270, 1},
                       Case{Exit::UpExit, -180, 3}, Case{Exit::DownExit, 0, 3}, Case{Exit::DownExit, -90, 2},
                       Case{Exit::LeftExit, 0, 1}, Case{Exit::LeftExit, 360, 2}, Case{Exit::RightExit, 0, 2},
                       Case{Exit::RightExit, 90, 3}, Case{Exit::None, 90, 0}}) {
    SCOPED_TRACE(static_cast<int>(c.exit) * 1000 + static_cast<int>(c.angle));
    EXPECT_EQ(ShapeEntity::DissolveDirection(c.exit, c.angle), c.expected);
  }
}

}  // namespace
}  // namespace sg::test

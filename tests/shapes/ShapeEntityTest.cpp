/*
 * Builds boards from JSON shape records and checks what each record turns into: picture, cells,
 * icons, counts, body locks and child shapes. Each test edits a plain record, builds the level
 * through the fixture and reads the resulting nodes and fields. Two tests also call InitShape
 * again on a live shape, to see what a second pass resets, keeps or reports.
 */
#include <gtest/gtest.h>

#include "board/BoardFixture.h"
#include "platform/Ui.h"
#include "run/MapMgr.h"

namespace sg::test {
namespace {

class Shapes : public BoardTest {
 protected:
  Shapes() { run_ = scene().CreateNode("MapMgr")->AddComponent<MapMgr>(); }

  /// Builds a 6x6 board holding the given shape records; answers the shapes in list order.
  std::vector<ShapeEntity*> BuildShapes(const std::vector<json>& records) {
    json level = Level(6, 6);
    level["shapeDatas"] = records;
    board_ = &Build(level);
    std::vector<ShapeEntity*> out;
    for (const Ref<Node>& n : board_->cShapeObject) out.push_back(ShapeOf(n));
    return out;
  }
  // The temporary vector holds only pointers, so the reference outlives it and stays good as long
  // as the board's shape does.
  ShapeEntity& One(json record) { return *BuildShapes({std::move(record)}).at(0); }
  // A null node counts as off, so a false result does not prove that the node exists, while a true
  // one does. Only the node's own flag is read, so a node can be on here under a parent that is
  // off.
  static bool On(const Ref<Node>& n) { return n && n->ActiveSelf(); }
  static std::string Label(const Ref<Node>& n) { return n->GetComponent<Text>()->text; }
  static Color TintOf(const Ref<Node>& n) { return n->GetComponent<SpriteRenderer>()->color; }

  MapMgr* run_ = nullptr;
  LevelsEntity* board_ = nullptr;
};

TEST_F(Shapes, APlainShapeTakesItsColourAndCatalogueGeometryAndIsMovable) {
  json r = ShapeAt(10, 3, 3, 2);
  r["ShapeScale"] = Point(1, 1.5f, 1);
  ShapeEntity& s = One(r);
  EXPECT_EQ(s.spriteRenderer->sprite.name, "shape/10/3");
  // Offsets are relative to the shape's own cell and may be negative. Here x runs from -2 to 0 and
  // y from 0 to 1, which gives the width 3 and height 2 below.
  EXPECT_EQ(s.vector2s, (std::vector<Vec2i>{{0, 0}, {0, 1}, {-1, 1}, {-2, 1}}));
  EXPECT_EQ(s.Width, 3);
  EXPECT_EQ(s.Height, 2);
  EXPECT_EQ(s.GetNode()->LocalScale(), Vec3(1, 1.5f, 1));
  EXPECT_TRUE(s.bMoveShape);
  EXPECT_TRUE(s.bMainShape);
  EXPECT_FALSE(s.bOverTouch);
  EXPECT_EQ(s.levelEntity, board_);
  EXPECT_EQ(s.rigidbody2D->GetBodyType(), BodyType::Kinematic);
  EXPECT_TRUE(s.rigidbody2D->FreezeRotation());
  for (const Ref<Node>* icon : {&s.uArrow, &s.uFreeze, &s.uStarsign, &s.uLockRoot, &s.uKey, &s.uScissors,
                                &s.uRopeRoot, &s.uBoom, &s.uCoverCount, &s.childroot, &s.uLight, &s.uAdhesionRoot})
    EXPECT_FALSE(On(*icon));
  EXPECT_EQ(s.mCoverCount, 0);
}

struct ArrowCase {
  int arrow;
  bool root, upDown, leftRight, freezeX, freezeY;
};

TEST_F(Shapes, ArrowsShowTheirVariantAndLockTheOtherAxis) {
  // With arrow 0 only the root is switched off; both variants keep their own flag on. Arrow 1
  // moves along x and so freezes y, and arrow 2 does the reverse.
  const ArrowCase cases[] = {
      {0, false, true, true, false, false},
      {1, true, false, true, false, true},
      {2, true, true, false, true, false},
      {3, true, true, true, false, false},  // unknown: the template's state stays
  };
  for (const ArrowCase& c : cases) {
    SCOPED_TRACE(c.arrow);
    json r = ShapeAt(1, 1, 2, 2);
    r["Arrow"] = c.arrow;
    ShapeEntity& s = One(r);
    EXPECT_EQ(s.bArrow, c.arrow);
    EXPECT_EQ(On(s.uArrow), c.root);
    EXPECT_EQ(On(s.uArrowUpDown), c.upDown);
    EXPECT_EQ(On(s.uArrowLeftRight), c.leftRight);
    EXPECT_EQ(s.rigidbody2D->FreezeX(), c.freezeX);
    EXPECT_EQ(s.rigidbody2D->FreezeY(), c.freezeY);
    // The unknown arrow 3 is exempt: frozen rotation is demanded of 0, 1 and 2 only.
    EXPECT_TRUE(s.rigidbody2D->FreezeRotation() || c.arrow == 3);
    EXPECT_TRUE(s.bMoveShape);
    scene().Destroy(board_->GetNode());
    host_.Frame();
  }
}

TEST_F(Shapes, HazardsShowTheirIconsAndCounts) {
  json ice = ShapeAt(1, 1, 0, 0);
  ice["Freeze"] = 12;
  json lock = ShapeAt(1, 2, 1, 0);
  lock["Lock"] = 3;
  json kit = ShapeAt(1, 4, 3, 0);
  kit["Key"] = 1;
  kit["Starsign"] = 1;
  kit["Scissors"] = 7;
  kit["Boom"] = 15;
  json ropes = ShapeAt(1, 5, 4, 0);
  ropes["eRope"] = {3, 5};
  // Negative counts never reach a shape: the level is refused when it is read.
  auto s = BuildShapes({ice, lock, kit, ropes});

  EXPECT_TRUE(On(s[0]->uFreeze));
  // The ice count is written digit by digit as sprite tags, so 12 becomes sprites 1 and 2, while
  // the lock and bomb counts are plain text.
  EXPECT_EQ(Label(s[0]->uFreezeCount), "<sprite=1><sprite=2>");
  EXPECT_FALSE(s[0]->bMoveShape);
  EXPECT_TRUE(On(s[1]->uLockRoot));
  EXPECT_EQ(Label(s[1]->uLockCount), "3");
  EXPECT_FALSE(s[1]->bMoveShape);
  EXPECT_TRUE(On(s[2]->uKey));
  EXPECT_TRUE(s[2]->bStar && On(s[2]->uStarsign));
  EXPECT_TRUE(On(s[2]->uScissors));
  // The number in the Scissors field is an index into the run's wall colours, not a count.
  EXPECT_EQ(TintOf(s[2]->uScissors), run_->wallColors.at(7));
  EXPECT_TRUE(On(s[2]->uBoom));
  EXPECT_EQ(Label(s[2]->uBoomTime), "15");
  EXPECT_EQ(s[2]->bBoom, 15);
  EXPECT_TRUE(s[2]->bMoveShape);

  EXPECT_TRUE(On(s[3]->uRopeRoot));
  // This is the number of ropes, not a colour: the list {3, 5} has two entries.
  EXPECT_EQ(s[3]->bRope, 2);
  EXPECT_FALSE(s[3]->bMoveShape);
  // Ropes fill the six slots in list order and the unused ones are switched off. The dictionary
  // maps each rope's colour to its slot, so 3 finds slot 0 and 5 finds slot 1.
  ASSERT_EQ(s[3]->uRope.size(), 6u);
  EXPECT_TRUE(On(s[3]->uRope[0]) && On(s[3]->uRope[1]));
  for (std::size_t i = 2; i < 6; ++i) EXPECT_FALSE(On(s[3]->uRope[i]));
  EXPECT_EQ(TintOf(s[3]->uRope[1]), run_->wallColors.at(5));
  EXPECT_EQ(s[3]->mRopeDic.at(3), s[3]->uRope[0]);
  EXPECT_EQ(s[3]->mRopeDic.at(5), s[3]->uRope[1]);
}

TEST_F(Shapes, ACoverShapeKeepsItsPictureCannotMoveAndShowsItsCount) {
  json r = ShapeAt(30, 4, 2, 2);
  r["CoverCount"] = 7;
  ShapeEntity& s = One(r);
  // The record's colour 4 plays no part in the picture name, unlike a plain shape's "shape/10/3".
  EXPECT_EQ(s.spriteRenderer->sprite.name, "cover/30");
  EXPECT_TRUE(s.bOverTouch);
  EXPECT_FALSE(s.bMoveShape);
  EXPECT_EQ(s.mCoverCount, 7);
  EXPECT_TRUE(On(s.uCoverCount));
  EXPECT_EQ(Label(s.uCoverCount), "<sprite=7>");

  s.uCoverCount = nullptr;
  // The value 2 differs from the record's 7, so the last check can tell that a missing label
  // leaves the old count alone. The second pass still returns true and only logs the error.
  s.mCoverCount = 2;
  EXPECT_TRUE(s.InitShape(&*s.cTree, true));
  EXPECT_EQ(Errors(), std::vector<std::string>{"Shape ID 30 uCoverCount is null !"});
  EXPECT_EQ(s.mCoverCount, 2);
}

TEST_F(Shapes, AnEmbeddedChildWaitsHiddenInsideItsCarrier) {
  json carrier = ShapeAt(2, 1, 2, 2);
  carrier["Embedded"] = 1;
  json child = ShapeAt(1, 6, 0.5f, 0.25f);
  // Id 99 has no shape to load, so this child is reported and skipped, and the list below holds
  // one child rather than two.
  carrier["Children"] = json::array({child, ShapeAt(99, 1, 0, 0)});
  ShapeEntity& s = One(carrier);
  EXPECT_EQ(Errors(), std::vector<std::string>{"load wall path shapebf/Shape99 is null"});
  EXPECT_EQ(s.bEmbedded, 1);
  EXPECT_TRUE(On(s.childroot));
  ASSERT_EQ(s.bChildEmbedded.size(), 1u);
  Node* c = s.bChildEmbedded[0].get();
  EXPECT_EQ(c->Parent(), s.childroot.get());
  EXPECT_FALSE(c->ActiveSelf());
  // An embedded child's point is taken as an offset inside the carrier's child root, not as a
  // board position.
  EXPECT_EQ(c->LocalPosition(), Vec3(0.5f, 0.25f, 0));
  EXPECT_FALSE(c->GetComponent<ShapeEntity>()->bMainShape);
  EXPECT_EQ(board_->cShapeObject.size(), 1u);
  EXPECT_EQ(s.childIcon->GetComponent<SpriteRenderer>()->sprite.name, "icon/child/6");
  EXPECT_FLOAT_EQ(s.childIcon->LocalPosition().z, -0.1f);
}

TEST_F(Shapes, GluedChildrenStandAtTheirBoardPointsAndMarkersJoinNeighbours) {
  // A row of three 1x1 members: main (1,1), then (2,1), then (3,1); and (1,2) above the main.
  json main = ShapeAt(1, 2, 1, 1);
  main["Embedded"] = 2;
  // The order matters: a member draws markers only toward members that come later, so each joint
  // is drawn once. The main joins (2,1) and (1,2), and (2,1) joins (3,1).
  main["Children"] = json::array({ShapeAt(1, 2, 2, 1), ShapeAt(1, 3, 3, 1), ShapeAt(1, 4, 1, 2)});
  ShapeEntity& s = One(main);
  EXPECT_EQ(s.bMainAdhesion, 1);
  EXPECT_EQ(s.bEmbedded, 2);
  EXPECT_TRUE(On(s.uAdhesionRoot));
  EXPECT_FALSE(On(s.childroot));
  ASSERT_EQ(s.bChildEmbedded.size(), 3u);
  std::vector<ShapeEntity*> kids;
  for (const Ref<Node>& k : s.bChildEmbedded) kids.push_back(k->GetComponent<ShapeEntity>());
  EXPECT_EQ(kids[1]->GetNode()->Position(), Vec3(3, 1, 0));
  EXPECT_EQ(kids[2]->GetMainPoint(), (std::vector<Vec2i>{{1, 2}}));
  for (ShapeEntity* k : kids) {
    EXPECT_EQ(k->bMainAdhesion, 2);
    EXPECT_EQ(k->bEmbedded, 2);
    EXPECT_EQ(k->uMainAdhesionObject, s.GetNode());
    EXPECT_TRUE(k->GetNode()->ActiveSelf());
  }
  EXPECT_EQ(board_->cShapeObject.size(), 1u) << "only the main is a board shape";

  // Collects the active markers in list order, so the comparisons below also fix their order:
  // right before up.
  auto shown = [](const ShapeEntity& e) {
    std::vector<std::pair<Vec3, std::string>> out;
    for (const Ref<Node>& m : e.uAdhesionList)
      if (m->ActiveSelf()) out.push_back({m->LocalPosition(), m->GetComponent<SpriteRenderer>()->sprite.name});
    return out;
  };
  using Markers = std::vector<std::pair<Vec3, std::string>>;
  // A marker sits halfway to the neighbour: from (1,1) to (2,1) is a step of (1,0), hence (0.5,0).
  EXPECT_EQ(shown(s), (Markers{{{0.5f, 0, 0}, "glue/v"}, {{0, 0.5f, 0}, "glue/h"}}));
  EXPECT_EQ(shown(*kids[0]), (Markers{{{0.5f, 0, 0}, "glue/v"}})) << "toward the later member on its right";
  EXPECT_TRUE(On(kids[0]->uAdhesionRoot));
  // The member at (3,1) does have a later one, at (1,2), but the two do not touch.
  EXPECT_TRUE(shown(*kids[1]).empty());
  EXPECT_FALSE(On(kids[2]->uAdhesionRoot)) << "the last member has no later member";
  // The flag marks membership in the group, so it is set even on members that draw no marker.
  EXPECT_TRUE(kids[0]->bAdhesionOtherShape && kids[1]->bAdhesionOtherShape && kids[2]->bAdhesionOtherShape);
}

// Three roundings are told apart. At (2.2, 1.7) GetMainPoint starts from (2,1) by dropping the
// fraction, and GetOtherVector from (3,2) by rounding up; both then add the shape's cell offsets.
// GetGridPosition floors, so -0.5 gives -1.
TEST_F(Shapes, CellHelpersFloorTruncateOrRoundUp) {
  ShapeEntity& s = One(ShapeAt(10, 1, 3, 2));
  EXPECT_EQ(ShapeEntity::GetGridPosition({-0.5f, 2.99f, 0}), (Vec2i{-1, 2}));
  EXPECT_EQ(s.GetOtherVector(), (std::vector<Vec2i>{{3, 2}, {3, 3}, {2, 3}, {1, 3}}));
  s.GetNode()->SetLocalPosition({2.2f, 1.7f, 0});
  EXPECT_EQ(s.GetOtherVector().front(), (Vec2i{3, 2}));
  EXPECT_EQ(s.GetMainPoint(), (std::vector<Vec2i>{{2, 1}, {2, 2}, {1, 2}, {0, 2}}));
  // A negative coordinate separates dropping the fraction from flooring, which would give -1.
  // Rounding up also gives 0 here.
  s.GetNode()->SetLocalPosition({-0.5f, 0, 0});
  EXPECT_EQ(s.GetMainPoint().front(), (Vec2i{0, 0})) << "toward zero";
  EXPECT_EQ(s.GetOtherVector().front(), (Vec2i{0, 0}));
}

TEST_F(Shapes, InitShapeRunsAgainResettingHazardsAndAMissingRecordIsReported) {
  Record(12);
  json r = ShapeAt(1, 1, 0, 0);
  r["Freeze"] = 2;
  r["eRope"] = {1};
  ShapeEntity& s = One(r);
  EXPECT_FALSE(s.bMoveShape);
  // Editing a copy leaves the shape's own record as it was, so the change reaches the shape only
  // through InitShape.
  CTreeData plain = *s.cTree;
  plain.Freeze = 0;
  plain.eRope.clear();
  // A second pass has to undo the first: the icons go off, the rope dictionary is emptied and the
  // shape can move again.
  ASSERT_TRUE(s.InitShape(&plain, true));
  EXPECT_TRUE(s.bMoveShape);
  EXPECT_FALSE(On(s.uFreeze));
  EXPECT_FALSE(On(s.uRopeRoot));
  EXPECT_TRUE(s.mRopeDic.empty());

  EXPECT_FALSE(s.InitShape(nullptr, true));
  // The exact list also shows that the two earlier passes logged nothing.
  EXPECT_EQ(Errors(), std::vector<std::string>{"Shape Data is null,level id 12"});
}

}  // namespace
}  // namespace sg::test

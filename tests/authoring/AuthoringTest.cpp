// The level editor's authoring components on a real authoring scene: the map layout and its
// mask, dropping pieces on tiles, the shape displays and the values they keep in range, the wall
// pieces, the placement cursor's offsets, the door cells and the wall ring.

#include <gtest/gtest.h>

#include <string>

#include "authoring/AuthoredShape.h"
#include "authoring/AuthoredWall.h"
#include "authoring/AuthoringScene.h"
#include "authoring/Mapchild.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/headless/HeadlessHost.h"

namespace sg::authoring {
namespace {

// Each test gets its own headless host and authoring scene. The tests act as the editor does: they
// write public fields and then call OnValueChanged, which applies them, clamps what is out of
// range and clears the one-shot boxes such as regenerate or createPiece.
class Authoring : public ::testing::Test {
 protected:
  // The log is static and outlives a test, so lines left by an earlier one are taken and dropped
  // before the scene is built. The map test relies on this when it reads the first line in the log
  // as its own.
  Authoring() {
    Log::SetEcho(false);
    Log::TakeLines();
    a_ = BuildAuthoringScene(host_.GetScene());
  }
  // Setting regenerate makes every tile inside the new size walkable. A resize without it keeps
  // the old mask, and columns that come into use start as holes, so tests that need a full map go
  // through here.
  void Layout(int w, int h) {
    a_.map->Width = w;
    a_.map->Height = h;
    a_.map->regenerate = true;
    a_.map->OnValueChanged();
  }
  // Tiles are children of the map in column order, with the greatest height as the stride and not
  // the current Height. An index therefore stays good across resizes: with 12 rows a column, tile
  // (5, 7) is child 5 * 12 + 7 = 67 whatever the map's size.
  Tarrin& Tile(int c, int r) { return *a_.map->GetNode()->Child(static_cast<std::size_t>(c * kMaxMapHeight + r))->GetComponent<Tarrin>(); }
  // The position is local to the shapes holder. The template is used without a null test, so the
  // id must be one that has a registered shape.
  Shape& NewShape(int id, Vec3 at = {}) {
    Node* n = Resources::Instantiate(*host_.GetScene().Resources().LoadTemplate(ShapeTemplate(id)), a_.shapes);
    n->SetLocalPosition(at);
    return *n->GetComponent<Shape>();
  }
  // Looks at the node's own switch and not at its parents', so an icon under a hidden root still
  // counts as on. Tests check the root as well where there is one. A null reference counts as off.
  static bool On(const Ref<Node>& n) { return n && n->ActiveSelf(); }
  static std::string LabelOf(const Ref<Node>& n) {
    const auto* l = n ? n->GetComponent<CountLabel>() : nullptr;
    return l ? l->text : "<none>";
  }
  // Places one piece through the cursor, as ticking its create box would, and returns it. New
  // pieces are appended to the ring's children, so the last child is the new one; the count check
  // guards that, because without an added piece back() would hand out an older one.
  wall& Place(WallType type, int length, Vec2 at) {
    a_.cursor->GetNode()->SetLocalPosition({at.x, at.y, 0});
    a_.cursor->wallType = type;
    a_.cursor->wallLenght = static_cast<WallLenght>(length);
    a_.cursor->create = true;
    const std::size_t before = a_.ring->GetNode()->ChildCount();
    a_.cursor->OnValueChanged();
    EXPECT_FALSE(a_.cursor->create);
    EXPECT_EQ(a_.ring->GetNode()->ChildCount(), before + 1);
    return *a_.ring->GetNode()->Children().back()->GetComponent<wall>();
  }

  // Declared before a_ so that it is destroyed after it: a_ refers to objects in this host's
  // scene.
  HeadlessHost host_;
  AuthoringScene a_;
};

TEST_F(Authoring, ASixByEightMapNamesItsTilesAndMovesTheRestAway) {
  Layout(6, 8);
  EXPECT_EQ(a_.map->MapString, std::string(48, '1'));
  EXPECT_FALSE(a_.map->regenerate);
  const auto logs = Log::TakeLines();
  ASSERT_FALSE(logs.empty());
  // The last number counts all the tile objects, 9 columns of 12, and not the 48 in use.
  EXPECT_EQ(logs.front().text, "地图 宽： 6,高：8,地图块数量：108");
  EXPECT_EQ(Tile(0, 0).GetNode()->name, "0-0");
  EXPECT_EQ(Tile(5, 7).GetNode()->name, "5-7");
  EXPECT_EQ(Tile(3, 7).GetNode()->LocalPosition(), (Vec3{3, 7, 0}));
  EXPECT_EQ(a_.map->gameObjects.size(), 6u);
  EXPECT_EQ(a_.map->gameObjects[5][7].get(), Tile(5, 7).GetNode());
  // Tiles outside the map are moved by 999 on both axes and kept, which is what keeps child
  // indices stable: tile (5, 11) goes to (1004, 1010). The cases leave the map by column, by both,
  // and by row alone.
  for (auto [c, r] : {std::pair{6, 0}, {8, 11}, {0, 8}, {5, 11}}) {
    EXPECT_EQ(Tile(c, r).GetNode()->LocalPosition(), (Vec3{c + 999.f, r + 999.f, 0})) << c << "," << r;
    EXPECT_FALSE(Tile(c, r).walkable);
    EXPECT_FALSE(On(Tile(c, r).child));
  }
  // A hole: the tile's cell hides and the mask reads 0 at x * Height + y, also after a resize
  // that keeps it inside.
  Tile(2, 3).walkable = false;
  Tile(2, 3).OnValueChanged();
  EXPECT_FALSE(On(Tile(2, 3).child));
  EXPECT_EQ(a_.map->MapString[2 * 8 + 3], '0');
  // Only Width changes, so the stride stays 8 and tile (2, 3) keeps index 2 * 8 + 3 = 19. The mask
  // grows from 48 to 56 characters and column 6 begins at index 48. A change of Height would move
  // the index of every tile past column 0.
  a_.map->Width = 7;
  a_.map->OnValueChanged();
  ASSERT_EQ(a_.map->MapString.size(), 56u);
  EXPECT_EQ(a_.map->MapString[2 * 8 + 3], '0');
  EXPECT_EQ(a_.map->MapString[6 * 8], '0') << "a new column is walkable only when regenerated";
}

// The tile has three palettes, and each kind of piece goes under its own holder at the tile's
// position. Each step sets the former type back to None before choosing the next, so one kind is
// chosen at a time.
TEST_F(Authoring, ATileDropsTheChosenPieceFromItsPalette) {
  Layout(4, 4);
  Tarrin& tile = Tile(2, 1);
  tile.shapeType = ShapeType::Shape3;
  tile.createPiece = true;
  tile.OnValueChanged();
  EXPECT_FALSE(tile.createPiece);
  ASSERT_EQ(a_.shapes->ChildCount(), 1u);
  EXPECT_EQ(a_.shapes->Child(0)->name, "Shape3");
  EXPECT_EQ(a_.shapes->Child(0)->LocalPosition(), (Vec3{2, 1, 0}));
  tile.shapeType = ShapeType::None;
  tile.obsType = ObsType::ObstacleVertical2;
  tile.createPiece = true;
  tile.OnValueChanged();
  ASSERT_EQ(a_.obstacles->ChildCount(), 1u);
  EXPECT_EQ(a_.obstacles->Child(0)->GetComponent<Obs>()->wallType, ObsType::ObstacleVertical2);
  tile.obsType = ObsType::None;
  tile.walkType = WalkEnum::Walk4;
  tile.createPiece = true;
  tile.OnValueChanged();
  ASSERT_EQ(a_.walks->ChildCount(), 1u);
  // The tile itself lies at z 0; the 0.01 is added by the drop and is particular to walk tiles.
  EXPECT_EQ(a_.walks->Child(0)->LocalPosition(), (Vec3{2, 1, 0.01f}));
  tile.OnValueChanged();  // the box is clear: nothing more is dropped
  EXPECT_EQ(a_.walks->ChildCount(), 1u);
}

TEST_F(Authoring, RopeCountsAreClampedToOneToSixAndTinted) {
  const struct {
    int entered, kept;
  } cases[] = {{9, 6}, {0, 1}, {3, 3}};
  for (const auto& c : cases) {
    Shape& s = NewShape(2);
    s.debuffType = DebuffType::Rope;
    s.debufCount = c.entered;
    // Two colours for up to six ropes: rope i takes entry i of the list. With 9 entered, six ropes
    // show although only two have a colour, so a short list must not stop the rest from showing.
    s.debufColor = {ColorType::color2, ColorType::color5};
    s.OnValueChanged();
    EXPECT_EQ(s.debufCount, c.kept);
    EXPECT_TRUE(On(s.uRopeRoot));
    int shown = 0;
    for (const Ref<Node>& rope : s.uRope) shown += On(rope);
    EXPECT_EQ(shown, c.kept);
    EXPECT_EQ(s.uRope[0]->GetComponent<SpriteRenderer>()->color, ShapeColor(2));
    // With one rope kept the second is hidden, and its tint is left unchecked.
    if (c.kept >= 2) {
      EXPECT_EQ(s.uRope[1]->GetComponent<SpriteRenderer>()->color, ShapeColor(5));
    }
  }
}

// One shape goes through all the hazards in turn, so every switch must also hide the icon of the
// one before and drop the values that belonged to it.
TEST_F(Authoring, EachHazardShowsItsOwnIconAndCount) {
  Shape& s = NewShape(1);
  s.debuffType = DebuffType::Ice;
  s.debufCount = 12;
  s.OnValueChanged();
  EXPECT_TRUE(On(s.uFreeze) && On(s.uFreezeCount));
  // Ice and bomb counts are written as one sprite tag per digit, so 12 becomes sprite 1 and then
  // sprite 2. The lock's count below stays plain text.
  EXPECT_EQ(LabelOf(s.uFreezeCount), "<sprite=1><sprite=2>");
  s.debuffType = DebuffType::Lock;
  s.debufCount = 3;
  s.OnValueChanged();
  EXPECT_FALSE(On(s.uFreeze));
  EXPECT_TRUE(On(s.uLockRoot) && On(s.uLock) && On(s.uLockCount));
  EXPECT_EQ(LabelOf(s.uLockCount), "3");
  s.debuffType = DebuffType::Key;
  s.OnValueChanged();
  EXPECT_TRUE(On(s.uKey));
  EXPECT_FALSE(On(s.uLockRoot));
  // A key has no count, so the 3 left over from the lock is reset to 0.
  EXPECT_EQ(s.debufCount, 0);
  s.debuffType = DebuffType::Scissors;
  s.ScissorsColor = ColorType::color7;
  s.OnValueChanged();
  EXPECT_TRUE(On(s.uScissors));
  EXPECT_EQ(s.uScissors->GetComponent<SpriteRenderer>()->color, ShapeColor(7));
  s.debuffType = DebuffType::None;
  s.OnValueChanged();
  EXPECT_EQ(s.ScissorsColor, ColorType::None);
  EXPECT_FALSE(On(s.uScissors));
  // Bomb, star and arrow are separate fields beside debuffType, so all three can show at once,
  // here with no hazard chosen.
  s.bomb = true;
  s.boomCount = 25;
  s.star = true;
  s.arrowType = ArrowType::UpDown;
  s.OnValueChanged();
  EXPECT_TRUE(On(s.uBoom) && On(s.uStarsign) && On(s.uArrow) && On(s.uArrowUpDown));
  EXPECT_FALSE(On(s.uArrowLeftRight));
  EXPECT_EQ(LabelOf(s.uBoomTime), "<sprite=2><sprite=5>");
  s.bomb = false;
  s.OnValueChanged();
  // Clearing the box also clears the 25, so a hidden bomb keeps no count.
  EXPECT_EQ(s.boomCount, 0);
}

TEST_F(Authoring, ColoursAndCoversKeepWhatTheGameAccepts) {
  Shape& plain = NewShape(4);
  // A piece must have a real colour: both None and Wall fall back to color1.
  for (ColorType c : {ColorType::None, ColorType::Wall}) {
    plain.colorType = c;
    plain.OnValueChanged();
    EXPECT_EQ(plain.colorType, ColorType::color1);
  }
  plain.colorType = ColorType::color6;
  plain.OnValueChanged();
  EXPECT_EQ(plain.spriteRenderer->sprite.name, "shape/4/6");
  EXPECT_FALSE(On(plain.CoverText));
  // Shape 30 is a cover. It is given everything a cover can't carry, and one refresh must force
  // color1, clear the arrow, hide the ice and star icons and raise the cover count from 0 to 1.
  Shape& cover = NewShape(30);
  cover.colorType = ColorType::color9;
  cover.arrowType = ArrowType::LeftRight;
  cover.debuffType = DebuffType::Ice;
  cover.debufCount = 2;
  cover.star = true;
  cover.mCoverCount = 0;
  cover.OnValueChanged();
  EXPECT_EQ(cover.colorType, ColorType::color1);
  EXPECT_EQ(cover.spriteRenderer->sprite.name, "shape/30/1");
  EXPECT_EQ(cover.arrowType, ArrowType::None);
  EXPECT_FALSE(On(cover.uFreeze) || On(cover.uStarsign) || On(cover.uArrow));
  EXPECT_EQ(cover.mCoverCount, 1);
  EXPECT_TRUE(On(cover.CoverText));
  EXPECT_EQ(LabelOf(cover.CoverText), "<sprite=1>");
  // Too short a sprite list is told, not a crash.
  plain.uimgColor.resize(3);
  // The piece still has color6, whose sprite lies past the three that are left.
  plain.OnValueChanged();
  bool told = false;
  for (const auto& line : Log::TakeLines()) told |= line.text == "图形 Shape4 颜色异常 ";
  EXPECT_TRUE(told);
}

TEST_F(Authoring, GlueMarkersSitBetweenTouchingCellsAndEmbeddingUnglues) {
  // Two single cells side by side and one above the first: one marker each, in own offsets.
  Shape& main = NewShape(1, {2, 2, 0});
  Shape& right = NewShape(1);
  Shape& above = NewShape(1);
  // The world position is set after the change of parent, so the partner surely stands at (3, 2)
  // however that change treats its old place. Markers are worked out from where the cells touch.
  right.GetNode()->SetParent(main.uAdhesionChild.get(), false);
  right.GetNode()->SetPosition({3, 2, 0});
  above.GetNode()->SetParent(main.uAdhesionChild.get(), false);
  above.GetNode()->SetPosition({2, 3, 0});
  main.Adhesion = true;
  main.bReflushAdhesion = true;
  main.OnValueChanged();
  EXPECT_FALSE(main.bReflushAdhesion);
  ASSERT_TRUE(On(main.uAdhesionRoot));
  EXPECT_TRUE(On(main.uAdhesionList[0]) && On(main.uAdhesionList[1]));
  EXPECT_FALSE(On(main.uAdhesionList[2]));
  // The touching cells are (2, 2) and (3, 2), so the marker belongs at (2.5, 2), which is 0.5
  // along x from the main piece. Side by side uses the mShu sprite, one above the other mHeng.
  EXPECT_EQ(main.uAdhesionList[0]->LocalPosition().x, 0.5f);
  EXPECT_EQ(main.uAdhesionList[0]->GetComponent<SpriteRenderer>()->sprite.name, main.mShu);
  EXPECT_EQ(main.uAdhesionList[1]->LocalPosition().y, 0.5f);
  EXPECT_EQ(main.uAdhesionList[1]->GetComponent<SpriteRenderer>()->sprite.name, main.mHeng);
  // (3, 2) and (2, 3) touch only at a corner: the right partner draws no marker of its own.
  EXPECT_FALSE(On(right.uAdhesionList[0]));
  main.embedding = true;
  // Embedding moves the piece to a whole cell by cutting the fraction off and not by rounding: 2.7
  // becomes 2, where rounding would give 3. The z goes back to 0.
  main.GetNode()->SetLocalPosition({2.7f, 2.2f, 0.3f});
  main.OnValueChanged();
  EXPECT_FALSE(main.Adhesion);
  EXPECT_FALSE(On(main.uAdhesionRoot));
  EXPECT_TRUE(On(main.childroot));
  EXPECT_EQ(main.GetNode()->LocalPosition(), (Vec3{2, 2, 0}));
}

// A side piece moves 0.18 towards the map and by half of length minus one along its side.
// RightDoor of length 3 at (6, 3) lands at x 6 - 0.18 = 5.82 and y 3 + 1 = 4; a piece of length 1
// has no shift along the side. Bends and connectors have a fixed offset for each type instead.
TEST_F(Authoring, TheCursorPlacesPiecesWithTheirOffsets) {
  Layout(6, 8);
  const struct {
    WallType type;
    int length;
    Vec2 at;
    Vec3 want;
  } cases[] = {
      {WallType::RightDoor, 3, {6, 3}, {5.82f, 4, -0.01f}},
      {WallType::LeftWall, 2, {-1, 0}, {-0.82f, 0.5f, -0.01f}},
      {WallType::TopDoor, 2, {1, 8}, {1.5f, 7.82f, -0.01f}},
      {WallType::BottomWall, 1, {4, -1}, {4, -0.82f, -0.01f}},
      {WallType::BendUTop, 1, {2, 2}, {2.5f, 2, -0.01f}},
      {WallType::ConnectorIBottom, 1, {2, 2}, {2, 2, -0.01f}},
      {WallType::BendUTop2x3, 1, {2, 2}, {3, 1.5f, -0.01f}},
      {WallType::Bend7TopRight3x1, 1, {2, 2}, {1, 2, -0.01f}},
  };
  for (const auto& c : cases) {
    wall& piece = Place(c.type, c.length, c.at);
    const Vec3 p = piece.GetNode()->LocalPosition();
    EXPECT_NEAR(p.x, c.want.x, 1e-5f) << static_cast<int>(c.type);
    EXPECT_NEAR(p.y, c.want.y, 1e-5f) << static_cast<int>(c.type);
    EXPECT_EQ(p.z, c.want.z);
    EXPECT_EQ(piece.wallType, c.type);
  }
  // Corners 5..8 have no palette: nothing is placed.
  a_.cursor->wallType = WallType::CornerTopLeft;
  // Called directly because Place expects a new child and would fail here.
  EXPECT_EQ(a_.cursor->CreaterDoorOrWall(), nullptr);
}

// A door's cells are the tiles just inside the map next to it, one for each unit of length, in
// rising order. The right door at x 6 faces column 5, and its length of 3 from y 3 gives rows 3, 4
// and 5, although the piece itself is centred at y 4. Star and mechanical doors follow the same
// rule.
TEST_F(Authoring, ADoorFindsTheTilesInFrontOfIt) {
  Layout(6, 8);
  wall& right = Place(WallType::RightDoor, 3, {6, 3});
  EXPECT_EQ(right.GetNode()->name, "door-right_3");
  right.ReflishDoorPoint = true;
  right.OnValueChanged();
  EXPECT_FALSE(right.ReflishDoorPoint);
  EXPECT_EQ(right.DoorCells(), (std::vector<Vec2i>{{5, 3}, {5, 4}, {5, 5}}));
  const struct {
    WallType type;
    int length;
    Vec2 at;
    std::vector<Vec2i> cells;
  } cases[] = {
      {WallType::LeftDoor, 1, {-1, 2}, {{0, 2}}},
      {WallType::StarTopDoor, 2, {3, 8}, {{3, 7}, {4, 7}}},
      {WallType::JiXieBottomDoor, 3, {0, -1}, {{0, 0}, {1, 0}, {2, 0}}},
  };
  for (const auto& c : cases) {
    wall& door = Place(c.type, c.length, c.at);
    door.ReflishDoorPoint = true;
    door.OnValueChanged();
    EXPECT_EQ(door.DoorCells(), c.cells) << static_cast<int>(c.type);
  }
}

// A plain wall gives up what only doors can have, namely opening, colour and ice, but keeps its
// lock. A door keeps its ice, with the count raised to at least 1, and None as its colour becomes
// color1.
TEST_F(Authoring, WallPiecesShowTheirKindColourIceAndLock) {
  Layout(4, 4);
  wall& plain = Place(WallType::LeftWall, 1, {-1, 0});
  plain.OpenDoor = true;
  plain.frozen = true;
  plain.freezeCount = 3;
  plain.colorType = ColorType::color3;
  plain.Lock = true;
  plain.OnValueChanged();
  EXPECT_FALSE(plain.OpenDoor);
  EXPECT_EQ(plain.colorType, ColorType::Wall);
  EXPECT_FALSE(plain.frozen);
  EXPECT_EQ(plain.freezeCount, 0);
  EXPECT_TRUE(On(plain.uLock));
  EXPECT_FALSE(plain.GetNode()->Find("GameObject")->ActiveSelf());
  wall& star = Place(WallType::StarTopDoor, 1, {0, 4});
  star.colorType = ColorType::None;
  star.frozen = true;
  star.freezeCount = 0;
  star.OnValueChanged();
  EXPECT_EQ(star.colorType, ColorType::color1);
  EXPECT_EQ(star.spriteRenderer->sprite.name, "door/1");
  EXPECT_TRUE(On(star.uiXingZuo));
  EXPECT_FALSE(On(star.uiJiXie));
  EXPECT_TRUE(On(star.uiBing) && On(star.uishuliang));
  EXPECT_EQ(star.freezeCount, 1);
  EXPECT_EQ(LabelOf(star.uishuliang), "<sprite=1>");
  wall& mech = Place(WallType::JiXieLeftDoor, 1, {-1, 0});
  // No refresh is called on this piece: placing it is enough to show the mark of its kind.
  EXPECT_TRUE(On(mech.uiJiXie));
  EXPECT_FALSE(On(mech.uiXingZuo));
  EXPECT_FALSE(On(mech.uiBing));
}

// The edge has 2 * (4 + 6) = 20 tiles, and the corners are separate wall pieces. A corner lies
// 0.17 inside its outer cell: -1 + 0.17 = -0.83 at the low end, 4 - 0.17 = 3.83 and 6 - 0.17 =
// 5.83 at the high end.
TEST_F(Authoring, TheRingOfAFourBySixMapHasTwentyTilesAndFourCorners) {
  Layout(4, 6);
  for (int pass = 0; pass < 2; ++pass) {  // regenerating never leaves two rings
    a_.ring->regenerateWalls = true;
    a_.ring->OnValueChanged();
    EXPECT_FALSE(a_.ring->regenerateWalls);
    // A frame runs before the count so that what the second pass removed is no longer among the
    // children.
    host_.Frame();
    int tiles = 0;
    std::vector<std::pair<std::string, Vec3>> corners;
    for (const auto& child : a_.ring->GetNode()->Children()) {
      if (child->name.starts_with("BlueTile_")) ++tiles;
      if (child->GetComponent<wall>()) corners.emplace_back(child->name, child->LocalPosition());
    }
    EXPECT_EQ(tiles, 20);
    ASSERT_EQ(corners.size(), 4u);
    EXPECT_EQ(corners[0].first, "wall-leftDown");
    EXPECT_NEAR(corners[0].second.x, -0.83f, 1e-5f);
    EXPECT_NEAR(corners[3].second.x, 3.83f, 1e-5f);
    EXPECT_NEAR(corners[3].second.y, 5.83f, 1e-5f);
    EXPECT_EQ(corners[3].first, "wall-RightUp");
  }
  EXPECT_NE(a_.ring->GetNode()->Find("BlueTile_-1_0"), nullptr);
  EXPECT_NE(a_.ring->GetNode()->Find("BlueTile_4_5"), nullptr);
  // The corner cell gets a wall piece and no edge tile.
  EXPECT_EQ(a_.ring->GetNode()->Find("BlueTile_-1_-1"), nullptr);
}

TEST_F(Authoring, NamesLoseSpacesAndCopyMarksAndTheHintPreviewFollowsItsBox) {
  Shape& s = NewShape(5);
  s.GetNode()->name = "Shape 5 (1)";
  s.OnValueChanged();
  EXPECT_EQ(s.GetNode()->name, "Shape5");
  Node* guide = host_.GetScene().CreateNode("guide");
  auto* preview = guide->AddComponent<Testguide>();
  // The preview switches whatever node it is given as its hand, so this has to be set before the
  // first refresh.
  preview->hand = guide->CreateChild("hand");
  preview->showHint = false;
  preview->OnValueChanged();
  EXPECT_FALSE(preview->hand->ActiveSelf());
  preview->showHint = true;
  preview->OnValueChanged();
  EXPECT_TRUE(preview->hand->ActiveSelf());
}

}  // namespace
}  // namespace sg::authoring

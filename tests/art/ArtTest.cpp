/*
 * Loads templates by path, builds nodes from them and checks that the components, colliders and
 * linked parts are in place. Cell counts for shapes and obstacles are taken from the
 * GameLevelConfigVorn tables, so a template that no longer matches its table entry fails here. The
 * corner test paints pictures and probes single points in them instead of comparing images. The
 * last test builds a whole board and moves a shape over it frame by frame, which checks that the
 * collider sizes also work in motion.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "board/BoardFixture.h"
#include "board/EffectDoorXiaochu.h"
#include "board/ObsEntity.h"
#include "board/WalkEntity.h"
#include "board/WallEntity.h"
#include "data/GameLevelConfigVorn.h"
#include "guides/LevelGuide.h"
#include "platform/BoxCollider2D.h"
#include "platform/Rigidbody2D.h"
#include "platform/SpriteRenderer.h"
#include "platform/sdl/PictureBook.h"

namespace sg::test {
namespace {

class Art : public BoardTest {
 protected:
  // A missing template is recorded with its path and answered with null, so the failure names the
  // piece even when a loop has built the path.
  Node* Make(const std::string& path) {
    const Template* t = scene().Resources().LoadTemplate(path);
    EXPECT_NE(t, nullptr) << path;
    return t ? Resources::Instantiate(*t, nullptr) : nullptr;
  }
  // Collects all components of one type on this node, without looking at its children. They keep
  // the order of Components(), which the shape test relies on when it pairs box i with cell i.
  template <class T>
  static std::vector<T*> All(const Node& n) {
    std::vector<T*> out;
    for (const auto& c : n.Components())
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
};

TEST_F(Art, EveryShapeHasABodyWithOneColliderPerCellAndEveryIcon) {
  for (int id = 1; id <= 65; ++id) {
    SCOPED_TRACE(id);
    Node* root = Make("shapebf/Shape" + std::to_string(id));
    ASSERT_NE(root, nullptr);
    auto* shape = root->GetComponent<ShapeEntity>();
    ASSERT_NE(shape, nullptr);
    EXPECT_NE(root->GetComponent<Rigidbody2D>(), nullptr);
    Node* body = root->Find("tuxin");
    ASSERT_NE(body, nullptr) << "a direct child for the touch test";
    EXPECT_EQ(shape->spriteRenderer->GetNode(), body);

    const auto& cells = GameLevelConfigVorn::FindShape(id)->lisPos;
    const auto boxes = All<BoxCollider2D>(*body);
    // The loop below indexes both lists with the same i, so the sizes have to agree before it
    // starts.
    ASSERT_EQ(boxes.size(), cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
      // Each box sits on its cell and leaves a gap of a few hundredths to the cell's edge.
      const Vec3 centre = root->TransformPoint(body->TransformPoint({boxes[i]->Offset().x, boxes[i]->Offset().y, 0}));
      EXPECT_NEAR(centre.x, static_cast<float>(cells[i].x), 1e-5);
      EXPECT_NEAR(centre.y, static_cast<float>(cells[i].y), 1e-5);
      // The outer width counts the edge radius and a margin of 0.01 on both sides. It has to lie
      // between 0.9 and 0.98 of a cell, which leaves 0.01 to 0.05 free on each side.
      const float outer = boxes[i]->Size().x + 2 * (boxes[i]->EdgeRadius() + 0.01f);
      EXPECT_GT(1.f - outer, 0.02f);
      EXPECT_LT(1.f - outer, 0.1f);
    }
    for (const Ref<Node>* part : {&shape->childroot, &shape->childIcon, &shape->uArrow, &shape->uArrowUpDown,
                                  &shape->uArrowLeftRight, &shape->uFreeze, &shape->uFreezeCount, &shape->uStarsign,
                                  &shape->uLockRoot, &shape->uLockCount, &shape->uKey, &shape->uScissors,
                                  &shape->uRopeRoot, &shape->uBoom, &shape->uBoomTime, &shape->uAdhesionChild,
                                  &shape->uAdhesionRoot, &shape->uCoverCount, &shape->uEffect, &shape->uLight})
      EXPECT_TRUE(*part);
    EXPECT_EQ(shape->uRope.size(), 6u);
    EXPECT_EQ(shape->uimgColor.size(), 13u);
    EXPECT_EQ(shape->uChildColor.size(), 13u);
    // A member can touch other members on at most every free side of its cells.
    std::size_t freeSides = 0;
    // Counts, for each cell, the four neighbours that do not belong to the shape. A single cell
    // has 4 free sides; two cells next to each other have 8 - 2 = 6.
    for (Vec2i c : cells)
      for (Vec2i d : {Vec2i{1, 0}, Vec2i{-1, 0}, Vec2i{0, 1}, Vec2i{0, -1}})
        freeSides += std::find(cells.begin(), cells.end(), c + d) == cells.end();
    EXPECT_GE(shape->uAdhesionList.size(), freeSides);
  }
}

TEST_F(Art, WallAndDoorPiecesExistForEveryNameTheLevelsUse) {
  for (const std::string side : {"left", "right", "up", "down"}) {
    for (int n = 1; n <= 12; ++n) {
      Node* wall = Make("wall/wall-" + side + "_" + std::to_string(n));
      ASSERT_NE(wall, nullptr);
      const Vec2 size = wall->GetComponent<BoxCollider2D>()->Size();
      // The length is measured along the wall: the height for left and right pieces, the width for
      // up and down ones. The number in the name is that length in cells.
      EXPECT_FLOAT_EQ(side == "left" || side == "right" ? size.y : size.x, static_cast<float>(n));
    }
    for (int n = 1; n <= 3; ++n) {
      Node* door = Make("door/door-" + side + "_" + std::to_string(n));
      ASSERT_NE(door, nullptr);
      auto* w = door->GetComponent<WallEntity>();
      EXPECT_EQ(w->spritesimg.size(), 13u);
      for (const Ref<Node>* part : {&w->uiDoor, &w->uiStar, &w->uiSpecialOn, &w->uiSpecialOff, &w->uiBing,
                                    &w->uishuliang, &w->uEffect})
        EXPECT_TRUE(*part);
      EXPECT_NE(w->uRightLock, w->uLeftLock);
    }
  }
  for (const char* corner : {"wall/wall-leftDown", "wall/wall-leftUp", "wall/wall-RightDown", "wall/wall-RightUp"})
    EXPECT_NE(Make(corner), nullptr);
  for (int t = 21; t <= 64; ++t) EXPECT_NE(Make("wall/bend_" + std::to_string(t)), nullptr);
}

// A point is inside a convex polygon if it lies on the same side of all its edges, whichever way
// round the points are listed. For the unit square from (0, 0), the point (0.5, 0.5) gives 0.5 for
// all four edges. The point (2, 0.5) gives -1 at the right edge and positive values at others, so
// it is outside. A point exactly on an edge line gives 0 and counts for neither side.
bool Inside(const std::vector<PicturePolygon>& picture, Vec2 p) {
  return std::any_of(picture.begin(), picture.end(), [&](const PicturePolygon& poly) {
    bool left = false, right = false;
    for (std::size_t i = 0; i < poly.points.size(); ++i) {
      // The modulo joins the last point to the first, so the closing edge is tested as well.
      const Vec2 a = poly.points[i], b = poly.points[(i + 1) % poly.points.size()];
      const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
      left |= cross > 0;
      right |= cross < 0;
    }
    return !(left && right);
  });
}

// Each outer corner names its own picture, rounded on the corner that faces out of the board and
// square where it meets the two side pieces.
TEST_F(Art, OuterCornersArePaintedRoundedOutward) {
  struct Corner {
    const char* name;
    Vec2 out;
  };
  for (const Corner c : {Corner{"leftDown", {-1, -1}}, Corner{"leftUp", {-1, 1}}, Corner{"RightDown", {1, -1}},
                         Corner{"RightUp", {1, 1}}}) {
    SCOPED_TRACE(c.name);
    Node* corner = Make(std::string("wall/wall-") + c.name);
    ASSERT_NE(corner, nullptr);
    const Sprite& sprite = corner->GetComponent<SpriteRenderer>()->sprite;
    EXPECT_EQ(sprite.name, std::string("wall/corner-") + c.name);
    const std::vector<PicturePolygon> picture = PictureBook::Paint(sprite.name, sprite.size);
    // Half the size would be the very tip of the corner. At 0.48 the probe sits just within it: on
    // a picture of size 1 it is 0.02 from both edges, which a corner rounded by more than about
    // 0.07 leaves uncovered and a square one covers.
    const float reach = 0.48f * sprite.size.x;
    EXPECT_FALSE(Inside(picture, {c.out.x * reach, c.out.y * reach})) << "the outer corner is rounded off";
    // The other three corners are probed at the same distance and must be painted, so rounding the
    // wrong corner fails as well.
    EXPECT_TRUE(Inside(picture, {-c.out.x * reach, -c.out.y * reach}));
    EXPECT_TRUE(Inside(picture, {c.out.x * reach, -c.out.y * reach}));
    EXPECT_TRUE(Inside(picture, {-c.out.x * reach, c.out.y * reach}));
  }
}

TEST_F(Art, ObstaclesTilesEffectsGuidesAndMaterialsAreRegistered) {
  for (int id = 1; id <= 14; ++id) {
    Node* obs = Make("Obstacl/Obs" + std::to_string(id));
    ASSERT_NE(obs, nullptr);
    EXPECT_NE(obs->GetComponent<ObsEntity>(), nullptr);
    EXPECT_EQ(All<BoxCollider2D>(*obs).size(), GameLevelConfigVorn::FindObstacle(id)->lisPos.size());
  }
  for (int id = 1; id <= 10; ++id) EXPECT_NE(Make("walk/terrain" + std::to_string(id))->GetComponent<WalkEntity>(), nullptr);
  for (const char* dir : {"up", "down", "left", "right"}) {
    // Runs along with the size words, so "one", "two" and "three" stand for 1, 2 and 3 cells, and
    // the effect must have that many parts.
    int cells = 1;
    for (const char* size : {"one", "two", "three"}) {
      for (int colour = 1; colour <= 13; ++colour) {
        Node* e = Make(std::string("effect/") + dir + size + std::to_string(colour));
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->GetComponent<EffectDoorXiaochu>()->uEffect.size(), static_cast<std::size_t>(cells));
      }
      ++cells;
    }
  }
  EXPECT_NE(Make("effect/effect"), nullptr);
  EXPECT_NE(Make("shapebf/map"), nullptr);
  EXPECT_NE(Make("guide/Hairdrye")->Find("Haird"), nullptr);
  auto* guide = Make("guide/Guide")->GetComponent<LevelGuide>();
  ASSERT_NE(guide, nullptr);
  EXPECT_TRUE(guide->uiHand);
  for (const char* m : {"Materi/DisSprite", "Materi/DoorSprite", "Materi/DisJumpOn", "Materi/DisJump"}) {
    const Material* mat = scene().Resources().LoadMaterial(m);
    ASSERT_NE(mat, nullptr) << m;
    EXPECT_TRUE(mat->HasFloat("_DisappearOffset"));
    EXPECT_EQ(mat->ints.count("_Direction"), 1u);
  }
}

// A held piece pressed against the board's edge glides past the seams between wall pieces and
// along a row of resting shapes, instead of catching on the corners between their boxes.
TEST_F(Art, AHeldShapeSlidesAlongWallSeamsAndAlongOtherShapes) {
  // The bottom pieces are centred on 0.5, 3 and 5.5 with lengths 2, 3 and 2. They cover -0.5 to
  // 6.5 and meet at x = 1.5 and 4.5, two seams that the held shape has to cross on its way.
  json level = Level(7, 4);
  level["wallDatas"] = Ring(7, 4);
  level["wallDatas"][7] = Wall("wall-down_2", 0.5f, -0.82f, 4);
  level["wallDatas"].push_back(Wall("wall-down_3", 3, -0.82f, 4));
  level["wallDatas"].push_back(Wall("wall-down_2", 5.5f, -0.82f, 4));
  level["shapeDatas"] = json::array({ShapeAt(4, 1, 0, 0)});
  for (int x = 0; x < 7; ++x) level["shapeDatas"].push_back(ShapeAt(1, 2, static_cast<float>(x), 2));
  LevelsEntity& board = Build(level);
  ASSERT_TRUE(Errors().empty());
  host_.Frame();
  ShapeEntity* held = ShapeOf(board.cShapeObject[0]);
  // Only the held shape is made dynamic, so that walls and neighbours can stop it while it is
  // being moved.
  held->rigidbody2D->SetBodyType(BodyType::Dynamic);

  // The target is at most 0.15 ahead of where the body really is, not of the previous target, so a
  // shape that catches on a corner stays behind and misses the end. Five cells take at least 34
  // frames at that pace, well within the 120.
  auto slide = [&](float fromX, float toX, float y, float press) {
    for (int i = 0; i < 120; ++i) {
      const Vec2 p = held->rigidbody2D->Position();
      // std::clamp needs its lower bound first, and the second slide runs from 5 down to 0, hence
      // min and max.
      const float target = std::clamp(p.x + (toX > fromX ? 0.15f : -0.15f), std::min(fromX, toX), std::max(fromX, toX));
      held->rigidbody2D->MovePosition({target, y + press});
      host_.Frame();
    }
    return held->rigidbody2D->Position();
  };
  // Along the bottom wall, pressing down into it.
  Vec2 end = slide(0, 5, 0, -0.3f);
  EXPECT_NEAR(end.x, 5.f, 0.05f);
  // The target was 0.3 below the row in all frames, so a y near 0 shows that the wall held the
  // shape back.
  EXPECT_NEAR(end.y, 0.f, 0.05f);
  // Back along the row of resting shapes one cell up, pressing up into them.
  held->rigidbody2D->MovePosition({5, 1});
  // The move to the next row gets a frame of its own, so the slide does not start from the bottom
  // row.
  host_.Frame();
  end = slide(5, 0, 1, 0.3f);
  EXPECT_NEAR(end.x, 0.f, 0.05f);
  EXPECT_NEAR(end.y, 1.f, 0.05f);
  // Index 0 is the held shape. The others were placed at x = 0 to 6 in order, so shape i belongs
  // at i - 1, and the exact comparison allows no shift at all.
  for (std::size_t i = 1; i < board.cShapeObject.size(); ++i)
    EXPECT_EQ(board.cShapeObject[i]->Position(), Vec3(static_cast<float>(i - 1), 2, 0)) << "resting shapes stay put";
}

}  // namespace
}  // namespace sg::test

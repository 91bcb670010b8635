/*
 * Runs over the 300 level files the game ships and checks that they are playable as data: each
 * reads, builds without an error line, is closed in by walls and doors, and starts with no piece
 * in a forbidden place. Three of the tests build a board per level, inspect it and destroy it
 * before the next; the last one reads just the records. SCOPED_TRACE or the message in Load()
 * names the level at fault, and the loops go on, so one run reports the faults of all levels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "board/BoardFixture.h"
#include "board/ObsEntity.h"
#include "board/WalkEntity.h"
#include "data/WallType.h"
#include "platform/BoxCollider2D.h"

namespace sg::test {
namespace {

constexpr int kShippedLevels = 300;

class ShippedLevels : public BoardTest {
 protected:
  // The base constructor has already registered the art; the root set here is what lets LoadText
  // find the Config files.
  ShippedLevels() { scene().Resources().SetRoot(SLIDEGATE_RESOURCES); }

  LevelConfig Load(int n) {
    auto text = scene().Resources().LoadText("Config/level" + std::to_string(n));
    EXPECT_TRUE(text.has_value()) << n;
    std::string error;
    // A text that did not load becomes "" and a record that did not read becomes a default
    // LevelConfig. Both are reported as failures, but the loop over the levels goes on.
    auto cfg = ParseLevelConfig(text.value_or(""), error);
    EXPECT_TRUE(cfg.has_value()) << "level " << n << ": " << error;
    return cfg.value_or(LevelConfig{});
  }

  bool InsideAWall(const LevelsEntity& board, Vec2 p) {
    // Doors are built from wallDatas too, so they hang under "Wall" and count as closing the ring.
    // A piece may carry several boxes, hence the walk over its components.
    for (const auto& piece : board.GetNode()->Find("Wall")->Children())
      for (const auto& c : piece->Components())
        if (auto* box = dynamic_cast<BoxCollider2D*>(c.get()); box && box->ContainsPoint(p)) return true;
    return false;
  }
};

TEST_F(ShippedLevels, EveryLevelBuildsCleanlyInsideAClosedRingOfWallsAndDoors) {
  for (int n = 1; n <= kShippedLevels; ++n) {
    SCOPED_TRACE(n);
    LevelConfig cfg = Load(n);
    LevelsEntity& board = Build(cfg);
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(board.cShapeObject.size(), cfg.shapeDatas.size());
    EXPECT_EQ(board.cObstaclesObject.size(), cfg.obstacles.size());
    // Without this frame the point tests below would run before the colliders are active.
    host_.Frame();  // colliders come into play
    for (int x = 0; x < cfg.Width; ++x) {
      for (int y = 0; y < cfg.Height; ++y) {
        if (!IsBoardCell(cfg, x, y)) continue;
        const float fx = static_cast<float>(x), fy = static_cast<float>(y);
        // Just beyond each open side of a cell there must be a wall or a door.
        const struct {
          int dx, dy;
        } sides[] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
        for (auto [dx, dy] : sides) {
          // This asks about x = -1 and x = Width as well, so IsBoardCell has to answer for cells
          // outside the map.
          if (IsBoardCell(cfg, x + dx, y + dy)) continue;
          // Cell centres lie on whole numbers and their edges 0.5 away, so the probe lands 0.2
          // beyond the edge: for cell (0, 2) toward the left it is (-0.7, 2).
          EXPECT_TRUE(InsideAWall(board, {fx + 0.7f * static_cast<float>(dx), fy + 0.7f * static_cast<float>(dy)}))
              << x << "," << y << " toward " << dx << "," << dy;
        }
      }
    }
    board.GetNode()->name = "played";
    scene().Destroy(board.GetNode());
    host_.Frame();
  }
}

TEST_F(ShippedLevels, NoPieceStartsOnAFloorTileOfAnotherColour) {
  // Such a piece would start inside a solid collider and stick there at its first drag.
  for (int n = 1; n <= kShippedLevels; ++n) {
    SCOPED_TRACE(n);
    LevelsEntity& board = Build(Load(n));
    for (const Ref<Node>& tile : board.cWalkObject) {
      const Vec3 p = tile->LocalPosition();
      // Floor rounds down below zero too, where a bare cast would turn -0.5 into 0 and name the
      // wrong cell.
      const Vec2i cell{static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y))};
      for (const Ref<Node>& s : board.cShapeObject) {
        const ShapeEntity* shape = ShapeOf(s);
        const std::vector<Vec2i> cells = shape->GetOtherVector();
        if (std::find(cells.begin(), cells.end(), cell) == cells.end()) continue;
        EXPECT_EQ(shape->cTree->ColorID, tile->GetComponent<WalkEntity>()->colorID) << cell.x << "," << cell.y;
      }
    }
    board.GetNode()->name = "played";
    scene().Destroy(board.GetNode());
    host_.Frame();
  }
}

TEST_F(ShippedLevels, NoPieceStartsOnAnObstacleOrAnotherPiece) {
  for (int n = 1; n <= kShippedLevels; ++n) {
    SCOPED_TRACE(n);
    LevelsEntity& board = Build(Load(n));
    // One set holds the cells of obstacles and pieces alike. insert() answers false in .second for
    // a cell already there, so any two overlapping owners fail the check, whichever kinds they
    // are.
    std::set<std::pair<int, int>> taken;
    for (const Ref<Node>& o : board.cObstaclesObject)
      for (Vec2i c : o->GetComponent<ObsEntity>()->GetOtherVector()) EXPECT_TRUE(taken.insert({c.x, c.y}).second);
    for (const Ref<Node>& s : board.cShapeObject) {
      if (ShapeOf(s)->IsCoverShape()) continue;  // a cover lies over the piece it hides
      for (Vec2i c : ShapeOf(s)->GetOtherVector())
        EXPECT_TRUE(taken.insert({c.x, c.y}).second) << ShapeOf(s)->cTree->ShapeID << " at " << c.x << "," << c.y;
    }
    board.GetNode()->name = "played";
    scene().Destroy(board.GetNode());
    host_.Frame();
  }
}

TEST_F(ShippedLevels, TogetherTheyUseEveryPieceKind) {
  // Flags and sizes gather over all levels, so a kind needs to appear in just one of them.
  std::set<std::pair<int, std::size_t>> doorSizes;  // (side, cells)
  bool star = false, hole = false, obstacle = false, tile = false, arrow = false, neutral = false;
  for (int n = 1; n <= kShippedLevels; ++n) {
    const LevelConfig cfg = Load(n);
    for (const CWallData& w : cfg.wallDatas) {
      if (IsDoor(w.WallType)) doorSizes.insert({static_cast<int>(DoorSide(w.WallType)), w.DoorPoint.size()});
      star |= IsStarDoor(w.WallType);
    }
    // Only the first Width x Height characters describe cells; a '0' after them must not pass for
    // a hole.
    hole |= cfg.MapData.substr(0, static_cast<std::size_t>(cfg.Width * cfg.Height)).find('0') != std::string::npos;
    obstacle |= !cfg.obstacles.empty();
    tile |= !cfg.walkDatas.empty();
    for (const CTreeData& s : cfg.shapeDatas) {
      arrow |= s.Arrow != 0;
      neutral |= s.ColorID == 11;
    }
  }
  // Four sides times three lengths makes 12 combinations that the levels must cover between them.
  for (int side = 1; side <= 4; ++side)
    for (std::size_t cells = 1; cells <= 3; ++cells) EXPECT_TRUE(doorSizes.count({side, cells})) << side << "/" << cells;
  EXPECT_TRUE(star && hole && obstacle && tile && arrow && neutral);
}

}  // namespace
}  // namespace sg::test

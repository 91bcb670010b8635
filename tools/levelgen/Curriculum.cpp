#include "Curriculum.h"

#include <algorithm>
#include <array>


namespace sg::levels {
namespace {

struct Row {
  int width, height, pieces, grey, doors, minLen, maxLen, colours, holes, tiles, arrows, star, shapes, minRep, maxRep,
      obstacles, largestObstacle;
};

// Levels 1..24. shapes: the largest shape id used (4: the small straight pieces, 6: the long
// ones, 23: every bent piece too). ob: obstacles, obx: the largest obstacle id (3: up to two
// cells, 5: three, 7: four).
constexpr std::array<Row, 24> kFirstLevels{{
    //  W   H  pc gr dr mn mx col ho ti ar st  sh  r0 r1 ob obx
    {5, 5, 1, 0, 1, 1, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0},    // 1: one piece, a one-cell door
    {5, 5, 3, 0, 2, 1, 2, 2, 0, 0, 0, 0, 4, 1, 1, 0, 0},    // 2: two-cell doors, one piece in another's way
    {5, 6, 3, 0, 3, 1, 3, 3, 0, 0, 0, 0, 6, 1, 1, 0, 0},    // 3: three-cell doors
    {6, 6, 4, 0, 3, 1, 3, 3, 1, 0, 0, 0, 6, 1, 2, 0, 0},    // 4: a hole, doors on several sides
    {6, 6, 4, 1, 4, 1, 3, 3, 1, 0, 0, 20, 6, 1, 2, 1, 3},   // 5: a grey block, an obstacle
    {6, 7, 5, 1, 4, 1, 3, 3, 2, 0, 0, 0, 8, 1, 2, 1, 3},    // 6
    {6, 7, 4, 0, 3, 2, 3, 3, 0, 3, 0, 0, 6, 0, 1, 0, 0},    // 7: floor tiles
    {6, 7, 5, 1, 4, 1, 3, 3, 0, 3, 0, 0, 9, 1, 2, 1, 5},    // 8: a tight clock (the clock booster)
    {7, 7, 6, 1, 4, 1, 3, 4, 1, 0, 0, 70, 12, 1, 2, 2, 5},  // 9
    {7, 11, 7, 2, 5, 1, 3, 4, 1, 0, 0, 0, 12, 1, 3, 1, 5},  // 10: the tall board
    {7, 8, 6, 1, 4, 1, 3, 4, 1, 4, 0, 0, 14, 1, 2, 0, 0},   // 11
    {7, 8, 6, 0, 5, 1, 3, 4, 0, 0, 0, 70, 16, 1, 3, 2, 7},  // 12: no grey blocks (the hammer)
    {7, 8, 7, 1, 5, 1, 3, 4, 1, 4, 0, 0, 18, 1, 3, 1, 7},   // 13
    {7, 9, 7, 1, 5, 1, 3, 5, 2, 0, 0, 30, 23, 2, 3, 2, 7},  // 14
    {7, 8, 5, 0, 4, 1, 3, 4, 0, 0, 2, 0, 12, 0, 2, 0, 0},   // 15: arrows
    {7, 9, 7, 0, 5, 1, 3, 2, 1, 0, 2, 0, 16, 1, 2, 1, 7},   // 16: two colours (the hairdryer)
    {8, 9, 7, 1, 5, 1, 3, 5, 1, 4, 2, 70, 20, 1, 3, 2, 7},  // 17
    {8, 9, 8, 2, 6, 1, 3, 5, 1, 0, 2, 0, 23, 2, 3, 2, 7},   // 18
    {8, 10, 8, 1, 6, 1, 3, 5, 2, 4, 3, 30, 23, 2, 3, 1, 7},  // 19
    {8, 9, 6, 1, 5, 1, 3, 4, 0, 0, 1, 0, 23, 1, 2, 0, 0},   // 20: a lighter one
    {8, 10, 8, 1, 6, 1, 3, 5, 1, 4, 3, 0, 23, 2, 3, 2, 7},  // 21
    {8, 10, 9, 2, 6, 1, 3, 5, 2, 0, 2, 70, 23, 2, 4, 3, 7},  // 22
    {9, 10, 9, 2, 7, 1, 3, 6, 1, 4, 3, 0, 23, 2, 4, 2, 7},  // 23
    {9, 11, 10, 2, 7, 1, 3, 6, 2, 4, 3, 70, 23, 3, 4, 3, 7},  // 24
}};

constexpr int kLargestWidth = 9;
constexpr int kLargestHeight = 12;
constexpr int kTallLevel = 10;
constexpr int kClockLevel = 8;
constexpr int kLongestStraightObstacle = 7;

LevelPlan FromRow(int level, const Row& r) {
  LevelPlan p;
  p.level = level;
  p.width = r.width;
  p.height = r.height;
  p.pieces = r.pieces;
  p.greyBlocks = r.grey;
  p.doors = r.doors;
  p.minDoorLength = r.minLen;
  p.maxDoorLength = r.maxLen;
  p.colours = r.colours;
  p.holes = r.holes;
  p.tiles = r.tiles;
  p.arrows = r.arrows;
  p.starDoorChance = r.star;
  p.largestShape = r.shapes;
  p.minRepositions = r.minRep;
  p.maxRepositions = r.maxRep;
  p.obstacles = r.obstacles;
  p.largestObstacle = r.largestObstacle;
  return p;
}

// Past the table: the board and the piece count grow slowly towards the largest board.
LevelPlan Later(int level) {
  const int step = std::min((level - 25) / 10, 10);
  Row r{8 + std::min(step, 1), 10 + std::min(step, 2), 9 + std::min(step / 2, 3), 2, 7, 1, 3, 6, 2, 4, 3, 30, 23, 2, 4,
        2, 7};
  LevelPlan p = FromRow(level, r);
  // The piece hazards come one by one (ice from 25, locks and keys from 35, ropes and scissors
  // from 44), then mix: each later level carries one or two of them.
  constexpr int kIce = 25, kLocks = 35, kRopes = 44;
  if (level >= kIce) p.ice = level < kLocks || level % 2 == 1 ? 1 : 0;
  if (level >= kLocks) p.locks = level < kRopes || level % 3 != 0 ? 1 : 0;
  if (level >= kRopes) p.ropes = level % 3 == 0 || level % 5 == 0 ? 1 : 0;
  // The bomb and the door rules follow the same way: on every level for ten levels after the one
  // that introduces them, then now and then among the others.
  constexpr int kBombs = 70, kMechanical = 120, kDoorIce = 170, kDoorLocks = 220, kEveryLevel = 10;
  auto from = [level](int first, bool later) { return level >= first && (level < first + kEveryLevel || later) ? 1 : 0; };
  p.bombs = from(kBombs, level % 4 == 0);
  p.mechanicalDoors = from(kMechanical, level % 2 == 0);
  p.doorIce = from(kDoorIce, level % 3 == 1);
  p.doorLocks = from(kDoorLocks, level % 2 == 1 || level % 5 == 0);
  // Glued groups come every level for a while after their tutorial, then every other one;
  // embedded pieces likewise; covers only from their own tutorial on, which nothing before needs.
  constexpr int kGlued = 52, kEmbedded = 85, kCovers = 270, kSettled = 10;
  if (level >= kGlued) p.glued = level < kGlued + kSettled || level % 2 == 0 ? 1 : 0;
  if (level >= kEmbedded) p.carriers = level < kEmbedded + kSettled || level % 2 == 1 ? 1 : 0;
  if (level >= kCovers) p.covers = level % 3 == 0 ? 2 : 1;
  // Doors that switch and locks that travel make every order of departures a branch of its own.
  if (p.mechanicalDoors > 0 || p.doorLocks > 0) p.searchStates *= 10;
  // Star pieces from 61 on every third level, each with a star door of its colour; bent
  // obstacles from 272.
  constexpr int kStarPieces = 61, kShapedObstacles = 272;
  if (level >= kStarPieces && level % 3 == 1) {
    p.starPieces = 1;
    p.starDoorChance = 100;
  }
  p.shapedObstacles = level >= kShapedObstacles;
  return p;
}

bool Contains(const std::vector<int>& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); }

}  // namespace


LevelPlan PlanFor(int level, const std::vector<int>& hardLevels) {
  LevelPlan p = level >= 1 && level <= static_cast<int>(kFirstLevels.size()) ? FromRow(level, kFirstLevels[level - 1])
                                                                               : Later(level);
  p.hint = level == 1;
  p.tightClock = level == kClockLevel;
  p.hard = Contains(hardLevels, level);
  p.breather = !p.hard && Contains(hardLevels, level - 1);
  p.greyKeyAllowed = level % 2 == 1;
  if (p.hard) {
    p.pieces += 2;
    p.greyBlocks += 1;
    p.minRepositions += 1;
    p.maxRepositions += 2;
    p.obstacles += 1;
    p.largestObstacle = std::max(p.largestObstacle, kLongestStraightObstacle);
    p.height = std::min(p.height + 1, kLargestHeight);
  } else if (p.breather) {
    p.pieces = std::max(3, p.pieces - 3);
    p.greyBlocks = std::max(0, p.greyBlocks - 1);
    p.minRepositions = 0;
    p.maxRepositions = 1;
    p.obstacles = std::max(0, p.obstacles - 1);
  }
  p.width = std::min(p.width, kLargestWidth);
  p.height = std::min(p.height, kLargestHeight);
  if (level == kTallLevel) p.height = std::max(p.height, 11);
  return p;
}

}  // namespace sg::levels

#pragma once
// Curriculum: what a level number puts on the board. Levels 1 to 24 follow a fixed table (plain
// pieces and doors of 1 to 3 cells first, holes and grey blocks from 4, floor tiles from 7, the
// tall board at 10, arrows from 15, a star door now and then); later levels grow steadily with
// the same features until their own hazards are generated: ice from 25, locks from 35, ropes
// from 44, glued groups from 52, embedded pieces from 85, covers from 270. Straight obstacles appear now and then
// from level 5. Hard levels get more pieces, obstacles and repositioning; the level after a hard
// one is lighter. Bombs come from 70, mechanical doors from 120, ice on doors from 170 and
// travelling door locks from 220.

#include <cstddef>
#include <vector>

#include "Recipe.h"

namespace sg::levels {

struct LevelPlan {
  int level = 1;
  int width = 5;
  int height = 5;
  int pieces = 1;      // coloured pieces
  int greyBlocks = 0;  // colour-11 blocks
  int doors = 1;
  int minDoorLength = 1;
  int maxDoorLength = 1;
  int colours = 1;
  int holes = 0;
  int tiles = 0;   // floor tile cells, of one piece colour
  int arrows = 0;  // pieces that move along one axis only
  int ice = 0;    // iced pieces
  int locks = 0;  // locked pieces, each with a key on another piece
  int ropes = 0;  // roped pieces, each with scissors of the rope's colour on another piece
  int bombs = 0;            // pieces with a bomb
  int mechanicalDoors = 0;  // doors that switch between open and closed at every departure
  int doorIce = 0;          // doors held shut by ice
  int doorLocks = 0;        // locks that travel from door to door
  int glued = 0;     // glued groups: a coloured piece with a member of another colour glued to it
  int carriers = 0;  // pieces carrying an embedded child
  int covers = 0;    // covered pieces, each under a cover of its own shape
  int starPieces = 0;  // pieces that leave only by a star door of their colour
  int obstacles = 0;        // fixed blocks
  int largestObstacle = 0;  // obstacle ids 1..largestObstacle (1..7: the straight ones)
  bool shapedObstacles = false;  // also the bent obstacles (ids 11..14)
  int starDoorChance = 0;  // percent
  int largestShape = 4;    // shape ids 1..largestShape (1..6 straight pieces, 7+ bent ones)
  int minRepositions = 0;
  int maxRepositions = 0;
  bool hint = false;  // the drag hint of the first level
  bool tightClock = false;  // the clock booster's level: less time than the formula gives
  bool hard = false;
  bool breather = false;
  // The key move may be a grey block's: on every other level only, so that at most half of any
  // ten levels in a row turn on a grey block.
  bool greyKeyAllowed = true;
  std::size_t searchStates = 20'000;  // the solver's budget per candidate layout
  std::size_t climbStates = 200'000;  // and per step of the climb towards the plan's depth
};

/// The plan of a level; `hardLevels` are the level numbers marked hard.
LevelPlan PlanFor(int level, const std::vector<int>& hardLevels);


}  // namespace sg::levels

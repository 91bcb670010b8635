#pragma once
// GuideRules: the level design guide's measurable rules, in one place for the generator (which
// keeps a level only when it meets them) and for the checks in ./test (which hold every shipped
// level to them). Each broken rule is one line that names the rule and the figure that breaks it.
//
// Rules of one level: it solves; no piece fits a door at the start or hides a floor tile (the
// player must see what stops the other pieces); its colours can be told
// apart; after level 30 few pieces leave before the first reposition; its headline mechanic adds
// depth and every other mechanic matters; every bomb binds; few first moves work; a hard level
// tempts a wrong move; the clock follows the time formula; the guide and showcase levels are
// small boards about their own mechanic. Rules of the whole set: the ramp of block medians, hard
// levels two above their block's median with a lighter level after each, the deepest levels,
// grey blocks' share of the repositions, board sizes, outlines and door sides, no shared layout
// and no two look-alike levels in a row, grey blocks first shown on a small level of their own,
// and few levels whose mechanics only reorder departures.

#include <string>
#include <vector>

#include "LevelFigures.h"
#include "Puzzle.h"
#include "data/LevelConfig.h"

namespace sg::levels {

inline constexpr int kLevelCount = 300;
inline constexpr int kFirstThirty = 30;
inline constexpr int kLargestSmallWidth = 7;  // guide levels and showcases: at most 7 x 9
inline constexpr int kLargestSmallHeight = 9;

/// The guide levels and the mechanic each teaches ("" for the boosters' levels 8, 12 and 16).
const std::vector<std::pair<int, std::string>>& GuideLevels();
/// The showcases after each guide level and the mechanic they show ("shaped obstacles" for 274).
const std::vector<std::pair<int, std::string>>& Showcases();
bool IsGuideLevel(int level);
bool IsShowcase(int level);

/// The clock: 6 seconds per drag of the minimal solution and 4 per piece, 0.85 of that on hard
/// levels, rounded up to 5 seconds, at least 30.
int RunTimeFor(bool hard, int drags, int pieces);

/// The colours a board shows: pieces (glued members and hidden children too), doors, floor
/// tiles, ropes and scissors.
std::vector<int> ColoursOn(const LevelConfig& level);

/// The board, its doors, pieces, tiles and obstacles as one text, each list sorted, so that file
/// order does not hide a copy: two levels with the same text share a layout.
std::string LevelLayout(const LevelConfig& level);

/// The board's outline is not a full rectangle: some cell of its outer ring is missing.
bool ShapedOutline(const LevelConfig& level);
/// The sides of the board that carry a door (1 up, 2 down, 3 left, 4 right), sorted.
std::vector<int> DoorSides(const LevelConfig& level);

/// Pieces that fit a door where they stand at the start: they would leave at the first touch.
std::vector<int> AtTheirDoor(const Puzzle& puzzle);

/// The rules level `number` breaks, measured with `figures` (MeasureLevel with first moves).
std::vector<std::string> LevelFaults(int number, bool hard, const LevelConfig& level, const Puzzle& puzzle,
                                     const LevelFigures& figures);

/// What the set-wide rules read off one level.
struct LevelSummary {
  int number = 0;
  bool hard = false;
  bool solved = false;
  int depth = 0;
  int colouredDepth = 0;
  int width = 0;
  int height = 0;
  std::string outline;      // MapData of the board
  bool shaped = false;
  std::vector<int> doorSides;
  std::string layout;       // board, doors, pieces, tiles and obstacles, each sorted
  bool greyBlocks = false;  // some piece is a grey block
  bool greyRepositioned = false;
  int mechanics = 0;
  int weakMechanics = 0;  // mechanics that matter without adding depth
};

LevelSummary Summarise(int number, bool hard, const LevelConfig& level, const Puzzle& puzzle, const LevelFigures& figures);

/// The rules the set breaks; `levels` holds levels 1..N in order (N up to 300); the ramp and
/// variety rules are only held over the blocks of thirty that are complete.
std::vector<std::string> SetFaults(const std::vector<LevelSummary>& levels);

}  // namespace sg::levels

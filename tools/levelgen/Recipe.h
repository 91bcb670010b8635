#pragma once
// Recipe: what a generated level after the first thirty is to be: the depth it aims at (the ramp
// of the design guide, hard levels two or more above their block's median and a lighter level
// after each), its board (size, outline, the sides that have doors), how many pieces, and which
// mechanics it is about: a headline, the newest, that must add depth, and older ones that play
// with it.

#include <string>
#include <vector>

namespace sg::levels {

enum class Outline { Rectangle, Notched, L, T, U, Plus, Corridor };

struct Recipe {
  int level = 0;
  bool hard = false;
  bool afterHard = false;
  int depth = 0;          // the fewest repositions aimed at
  int colouredDepth = 0;  // at least this many of them by coloured pieces
  int width = 6;
  int height = 7;
  Outline outline = Outline::Rectangle;
  int doorSides = 4;  // sides of the board that carry doors
  int pieces = 6;     // coloured pieces
  int greyBlocks = 0;
  int freeCells = 4;  // board cells no piece covers at the start
  int obstacles = 0;
  bool shapedObstacles = false;
  int colours = 4;
  std::string headline;             // "" for a plain level
  std::vector<std::string> extras;  // older mechanics in play beside it
  int openingDepartures = 3;        // at most this many
};

/// The hard levels of the game's "tap_" build, as the player's record marks them.
std::vector<int> GameHardLevels();

/// The recipe of level `level` (31..300); `hard` lists the hard levels.
Recipe RecipeFor(int level, const std::vector<int>& hard);

/// The guide's median depth and median coloured depth for the block of thirty holding `level`.
int BlockMedianDepth(int level);
int BlockMedianColouredDepth(int level);

/// The level where each mechanic is introduced, and the mechanics introduced by `level`.
int IntroducedAt(const std::string& mechanic);
std::vector<std::string> IntroducedBy(int level);

const char* OutlineName(Outline outline);

}  // namespace sg::levels

#include "Recipe.h"

#include <algorithm>
#include <array>
#include <utility>

#include "Rng.h"
#include "progress/HardLevels.h"

namespace sg::levels {
namespace {

constexpr int kBlock = 30;
// The guide's ramp: the median depth and coloured depth of each block of thirty levels.
constexpr std::array<int, 10> kMedianDepth{1, 2, 3, 3, 4, 4, 5, 5, 6, 6};
constexpr std::array<int, 10> kMedianColoured{1, 1, 2, 2, 2, 3, 3, 3, 4, 4};

// Where each mechanic is taught, in the order the game brings them in.
const std::vector<std::pair<std::string, int>>& Introductions() {
  static const std::vector<std::pair<std::string, int>> list{
      {"floor tiles", 7},       {"arrows", 15},          {"ice", 25},           {"locks and keys", 35},
      {"ropes and scissors", 44}, {"glued groups", 52},  {"star doors", 61},    {"bombs", 70},
      {"embedded pieces", 85},  {"mechanical doors", 120}, {"door ice", 170},   {"door locks", 220},
      {"covers", 270}};
  return list;
}
constexpr int kShapedObstacles = 272;
// After its tutorial and showcases a mechanic is the point of most levels for a while.
constexpr int kFreshFor = 14;

struct Size {
  int width, height;
};
// Board sizes after level 30, portrait, from small to the largest the editor makes. A level
// deals from a run of them that suits its depth (a deep puzzle needs room for more pieces), so
// that every size comes round and none takes more than a small share of the levels.
constexpr std::array<Size, 16> kSizes{{{5, 6}, {5, 7}, {6, 6}, {5, 8}, {6, 7}, {6, 8}, {7, 7}, {6, 9},
                                       {7, 8}, {7, 9}, {8, 8}, {8, 9}, {8, 10}, {9, 10}, {9, 11}, {9, 12}}};
constexpr double kCellsPerPiece = 4.8;

int Block(int level) { return std::clamp((level - 1) / kBlock, 0, static_cast<int>(kMedianDepth.size()) - 1); }

bool Contains(const std::vector<int>& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); }

// A level's own random source, independent of the generator's seed: the plan of a level never
// changes when another is made again.
Rng LevelRng(int level, std::uint64_t salt) { return Rng(0xC0FFEE1234567ull * static_cast<std::uint64_t>(level) ^ salt); }

// The depth aimed at: hard levels two or three above the median (the deepest of the last two
// blocks more), the level after one lighter than the median, the rest spread round it so that
// the median holds: of every five, one below, two on it and two above it.
int TargetDepth(int level, bool hard, bool afterHard) {
  const int median = kMedianDepth[static_cast<std::size_t>(Block(level))];
  if (hard) {
    // Every third one, and every other one in the last two blocks, a reposition more.
    const bool deeper = level % 3 == 0 || (Block(level) >= 8 && level % 2 == 1);
    if (level == 297) return median + 4;  // the deepest of the game
    return median + 2 + (deeper ? 1 : 0);
  }
  if (afterHard) return std::max(1, median - 1);
  constexpr std::array<int, 5> kSpread{0, 1, -1, 0, 1};
  return std::max(1, median + kSpread[static_cast<std::size_t>(level % 5)]);
}

}  // namespace

std::vector<int> GameHardLevels() { return {kHardLevelsTap.begin(), kHardLevelsTap.end()}; }

int BlockMedianDepth(int level) { return kMedianDepth[static_cast<std::size_t>(Block(level))]; }
int BlockMedianColouredDepth(int level) { return kMedianColoured[static_cast<std::size_t>(Block(level))]; }

int IntroducedAt(const std::string& mechanic) {
  for (const auto& [name, at] : Introductions())
    if (name == mechanic) return at;
  return mechanic == "shaped obstacles" ? kShapedObstacles : 0;
}

std::vector<std::string> IntroducedBy(int level) {
  std::vector<std::string> out;
  for (const auto& [name, at] : Introductions())
    if (at <= level) out.push_back(name);
  return out;
}

const char* OutlineName(Outline o) {
  switch (o) {
    case Outline::Rectangle: return "rectangle";
    case Outline::Notched: return "notched";
    case Outline::L: return "L";
    case Outline::T: return "T";
    case Outline::U: return "U";
    case Outline::Plus: return "plus";
    default: return "corridor";
  }
}

Recipe RecipeFor(int level, const std::vector<int>& hard) {
  Recipe r;
  r.level = level;
  r.hard = Contains(hard, level);
  r.afterHard = !r.hard && Contains(hard, level - 1);
  r.depth = TargetDepth(level, r.hard, r.afterHard);
  const int block = Block(level);
  // The coloured pieces carry the ramp: at most one reposition in three is a grey block's.
  r.colouredDepth = std::max(kMedianColoured[static_cast<std::size_t>(block)], r.depth - r.depth / 3);
  r.openingDepartures = r.hard ? 1 : 2;

  Rng rng = LevelRng(level, 0x5EED);
  // Shallow levels on the smallest boards, deep ones anywhere from the middle sizes up.
  const int firstSize = std::clamp(r.depth - 3, 0, 6);
  const int reach = r.depth <= 2 ? 4 : r.depth >= 8 ? static_cast<int>(kSizes.size()) - firstSize : 5 + r.depth / 3;
  const Size size = kSizes[static_cast<std::size_t>(firstSize + (level * 3 + level / 7) % reach)];
  r.width = size.width;
  r.height = size.height;
  // Outlines: about half the boards are shaped, in turn with the plain ones.
  constexpr std::array<Outline, 12> kOutlines{Outline::Rectangle, Outline::Notched,  Outline::Rectangle, Outline::L,
                                              Outline::U,         Outline::Rectangle, Outline::T,        Outline::Plus,
                                              Outline::Rectangle, Outline::Corridor,  Outline::Notched,  Outline::Rectangle};
  r.outline = kOutlines[static_cast<std::size_t>((level * 5) % static_cast<int>(kOutlines.size()))];
  // The deepest puzzles need the whole board to interlock: no corridor or deep cut splits it.
  if (r.depth >= 8 && r.outline != Outline::Rectangle) r.outline = Outline::Notched;
  // Doors on every side on about half the levels, on three on a third, two or one on the rest.
  constexpr std::array<int, 12> kSides{4, 3, 4, 2, 4, 3, 4, 1, 3, 4, 2, 3};
  r.doorSides = kSides[static_cast<std::size_t>((level * 7 + 3) % static_cast<int>(kSides.size()))];

  // The board nearly full: as many pieces as fill it but for a few cells, the outline's cut and
  // some fixed blocks on the largest boards, so that the pieces stay few and each one matters.
  const int area = r.width * r.height;
  const double kept = r.outline == Outline::Rectangle ? 1.0 : r.outline == Outline::Notched ? 0.9 : 0.78;
  r.obstacles = std::max(0, (area - 48) / 10);
  r.freeCells = rng.Between(3, 5) + (area > 60 ? 1 : 0);
  const double room = area * kept - r.freeCells - 2.5 * r.obstacles;
  r.pieces = std::clamp(static_cast<int>(room / (r.depth >= 8 ? kCellsPerPiece - 1 : kCellsPerPiece) + 0.5), 4, 13);
  // Doors on one or two sides leave room for fewer colours.
  r.colours = std::clamp(r.pieces - rng.Between(2, 4), 3, r.doorSides == 1 ? 3 : r.doorSides == 2 ? 4 : 5);
  r.greyBlocks = level % 5 == 2 ? 1 : level % 11 == 7 ? 2 : 0;
  r.shapedObstacles = level >= kShapedObstacles && level % 3 == 0;

  // The headline: a mechanic fresh from its tutorial on most levels that follow it, else one of
  // those known in turn; some levels are plain sliding.
  const std::vector<std::string> known = IntroducedBy(level);
  const auto& newest = Introductions()[known.size() - 1];
  const bool fresh = level - newest.second <= kFreshFor;
  if (fresh && level % 4 != 3) {
    r.headline = newest.first;
  } else if (level % 7 == 5 && block < 7) {
    r.headline.clear();
  } else {
    r.headline = known[static_cast<std::size_t>((level * 5 + level / 7) % static_cast<int>(known.size()))];
  }
  // Later levels play two or three mechanics against each other.
  const int extras = block <= 2 ? (level % 3 == 0 ? 1 : 0) : block <= 5 ? 1 : (level % 2 == 0 ? 2 : 1);
  if (!r.headline.empty()) {
    std::vector<std::string> older;
    for (const std::string& m : known)
      if (IntroducedAt(m) < IntroducedAt(r.headline)) older.push_back(m);
    for (int i = 0; i < extras && !older.empty(); ++i) {
      const std::size_t pick = static_cast<std::size_t>(rng.Between(0, static_cast<int>(older.size()) - 1));
      r.extras.push_back(older[pick]);
      older.erase(older.begin() + static_cast<std::ptrdiff_t>(pick));
    }
  }
  // A lock travels only between doors on two sides or more.
  const auto uses = [&](const char* m) {
    return r.headline == m || std::find(r.extras.begin(), r.extras.end(), m) != r.extras.end();
  };
  if (uses("door locks")) r.doorSides = std::max(r.doorSides, 2);
  return r;
}

}  // namespace sg::levels

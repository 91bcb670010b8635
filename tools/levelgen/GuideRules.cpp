/*
 * Judges one level from its measured figures, and a whole run of levels from short summaries, and
 * answers with one line of text for each broken rule. LevelFaults takes the level, the puzzle
 * built from it and its figures, and mostly compares; the shaped-obstacle rule is the one that
 * runs the solver again. Summarise boils the same inputs down to a LevelSummary, and SetFaults
 * reads nothing but those summaries, by position. The helpers for outline, door sides and layout
 * feed the summaries, those for colours, clock and doors feed LevelFaults. Nothing is kept between
 * calls besides two constant tables.
 */
#include "GuideRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>

#include "ColourDistance.h"
#include "DoorFit.h"
#include "Solver.h"
#include "Recipe.h"
#include "RuleSet.h"
#include "data/WallType.h"

namespace sg::levels {
namespace {

// Levels are judged in blocks of this size: 1-30, 31-60 and so on. A block that is not yet full
// has no median, and its hard levels are not held to one.
constexpr int kBlock = 30;
constexpr double kNormalShare = 0.5;
constexpr double kHardShare = 0.2;
constexpr int kMostOpeningDepartures = 3;
constexpr int kMostOpeningDeparturesHard = 1;
constexpr int kHardAboveMedian = 2;
constexpr int kDeepLevel = 8;
constexpr int kDeepLevelsWanted = 10;
constexpr int kDeepestWanted = 10;
constexpr double kMostGreyShare = 0.4;
constexpr double kMostOneSizeShare = 0.3;
constexpr int kLeastSizes = 8;
constexpr double kLeastShapedShare = 0.3;
constexpr double kLeastThreeSidesShare = 0.25;
constexpr double kLeastTwoSidesShare = 0.1;
constexpr int kMostGuideDepth = 2;  // the new thing's effect is seen in a move or two
constexpr int kTightClockLevel = 8;
constexpr int kHammerLevel = 12;
constexpr int kHairdryerLevel = 16;
constexpr int kHairdryerColourPieces = 3;
constexpr int kFirstShapedObstacle = 8;
constexpr int kLastPlainShape = 23;

constexpr double kSecondsPerDrag = kSecondsPerMove;  // the one human pace, bombs' too
constexpr double kSecondsPerPiece = 4;
constexpr double kHardTimeShare = 0.85;
constexpr int kRunTimeStep = 5;
constexpr int kShortestRunTime = 30;

std::string Text(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.2f", v);
  return b;
}

// Taken by value, since sorting must not disturb the caller's list. An even count averages the
// middle two, so {3, 4, 5, 9} gives 4.5, and an empty list gives 0.
double Median(std::vector<int> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

// Width and height have their own limits, so 7 x 9 passes and 9 x 7 does not.
bool SmallBoard(const LevelConfig& l) { return l.Width <= kLargestSmallWidth && l.Height <= kLargestSmallHeight; }

std::string BoardText(const LevelConfig& l) { return std::to_string(l.Width) + " x " + std::to_string(l.Height); }

}  // namespace

std::vector<int> AtTheirDoor(const Puzzle& puzzle) {
  // One rule set, door fit and occupancy serve the whole loop, because the start state is only
  // read. A piece is listed when all rules let it be picked and DoorFit finds a door, a result of
  // 0 or more, for the very place it stands on. Absent pieces, covered pieces and covers are left
  // out before any door is tried.
  const RuleSet rules = RuleSet::For(puzzle);
  const DoorFit fit(puzzle, rules);
  const BoardState start = rules.InitialState(puzzle);
  const Occupancy owner = BuildOccupancy(puzzle, start);
  std::vector<int> out;
  for (int p = 0; p < static_cast<int>(puzzle.Pieces().size()); ++p) {
    if (!start.Present(p) || puzzle.Covered(start, p) || puzzle.IsCover(p)) continue;
    const bool pickable = std::all_of(rules.Rules().begin(), rules.Rules().end(),
                                      [&](const auto& r) { return r->CanPick(puzzle, start, p); });
    std::uint64_t blockers = 0;
    if (pickable && fit.Find(start, owner, p, start.At(p), blockers) >= 0) out.push_back(p);
  }
  return out;
}

namespace {

// Floor tiles that a piece covers at the start: the player cannot see what stops the others.
std::vector<Vec2i> HiddenTiles(const Puzzle& puzzle) {
  // One entry per covered tile cell, so a piece lying on two tiles gives two faults in
  // LevelFaults. A colour of 0 means there is no tile.
  std::vector<Vec2i> out;
  for (const PuzzlePiece& p : puzzle.Pieces()) {
    if (p.carrier >= 0) continue;  // a hidden child is nowhere yet
    for (Vec2i o : p.offsets)
      if (puzzle.TileColour(p.start + o) != 0) out.push_back(p.start + o);
  }
  return out;
}

bool HasShapedObstacle(const LevelConfig& l) {
  return std::any_of(l.obstacles.begin(), l.obstacles.end(), [](const CObstacles& o) { return o.ObstacleID >= kFirstShapedObstacle; });
}

// Taking the shaped obstacles out changes the answer: the depth, the win, or the way it plays.
bool ShapedObstaclesMatter(const LevelConfig& level, const Puzzle& puzzle, const LevelFigures& f) {
  // Works on a copy without these obstacles and solves it afresh, which costs a full search; the
  // callers first check that there is an obstacle to remove.
  LevelConfig without = level;
  std::erase_if(without.obstacles, [](const CObstacles& o) { return o.ObstacleID >= kFirstShapedObstacle; });
  std::string error;
  const auto plain = Puzzle::FromLevel(without, error);
  // A level that cannot even be built without them depends on them.
  if (!plain) return true;
  const SolveResult r = Solve(*plain);
  // No solution at all without the obstacles means they matter. A search that ran into its limit
  // proves nothing and counts as no difference.
  if (r.status != SolveStatus::Solved) return r.status == SolveStatus::Unsolvable;
  // Equal depth alone does not make them idle: with 5 repositions on both boards they still matter
  // when the replay of the plain board's solution fails.
  return r.repositions != f.depth || PlayIn(puzzle, *plain, r) == Replay::Fails;
}

bool Contains(const std::vector<std::string>& list, const std::string& s) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

}  // namespace

std::string LevelLayout(const LevelConfig& c) {
  // Doors and shapes have lists of their own, while obstacles and tiles share one and are told
  // apart by the letter in front. Whatever is left out of the key, such as the clock, bombs or a
  // shape's children, cannot make two levels distinct.
  std::vector<std::string> walls, shapes, rest;
  auto cell = [](const PointVer3& p) { return p.x + "," + p.y; };
  for (const CWallData& w : c.wallDatas) {
    if (!IsDoor(w.WallType)) continue;
    // Ice and lock are part of the door's entry, so the same door with and without a lock gives
    // two layouts.
    std::string d = std::to_string(w.WallType) + "/" + std::to_string(w.ColorID) + "/" + std::to_string(w.bFreeze) +
                    "/" + std::to_string(w.bLock);
    for (const PointVer3& p : w.DoorPoint) d += " " + cell(p);
    walls.push_back(d);
  }
  for (const CTreeData& s : c.shapeDatas)
    shapes.push_back(std::to_string(s.ShapeID) + "/" + std::to_string(s.ColorID) + "@" + cell(s.point));
  for (const CObstacles& o : c.obstacles) rest.push_back("o" + std::to_string(o.ObstacleID) + "@" + cell(o.Point));
  for (const CWalkData& w : c.walkDatas) rest.push_back("t" + std::to_string(w.walkID) + "@" + cell(w.Point));
  std::ostringstream key;
  // The size goes in front because the cell string alone has no row length: a full 6 x 8 and a
  // full 8 x 6 board have the same cells. Characters past width times height are ignored.
  key << c.Width << "x" << c.Height << ":" << c.MapData.substr(0, static_cast<std::size_t>(c.Width * c.Height));
  for (auto* list : {&walls, &shapes, &rest}) {
    std::sort(list->begin(), list->end());
    for (const std::string& e : *list) key << "|" << e;
  }
  return key.str();
}

const std::vector<std::pair<int, std::string>>& GuideLevels() {
  // Built on the first call and handed out by reference from then on. Where the name is empty,
  // LevelFaults skips the check for a mechanic but still holds the level to the small board and
  // the depth limit.
  static const std::vector<std::pair<int, std::string>> list{
      {7, "floor tiles"},        {8, ""},                  {12, ""},
      {15, "arrows"},            {16, ""},                 {25, "ice"},
      {35, "locks and keys"},    {44, "ropes and scissors"}, {52, "glued groups"},
      {61, "star doors"},        {70, "bombs"},            {85, "embedded pieces"},
      {120, "mechanical doors"}, {170, "door ice"},        {220, "door locks"},
      {270, "covers"},           {272, "shaped obstacles"}};
  return list;
}

const std::vector<std::pair<int, std::string>>& Showcases() {
  // Mostly the two levels after a guide level, stepping over a number that is itself a guide
  // level: 7 is followed by 9 and 10 because 8 is taken, and covers, taught at 270, get 271 and
  // 273 around 272. A number listed here and in GuideLevels would be held to both sets of rules.
  static const std::vector<std::pair<int, std::string>> list{
      {9, "floor tiles"},       {10, "floor tiles"},      {13, ""},                   {14, ""},
      {17, "arrows"},           {18, "arrows"},           {26, "ice"},                {27, "ice"},
      {36, "locks and keys"},   {37, "locks and keys"},   {45, "ropes and scissors"}, {46, "ropes and scissors"},
      {53, "glued groups"},     {54, "glued groups"},     {62, "star doors"},         {63, "star doors"},
      {71, "bombs"},            {72, "bombs"},            {86, "embedded pieces"},    {87, "embedded pieces"},
      {121, "mechanical doors"}, {122, "mechanical doors"}, {171, "door ice"},        {172, "door ice"},
      {221, "door locks"},      {222, "door locks"},      {271, "covers"},            {273, "covers"},
      {274, "shaped obstacles"}};
  return list;
}

bool IsGuideLevel(int level) {
  return std::any_of(GuideLevels().begin(), GuideLevels().end(), [level](const auto& g) { return g.first == level; });
}
bool IsShowcase(int level) {
  return std::any_of(Showcases().begin(), Showcases().end(), [level](const auto& g) { return g.first == level; });
}

int RunTimeFor(bool hard, int drags, int pieces) {
  // A hard level of 10 drags and 12 pieces: 60 + 48 = 108 s, times 0.85 = 91.8, up to 92, then to
  // 95. Rounding to whole seconds comes first because the rounding to steps is integer division.
  // Two drags and two pieces make 20 s and are raised to 30.
  double seconds = kSecondsPerDrag * drags + kSecondsPerPiece * pieces;
  if (hard) seconds *= kHardTimeShare;
  const int rounded = (static_cast<int>(std::ceil(seconds)) + kRunTimeStep - 1) / kRunTimeStep * kRunTimeStep;
  return std::max(kShortestRunTime, rounded);
}

std::vector<int> ColoursOn(const LevelConfig& level) {
  std::set<int> colours;
  auto shape = [&](const CTreeData& s) {
    // A cover is drawn as a crate whatever its colour id.
    if (s.ShapeID <= kLastPlainShape) colours.insert(s.ColorID);
    colours.insert(s.Scissors);
    colours.insert(s.eRope.begin(), s.eRope.end());
  };
  for (const CTreeData& s : level.shapeDatas) {
    shape(s);
    // Children are read one level deep; a child's own children are not visited.
    for (const CTreeData& c : s.Children) shape(c);
  }
  for (const CWallData& w : level.wallDatas)
    if (IsDoor(w.WallType)) colours.insert(w.ColorID);
  for (const CWalkData& t : level.walkDatas) colours.insert(t.walkID);
  // Ids were put in without a test, and 0 stands for no colour, so it is taken out once here. The
  // set has already dropped repeats and sorted the rest.
  colours.erase(0);
  return {colours.begin(), colours.end()};
}

bool ShapedOutline(const LevelConfig& l) {
  // Only the border ring is asked, so a hole further in does not make an outline shaped.
  for (int x = 0; x < l.Width; ++x)
    for (int y = 0; y < l.Height; ++y)
      if ((x == 0 || y == 0 || x == l.Width - 1 || y == l.Height - 1) && !IsBoardCell(l, x, y)) return true;
  return false;
}

std::vector<int> DoorSides(const LevelConfig& l) {
  // A set, so that three doors on one side count as one side, and in ascending order, so that
  // SetFaults can compare the lists of two levels directly.
  std::set<int> sides;
  for (const CWallData& w : l.wallDatas)
    if (IsDoor(w.WallType)) sides.insert(static_cast<int>(DoorSide(w.WallType)));
  return {sides.begin(), sides.end()};
}

std::vector<std::string> LevelFaults(int number, bool hard, const LevelConfig& level, const Puzzle& puzzle,
                                     const LevelFigures& f) {
  std::vector<std::string> out;
  const std::string what = (hard ? "hard level " : "level ") + std::to_string(number) + ": ";
  auto fault = [&](const std::string& text) { out.push_back(what + text); };
  // An unsolved level stops here with this single fault, since the rules below read the depth,
  // moves and first moves of a solution. An empty limit means the search was not cut short and
  // there is no solution.
  if (f.solution.status != SolveStatus::Solved) {
    fault("not solved (" + std::string(f.solution.limit.empty() ? "unsolvable" : f.solution.limit + " limit") + ")");
    return out;
  }
  for (int p : AtTheirDoor(puzzle)) fault("piece " + std::to_string(p) + " fits a door at the start");
  for (Vec2i c : HiddenTiles(puzzle))
    fault("a piece hides the floor tile on (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ") at the start");
  const std::vector<int> colours = ColoursOn(level);
  // Each pair is compared once, the lower id first, so four colours take six comparisons.
  for (std::size_t i = 0; i < colours.size(); ++i)
    for (std::size_t j = i + 1; j < colours.size(); ++j)
      if (!TellApart(colours[i], colours[j]))
        fault("colours " + std::to_string(colours[i]) + " and " + std::to_string(colours[j]) + " look alike (distance " +
              Text(ColourDistance(colours[i], colours[j])) + ")");
  if (number > kFirstThirty) {
    const int most = hard ? kMostOpeningDeparturesHard : kMostOpeningDepartures;
    if (f.openingDepartures > most)
      fault(std::to_string(f.openingDepartures) + " pieces leave before any reposition (at most " + std::to_string(most) + ")");
  }
  if (!f.headline.empty()) {
    // Headline() can come back with nothing when the named mechanic has no figure; that is
    // reported as a fault and does not pass.
    const MechanicFigure* h = f.Headline();
    if (!h || !h->addsDepth)
      fault("its headline, " + f.headline + ", adds no depth (without it: " + (h ? h->without : "not measured") + ")");
  }
  // Mattering is the weaker demand: a mechanic may change play without making the level deeper.
  // Such a mechanic passes here and is counted by Summarise for the rule on the whole set.
  for (const MechanicFigure& m : f.mechanics)
    if (!m.matters) fault(m.name + " is idle (without it: " + m.without + ")");
  for (const BombFigure& b : f.bombs)
    if (!Binds(b, f.play))
      fault("a bomb of " + std::to_string(b.seconds) + " s allows " + std::to_string(b.drags) + " drags where the solution takes " +
            std::to_string(f.play.moves.size()) + ": decoration");
  const FirstMoveFigures& first = f.solution.first;
  // Guide levels are exempt, and so is a level solved by departures alone, where no reposition has
  // to be found. The share is read only when the first moves were measured.
  if (!IsGuideLevel(number) && f.depth > 0) {
    if (!first.measured) {
      fault("its first moves were not searched to the end");
    } else {
      const double limit = hard ? kHardShare : kNormalShare;
      // The limit itself is already too much: 5 of 10 fails a normal level. 3 of 10 passes a
      // normal level and fails a hard one.
      if (first.Share() >= limit)
        fault(std::to_string(first.working) + " of " + std::to_string(first.firstMoves) + " first moves work (share " +
              Text(first.Share()) + ", below " + Text(limit) + " wanted)");
      if (hard && !first.temptingWrongMove) fault("no tempting wrong first move");
    }
  }
  // Drags are all moves of the solution, departures included, not just repositions. Pieces are the
  // top-level shape records, so a shape with children counts once; DecorateLevel counts pieces the
  // same way when it sets the clock.
  const int clock = RunTimeFor(hard, static_cast<int>(f.play.moves.size()), static_cast<int>(level.shapeDatas.size()));
  // Level 8 has to be strictly under the formula's time. On the other levels the clock must equal
  // it, so a change that makes the solution longer or adds a piece may call for a new RunTime.
  if (number == kTightClockLevel ? level.RunTime >= clock : level.RunTime != clock)
    fault("RunTime " + std::to_string(level.RunTime) + " where the time formula gives " + std::to_string(clock) +
          (number == kTightClockLevel ? " (the clock booster's level is meant to be tighter)" : ""));

  const std::vector<std::string> mechanics = MechanicsOf(level);
  for (const auto& [n, mechanic] : GuideLevels()) {
    if (n != number) continue;
    if (!SmallBoard(level)) fault("a guide level on a " + BoardText(level) + " board (at most 7 x 9)");
    if (f.greyKeyMove) fault("a guide level whose key move pushes a grey block");
    if (f.depth > kMostGuideDepth) fault("a guide level " + std::to_string(f.depth) + " repositions deep (its effect should show in one or two)");
    // This branch goes by the obstacles' ids and not by MechanicsOf. The solver runs only when
    // there is an obstacle to take out, and other mechanics on the board raise no fault here,
    // unlike in the branch below.
    if (mechanic == "shaped obstacles") {
      if (!HasShapedObstacle(level)) fault("shows no shaped obstacle");
      else if (!ShapedObstaclesMatter(level, puzzle, f)) fault("its shaped obstacle changes nothing");
    } else if (!mechanic.empty()) {
      if (!Contains(mechanics, mechanic)) fault("does not show " + mechanic);
      for (const std::string& m : mechanics)
        if (m != mechanic) fault("shows " + m + " beside " + mechanic + " (the new thing alone)");
    }
  }
  if (number == kHammerLevel &&
      std::any_of(level.shapeDatas.begin(), level.shapeDatas.end(), [](const CTreeData& s) { return s.ColorID == kNeutralColor; }))
    fault("the hammer's level has grey blocks, which the hammer cannot strike");
  if (number == kHairdryerLevel) {
    // Grey pieces are not counted. One colour on three pieces is enough; two colours on two pieces
    // each are not.
    std::map<int, int> byColour;
    for (const CTreeData& s : level.shapeDatas)
      if (s.ColorID != kNeutralColor) ++byColour[s.ColorID];
    if (std::none_of(byColour.begin(), byColour.end(), [](auto c) { return c.second >= kHairdryerColourPieces; }))
      fault("the hairdryer's level has no colour on three pieces or more");
  }
  // Looser than for the guide levels: other mechanics may appear as long as the headline is the
  // one to show, and the depth is not capped.
  for (const auto& [n, mechanic] : Showcases()) {
    if (n != number) continue;
    if (!SmallBoard(level)) fault("a showcase on a " + BoardText(level) + " board (at most 7 x 9)");
    if (mechanic == "shaped obstacles") {
      if (!HasShapedObstacle(level)) fault("a showcase of shaped obstacles without one");
      else if (!ShapedObstaclesMatter(level, puzzle, f)) fault("its shaped obstacle changes nothing");
    } else if (!mechanic.empty() && f.headline != mechanic) {
      fault("a showcase of " + mechanic + " whose headline is " + (f.headline.empty() ? "nothing" : f.headline));
    }
  }
  return out;
}

LevelSummary Summarise(int number, bool hard, const LevelConfig& level, const Puzzle& puzzle, const LevelFigures& f) {
  // Nothing is judged here, and an unsolved level is summarised like any other. SetFaults does not
  // look at the solved flag; LevelFaults is what reports such a level.
  LevelSummary s;
  s.number = number;
  s.hard = hard;
  s.solved = f.solution.status == SolveStatus::Solved;
  s.depth = f.depth;
  s.colouredDepth = f.colouredDepth;
  s.width = level.Width;
  s.height = level.Height;
  s.outline = level.MapData.substr(0, static_cast<std::size_t>(level.Width * level.Height));
  s.shaped = ShapedOutline(level);
  s.doorSides = DoorSides(level);
  s.layout = LevelLayout(level);
  // One grey piece without a cover count sets the flag for good; covers do not count as grey
  // blocks.
  for (const PuzzlePiece& p : puzzle.Pieces()) s.greyBlocks = s.greyBlocks || (p.colour == kNeutralColor && p.coverCount == 0);
  // The two depths differ only by repositions of grey blocks. With 6 and 4, two are grey, and
  // SetFaults adds up that difference over the set.
  s.greyRepositioned = f.depth > f.colouredDepth;
  s.mechanics = static_cast<int>(f.mechanics.size());
  // Idle mechanics are not counted as weak, because LevelFaults already reports them.
  for (const MechanicFigure& m : f.mechanics) s.weakMechanics += m.matters && !m.addsDepth ? 1 : 0;
  return s;
}

std::vector<std::string> SetFaults(const std::vector<LevelSummary>& levels) {
  std::vector<std::string> out;
  const int count = static_cast<int>(levels.size());
  // Levels are found by position, not by their number field, and without a range check: the first
  // entry has to be level 1 and no level may be left out.
  auto at = [&](int n) -> const LevelSummary& { return levels[static_cast<std::size_t>(n - 1)]; };
  // Integer division: 75 levels give two complete blocks, and levels 61-75 are held to no median
  // yet.
  const int completeBlocks = count / kBlock;
  std::vector<double> medians(static_cast<std::size_t>(completeBlocks), 0);
  for (int b = 0; b < completeBlocks; ++b) {
    std::vector<int> depth, coloured;
    for (int n = b * kBlock + 1; n <= (b + 1) * kBlock; ++n) depth.push_back(at(n).depth), coloured.push_back(at(n).colouredDepth);
    const int first = b * kBlock + 1, last = (b + 1) * kBlock;
    const std::string block = "levels " + std::to_string(first) + "-" + std::to_string(last) + ": ";
    // Kept for the hard-level rule below, which runs once the medians of all complete blocks are
    // known.
    medians[static_cast<std::size_t>(b)] = Median(depth);
    if (Median(depth) < BlockMedianDepth(first))
      out.push_back(block + "median depth " + Text(Median(depth)) + " below " + std::to_string(BlockMedianDepth(first)));
    if (Median(coloured) < BlockMedianColouredDepth(first))
      out.push_back(block + "median coloured depth " + Text(Median(coloured)) + " below " +
                    std::to_string(BlockMedianColouredDepth(first)));
  }
  for (int n = 1; n <= completeBlocks * kBlock; ++n) {
    const LevelSummary& s = at(n);
    if (!s.hard) continue;
    const double median = medians[static_cast<std::size_t>((n - 1) / kBlock)];
    // A median of 4.5 asks for 6.5, so the hard level needs depth 7.
    if (s.depth < median + kHardAboveMedian)
      out.push_back("hard level " + std::to_string(n) + ": depth " + std::to_string(s.depth) + ", its block's median " + Text(median) +
                    " (two deeper wanted)");
    // Two hard levels in a row (87 and 88) are one climb: the lighter level follows the second.
    if (n < count && !at(n + 1).hard && at(n + 1).depth >= s.depth)
      out.push_back("level " + std::to_string(n + 1) + " after hard level " + std::to_string(n) + " is no lighter (" +
                    std::to_string(at(n + 1).depth) + " repositions against " + std::to_string(s.depth) + ")");
  }
  std::map<std::string, int> layouts;
  for (int n = 1; n <= count; ++n) {
    // emplace keeps the first level with a layout, so when 5, 9 and 12 are the same, the lines
    // pair 5 with 9 and 5 with 12.
    const auto [it, fresh] = layouts.emplace(at(n).layout, n);
    if (!fresh) out.push_back("levels " + std::to_string(it->second) + " and " + std::to_string(n) + " share a layout");
    // Only neighbours are compared. Outline and width together also settle the height, so it needs
    // no test of its own.
    if (n > 1 && at(n).outline == at(n - 1).outline && at(n).width == at(n - 1).width && at(n).doorSides == at(n - 1).doorSides)
      out.push_back("levels " + std::to_string(n - 1) + " and " + std::to_string(n) + " look alike: one board, its doors on the same sides");
  }
  // Only the first level with grey blocks is judged, then the loop ends. It has to be small and
  // its solution has to reposition a grey block; a set without grey blocks passes.
  for (int n = 1; n <= count; ++n) {
    if (!at(n).greyBlocks) continue;
    const LevelSummary& s = at(n);
    if (s.width > kLargestSmallWidth || s.height > kLargestSmallHeight || !s.greyRepositioned)
      out.push_back("level " + std::to_string(n) + ", the first with grey blocks, does not show them on a small board of its own");
    break;
  }
  // The limits below are meant for all 300 levels; a shorter set could miss them merely by being
  // unfinished.
  if (count < kLevelCount) return out;
  // The rest holds over the whole set after the first thirty.
  int deep = 0, deepest = 0, repositions = 0, grey = 0, shaped = 0, threeSides = 0, twoSides = 0, withMechanics = 0, weak = 0;
  std::map<std::pair<int, int>, int> sizes;
  const int later = kLevelCount - kFirstThirty;
  // The two counts of deep levels take in all 300, the others only the 270 after the thirtieth.
  for (int n = 1; n <= kLevelCount; ++n) {
    const LevelSummary& s = at(n);
    deep += s.depth >= kDeepLevel ? 1 : 0;
    deepest = std::max(deepest, s.depth);
    if (n <= kFirstThirty) continue;
    repositions += s.depth;
    grey += s.depth - s.colouredDepth;
    ++sizes[{s.width, s.height}];
    shaped += s.shaped ? 1 : 0;
    // A level with two door sides or fewer adds to both counts.
    threeSides += s.doorSides.size() <= 3 ? 1 : 0;
    twoSides += s.doorSides.size() <= 2 ? 1 : 0;
    withMechanics += s.mechanics > 0 ? 1 : 0;
    weak += s.weakMechanics > 0 ? 1 : 0;
  }
  // The messages spell out their figures, so a new kDeepLevel, kDeepLevelsWanted or kDeepestWanted
  // needs new words here.
  if (deep < kDeepLevelsWanted) out.push_back(std::to_string(deep) + " levels reach depth 8 (ten wanted)");
  if (deepest < kDeepestWanted) out.push_back("the deepest level needs " + std::to_string(deepest) + " repositions (10 wanted)");
  // Multiplied out instead of divided, so that a total of zero needs no special case. Of 1000
  // repositions 401 grey ones are too many.
  if (grey > kMostGreyShare * repositions)
    out.push_back("grey blocks make " + std::to_string(grey) + " of the " + std::to_string(repositions) + " repositions after level 30");
  // The share is taken of the 270 later levels, so 82 of one size are reported.
  for (const auto& [size, n] : sizes)
    if (n > kMostOneSizeShare * later)
      out.push_back(std::to_string(n) + " levels after 30 are " + std::to_string(size.first) + " x " + std::to_string(size.second));
  if (static_cast<int>(sizes.size()) < kLeastSizes) out.push_back("only " + std::to_string(sizes.size()) + " board sizes after level 30");
  if (shaped < kLeastShapedShare * later) out.push_back(std::to_string(shaped) + " levels after 30 have a shaped outline");
  // A quarter of 270 is 67.5, so at least 68 such levels are needed.
  if (threeSides < kLeastThreeSidesShare * later) out.push_back(std::to_string(threeSides) + " levels after 30 use at most three door sides");
  if (twoSides < kLeastTwoSidesShare * later) out.push_back(std::to_string(twoSides) + " levels after 30 use at most two door sides");
  // Exactly half already fails: 10 of 20 is reported, 9 is not. A level counts once, however many
  // weak mechanics it has.
  if (2 * weak >= withMechanics)
    out.push_back(std::to_string(weak) + " of the " + std::to_string(withMechanics) +
                  " levels with mechanics after 30 have one that only changes the order of play");
  return out;
}

}  // namespace sg::levels

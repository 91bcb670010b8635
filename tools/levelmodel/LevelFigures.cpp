#include "LevelFigures.h"

#include <algorithm>

#include "data/WallType.h"

namespace sg::levels {
namespace {

constexpr int kFirstStarDoor = 17;
constexpr int kStarToPlain = 8;  // star doors 17..20 are plain doors 9..12 with a star
constexpr int kMechanicalToPlain = 4;  // mechanical doors 13..16 are plain doors 9..12 that switch
constexpr int kFirstCover = 24;

bool AnyWall(const LevelConfig& l, bool (*has)(const CWallData&)) {
  return std::any_of(l.wallDatas.begin(), l.wallDatas.end(), has);
}

bool AnyShape(const LevelConfig& l, bool (*has)(const CTreeData&)) {
  return std::any_of(l.shapeDatas.begin(), l.shapeDatas.end(), has);
}

template <class F>
void EachShape(LevelConfig& l, F f) {
  for (CTreeData& s : l.shapeDatas) {
    f(s);
    for (CTreeData& c : s.Children) f(c);
  }
}

// The pieces that leave before the first repositioning drag, in the order they leave.
std::vector<int> FirstDepartures(const SolveResult& r) {
  std::vector<int> out;
  for (const SolutionMove& m : r.moves) {
    if (m.door < 0) break;
    out.push_back(m.piece);
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

std::vector<std::string> MechanicsOf(const LevelConfig& l) {
  std::vector<std::string> out;
  if (!l.walkDatas.empty()) out.push_back("floor tiles");
  if (AnyShape(l, [](const CTreeData& s) { return s.Arrow != 0; })) out.push_back("arrows");
  const bool starDoor = std::any_of(l.wallDatas.begin(), l.wallDatas.end(), [](const CWallData& w) {
    return w.WallType >= kFirstStarDoor && w.WallType <= kFirstStarDoor + 3;
  });
  if (starDoor || AnyShape(l, [](const CTreeData& s) { return s.Starsign != 0; })) out.push_back("star doors");
  if (AnyShape(l, [](const CTreeData& s) { return s.Freeze != 0; })) out.push_back("ice");
  if (AnyShape(l, [](const CTreeData& s) { return s.Lock != 0 || s.Key != 0; })) out.push_back("locks and keys");
  if (AnyShape(l, [](const CTreeData& s) { return s.Scissors != 0 || !s.eRope.empty(); }))
    out.push_back("ropes and scissors");
  if (AnyShape(l, [](const CTreeData& s) { return s.Boom > 0; })) out.push_back("bombs");
  if (AnyWall(l, [](const CWallData& w) { return IsMechanicalDoor(w.WallType); })) out.push_back("mechanical doors");
  if (AnyWall(l, [](const CWallData& w) { return IsDoor(w.WallType) && w.bFreeze > 0; })) out.push_back("door ice");
  if (AnyWall(l, [](const CWallData& w) { return CanCarryLock(w.WallType) && w.bLock > 0; })) out.push_back("door locks");
  if (AnyShape(l, [](const CTreeData& s) { return s.Embedded > 1 && !s.Children.empty(); })) out.push_back("glued groups");
  if (AnyShape(l, [](const CTreeData& s) { return s.Embedded == 1 && !s.Children.empty(); })) out.push_back("embedded pieces");
  if (AnyShape(l, [](const CTreeData& s) { return s.ShapeID >= kFirstCover; })) out.push_back("covers");
  return out;
}

LevelConfig Without(const LevelConfig& level, const std::string& mechanic) {
  LevelConfig l = level;
  if (mechanic == "floor tiles") l.walkDatas.clear();
  if (mechanic == "arrows") EachShape(l, [](CTreeData& s) { s.Arrow = 0; });
  if (mechanic == "star doors") {
    EachShape(l, [](CTreeData& s) { s.Starsign = 0; });
    for (CWallData& w : l.wallDatas)
      if (w.WallType >= kFirstStarDoor && w.WallType <= kFirstStarDoor + 3) w.WallType -= kStarToPlain;
  }
  if (mechanic == "ice") EachShape(l, [](CTreeData& s) { s.Freeze = 0; });
  if (mechanic == "locks and keys") EachShape(l, [](CTreeData& s) { s.Lock = 0, s.Key = 0; });
  if (mechanic == "ropes and scissors") EachShape(l, [](CTreeData& s) { s.Scissors = 0, s.eRope.clear(); });
  if (mechanic == "bombs") EachShape(l, [](CTreeData& s) { s.Boom = 0; });
  for (CWallData& w : l.wallDatas) {
    if (mechanic == "mechanical doors" && IsMechanicalDoor(w.WallType)) w.WallType -= kMechanicalToPlain, w.bOpen = 0, w.bLock = 0;
    if (mechanic == "door ice") w.bFreeze = 0;
    if (mechanic == "door locks") w.bLock = 0;
  }
  if (mechanic == "glued groups") {
    // Every member a piece of its own where it stands.
    std::vector<CTreeData> loose;
    for (CTreeData& s : l.shapeDatas) {
      if (s.Embedded <= 1) continue;
      for (CTreeData& c : s.Children) loose.push_back(std::move(c));
      s.Children.clear();
      s.Embedded = 0;
    }
    l.shapeDatas.insert(l.shapeDatas.end(), loose.begin(), loose.end());
  }
  if (mechanic == "embedded pieces") {
    for (CTreeData& s : l.shapeDatas)
      if (s.Embedded == 1) s.Embedded = 0, s.Children.clear();
  }
  if (mechanic == "covers") std::erase_if(l.shapeDatas, [](const CTreeData& s) { return s.ShapeID >= kFirstCover; });
  return l;
}

LevelFigures MeasureLevel(const LevelConfig& level, const Puzzle& puzzle, const SolveBudget& budget) {
  LevelFigures f;
  SolveOptions options;
  options.firstMoves = true;
  f.solution = Solve(puzzle, budget, options);
  if (f.solution.status != SolveStatus::Solved) return f;
  for (const SolutionMove& m : f.solution.moves) {
    if (m.door >= 0) continue;
    f.greyKeyMove = puzzle.Pieces()[m.piece].colour == kNeutralColour;
    break;
  }
  for (const std::string& name : MechanicsOf(level)) {
    MechanicFigure m{name, false, "not measured"};
    std::string error;
    const auto plain = Puzzle::FromLevel(Without(level, name), error);
    if (plain) {
      const SolveResult r = Solve(*plain, budget);
      if (r.status == SolveStatus::Solved) {
        m.without = "solved in " + std::to_string(r.repositions);
        // Fewer or more drags, or other pieces free to leave before the first drag.
        m.matters = r.repositions != f.solution.repositions || FirstDepartures(r) != FirstDepartures(f.solution);
      } else if (r.status == SolveStatus::Unsolvable) {
        m.without = "unsolvable";
        m.matters = true;
      }
    }
    f.mechanics.push_back(std::move(m));
  }
  return f;
}

}  // namespace sg::levels

#include "LevelFigures.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <thread>

#include "GroupReach.h"
#include "Reach.h"
#include "data/WallType.h"

namespace sg::levels {
namespace {

constexpr int kFirstStarDoor = 17;
constexpr int kStarToPlain = 8;  // star doors 17..20 are plain doors 9..12 with a star
constexpr int kMechanicalToPlain = 4;  // mechanical doors 13..16 are plain doors 9..12 that switch
constexpr int kFirstCover = 24;
constexpr std::size_t kLeastStatesWithout = 50'000;
constexpr std::size_t kStatesWithoutPerState = 4;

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

// The pieces that leave before the first repositioning drag, as pieces of `puzzle` through
// `map` (-1 for a piece it lacks), sorted.
std::vector<int> FirstDepartures(const SolveResult& r, const std::vector<int>& map) {
  std::vector<int> out;
  for (const SolutionMove& m : r.moves) {
    if (m.door < 0) break;
    if (const int p = map[static_cast<std::size_t>(m.piece)]; p >= 0) out.push_back(p);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Each piece of `from` as the piece of `puzzle` of the same shape and colour on the same start
// cell (the first one not yet taken), -1 for none. A level with a mechanic taken out keeps its
// pieces where they were but may list them in another order (glued members set loose) or lack
// some (covers, embedded children).
std::vector<int> MatchPieces(const Puzzle& puzzle, const Puzzle& from) {
  const auto& to = puzzle.Pieces();
  std::vector<int> map;
  std::vector<char> taken(to.size(), 0);
  for (const PuzzlePiece& p : from.Pieces()) {
    int match = -1;
    for (std::size_t q = 0; q < to.size() && match < 0; ++q) {
      if (!taken[q] && to[q].shapeId == p.shapeId && to[q].colour == p.colour && to[q].start == p.start &&
          (to[q].carrier >= 0) == (p.carrier >= 0))
        match = static_cast<int>(q);
    }
    if (match >= 0) taken[static_cast<std::size_t>(match)] = 1;
    map.push_back(match);
  }
  return map;
}

class Player final {
 public:
  explicit Player(const Puzzle& puzzle)
      : puzzle_(puzzle), rules_(RuleSet::For(puzzle)), fit_(puzzle, rules_), reach_(puzzle, rules_, fit_),
        groups_(puzzle, rules_, fit_), state_(rules_.InitialState(puzzle)) {
    for (int p = 0; p < static_cast<int>(puzzle.Pieces().size()); ++p)
      if (puzzle.Pieces()[p].boom > 0) bombs_.push_back({p, puzzle.Pieces()[p].boom / kSecondsPerMove, -1});
  }

  bool Monotone() const { return rules_.Monotone(); }
  bool Won() const { return levels::Won(puzzle_, state_); }

  // Drags `piece` to `target`; it must leave there exactly when `leaves`.
  bool Move(int piece, Vec2i target, bool leaves) {
    if (!Pickable(piece)) return false;
    const Occupancy owner = BuildOccupancy(puzzle_, state_);
    if (groups_.IsGroup(state_, piece)) {
      groups_.Explore(state_, owner, piece);
      if (!Reaches(groups_.Resting(), groups_.Exits(), target, leaves)) return false;
      const GroupReach::Release release = groups_.Drop(state_, piece, target);
      if ((release.mainDoor >= 0) != leaves || (!leaves && release.firstDoor >= 0)) return false;
      if (!leaves) ++drags_;
    } else {
      reach_.Explore(state_, owner, piece);
      if (!Reaches(reach_.Resting(), reach_.Exits(), target, leaves)) return false;
      state_.Place(piece, target);
      // A carrier frees its child on the cell it leaves from.
      if (leaves) {
        const auto exit = std::find_if(reach_.Exits().begin(), reach_.Exits().end(),
                                       [target](const ReachExit& e) { return e.anchor == target; });
        rules_.Leave(puzzle_, state_, piece, exit->door);
      } else {
        ++drags_;
      }
    }
    return Holds();
  }

  // Lets each listed piece that can leave without a drag leave, until none can.
  bool LeaveWhereFree(const std::vector<int>& pieces) {
    for (bool left = true; left && !Won();) {
      left = false;
      for (int p : pieces) {
        if (!Pickable(p) || groups_.IsGroup(state_, p)) continue;
        reach_.Explore(state_, BuildOccupancy(puzzle_, state_), p);
        if (reach_.Exits().empty()) continue;
        if (!Move(p, reach_.Exits().front().anchor, true)) return false;
        left = true;
      }
    }
    return true;
  }

 private:
  struct Bomb {
    int piece;
    int moves;   // moves allowed from the first touch
    int leftAt;  // the move its piece left by, -1 while it stays
  };

  bool Pickable(int piece) const {
    if (piece < 0 || !state_.Present(piece)) return false;
    return std::all_of(rules_.Rules().begin(), rules_.Rules().end(),
                       [&](const auto& rule) { return rule->CanPick(puzzle_, state_, piece); });
  }

  static bool Reaches(const std::vector<Vec2i>& resting, const std::vector<ReachExit>& exits, Vec2i target, bool leaves) {
    if (!leaves) return std::find(resting.begin(), resting.end(), target) != resting.end();
    return std::any_of(exits.begin(), exits.end(), [target](const ReachExit& e) { return e.anchor == target; });
  }

  // Every drag counts, a departure included, as the solver counts a bomb's moves.
  bool Holds() {
    if (rules_.Lost(puzzle_, state_)) return false;
    const int moves = drags_ + Departed(puzzle_, state_);
    const bool won = Won();
    for (Bomb& b : bombs_) {
      if (!state_.Present(b.piece)) {
        if (b.leftAt < 0) b.leftAt = moves;
        if (b.leftAt > b.moves) return false;
      } else if (won ? moves > b.moves : moves >= b.moves) {
        return false;
      }
    }
    return true;
  }

  const Puzzle& puzzle_;
  RuleSet rules_;
  DoorFit fit_;
  Reach reach_;
  GroupReach groups_;
  BoardState state_;
  std::vector<Bomb> bombs_;
  int drags_ = 0;
};

}  // namespace

const std::vector<std::string>& MechanicsByIntroduction() {
  static const std::vector<std::string> order{
      "floor tiles",     "arrows",          "ice",      "locks and keys", "ropes and scissors",
      "glued groups",    "star doors",      "bombs",    "embedded pieces", "mechanical doors",
      "door ice",        "door locks",      "covers"};
  return order;
}

std::string HeadlineOf(const LevelConfig& level) {
  const std::vector<std::string> used = MechanicsOf(level);
  const auto& order = MechanicsByIntroduction();
  for (auto it = order.rbegin(); it != order.rend(); ++it)
    if (std::find(used.begin(), used.end(), *it) != used.end()) return *it;
  return {};
}

int OpeningDepartures(const Puzzle& puzzle) {
  const RuleSet rules = RuleSet::For(puzzle);
  const DoorFit fit(puzzle, rules);
  Reach reach(puzzle, rules, fit);
  GroupReach groups(puzzle, rules, fit);
  BoardState s = rules.InitialState(puzzle);
  auto pickable = [&](int p) {
    return s.Present(p) && std::all_of(rules.Rules().begin(), rules.Rules().end(),
                                       [&](const auto& rule) { return rule->CanPick(puzzle, s, p); });
  };
  for (bool left = true; left && !Won(puzzle, s);) {
    left = false;
    const Occupancy owner = BuildOccupancy(puzzle, s);
    for (int p = 0; p < static_cast<int>(puzzle.Pieces().size()) && !left; ++p) {
      if (!pickable(p)) continue;
      if (groups.IsGroup(s, p)) {
        groups.Explore(s, owner, p);
        if (groups.Exits().empty()) continue;
        groups.Drop(s, p, groups.Exits().front().anchor);
      } else {
        reach.Explore(s, owner, p);
        if (reach.Exits().empty()) continue;
        const ReachExit exit = reach.Exits().front();
        s.Place(p, exit.anchor);
        rules.Leave(puzzle, s, p, exit.door);
      }
      left = true;
    }
  }
  return Departed(puzzle, s);
}

bool Binds(const BombFigure& bomb, const SolveResult& play) {
  const int drags = static_cast<int>(play.moves.size());
  return bomb.leavesAt == 0 ? bomb.drags <= drags : bomb.drags < drags;
}

const MechanicFigure* LevelFigures::Headline() const {
  for (const MechanicFigure& m : mechanics)
    if (m.name == headline) return &m;
  return nullptr;
}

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

Replay PlayIn(const Puzzle& puzzle, const Puzzle& from, const SolveResult& solution) {
  const std::vector<int> map = MatchPieces(puzzle, from);
  std::vector<int> extra;
  for (int q = 0; q < static_cast<int>(puzzle.Pieces().size()); ++q)
    if (std::find(map.begin(), map.end(), q) == map.end() && puzzle.Pieces()[q].colour != kNeutralColor) extra.push_back(q);
  Player player(puzzle);
  // Leaving never hurts under monotone rules, so the extra pieces go as soon as they can.
  const bool early = player.Monotone();
  bool plays = true;
  for (const SolutionMove& m : solution.moves) {
    plays = (!early || player.LeaveWhereFree(extra)) &&
            player.Move(map[static_cast<std::size_t>(m.piece)], m.path.back(), m.door >= 0);
    if (!plays) break;
  }
  plays = plays && player.LeaveWhereFree(extra) && player.Won();
  if (plays) return Replay::Plays;
  return extra.empty() || early ? Replay::Fails : Replay::Unknown;
}

namespace {

bool HasBombs(const Puzzle& p) {
  return std::any_of(p.Pieces().begin(), p.Pieces().end(), [](const PuzzlePiece& q) { return q.boom > 0; });
}

// What the searches know of a level's fewest drags: from `low` to `high` (-1: no win known).
// Bombs limit the moves until their pieces are out, and the search that lets every piece leave
// as soon as it can spends some of them on departures a player would put off: with bombs its
// answer only bounds the fewest drags from above, and the level without its bombs from below.
// Where the two differ, a search that branches on every departure settles it.
struct Fewest {
  SolveResult play;      // a winning play with `high` drags, when `high` >= 0
  int low = 0;
  int high = -1;
  bool unsolvable = false;
  bool noWinWithinBombs = false;  // every play within the bombs' moves was tried
  bool departuresBranched = false;  // `play` may put off departures it could take sooner
  bool Exact() const { return high >= 0 && low == high; }
};

int LowestDrags(const LevelConfig& level, const SolveBudget& budget, const SolveOptions& order) {
  std::string error;
  const auto unbombed = Puzzle::FromLevel(Without(level, "bombs"), error);
  if (!unbombed) return 0;
  return Solve(*unbombed, budget, order).atLeast;
}

Fewest FewestOf(const LevelConfig& level, const Puzzle& puzzle, const SolveResult& found, const SolveBudget& budget,
                const SolveOptions& order) {
  Fewest f;
  if (found.status == SolveStatus::Unsolvable) {
    f.unsolvable = true;
    return f;
  }
  if (found.status == SolveStatus::Solved) {
    f.play = found;
    f.high = found.repositions;
  }
  f.low = found.atLeast;  // the solution's own count when it is proven the fewest
  // Where leaving can hurt, the search already tried every departure as a choice.
  if (!HasBombs(puzzle) || !RuleSet::For(puzzle).Monotone()) return f;
  f.low = LowestDrags(level, budget, order);
  if (f.Exact()) return f;
  SolveOptions everyOrder = order;
  everyOrder.greedyDepartures = false;
  const SolveResult branched = Solve(puzzle, budget, everyOrder);
  if (branched.status == SolveStatus::Solved && branched.minimal) {
    f.play = branched;
    f.low = f.high = branched.repositions;
    f.departuresBranched = true;
  } else if (branched.status == SolveStatus::BudgetExhausted && branched.limit == "bombs") {
    f.noWinWithinBombs = true;
  }
  return f;
}

// `own`: what is known of the level's fewest drags, its minimal solution in `solution`.
MechanicFigure MeasureAgainst(const LevelConfig& level, const Puzzle& puzzle, const SolveResult& solution,
                              const Fewest& own, const std::string& name, const SolveBudget& budget,
                              const SolveOptions& order) {
  MechanicFigure m{name, false, false, "not measured", {}};
  std::string error;
  const LevelConfig without = Without(level, name);
  const auto plain = Puzzle::FromLevel(without, error);
  if (!plain || solution.status != SolveStatus::Solved) return m;
  m.solution = Solve(*plain, budget, order);
  const Fewest w = FewestOf(without, *plain, m.solution, budget, order);
  if (w.unsolvable || w.noWinWithinBombs) {
    // The level as it is wins within its bombs.
    m.without = w.unsolvable ? "unsolvable" : "no win within the bombs";
    m.matters = m.addsDepth = true;
    return m;
  }
  if (w.high >= 0) m.without = "solved in " + std::to_string(w.high) + (w.Exact() ? "" : " or fewer");
  // Fewer or more drags for certain; else, both counts known, other pieces free to leave before
  // the first drag (only the search that takes departures at once answers that), or an answer
  // that does not play here. Only the pieces both levels have are compared (an embedded child
  // may be gone).
  if ((w.high >= 0 && w.high < own.low) || w.low > own.high) {
    if (w.high < 0) m.without = "needs " + std::to_string(w.low) + " or more";
    m.matters = true;
    m.addsDepth = w.high >= 0 && w.high < own.low;
    return m;
  }
  if (!w.Exact() || !own.Exact()) {
    m.without = "not measured";
    return m;
  }
  const std::vector<int> map = MatchPieces(puzzle, *plain);
  std::vector<int> same(puzzle.Pieces().size(), -1);
  for (int q : map)
    if (q >= 0) same[static_cast<std::size_t>(q)] = q;
  const bool departures = !w.departuresBranched && !own.departuresBranched &&
                          FirstDepartures(w.play, map) != FirstDepartures(own.play, same);
  m.matters = departures || PlayIn(puzzle, *plain, w.play) == Replay::Fails;
  return m;
}

}  // namespace

MechanicFigure MeasureMechanic(const LevelConfig& level, const Puzzle& puzzle, const SolveResult& solution,
                               const std::string& name, const SolveBudget& budget, bool pairs) {
  SolveOptions order;
  order.pairBound = pairs;
  return MeasureAgainst(level, puzzle, solution, FewestOf(level, puzzle, solution, budget, order), name, budget, order);
}

void MeasureUnmeasured(const LevelConfig& level, const Puzzle& puzzle, LevelFigures& figures, const SolveBudget& budget,
                       bool pairs) {
  SolveOptions order;
  order.pairBound = pairs;
  std::optional<Fewest> own;
  for (MechanicFigure& m : figures.mechanics) {
    if (m.without != "not measured") continue;
    if (!own) own = FewestOf(level, puzzle, figures.solution, budget, order);
    m = MeasureAgainst(level, puzzle, figures.solution, *own, m.name, budget, order);
  }
}

LevelFigures MeasureLevel(const LevelConfig& level, const Puzzle& puzzle, const SolveBudget& budget, bool firstMoves,
                          int threads, bool pairs) {
  LevelFigures f;
  SolveOptions order;
  order.pairBound = pairs;
  SolveOptions options = order;
  options.firstMoves = firstMoves;
  options.threads = threads;
  f.solution = Solve(puzzle, budget, options);
  f.headline = HeadlineOf(level);
  f.openingDepartures = OpeningDepartures(puzzle);
  if (f.solution.status != SolveStatus::Solved) return f;
  for (const SolutionMove& m : f.solution.moves) {
    if (!m.reposition) continue;
    f.greyKeyMove = puzzle.Pieces()[m.piece].colour == kNeutralColor;
    break;
  }
  // A level with a mechanic taken out is seldom much harder to search than the level itself,
  // except where a tight bomb has to be proven too tight by trying every play within it: that is
  // left unmeasured rather than searched at length.
  SolveBudget without = budget;
  without.maxStates = std::min(budget.maxStates, std::max(kLeastStatesWithout, kStatesWithoutPerState * f.solution.states));
  const Fewest own = FewestOf(level, puzzle, f.solution, without, order);
  f.play = own.Exact() ? own.play : f.solution;
  f.depthProven = own.Exact();
  f.depth = f.play.repositions;
  for (const SolutionMove& m : f.play.moves)
    f.colouredDepth += m.reposition && puzzle.Pieces()[m.piece].colour != kNeutralColor ? 1 : 0;
  for (int p = 0; p < static_cast<int>(puzzle.Pieces().size()); ++p) {
    const int seconds = puzzle.Pieces()[p].boom;
    if (seconds <= 0) continue;
    BombFigure b{p, seconds, seconds / kSecondsPerMove, 0};
    for (std::size_t i = 0; i < f.play.moves.size(); ++i)
      if (f.play.moves[i].piece == p && f.play.moves[i].door >= 0) b.leavesAt = static_cast<int>(i) + 1;
    f.bombs.push_back(b);
  }
  // Each mechanic is searched on its own, so they share the threads.
  const std::vector<std::string> names = MechanicsOf(level);
  f.mechanics.resize(names.size());
  std::atomic<std::size_t> next{0};
  auto measure = [&] {
    for (std::size_t i; (i = next.fetch_add(1)) < names.size();)
      f.mechanics[i] = MeasureAgainst(level, puzzle, f.solution, own, names[i], without, order);
  };
  std::vector<std::thread> helpers;
  for (int t = 1; t < std::min<int>(threads, static_cast<int>(names.size())); ++t) helpers.emplace_back(measure);
  measure();
  for (std::thread& t : helpers) t.join();
  return f;
}

}  // namespace sg::levels

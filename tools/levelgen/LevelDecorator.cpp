/*
 * Looks for a few small changes that bring a level up to its targets, by a beam search over sets
 * of changes. DecorateLevel lists the single changes, and each round adds one of them to the best
 * sets so far; Evaluate applies a set to the original level, solves it and counts the rules it
 * misses. Variants are ranked by their Key, and those that miss nothing go to Accept, which also
 * wants every mechanic to matter. When none is accepted, the best ranked one is returned with what
 * it misses. TargetsFor derives the targets from the plan and the neighbouring levels.
 */
#include "LevelDecorator.h"

#include <algorithm>
#include <chrono>
#include <set>
#include <tuple>
#include <utility>

#include "DoorFit.h"
#include "LevelGenerator.h"
#include "Reach.h"
#include "RuleSet.h"
#include "Rng.h"
#include "data/WallType.h"

namespace sg::levels {
namespace {

// These three match the guide levels that introduce mechanical doors, door ice and door locks.
// From that number on SingleChanges may add the feature; before it, it only alters or removes what
// the level already has.
constexpr int kFirstMechanical = 120;
constexpr int kFirstDoorIce = 170;
constexpr int kFirstDoorLock = 220;
constexpr int kMechanicalOffset = 4;  // mechanical doors 13..16 are plain doors 9..12 that switch
constexpr int kLeftHandLock = 2;
constexpr int kMostDoorIce = 2;
constexpr int kBombStep = 5;
constexpr int kGreyWindow = 10;
constexpr int kMostGreyInWindow = kGreyWindow / 2;
// A search without a mechanic may take four times the states of the level's own, but at least
// 50,000: 5,000 states give 50,000, and 20,000 give 80,000.
constexpr std::size_t kLeastStatesWithout = 50'000;
constexpr std::size_t kStatesWithoutPerState = 4;

// One change to a level; `target` is a wall, a shape record or unused, and changes to the same
// target never combine.
struct Change {
  enum class Kind { Mechanical, Lock, DoorIce, Bomb, Move, Recolour, Strip } kind;
  int target = -1;
  // Read by kind: -1 plain, 0 shut and 1 open for a mechanical door; 0 none, 1 right-hand and 2
  // left-hand for a lock; the ice count, bomb seconds or colour id for the next ones. A move uses
  // the field to and a strip uses mechanic instead.
  int value = 0;
  Vec2i to{};
  std::string mechanic{};
};

std::string Describe(const Change& c) {
  // The text goes into the result's list of changes and is also the change's identity in
  // Signature, so two different changes must not read alike.
  const std::string t = std::to_string(c.target);
  switch (c.kind) {
    case Change::Kind::Mechanical:
      return c.value < 0 ? "door " + t + " plain" : "door " + t + " mechanical, " + (c.value ? "open" : "shut");
    case Change::Kind::Lock:
      return c.value == 0 ? "door " + t + " without its lock"
                          : "door " + t + (c.value == 1 ? " right-hand lock" : " left-hand lock");
    case Change::Kind::DoorIce: return "door " + t + " ice " + std::to_string(c.value);
    case Change::Kind::Bomb: return "bomb on record " + t + " " + std::to_string(c.value) + " s";
    case Change::Kind::Move:
      return "piece " + t + " moved to (" + std::to_string(c.to.x) + ", " + std::to_string(c.to.y) + ")";
    case Change::Kind::Recolour: return "piece " + t + " colour " + std::to_string(c.value);
    case Change::Kind::Strip: return "without " + c.mechanic;
  }
  return {};
}

void Apply(LevelConfig& l, const Change& c) {
  const auto at = static_cast<std::size_t>(c.target);
  switch (c.kind) {
    case Change::Kind::Mechanical: {
      CWallData& w = l.wallDatas[at];
      // A plain door 10 becomes 14, and -1 turns 14 back into 10. Taking the offset away fits only
      // a mechanical door, the one kind SingleChanges offers -1 for.
      if (c.value < 0) {
        w.WallType -= kMechanicalOffset, w.bOpen = 0;
      } else {
        // A door that is mechanical already keeps its type and only switches. Its lock is cleared
        // in the same step, which keeps the rule that Combines relies on.
        if (IsPlainDoor(w.WallType)) w.WallType += kMechanicalOffset;
        w.bOpen = c.value, w.bLock = 0;
      }
      break;
    }
    case Change::Kind::Lock: l.wallDatas[at].bLock = c.value; break;
    case Change::Kind::DoorIce: l.wallDatas[at].bFreeze = c.value; break;
    case Change::Kind::Bomb: l.shapeDatas[at].Boom = c.value; break;
    case Change::Kind::Move:
      l.shapeDatas[at].point.x = std::to_string(c.to.x);
      l.shapeDatas[at].point.y = std::to_string(c.to.y);
      break;
    case Change::Kind::Recolour: l.shapeDatas[at].ColorID = c.value; break;
    // Replaces the whole level instead of one record, so the target of -1 is never used as an
    // index.
    case Change::Kind::Strip: l = Without(l, c.mechanic); break;
  }
}

// Every single change the level's number allows.
std::vector<Change> SingleChanges(const LevelConfig& l, int level) {
  // DecorateLevel makes this list once, from the original level, and uses it in all rounds; the
  // targets are indexes into that level's walls and shapes.
  std::vector<Change> out;
  for (int i = 0; i < static_cast<int>(l.wallDatas.size()); ++i) {
    const CWallData& w = l.wallDatas[static_cast<std::size_t>(i)];
    if (!IsDoor(w.WallType)) continue;
    if (level >= kFirstMechanical && IsPlainDoor(w.WallType) && w.bLock == 0) {
      out.push_back({Change::Kind::Mechanical, i, 0});
      out.push_back({Change::Kind::Mechanical, i, 1});
    }
    // There is no level limit here: a door that is mechanical already may switch or turn plain at
    // any level.
    if (IsMechanicalDoor(w.WallType)) {
      out.push_back({Change::Kind::Mechanical, i, w.bOpen ? 0 : 1});
      out.push_back({Change::Kind::Mechanical, i, -1});
    }
    // Offers each lock state but the present one: with bLock 1 these are 0 and 2, with bLock 0
    // they are 1 and 2.
    if (CanCarryLock(w.WallType) && (level >= kFirstDoorLock || w.bLock != 0))
      for (int lock : {0, 1, kLeftHandLock})
        if ((lock == 0) != (w.bLock == 0) || (lock != 0 && (lock == 1) != (w.bLock == 1)))
          out.push_back({Change::Kind::Lock, i, lock});
    // From level 170 on this offers each ice count from 0 to 2 but the present one; below that
    // only the removal of ice that is there.
    if (level >= kFirstDoorIce || w.bFreeze != 0)
      for (int ice = 0; ice <= kMostDoorIce; ++ice)
        if (ice != w.bFreeze && (ice == 0 || level >= kFirstDoorIce)) out.push_back({Change::Kind::DoorIce, i, ice});
  }
  // Recolouring draws on these, so a piece is never given a colour that no door has.
  std::set<int> doorColours;
  for (const CWallData& w : l.wallDatas)
    if (IsDoor(w.WallType)) doorColours.insert(w.ColorID);
  for (int s = 0; s < static_cast<int>(l.shapeDatas.size()); ++s) {
    const CTreeData& t = l.shapeDatas[static_cast<std::size_t>(s)];
    // Another door's colour: the piece leaves elsewhere.
    if (t.ColorID != kNeutralColor && t.Children.empty())
      for (int colour : doorColours)
        if (colour != t.ColorID) out.push_back({Change::Kind::Recolour, s, colour});
    // Up to two steps either way, never under 5 s: a bomb of 20 s is tried at 10, 15, 25 and 30,
    // one of 5 s only at 10 and 15.
    if (t.Boom > 0)
      for (int d : {-2, -1, 1, 2})
        if (t.Boom + d * kBombStep >= kBombStep) out.push_back({Change::Kind::Bomb, s, t.Boom + d * kBombStep});
    // Only a piece on its own moves: a group or a carrier takes its members' places with it.
    if (!t.Children.empty() || t.CoverCount != 0) continue;
    // Coordinates are text in the level. When one does not read as a number, the piece is offered
    // no moves.
    const auto x = ReadInt(t.point.x), y = ReadInt(t.point.y);
    if (!x || !y) continue;
    // The target cells are not checked here. Evaluate drops the variant when no puzzle can be
    // built from it or it does not solve.
    for (Vec2i d : {Vec2i{1, 0}, Vec2i{-1, 0}, Vec2i{0, 1}, Vec2i{0, -1}, Vec2i{2, 0}, Vec2i{-2, 0}, Vec2i{0, 2}, Vec2i{0, -2}})
      out.push_back({Change::Kind::Move, s, 0, Vec2i{*x + d.x, *y + d.y}});
  }
  for (const std::string& m : MechanicsOf(l)) out.push_back({Change::Kind::Strip, -1, 0, {}, m});
  return out;
}

// A piece that fits an open door where it stands.
bool SomePieceAtItsDoor(const Puzzle& puzzle) {
  const RuleSet rules = RuleSet::For(puzzle);
  const DoorFit fit(puzzle, rules);
  Reach reach(puzzle, rules, fit);
  const BoardState state = rules.InitialState(puzzle);
  const Occupancy owner = BuildOccupancy(puzzle, state);
  for (int p = 0; p < static_cast<int>(puzzle.Pieces().size()); ++p) {
    if (!state.Present(p) || puzzle.IsCover(p) || puzzle.Covered(state, p)) continue;
    // The exits belong to the piece explored last, so they are read before the next call. An exit
    // anchored where the piece stands means it can leave without being moved first.
    reach.Explore(state, owner, p);
    const Vec2i at = state.At(p);
    if (std::any_of(reach.Exits().begin(), reach.Exits().end(), [at](const ReachExit& e) { return e.anchor == at; }))
      return true;
  }
  return false;
}

// A set of changes, the level it makes and what was measured on it. The level is built from the
// original by applying the changes in order, so the list is the full record of how it came about.
struct Variant {
  std::vector<Change> changes;
  LevelConfig level;
  std::optional<Puzzle> puzzle;
  SolveResult solution;
  bool greyKey = false;
  bool atDoor = false;
  // Only a variant with 0 misses can be accepted. The two distances below serve the ranking: when
  // 5 repositions are wanted and the board had 6, a variant with 4 has shortBy 1 and lostDepth 2.
  int misses = 0;
  int shortBy = 0;
  int lostDepth = 0;  // drags fewer than the board had before
  std::size_t plainStates = 0;  // the search for a minimal solution alone, as the replay of the levels runs it
  std::string missed;

  // Fewest rules broken, then the nearest depth, the depth the board had; among variants that
  // keep every rule the cheapest search, among the others the fewest working first moves; then
  // the smallest change.
  auto Key() const {
    // Compared from left to right, smaller first. The fourth entry is 0 for all variants that
    // break a rule, so among them the share decides before the states do.
    return std::make_tuple(misses, shortBy, lostDepth, misses == 0 ? plainStates : 0, solution.first.Share(), plainStates,
                           changes.size());
  }
};

void Miss(Variant& v, bool broken, const std::string& rule) {
  if (!broken) return;
  ++v.misses;
  v.missed += (v.missed.empty() ? "" : ", ") + rule;
}

std::optional<Variant> Evaluate(const LevelConfig& base, std::vector<Change> changes, const DecorTargets& t,
                                const SolveBudget& budget, int depth) {
  // Nothing comes back when the changed level cannot be built or does not solve within the budget.
  // The depth passed in is what the board had before; 0, as for the starting level, keeps
  // lostDepth at 0.
  Variant v;
  v.level = base;
  for (const Change& c : changes) Apply(v.level, c);
  v.changes = std::move(changes);
  std::string error;
  v.puzzle = Puzzle::FromLevel(v.level, error);
  if (!v.puzzle) return std::nullopt;
  v.atDoor = SomePieceAtItsDoor(*v.puzzle);
  // The first moves are measured over the whole shortest layer, a much longer search: only for
  // a variant deep enough to be kept.
  v.solution = Solve(*v.puzzle, budget);
  if (v.solution.status != SolveStatus::Solved) return std::nullopt;
  // Saved now, because the longer search below overwrites the solution and its state count.
  v.plainStates = v.solution.states;
  // A variant that is too shallow or has a piece at its door breaks a rule whatever its first
  // moves are, so skipping the long search loses no acceptable one.
  if (v.solution.repositions >= t.minRepositions && !v.atDoor) {
    SolveOptions options;
    options.firstMoves = true;
    v.solution = Solve(*v.puzzle, budget, options);
    if (v.solution.status != SolveStatus::Solved) return std::nullopt;
  }
  // The key move is the first move that is no departure; departures before it are passed over. A
  // solution of departures alone has none and leaves greyKey false.
  for (const SolutionMove& m : v.solution.moves) {
    if (m.door >= 0) continue;
    v.greyKey = v.puzzle->Pieces()[static_cast<std::size_t>(m.piece)].colour == kNeutralColor;
    break;
  }
  v.shortBy = std::max(0, t.minRepositions - v.solution.repositions);
  v.lostDepth = std::max(0, depth - v.solution.repositions);
  Miss(v, v.shortBy > 0, "repositions " + std::to_string(v.solution.repositions) + " < " + std::to_string(t.minRepositions));
  Miss(v, !v.solution.first.measured || v.solution.first.Share() >= t.maxShare,
       "share " + std::to_string(v.solution.first.working) + "/" + std::to_string(v.solution.first.firstMoves));
  Miss(v, t.tempting && !v.solution.first.temptingWrongMove, "no tempting wrong move");
  Miss(v, v.greyKey && !t.greyKeyAllowed, "grey key move");
  Miss(v, v.atDoor, "a piece at its door");
  // A limit of 0 means that any number of states will do.
  Miss(v, t.maxPlainStates > 0 && v.plainStates > t.maxPlainStates, "solved in " + std::to_string(v.plainStates) + " states");
  return v;
}

// Every mechanic matters, each searched once more with the larger budget where the small one
// left it open; the idle ones by name.
std::vector<MechanicFigure> Mechanics(const Variant& v, const DecorateOptions& o) {
  SolveBudget small = o.budget;
  small.maxStates = std::max(kLeastStatesWithout, kStatesWithoutPerState * v.solution.states);
  std::vector<MechanicFigure> out;
  for (const std::string& name : MechanicsOf(v.level)) {
    MechanicFigure m = MeasureMechanic(v.level, *v.puzzle, v.solution, name, small);
    // This text is how a figure says that its search was left open, so the wording here has to
    // stay the same as the one MeasureMechanic gives.
    if (m.without == "not measured") m = MeasureMechanic(v.level, *v.puzzle, v.solution, name, o.mechanicsBudget);
    out.push_back(std::move(m));
  }
  return out;
}

bool AllMatter(const std::vector<MechanicFigure>& m) {
  // True for an empty list: a level without mechanics has none that is idle.
  return std::all_of(m.begin(), m.end(), [](const MechanicFigure& f) { return f.matters; });
}

bool Combines(const std::vector<Change>& a, const Change& c);

// A variant that breaks no other rule, with its mechanics measured: as it is when every one
// matters, else with some of its idle mechanics taken out, when that still keeps
// every rule; nothing otherwise.
std::optional<std::pair<Variant, std::vector<MechanicFigure>>> Accept(const LevelConfig& level, const Variant& v,
                                                                      const DecorTargets& t, const DecorateOptions& o) {
  std::vector<MechanicFigure> m = Mechanics(v, o);
  if (AllMatter(m)) return std::make_pair(v, std::move(m));
  std::vector<Change> strips;
  for (const MechanicFigure& f : m)
    if (!f.matters) strips.push_back({Change::Kind::Strip, -1, 0, {}, f.name});
  // Every subset of the idle mechanics, all of them first, then the smaller ones.
  constexpr std::size_t kMostSubsetsOf = 4;
  std::vector<unsigned> masks;
  // Three idle mechanics give all = 7 and the masks 7, 1, 2, 3, 4, 5, 6, where bit 0 is the first
  // of them. At least one is idle here, so the mask is never 0. From the fifth on they are not
  // taken out, which keeps it to 15 tries.
  const unsigned all = (1u << std::min(strips.size(), kMostSubsetsOf)) - 1;
  masks.push_back(all);
  for (unsigned mask = 1; mask < all; ++mask) masks.push_back(mask);
  std::vector<std::vector<Change>> tries;
  for (unsigned mask : masks) {
    tries.push_back(v.changes);
    for (std::size_t i = 0; i < strips.size() && i < kMostSubsetsOf; ++i)
      if (mask >> i & 1) tries.back().push_back(strips[i]);
  }
  for (std::vector<Change>& changes : tries) {
    // Only the added strips are checked; one that the variant has already would be a repeat.
    if (!std::all_of(changes.begin() + static_cast<std::ptrdiff_t>(v.changes.size()), changes.end(),
                     [&](const Change& c) { return Combines(v.changes, c); }))
      continue;
    // Built from the original level again, with the strips after the variant's own changes. Depth
    // lost is counted against the variant, not against the original.
    auto w = Evaluate(level, std::move(changes), t, o.budget, v.solution.repositions);
    if (!w || w->misses > 0) continue;
    // Measured afresh, as taking one mechanic out can change whether another matters.
    std::vector<MechanicFigure> wm = Mechanics(*w, o);
    if (AllMatter(wm)) return std::make_pair(std::move(*w), std::move(wm));
  }
  return std::nullopt;
}

bool Combines(const std::vector<Change>& a, const Change& c) {
  // Two changes of one kind clash only on the same target and mechanic, so strips of different
  // mechanics go together although both have target -1. Different kinds may share a target: a door
  // can get ice and a lock, a piece a move and a colour.
  return std::none_of(a.begin(), a.end(), [&](const Change& b) {
    if (b.kind == c.kind) return b.target == c.target && b.mechanic == c.mechanic;
    // A mechanical door never carries a lock.
    const bool doorKinds = (b.kind == Change::Kind::Mechanical && c.kind == Change::Kind::Lock) ||
                           (b.kind == Change::Kind::Lock && c.kind == Change::Kind::Mechanical);
    return doorKinds && b.target == c.target;
  });
}

std::string Signature(std::vector<Change> changes) {
  // Sorted, so that the same changes in another order count as one set and are solved once.
  std::vector<std::string> parts;
  for (const Change& c : changes) parts.push_back(Describe(c));
  std::sort(parts.begin(), parts.end());
  std::string s;
  for (const std::string& p : parts) s += p + ";";
  return s;
}

}  // namespace

DecorTargets TargetsFor(const LevelPlan& plan, const std::vector<int>& before, int next, const std::vector<bool>& greyWindow) {
  DecorTargets t;
  constexpr int kLookBack = 5;
  // The same limits as kHardShare and kNormalShare in the guide's rules, so they have to change
  // together.
  t.maxShare = plan.hard ? 0.2 : 0.5;
  t.tempting = plan.hard;
  if (plan.hard && before.size() >= static_cast<std::size_t>(kLookBack)) {
    // One above the median of the five before: 4, 7, 5, 6, 5 sorts to 4, 5, 5, 6, 7, so at least 6
    // is wanted. With fewer than five levels before it this demand is left out.
    std::vector<int> last(before.end() - kLookBack, before.end());
    std::sort(last.begin(), last.end());
    t.minRepositions = last[kLookBack / 2] + 1;
  }
  // A negative next sets no demand. Otherwise the hard level has to be deeper than that figure:
  // with 6 it needs at least 7.
  if (plan.hard && next >= 0) t.minRepositions = std::max(t.minRepositions, next + 1);
  // Every window of ten levels in a row that holds this one keeps at most half grey.
  const int self = kGreyWindow - 1;
  // This level has index 9 in greyWindow, with up to nine levels on each side, so the windows that
  // hold it start at 0 to 9.
  for (int first = self - (kGreyWindow - 1); first <= self; ++first) {
    // Starts at 1, as if this level's key move were grey. Four grey ones beside it make 5, which
    // is allowed; five make 6, and one such window is enough to rule it out. Places beyond the
    // vector count as not grey.
    int grey = 1;
    for (int k = first; k < first + kGreyWindow; ++k)
      if (k != self && k >= 0 && k < static_cast<int>(greyWindow.size()) && greyWindow[static_cast<std::size_t>(k)]) ++grey;
    t.greyKeyAllowed = t.greyKeyAllowed && grey <= kMostGreyInWindow;
  }
  return t;
}

std::optional<DecoratedLevel> DecorateLevel(const LevelConfig& level, const LevelPlan& plan, const DecorTargets& targets,
                                            const DecorateOptions& options, std::string& error) {
  // The starting level gets the budget meant for the mechanics, as without its solution there is
  // nothing to compare variants with; the variants get the ordinary one.
  const SolveBudget wide = options.mechanicsBudget;
  const std::optional<Variant> start = Evaluate(level, {}, targets, wide, 0);
  if (!start) {
    error = "does not solve within " + std::to_string(wide.maxStates) + " states";
    return std::nullopt;
  }
  DecoratedLevel out;
  const auto started = std::chrono::steady_clock::now();
  // A limit of 0 or less means none. The clock is read only between tries, so a search that has
  // begun is not broken off by it.
  const auto outOfTime = [&] {
    return options.maxSeconds > 0 &&
           std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() > options.maxSeconds;
  };
  std::vector<Change> singles = SingleChanges(level, plan.level);
  // The seed only orders the tries, so that a capped run can be repeated with another order.
  Rng rng(options.seed);
  for (std::size_t i = singles.size(); i > 1; --i)
    std::swap(singles[i - 1], singles[static_cast<std::size_t>(rng.Between(0, static_cast<int>(i) - 1))]);

  // The starting level is in the list too, so when nothing is accepted the result ranks no lower
  // than the original.
  std::vector<Variant> all{*start};
  std::set<std::string> seen{Signature({})};
  std::vector<Variant> frontier{*start};
  // A level that already meets the guide stays as it is, or loses only its idle mechanics.
  if (start->misses == 0) {
    // When an idle mechanic cannot be taken out within the rules, the search goes on from this
    // level as usual.
    if (auto kept = Accept(level, *start, targets, options)) {
      all.assign(1, std::move(kept->first));
      out.meetsGuide = true;
      out.figures.mechanics = std::move(kept->second);
      frontier.clear();
    }
  }
  // Round n tries sets of n changes, each made from a set kept by the round before.
  for (int round = 1; round <= options.rounds && !frontier.empty() && out.tried < options.maxTries; ++round) {
    std::vector<Variant> next;
    for (const Variant& base : frontier) {
      for (const Change& c : singles) {
        // This leaves only the inner loop, and the remaining bases break at once in the same way.
        // What was found so far is still ranked and checked below.
        if (out.tried >= options.maxTries || outOfTime()) break;
        if (!Combines(base.changes, c)) continue;
        std::vector<Change> changes = base.changes;
        changes.push_back(c);
        // Noted before solving, so a set that fails is not tried again either.
        if (!seen.insert(Signature(changes)).second) continue;
        ++out.tried;
        if (auto v = Evaluate(level, std::move(changes), targets, options.budget, start->solution.repositions)) next.push_back(std::move(*v));
      }
    }
    std::stable_sort(next.begin(), next.end(), [](const Variant& a, const Variant& b) { return a.Key() < b.Key(); });
    // A variant that meets the rules needs every mechanic to matter too; the first such wins
    // its round (later rounds only add changes).
    int checked = 0;
    for (const Variant& v : next) {
      // The list is sorted, so the first variant with a miss ends the candidates. The checks are
      // capped because each one searches the level again for its mechanics.
      if (v.misses > 0 || checked++ >= options.mechanicChecks) break;
      if (auto kept = Accept(level, v, targets, options)) {
        // Leaves the accepted variant alone in the list, so the sort after the rounds has to pick
        // it.
        all.assign(1, std::move(kept->first));
        out.meetsGuide = true;
        out.figures.mechanics = std::move(kept->second);
        break;
      }
    }
    if (out.meetsGuide) break;
    all.insert(all.end(), next.begin(), next.end());
    // Variants with misses go on as well, since one more change may mend them. When no variant
    // could be built and solved, the frontier is empty and the search ends.
    frontier.assign(next.begin(), next.begin() + std::min<std::ptrdiff_t>(options.seeds, static_cast<std::ptrdiff_t>(next.size())));
    if (frontier.empty()) break;
  }
  std::stable_sort(all.begin(), all.end(), [](const Variant& a, const Variant& b) { return a.Key() < b.Key(); });
  const Variant& best = all.front();
  out.level = best.level;
  out.figures.solution = best.solution;
  out.figures.greyKeyMove = best.greyKey;
  if (!out.meetsGuide) {
    // An accepted variant brought its mechanics' figures along; any other is measured here. The
    // best one can have no misses and still end up here for an idle or unmeasured mechanic, so
    // those are added to the text.
    out.figures.mechanics = Mechanics(best, options);
    out.missed = best.missed;
    for (const MechanicFigure& m : out.figures.mechanics)
      if (!m.matters) out.missed += (out.missed.empty() ? "" : ", ") + m.name + " " + (m.without == "not measured" ? "not measured" : "idle");
  }
  for (const Change& c : best.changes) out.changes.push_back(Describe(c));
  const int pieces = static_cast<int>(out.level.shapeDatas.size());
  // Set last, as it depends on the drags and pieces of the final level; the clock the level came
  // with is replaced.
  out.level.RunTime = RunTimeFor(plan, best.solution, pieces);
  return out;
}

}  // namespace sg::levels

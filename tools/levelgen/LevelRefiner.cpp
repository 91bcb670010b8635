#include "LevelRefiner.h"

#include <algorithm>
#include <utility>

#include "LevelFigures.h"
#include "SolutionFormat.h"
#include "LevelGenerator.h"

namespace sg::levels {
namespace {

constexpr int kBombStep = 5;  // bombs are set in whole steps of 5 seconds
constexpr std::size_t kTighterBombStates = 200'000;

struct Solved {
  std::optional<Puzzle> puzzle;
  SolveResult result;
};

Solved SolveLevel(const LevelConfig& level, const SolveBudget& budget) {
  Solved s;
  std::string error;
  s.puzzle = Puzzle::FromLevel(level, error);
  if (s.puzzle) s.result = Solve(*s.puzzle, budget);
  return s;
}

bool SolvesIn(const Solved& s, int repositions) {
  return s.puzzle && s.result.status == SolveStatus::Solved && s.result.repositions == repositions;
}

// A piece that leaves by a one-cell path before any drag already stood where a door fits.
bool SomePieceStartsAtItsDoor(const SolveResult& r) {
  for (const SolutionMove& m : r.moves) {
    if (m.door < 0) break;
    if (m.path.size() == 1) return true;
  }
  return false;
}

// Every bomb, as the record it sits on: (top-level record, child or -1).
std::vector<std::pair<std::size_t, int>> Bombs(const LevelConfig& level) {
  std::vector<std::pair<std::size_t, int>> out;
  for (std::size_t s = 0; s < level.shapeDatas.size(); ++s) {
    if (level.shapeDatas[s].Boom > 0) out.emplace_back(s, -1);
    for (std::size_t c = 0; c < level.shapeDatas[s].Children.size(); ++c)
      if (level.shapeDatas[s].Children[c].Boom > 0) out.emplace_back(s, static_cast<int>(c));
  }
  return out;
}

int& BombOf(LevelConfig& level, std::pair<std::size_t, int> at) {
  CTreeData& s = level.shapeDatas[at.first];
  return at.second < 0 ? s.Boom : s.Children[static_cast<std::size_t>(at.second)].Boom;
}

// The piece of the bomb's record, or -1.
int PieceOf(const Puzzle& puzzle, std::pair<std::size_t, int> at) {
  for (std::size_t p = 0; p < puzzle.Pieces().size(); ++p)
    if (puzzle.Pieces()[p].record == static_cast<int>(at.first) && puzzle.Pieces()[p].child == at.second)
      return static_cast<int>(p);
  return -1;
}

// The least whole step of seconds that allows `moves` moves.
int SecondsFor(int moves) {
  int seconds = kBombStep;
  while (seconds / kSecondsPerMove < moves) seconds += kBombStep;
  return seconds;
}

// Each bomb in turn, the others as they are: first the time that the solver's own answer needs
// (it takes bombs out first, so its bomb leaves about as soon as it can), then a step less for
// as long as the level still solves in `repositions` drags within a small search (a bomb too
// tight for every minimal solution is proven so only by searching every play within its moves,
// which is not worth a large budget).
void TimeBombs(RefinedLevel& r, int repositions, const SolveBudget& budget) {
  const SolveBudget tighter{std::min<std::size_t>(budget.maxStates, kTighterBombStates), budget.maxSeconds,
                            budget.maxBytes};
  for (const auto& at : Bombs(r.level)) {
    const int was = BombOf(r.level, at);
    const Solved now = SolveLevel(r.level, budget);
    if (!SolvesIn(now, repositions)) return;
    const int piece = PieceOf(*now.puzzle, at);
    int leaves = static_cast<int>(now.result.moves.size());
    for (std::size_t m = 0; m < now.result.moves.size(); ++m)
      if (now.result.moves[m].piece == piece && now.result.moves[m].door >= 0) leaves = static_cast<int>(m) + 1;
    int best = was;
    for (int seconds = SecondsFor(leaves); seconds >= kBombStep && seconds < best; seconds -= kBombStep) {
      LevelConfig tried = r.level;
      BombOf(tried, at) = seconds;
      if (!SolvesIn(SolveLevel(tried, best == was ? budget : tighter), repositions)) break;
      best = seconds;
    }
    if (best == was) continue;
    BombOf(r.level, at) = best;
    r.retimed.push_back("bomb on record " + std::to_string(at.first) + ": " + std::to_string(was) + " -> " +
                        std::to_string(best) + " s");
  }
}

// The first idle mechanic that can go (not the level's own, and the level still a puzzle
// without it), or nothing.
std::optional<LevelConfig> StripOne(RefinedLevel& r, const LevelPlan& plan, int repositions, const SolveBudget& budget) {
  std::string error;
  const auto puzzle = Puzzle::FromLevel(r.level, error);
  if (!puzzle) return std::nullopt;
  const LevelFigures f = MeasureLevel(r.level, *puzzle, budget, false);
  const std::optional<std::string> own = TutorialMechanic(plan.level);
  for (MechanicFigure m : f.mechanics) {
    if (m.matters || (own && *own == m.name)) continue;
    // Searched to the end this time, within the pass's whole budget.
    if (m.without == "not measured") m = MeasureMechanic(r.level, *puzzle, f.solution, m.name, budget);
    if (m.matters || m.without == "not measured") continue;
    LevelConfig without = Without(r.level, m.name);
    const Solved s = SolveLevel(without, budget);
    if (!SolvesIn(s, repositions) || SomePieceStartsAtItsDoor(s.result)) continue;
    r.stripped.push_back(m.name);
    return without;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> TutorialMechanic(int level) {
  switch (level) {
    case 7: return "floor tiles";
    case 15: return "arrows";
    case 25: return "ice";
    case 35: return "locks and keys";
    case 44: return "ropes and scissors";
    case 52: return "glued groups";
    case 61: return "star doors";
    case 70: return "bombs";
    case 85: return "embedded pieces";
    case 120: return "mechanical doors";
    case 170: return "door ice";
    case 220: return "door locks";
    case 270: return "covers";
    default: return std::nullopt;
  }
}

std::optional<RefinedLevel> RefineLevel(const LevelConfig& level, const LevelPlan& plan, const SolveBudget& budget,
                                        std::string& error) {
  RefinedLevel r;
  r.level = level;
  const Solved start = SolveLevel(level, budget);
  if (!start.puzzle || start.result.status != SolveStatus::Solved) {
    error = start.puzzle ? std::string("does not solve (") + StatusName(start.result.status) + ")" : "cannot be read";
    return std::nullopt;
  }
  const int repositions = start.result.repositions;
  TimeBombs(r, repositions, budget);
  while (auto without = StripOne(r, plan, repositions, budget)) r.level = std::move(*without);
  const Solved last = SolveLevel(r.level, budget);
  if (!SolvesIn(last, repositions)) {
    error = "no longer solves in " + std::to_string(repositions);
    return std::nullopt;
  }
  r.solution = last.result;
  const int pieces = static_cast<int>(r.level.shapeDatas.size());
  r.level.RunTime = plan.tightClock ? TightRunTime(r.solution, pieces) : RunTimeFor(plan, r.solution, pieces);
  return r;
}

}  // namespace sg::levels

#pragma once
// LevelDecorator: makes a shipped board meet the design guide by small changes instead of a new
// layout, so a board that already has its depth keeps it. It tries every single change of the
// door rules (a plain door made mechanical, open or shut at the start; a travelling lock put on
// a door or taken off; ice on a door), of a bomb's fuse, of one piece's place, and taking out
// one mechanic; then pairs and triples built on the best of them. Each variant is solved within
// a small budget (so that the replay of the shipped levels and the guide's checks stay cheap)
// and the one that meets every rule with the fewest states searched is kept. The same level and
// options always give the same answer.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Curriculum.h"
#include "LevelFigures.h"
#include "Solver.h"
#include "data/LevelConfig.h"

namespace sg::levels {

/// What the level's neighbours ask of it.
struct DecorTargets {
  int minRepositions = 0;       // at least this many repositioning drags
  double maxShare = 1.0;        // share of working first moves below this
  bool tempting = false;        // a tempting wrong move is needed
  bool greyKeyAllowed = true;   // the key move may be a grey block's
  std::size_t maxPlainStates = 0;  // the minimal solution found within this many states (0: the budget)
};

struct DecorateOptions {
  SolveBudget budget{200'000, 20.0, std::size_t{1} << 28};      // per variant
  SolveBudget mechanicsBudget{3'000'000, 20.0, std::size_t{1} << 30};  // a mechanic left open by the small one
  int seeds = 6;        // best variants that the next round of changes builds on
  int rounds = 3;       // changes at most
  int maxTries = 1500;  // variants solved at most
  double maxSeconds = 0;  // a wall-clock cap on the tries (the answer then depends on the machine); 0 none
  int mechanicChecks = 8;  // variants of a round whose mechanics are measured at most
  std::uint64_t seed = 1;  // the order in which the changes of a round are tried
};

struct DecoratedLevel {
  LevelConfig level;               // RunTime set from its solution
  LevelFigures figures;
  std::vector<std::string> changes;  // "door 3 mechanical, shut", "piece 5 moved to (2, 4)", ...
  int tried = 0;                   // variants solved
  bool meetsGuide = false;
  std::string missed;              // the rules the best variant still breaks, when it does not meet them
};

/// The targets of a level from the guide, given its plan and the figures of its neighbours:
/// `before` the fewest drags of the levels before it (nearest last, up to five), `next` those of
/// the level after it when that one is not hard (else negative), `greyWindow` whether each of
/// the nine levels on either side has a grey block in its key move (index 9 is the level itself
/// and is ignored; missing levels count as not grey).
DecorTargets TargetsFor(const LevelPlan& plan, const std::vector<int>& before, int next, const std::vector<bool>& greyWindow);

/// The best variant of `level`; nothing, with a reason, when the level itself does not solve.
std::optional<DecoratedLevel> DecorateLevel(const LevelConfig& level, const LevelPlan& plan, const DecorTargets& targets,
                                            const DecorateOptions& options, std::string& error);

}  // namespace sg::levels

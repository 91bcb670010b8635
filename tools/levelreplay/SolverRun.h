#pragma once
// Asks the level solver for a level's solution: runs `levelsolve --json FILE` as a child
// process (no shell in between, so a file name is only ever a file name) and reads its answer.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "playthrough/Playthrough.h"

namespace sg::replay {

struct SolvedMove {
  play::Move move;
  bool leaves = false;  // false: a repositioning drag that must end on the path's last cell
};

struct Solution {
  bool solved = false;
  std::vector<SolvedMove> moves;
  std::string why;  // when not solved: the solver's status or its complaint
};

/// Runs the solver at `solver` on `level`.
Solution SolveLevel(const std::filesystem::path& solver, const std::filesystem::path& level);

/// Reads the solver's JSON answer (one object with "status" and "moves").
Solution ParseSolution(const std::string& json);

/// The solutions in files of level records (`levelsolve --record`), by the hash of their level's
/// text (TextHash.h); a file that cannot be read adds none.
std::map<std::string, Solution> ReadRecordedSolutions(const std::vector<std::filesystem::path>& files);

}  // namespace sg::replay

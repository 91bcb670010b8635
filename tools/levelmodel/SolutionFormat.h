#pragma once
// How a solve result is printed: a readable list of drags, or one JSON object per level.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "LevelFigures.h"
#include "Puzzle.h"
#include "Solver.h"

namespace sg::levels {

/// Lines such as "2. piece 1 (shape 3, colour 2): (1,1) (1,2) (1,3) -> leaves by door 0 of side 1 (up)".
std::string SolutionText(const Puzzle& puzzle, const SolveResult& result);

/// {"status": "solved", "states": N, "minimal": true, "repositions": R, "moves": [{"piece": 0, "path": [[x, y], ...],
///  "leaves": true, "side": 1, "door": 0, "wall": 7, "index": 0, "doorIndex": 2}, ...]}; side 0 and
/// door -1 mark a repositioning. "piece" is the index of the piece's record in shapeDatas; a glued
/// member or an embedded child also has "child", its index in that record's Children; "index"
/// and "doorIndex" are the solver's own piece and door. A search a limit cut short names it
/// ("limit": "states", "seconds", "memory", "cancelled" or "bombs") and gives the fewest drags
/// proven ("atLeast"); a win it found then is "minimal": false.
nlohmann::ordered_json SolutionJson(const Puzzle& puzzle, const SolveResult& result);

/// The guide's figures: {"repositions": R, "depth": D, "colouredDepth": C, "openingDepartures": O,
/// "drags": M, "states": N, "bytes": B, "firstMoves": F, "workingFirstMoves": W,
/// "firstMoveShare": W / F, "temptingWrongMove": bool, "greyKeyMove": bool,
/// "headline": {"name": "ice", "addsDepth": true, "without": "solved in 2"},
/// "mechanics": [{"name": "floor tiles", "matters": true, "addsDepth": false, "without": "solved in 1"}, ...],
/// "bombs": [{"seconds": 40, "drags": 6, "leavesAt": 3, "binds": true}, ...]}; "repositions" is the
/// quick search's count, "depth" the fewest (they differ only where a bomb makes a player put off
/// a departure). "notMeasured" names what a limit left open ("depth", "first moves", "without
/// ice", ...), with the "limit" that stopped the level's own search.
nlohmann::ordered_json FiguresJson(const LevelFigures& figures);

const char* StatusName(SolveStatus status);
/// The status of a name StatusName gives, or nothing.
std::optional<SolveStatus> StatusFromName(const std::string& name);

/// A solve result without the puzzle it belongs to: pieces and doors by their index in the
/// puzzle's lists, first-move figures when measured. ResultFromJson reads it back, and reads the
/// moves of SolutionJson too.
nlohmann::ordered_json ResultJson(const SolveResult& result);
/// Throws a std::exception when `j` is not such an object.
SolveResult ResultFromJson(const nlohmann::json& j);

}  // namespace sg::levels

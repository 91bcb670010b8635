/*
 * Turns solver results into text and JSON, and reads results back. ResultJson and ResultFromJson
 * form a round trip that needs no puzzle, while SolutionText and SolutionJson look up pieces and
 * doors by the indices in the moves, without checking them, so they must get the puzzle the result
 * was solved for. FiguresJson reports a level's measurements and names those a limit cut off.
 * Ordered JSON keeps keys as inserted, so the order of the assignments is the order of the output.
 */
#include "SolutionFormat.h"

#include <stdexcept>

namespace sg::levels {
namespace {

const char* SideName(int side) {
  switch (side) {
    case kSideUp: return "up";
    case kSideDown: return "down";
    case kSideLeft: return "left";
    default: return "right";
  }
}

}  // namespace

const char* StatusName(SolveStatus status) {
  switch (status) {
    case SolveStatus::Solved: return "solved";
    case SolveStatus::Unsolvable: return "unsolvable";
    default: return "budget exhausted";
  }
}

// Compares with StatusName's own output, so the spellings live in one place. A new status needs a
// case there and an entry in this list, or it is written as "budget exhausted" and read back as
// that.
std::optional<SolveStatus> StatusFromName(const std::string& name) {
  for (SolveStatus s : {SolveStatus::Solved, SolveStatus::Unsolvable, SolveStatus::BudgetExhausted})
    if (name == StatusName(s)) return s;
  return std::nullopt;
}

// The fields minimal and atLeast are not written, so a result read back has their defaults.
nlohmann::ordered_json ResultJson(const SolveResult& r) {
  nlohmann::ordered_json j;
  j["status"] = StatusName(r.status);
  j["states"] = r.states;
  j["bytes"] = r.bytes;
  if (!r.limit.empty()) j["limit"] = r.limit;
  j["repositions"] = r.repositions;
  j["moves"] = nlohmann::ordered_json::array();
  for (const SolutionMove& m : r.moves) {
    nlohmann::ordered_json path = nlohmann::ordered_json::array();
    for (Vec2i c : m.path) path.push_back({c.x, c.y});
    j["moves"].push_back(
        {{"index", m.piece}, {"path", std::move(path)}, {"doorIndex", m.door}, {"reposition", m.reposition}});
  }
  // The key's absence is what tells ResultFromJson that the first moves were not measured.
  if (r.first.measured) {
    j["first"] = {{"firstMoves", r.first.firstMoves}, {"working", r.first.working},
                  {"temptingWrongMove", r.first.temptingWrongMove}};
  }
  return j;
}

// Keys read with at() are required and throw when missing; those read with value() fall back to a
// default.
SolveResult ResultFromJson(const nlohmann::json& j) {
  SolveResult r;
  const auto status = StatusFromName(j.at("status").get<std::string>());
  if (!status) throw std::runtime_error("unknown status");
  r.status = *status;
  r.states = j.at("states").get<std::size_t>();
  r.bytes = j.value("bytes", std::size_t{0});
  r.limit = j.value("limit", std::string());
  r.repositions = j.value("repositions", 0);
  for (const nlohmann::json& m : j.value("moves", nlohmann::json::array())) {
    SolutionMove move;
    move.piece = m.at("index").get<int>();
    move.door = m.at("doorIndex").get<int>();
    // SolutionJson writes no such flag, so it is derived from the door: -1 means a repositioning.
    // A stored flag wins, because for a glued group the solver sets the door and the flag from two
    // different results of the drop.
    move.reposition = m.value("reposition", move.door < 0);
    for (const nlohmann::json& c : m.at("path")) move.path.push_back({c.at(0).get<int>(), c.at(1).get<int>()});
    r.moves.push_back(std::move(move));
  }
  // Once this object is present, all three of its figures are required.
  if (const auto first = j.find("first"); first != j.end()) {
    r.first.measured = true;
    r.first.firstMoves = first->at("firstMoves").get<int>();
    r.first.working = first->at("working").get<int>();
    r.first.temptingWrongMove = first->at("temptingWrongMove").get<bool>();
  }
  return r;
}

std::string SolutionText(const Puzzle& puzzle, const SolveResult& result) {
  std::string out;
  int n = 0;
  for (const SolutionMove& m : result.moves) {
    const PuzzlePiece& p = puzzle.Pieces()[m.piece];
    out += std::to_string(++n) + ". piece " + std::to_string(m.piece) + " (shape " + std::to_string(p.shapeId) +
           ", colour " + std::to_string(p.colour) + "):";
    for (Vec2i c : m.path) out += " (" + std::to_string(c.x) + "," + std::to_string(c.y) + ")";
    if (m.door >= 0) {
      const PuzzleDoor& d = puzzle.Doors()[m.door];
      out += " -> leaves by door " + std::to_string(d.sideIndex) + " of side " + std::to_string(d.side) + " (" +
             SideName(d.side) + ")";
    } else {
      out += " -> stays";
    }
    out += "\n";
  }
  return out;
}

nlohmann::ordered_json SolutionJson(const Puzzle& puzzle, const SolveResult& result) {
  nlohmann::ordered_json j;
  j["status"] = StatusName(result.status);
  j["states"] = result.states;
  j["bytes"] = result.bytes;
  if (!result.limit.empty()) j["limit"] = result.limit;
  // A limit reached after a win was found: the win is real, its count of drags not proven.
  if (result.status == SolveStatus::Solved) j["minimal"] = result.minimal;
  // A win in 5 drags with only 4 proven necessary gives "minimal": false and "atLeast": 4. A
  // proven win omits the lower bound, and so does an unsolvable level, which has no number of
  // drags to bound.
  if (result.status != SolveStatus::Unsolvable && !result.minimal) j["atLeast"] = result.atLeast;
  // Without a win the object ends here, with no "moves" key at all; ResultFromJson takes that as
  // an empty list.
  if (result.status != SolveStatus::Solved) return j;
  j["repositions"] = result.repositions;
  j["moves"] = nlohmann::ordered_json::array();
  for (const SolutionMove& m : result.moves) {
    nlohmann::ordered_json move;
    // A glued member or a freed child is written inside its owner's record: it is named by that
    // record and its place among the record's Children.
    const PuzzlePiece& piece = puzzle.Pieces()[m.piece];
    move["piece"] = piece.record;
    if (piece.child >= 0) move["child"] = piece.child;
    move["path"] = nlohmann::ordered_json::array();
    for (Vec2i c : m.path) move["path"].push_back({c.x, c.y});
    const bool leaves = m.door >= 0;
    move["leaves"] = leaves;
    move["side"] = leaves ? puzzle.Doors()[m.door].side : 0;
    move["door"] = leaves ? puzzle.Doors()[m.door].sideIndex : -1;
    move["wall"] = leaves ? puzzle.Doors()[m.door].wall : -1;
    // These two are the keys ResultFromJson reads back; the record, side and wall above are
    // ignored there.
    move["index"] = m.piece;
    move["doorIndex"] = m.door;
    j["moves"].push_back(std::move(move));
  }
  return j;
}

nlohmann::ordered_json FiguresJson(const LevelFigures& f) {
  nlohmann::ordered_json j;
  const SolveResult& r = f.solution;
  j["repositions"] = r.repositions;
  j["depth"] = f.depth;
  j["colouredDepth"] = f.colouredDepth;
  j["openingDepartures"] = f.openingDepartures;
  // Counted from the play, whereas the repositions, states and bytes around it come from the
  // solution.
  j["drags"] = f.play.moves.size();
  j["states"] = r.states;
  j["bytes"] = r.bytes;
  // What a limit left unmeasured is named, never left out in silence.
  nlohmann::ordered_json unmeasured = nlohmann::ordered_json::array();
  if (!r.minimal) unmeasured.push_back("depth");
  if (r.first.measured) {
    j["firstMoves"] = r.first.firstMoves;
    j["workingFirstMoves"] = r.first.working;
    j["firstMoveShare"] = r.first.Share();
    j["temptingWrongMove"] = r.first.temptingWrongMove;
  } else {
    unmeasured.push_back("first moves");
  }
  // The level's own limit takes precedence; if it has none, the first unmeasured mechanic that
  // names one supplies it. With no limit of its own and ice stopped by "seconds", the level
  // reports "seconds".
  std::string limit = r.limit;
  for (const MechanicFigure& m : f.mechanics) {
    // This exact text marks a mechanic whose search was cut short. It is compared again below, so
    // both places must match what fills the field.
    if (m.without != "not measured") continue;
    unmeasured.push_back("without " + m.name);
    if (limit.empty()) limit = m.solution.limit;
  }
  if (!limit.empty()) j["limit"] = limit;
  j["notMeasured"] = std::move(unmeasured);
  j["greyKeyMove"] = f.greyKeyMove;
  // The key is left out when no mechanic is the headline.
  if (const MechanicFigure* h = f.Headline())
    j["headline"] = {{"name", h->name}, {"addsDepth", h->addsDepth}, {"without", h->without}};
  j["mechanics"] = nlohmann::ordered_json::array();
  for (const MechanicFigure& m : f.mechanics) {
    j["mechanics"].push_back({{"name", m.name}, {"matters", m.matters}, {"addsDepth", m.addsDepth}, {"without", m.without}});
    // Each mechanic also keeps its own limit, which may differ from the one reported for the
    // level.
    if (m.without == "not measured" && !m.solution.limit.empty()) j["mechanics"].back()["limit"] = m.solution.limit;
  }
  j["bombs"] = nlohmann::ordered_json::array();
  for (const BombFigure& b : f.bombs)
    j["bombs"].push_back({{"seconds", b.seconds}, {"drags", b.drags}, {"leavesAt", b.leavesAt}, {"binds", Binds(b, f.play)}});
  return j;
}

}  // namespace sg::levels

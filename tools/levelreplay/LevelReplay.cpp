#include "LevelReplay.h"

namespace sg::replay {
namespace {

std::string CellText(Vec2i c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }

/// What went wrong with one move, or "" when it did what the solution says.
std::string Check(const SolvedMove& m, const play::MoveResult& r) {
  if (m.leaves && r.outcome == play::MoveOutcome::Left && r.why.empty()) return "";
  if (!m.leaves && r.outcome == play::MoveOutcome::Stayed && r.cell == m.move.path.back()) return "";
  std::string text = std::string("expected it to ") + (m.leaves ? "leave" : "stop on " + CellText(m.move.path.back())) +
                     ", it " + play::OutcomeName(r.outcome);
  if (r.outcome == play::MoveOutcome::Stayed || r.outcome == play::MoveOutcome::Blocked) text += " on " + CellText(r.cell);
  if (!r.why.empty()) text += ": " + r.why;
  return text;
}

}  // namespace

ReplayResult ReplayLevel(const std::string& levelText, int levelNumber, const Solution& solution) {
  ReplayResult result;
  play::Playthrough game(levelText, {.level = levelNumber});
  if (!game.Board() || game.PieceCount() == 0) {
    result.why = "the level did not build";
    return result;
  }
  const std::uint64_t start = game.Host().FrameCount();
  for (const SolvedMove& m : solution.moves) {
    const play::MoveResult r = game.Play(m.move);
    if (std::string problem = Check(m, r); !problem.empty()) {
      result.why = "move " + std::to_string(result.movesPlayed + 1) + " (piece " + std::to_string(m.move.piece) +
                   " from " + CellText(m.move.path.front()) + "): " + problem;
      break;
    }
    ++result.movesPlayed;
  }
  result.frames = static_cast<int>(game.Host().FrameCount() - start);
  result.won = result.why.empty() && game.Won();
  if (result.why.empty() && !result.won)
    result.why = "every move played, but the level is not won (" + std::to_string(game.Board()->cShapeObject.size()) +
                 " shapes left)";
  return result;
}

}  // namespace sg::replay

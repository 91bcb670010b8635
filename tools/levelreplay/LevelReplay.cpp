#include "LevelReplay.h"

#include <fmt/format.h>

namespace sg::replay {
namespace {

std::string CellText(Vec2i c) { return fmt::format("({}, {})", c.x, c.y); }

/// What went wrong with one move, or "" when it did what the solution says.
std::string Check(const SolvedMove& m, const play::MoveResult& r) {
  if (m.leaves && r.outcome == play::MoveOutcome::Left && r.why.empty()) return "";
  if (!m.leaves && r.outcome == play::MoveOutcome::Stayed && r.cell == m.move.path.back()) return "";
  const std::string expected = m.leaves ? std::string("leave") : fmt::format("stop on {}", CellText(m.move.path.back()));
  const bool settled = r.outcome == play::MoveOutcome::Stayed || r.outcome == play::MoveOutcome::Blocked;
  return fmt::format("expected it to {}, it {}{}{}{}", expected, play::OutcomeName(r.outcome),
                     settled ? fmt::format(" on {}", CellText(r.cell)) : std::string(), r.why.empty() ? "" : ": ", r.why);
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
      result.why = fmt::format("move {} (piece {} from {}): {}", result.movesPlayed + 1, m.move.piece,
                               CellText(m.move.path.front()), problem);
      break;
    }
    ++result.movesPlayed;
  }
  result.frames = static_cast<int>(game.Host().FrameCount() - start);
  result.won = result.why.empty() && game.Won();
  if (result.why.empty() && !result.won)
    result.why = fmt::format("every move played, but the level is not won ({} shapes left)",
                             game.Board()->cShapeObject.size());
  return result;
}

}  // namespace sg::replay

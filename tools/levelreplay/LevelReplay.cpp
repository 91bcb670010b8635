#include "LevelReplay.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "board/LevelsEntity.h"
#include "platform/Node.h"
#include "platform/Ref.h"
#include "shapes/ShapeEntity.h"

namespace sg::replay {
namespace {

/// The shapes a move can send out: those on the board and the members glued to them.
std::vector<Ref<ShapeEntity>> ShapesInPlay(const LevelsEntity& board) {
  std::vector<Ref<ShapeEntity>> out;
  for (const Ref<Node>& n : board.cShapeObject) {
    ShapeEntity* s = n ? n->GetComponent<ShapeEntity>() : nullptr;
    if (!s) continue;
    out.emplace_back(s);
    for (const Ref<Node>& m : s->bChildEmbedded)
      if (ShapeEntity* member = m ? m->GetComponent<ShapeEntity>() : nullptr) out.emplace_back(member);
  }
  return out;
}

/// A shape committed to a door and still sliding out (a cover is never one: it is always marked taken).
bool SlidingOut(const Ref<ShapeEntity>& s) { return s && s->bOverTouch && !s->IsCoverShape(); }

/// Runs frames until every shape that the move sent out has finished its slide, so the door
/// rules that run at the end of a slide (mechanical doors switching, locks arriving) belong to
/// this move, as the model counts them. This matters where the dragged piece stays and a glued
/// member leaves: until its slide ends, its door's mechanical doors are about to switch and
/// count as closed. False when one is still on its way after `seconds`.
bool LetDeparturesFinish(play::Playthrough& game, const std::vector<Ref<ShapeEntity>>& watched, double seconds) {
  const int limit = static_cast<int>(std::ceil(seconds / HeadlessHost::kFrameSeconds));
  for (int i = 0; i < limit; ++i) {
    if (std::none_of(watched.begin(), watched.end(), SlidingOut)) return true;
    game.Frames(1);
  }
  return std::none_of(watched.begin(), watched.end(), SlidingOut);
}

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
    const std::vector<Ref<ShapeEntity>> watched = ShapesInPlay(*game.Board());
    const play::MoveResult r = game.Play(m.move);
    std::string problem = Check(m, r);
    if (problem.empty() && !LetDeparturesFinish(game, watched, play::Playthrough::kLeaveSeconds))
      problem = fmt::format("a shape it sent out was still on its way after {} s", play::Playthrough::kLeaveSeconds);
    if (!problem.empty()) {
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

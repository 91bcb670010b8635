/*
 * Scripted drags are played against a booted, headless game by moving its pointer and running
 * frames, then reading back where the piece ended up. The constructor boots the scene, opens one
 * level and records its pieces. After that each move is checked against the board, pressed,
 * dragged cell by cell and released, and its outcome is classified. Frames advance only through
 * the host, so a piece can vanish during any of these steps. The leave cell is shared state: it is
 * cleared at the start of a drag, filled when the piece is first seen leaving, and read once the
 * finger is up.
 */
#include "playthrough/Playthrough.h"

#include "screens/GameYinSiSystem.h"

namespace sg::play {

Playthrough::Playthrough(const std::string& levelText, const Options& options) : host_(MakeHostOptions(options)) {
  Scene& scene = host_.GetScene();
  // The record is served under the same number that is stored as the current level below: level 12
  // is read from "Config/level12".
  scene.Resources().SetTextOverride("Config/level" + std::to_string(options.level), levelText);
  objects_ = BootGame(scene);
  host_.Frame();  // the boot runs at the first frame
  // A fresh store shows the privacy terms first; the level is played with them out of the way,
  // or its presses would land on their buttons wherever the board lies beneath them.
  if (GameYinSiSystem::IsShowing()) GameYinSiSystem::Instance().CloseView();
  // Both values must be stored before OpenLevel, whose set-up builds the level.
  objects_.config->SetGameLevelID(options.level);
  objects_.config->SetGameGuideID(options.guideID);
  OpenLevel();
  host_.Frame();  // the board's first tick
  // This copy keeps shapeDatas indices stable after pieces drop out of the board's own list.
  // Without a board it stays empty and Piece returns null for every index.
  if (LevelsEntity* board = Board())
    for (const Ref<Node>& shape : board->cShapeObject) pieces_.push_back(shape);
}

ShapeEntity* Playthrough::PieceAt(Vec2i cell) const {
  LevelsEntity* board = Board();
  if (!board) return nullptr;
  for (const Ref<Node>& n : board->cShapeObject) {
    ShapeEntity* shape = n ? n->GetComponent<ShapeEntity>() : nullptr;
    if (!shape) continue;
    const std::vector<Vec2i> cells = shape->GetOtherVector();
    if (std::find(cells.begin(), cells.end(), cell) != cells.end()) return shape;
  }
  return nullptr;
}

bool Playthrough::OnBoard(const ShapeEntity* shape) const {
  LevelsEntity* board = Board();
  if (!board || !shape) return false;
  const auto& list = board->cShapeObject;
  return std::any_of(list.begin(), list.end(), [&](const Ref<Node>& n) { return n && n->GetComponent<ShapeEntity>() == shape; });
}

MoveResult Playthrough::Play(const Move& move, Vec2 grab) {
  // Counting here covers every way out of Drag; a move refused by Resolve runs no frames and
  // reports 0.
  const std::uint64_t start = host_.FrameCount();
  MoveResult result = Drag(move, grab);
  result.frames = static_cast<int>(host_.FrameCount() - start);
  return result;
}

bool Playthrough::Won() const {
  const LevelsEntity* board = Board();
  return Map().gameRunState == GameRunState::Win && board && board->chackWin;
}

HeadlessHost::Options Playthrough::MakeHostOptions(const Options& o) {
  HeadlessHost::Options h;
  h.screenWidth = o.screenWidth;
  h.screenHeight = o.screenHeight;
  h.seed = o.seed;
  return h;
}

void Playthrough::OpenLevel() { OpenLevelScreen(objects_); }

ShapeEntity* Playthrough::Resolve(const Move& move, std::string& why) const {
  if (move.path.empty()) {
    why = "the move has no path";
    return nullptr;
  }
  const Vec2i from = move.path.front();
  ShapeEntity* shape = move.piece >= 0 ? Piece(move.piece) : PieceAt(from);
  // A piece found by index may still exist while it slides out, so being alive is not enough: it
  // must also be in the board's list.
  if (!shape || !OnBoard(shape)) {
    why = "no piece " + (move.piece >= 0 ? std::to_string(move.piece) + " " : std::string()) + "on the board at (" +
          std::to_string(from.x) + ", " + std::to_string(from.y) + ")";
    return nullptr;
  }
  // Covering the first cell is not enough either. A piece positioned at (2, 3) that also covers
  // (3, 3) is found for a path starting at (3, 3), but refused here.
  if (CellOf(*shape) != from) {
    const Vec2i at = CellOf(*shape);
    why = "piece " + std::to_string(move.piece) + " stands on (" + std::to_string(at.x) + ", " + std::to_string(at.y) +
          "), not on the path's first cell";
    return nullptr;
  }
  return shape;
}

bool Playthrough::Leaving(const Ref<ShapeEntity>& shape) {
  const bool leaving = !shape || shape->bOverTouch || !OnBoard(shape.get());
  // Only the first sighting counts, since the slide then carries the piece to other cells. If the
  // shape is already gone, nothing is recorded.
  if (leaving && !leaveCell_ && shape) leaveCell_ = CellOf(*shape);
  return leaving;
}

bool Playthrough::CatchUp(const Ref<ShapeEntity>& shape, Vec2i cell) {
  for (int i = 0;; ++i) {
    // This comes before the position is read because the shape may have been destroyed by the last
    // frame.
    if (Leaving(shape)) return true;
    const Vec2 p = PositionOf(*shape);
    if (std::abs(p.x - static_cast<float>(cell.x)) <= kOnCell && std::abs(p.y - static_cast<float>(cell.y)) <= kOnCell)
      return true;
    // The position is tested before giving up, so 20 frames allow 21 tests and arrival on the last
    // frame still counts.
    if (i == kCatchUpFrames) return false;
    host_.Frame();
  }
}

MoveResult Playthrough::Drag(const Move& move, Vec2 grab) {
  MoveResult result;
  ShapeEntity* found = Resolve(move, result.why);
  if (!found) return result;
  // Frames run from here on may destroy the piece; these references can be tested for that, while
  // the raw pointer is only compared.
  const Ref<ShapeEntity> shape = found;
  const Ref<Node> node = found->GetNode();
  leaveCell_.reset();
  // With a grab of (1, 0), a path from (2, 3) to (2, 4) moves the finger from (3, 3) to (3, 4).
  const auto toWorld = [&](Vec2i c) { return Vec2{static_cast<float>(c.x) + grab.x, static_cast<float>(c.y) + grab.y}; };

  Press(toWorld(move.path.front()));
  if (Board()->uiTouchShape.get() != found) {
    Release();
    result.outcome = MoveOutcome::NotPicked;
    result.cell = move.path.front();
    result.why = "the press did not pick the piece up";
    return result;
  }
  bool blocked = false;
  // The press already stands on cell 0, so a path of one cell is just a press and a release.
  for (std::size_t i = 1; i < move.path.size() && !Leaving(shape); ++i) {
    MoveTo(toWorld(move.path[i]), kFramesPerCell);
    if (!CatchUp(shape, move.path[i])) {
      blocked = true;
      break;
    }
  }
  Release();
  return Aftermath(move, shape, node, blocked);
}

MoveResult Playthrough::Aftermath(const Move& move, const Ref<ShapeEntity>& shape, const Ref<Node>& node, bool blocked) {
  MoveResult result;
  // Leaving is tested before the blocked flag, so a piece that stopped short but goes out on the
  // release frame counts as Left.
  if (Leaving(shape)) {
    result.outcome = MoveOutcome::Left;
    result.cell = leaveCell_.value_or(move.path.back());
    // Let the slide finish: the door rules that run at its end belong to this move.
    const int limit = static_cast<int>(std::ceil(kLeaveSeconds / HeadlessHost::kFrameSeconds));
    // The wait ends early once the node is destroyed. Running out of frames only fills in the
    // reason; the outcome remains Left.
    for (int i = 0; node && i < limit; ++i) host_.Frame();
    if (node) result.why = "the piece was still on its way out after " + std::to_string(kLeaveSeconds) + " s";
    return result;
  }
  result.cell = CellOf(*shape);
  result.outcome = blocked ? MoveOutcome::Blocked : MoveOutcome::Stayed;
  if (blocked)
    result.why = "stopped on (" + std::to_string(result.cell.x) + ", " + std::to_string(result.cell.y) + ")";
  else if (result.cell != move.path.back())
    result.why = "settled off the end of the path";
  return result;
}

const char* OutcomeName(MoveOutcome outcome) {
  switch (outcome) {
    case MoveOutcome::Left: return "left";
    case MoveOutcome::Stayed: return "stayed";
    case MoveOutcome::Blocked: return "blocked";
    case MoveOutcome::NoPiece: return "no piece";
    case MoveOutcome::NotPicked: return "not picked";
  }
  // Reached only by a value that is none of the enumerators.
  return "?";
}

}  // namespace sg::play

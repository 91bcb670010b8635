#pragma once
// Playthrough: plays a level through the real game, headless. It boots the game as the binary
// does, opens the level screen on one level record (which builds it through MapMgr.InitMap) and
// drives the headless host's pointer: press on a cell of a piece, move the finger cell by cell
// along a path at a pace the held body can follow, release, and wait until the piece has
// settled or left. Nothing here touches the pieces directly; every effect comes from the board's own frame
// tick, the drag and door rules and Box2D.
//
// Header-only so that the test programs, the benchmarks and the replay tool share it without a
// library of their own.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/LevelsEntity.h"
#include "data/GameEnums.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Ref.h"
#include "platform/Resources.h"
#include "platform/Rigidbody2D.h"
#include "platform/Scene.h"
#include "platform/headless/HeadlessHost.h"
#include "progress/GameConfig.h"
#include "run/BootGame.h"
#include "run/MapMgr.h"
#include "screens/GameInitSystem.h"
#include "screens/GameLevelSystem.h"
#include "shapes/ShapeEntity.h"

namespace sg::play {

/// One drag: the piece (its index in the level's shapeDatas, or -1 for the piece that covers
/// the first cell of the path) and the anchor cells it goes through, the first being where it
/// stands.
struct Move {
  int piece = -1;
  std::vector<Vec2i> path;
};

enum class MoveOutcome {
  Left,       // the piece went out through a door
  Stayed,     // it followed the whole path and settled on a cell
  Blocked,    // something stopped it before the end of the path; it settled where it stopped
  NoPiece,    // no piece matches the move
  NotPicked,  // the press did not pick the piece up
};

struct MoveResult {
  MoveOutcome outcome = MoveOutcome::NoPiece;
  Vec2i cell{};     // where the piece settled, or the cell it left from
  int frames = 0;   // frames the gesture and its aftermath took
  std::string why;  // a line for the failures

  bool LeftBoard() const { return outcome == MoveOutcome::Left; }
};

const char* OutcomeName(MoveOutcome outcome);

class Playthrough final {
 public:
  /// Frames over which the finger crosses one cell: 0.25 cell per frame, well inside what a
  /// held body (at most 2 units a step) follows with its 1.1 lead.
  static constexpr int kFramesPerCell = 4;
  /// Frames the body may take to catch up with the finger on a cell before it counts as stopped.
  static constexpr int kCatchUpFrames = 20;
  /// How close to a cell's centre the body must come to be on that cell.
  static constexpr float kOnCell = 0.05f;
  /// The longest slide out of a door is 1 s; the object goes 0.01 s after it.
  static constexpr double kLeaveSeconds = 1.5;

  struct Options {
    int level = 1;  // stored as the current level; its record is served under that number
    int screenWidth = HeadlessHost::Options{}.screenWidth;
    int screenHeight = HeadlessHost::Options{}.screenHeight;
    std::uint64_t seed = HeadlessHost::Options{}.seed;
    /// The stored guide progress: by default every guide seen, so no tutorial holds the board.
    int guideID = 17;
  };

  /// Boots the game and builds `levelText` (a level record as a Config/level file holds it).
  explicit Playthrough(const std::string& levelText) : Playthrough(levelText, Options{}) {}
  Playthrough(const std::string& levelText, const Options& options) : host_(MakeHostOptions(options)) {
    Scene& scene = host_.GetScene();
    scene.Resources().SetTextOverride("Config/level" + std::to_string(options.level), levelText);
    objects_ = BootGame(scene);
    host_.Frame();  // the boot runs at the first frame
    objects_.config->SetGameLevelID(options.level);
    objects_.config->SetGameGuideID(options.guideID);
    OpenLevel();
    host_.Frame();  // the board's first tick
    if (LevelsEntity* board = Board())
      for (const Ref<Node>& shape : board->cShapeObject) pieces_.push_back(shape);
  }

  HeadlessHost& Host() { return host_; }
  Scene& GetScene() { return host_.GetScene(); }
  MapMgr& Map() const { return *objects_.map; }
  GameConfig& Config() const { return *objects_.config; }
  /// The board, or null when the level did not build.
  LevelsEntity* Board() const { return objects_.map->Board(); }

  // --- pieces ---

  /// The pieces as the board built them, in shapeDatas order.
  std::size_t PieceCount() const { return pieces_.size(); }
  /// A piece by its index in shapeDatas; null once it is gone (or for a bad index).
  ShapeEntity* Piece(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= pieces_.size()) return nullptr;
    const Ref<Node>& n = pieces_[static_cast<std::size_t>(index)];
    return n ? n->GetComponent<ShapeEntity>() : nullptr;
  }
  /// The shape of the board's list that covers `cell`, or null.
  ShapeEntity* PieceAt(Vec2i cell) const {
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
  /// Still in the board's list of shapes on the board. The shape may be gone already, so it is
  /// only compared, never read.
  bool OnBoard(const ShapeEntity* shape) const {
    LevelsEntity* board = Board();
    if (!board || !shape) return false;
    const auto& list = board->cShapeObject;
    return std::any_of(list.begin(), list.end(), [&](const Ref<Node>& n) { return n && n->GetComponent<ShapeEntity>() == shape; });
  }
  static Vec2 PositionOf(const ShapeEntity& shape) {
    const Vec3 p = shape.GetNode()->Position();
    return {p.x, p.y};
  }
  /// The cell the piece is on: its position rounded, halves to even.
  static Vec2i CellOf(const ShapeEntity& shape) {
    const Vec2 p = PositionOf(shape);
    return {static_cast<int>(std::nearbyint(p.x)), static_cast<int>(std::nearbyint(p.y))};
  }

  // --- the finger (world points in board units) ---

  /// The pointer goes down at `world`; one frame runs.
  void Press(Vec2 world) {
    host_.PressWorld(world);
    host_.Frame();
  }
  /// With the pointer as it is, moves it in a straight line to `world` over `frames` frames.
  void MoveTo(Vec2 world, int frames) { host_.DragWorld(world, frames); }
  /// The pointer goes up; one frame runs.
  void Release() {
    host_.Release();
    host_.Frame();
  }
  void Frames(int count) { host_.Frames(count); }
  void Seconds(double seconds) { host_.RunSeconds(seconds); }

  // --- whole drags ---

  /// Presses on the piece at its anchor cell plus `grab` (a point inside another of its cells
  /// keeps that offset all along), drags it along the path and lets go.
  MoveResult Play(const Move& move, Vec2 grab = {0, 0}) {
    const std::uint64_t start = host_.FrameCount();
    MoveResult result = Drag(move, grab);
    result.frames = static_cast<int>(host_.FrameCount() - start);
    return result;
  }

  /// The level is won: the run says Win and the board has started its win sequence.
  bool Won() const {
    const LevelsEntity* board = Board();
    return Map().gameRunState == GameRunState::Win && board && board->chackWin;
  }

 private:
  static HeadlessHost::Options MakeHostOptions(const Options& o) {
    HeadlessHost::Options h;
    h.screenWidth = o.screenWidth;
    h.screenHeight = o.screenHeight;
    h.seed = o.seed;
    return h;
  }

  /// The level screen opens in place of the home screen, as its start control does (the lives
  /// check aside), and its set-up builds the level; without screens the level run builds it.
  void OpenLevel() {
    GameLevelSystem* level = GameLevelSystem::Existing();
    if (level && level->uiView) {
      level->ShowView();
      if (GameInitSystem* home = GameInitSystem::Existing()) home->CloseView();
    }
    if (!Board()) objects_.map->InitMap();
  }

  ShapeEntity* Resolve(const Move& move, std::string& why) const {
    if (move.path.empty()) {
      why = "the move has no path";
      return nullptr;
    }
    const Vec2i from = move.path.front();
    ShapeEntity* shape = move.piece >= 0 ? Piece(move.piece) : PieceAt(from);
    if (!shape || !OnBoard(shape)) {
      why = "no piece " + (move.piece >= 0 ? std::to_string(move.piece) + " " : std::string()) + "on the board at (" +
            std::to_string(from.x) + ", " + std::to_string(from.y) + ")";
      return nullptr;
    }
    if (CellOf(*shape) != from) {
      const Vec2i at = CellOf(*shape);
      why = "piece " + std::to_string(move.piece) + " stands on (" + std::to_string(at.x) + ", " + std::to_string(at.y) +
            "), not on the path's first cell";
      return nullptr;
    }
    return shape;
  }

  /// Leaving: committed to a door or already off the board's list. The first time it is seen,
  /// the piece still stands on the cell it leaves from.
  bool Leaving(const Ref<ShapeEntity>& shape) {
    const bool leaving = !shape || shape->bOverTouch || !OnBoard(shape.get());
    if (leaving && !leaveCell_ && shape) leaveCell_ = CellOf(*shape);
    return leaving;
  }

  /// Runs frames until the body stands on `cell` or the piece is leaving; false when it stopped.
  bool CatchUp(const Ref<ShapeEntity>& shape, Vec2i cell) {
    for (int i = 0;; ++i) {
      if (Leaving(shape)) return true;
      const Vec2 p = PositionOf(*shape);
      if (std::abs(p.x - static_cast<float>(cell.x)) <= kOnCell && std::abs(p.y - static_cast<float>(cell.y)) <= kOnCell)
        return true;
      if (i == kCatchUpFrames) return false;
      host_.Frame();
    }
  }

  MoveResult Drag(const Move& move, Vec2 grab) {
    MoveResult result;
    ShapeEntity* found = Resolve(move, result.why);
    if (!found) return result;
    const Ref<ShapeEntity> shape = found;
    const Ref<Node> node = found->GetNode();
    leaveCell_.reset();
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

  MoveResult Aftermath(const Move& move, const Ref<ShapeEntity>& shape, const Ref<Node>& node, bool blocked) {
    MoveResult result;
    if (Leaving(shape)) {
      result.outcome = MoveOutcome::Left;
      result.cell = leaveCell_.value_or(move.path.back());
      // Let the slide finish: the door rules that run at its end belong to this move.
      const int limit = static_cast<int>(std::ceil(kLeaveSeconds / HeadlessHost::kFrameSeconds));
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

  HeadlessHost host_;
  GameObjects objects_;
  std::vector<Ref<Node>> pieces_;
  std::optional<Vec2i> leaveCell_;
};

inline const char* OutcomeName(MoveOutcome outcome) {
  switch (outcome) {
    case MoveOutcome::Left: return "left";
    case MoveOutcome::Stayed: return "stayed";
    case MoveOutcome::Blocked: return "blocked";
    case MoveOutcome::NoPiece: return "no piece";
    case MoveOutcome::NotPicked: return "not picked";
  }
  return "?";
}

}  // namespace sg::play

#pragma once
// Playthrough: plays a level through the real game, headless. It boots the game as the binary
// does, opens the level screen on one level record (which builds it through MapMgr.InitMap) and
// drives the headless host's pointer: press on a cell of a piece, move the finger cell by cell
// along a path at a pace the held body can follow, release, and wait until the piece has
// settled or left. Nothing here touches the pieces directly; every effect comes from the board's own frame
// tick, the drag and door rules and Box2D. The test programs, the benchmarks and the replay tool
// share it; the game never links it.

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
#include "app/BootGame.h"
#include "run/MapMgr.h"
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
  Playthrough(const std::string& levelText, const Options& options);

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
  ShapeEntity* PieceAt(Vec2i cell) const;
  /// Still in the board's list of shapes on the board. The shape may be gone already, so it is
  /// only compared, never read.
  bool OnBoard(const ShapeEntity* shape) const;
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
  MoveResult Play(const Move& move, Vec2 grab = {0, 0});

  /// The level is won: the run says Win and the board has started its win sequence.
  bool Won() const;

 private:
  static HeadlessHost::Options MakeHostOptions(const Options& o);

  /// The level screen opens in place of the home screen, as its start control does (the lives
  /// check aside), and its set-up builds the level; without screens the level run builds it.
  void OpenLevel();

  ShapeEntity* Resolve(const Move& move, std::string& why) const;

  /// Leaving: committed to a door or already off the board's list. The first time it is seen,
  /// the piece still stands on the cell it leaves from.
  bool Leaving(const Ref<ShapeEntity>& shape);

  /// Runs frames until the body stands on `cell` or the piece is leaving; false when it stopped.
  bool CatchUp(const Ref<ShapeEntity>& shape, Vec2i cell);

  MoveResult Drag(const Move& move, Vec2 grab);

  MoveResult Aftermath(const Move& move, const Ref<ShapeEntity>& shape, const Ref<Node>& node, bool blocked);

  HeadlessHost host_;
  GameObjects objects_;
  std::vector<Ref<Node>> pieces_;
  std::optional<Vec2i> leaveCell_;
};

}  // namespace sg::play

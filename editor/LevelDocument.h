#pragma once
// The level being edited: its authoring scene (map, shapes, obstacles, floor tiles, walls and
// doors), read from a level record and written back as one, with the edits the editor offers
// and their undo history. A record read and written back unchanged has the same meaning to the
// game (every field, point texts included, survives); an edit that changes the board's outline
// or its doors lays the ring of walls anew around the doors and holes.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "authoring/AuthoringScene.h"
#include "data/LevelConfig.h"
#include "data/WallType.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace sg {
class Node;
class Scene;
}  // namespace sg

namespace sg::authoring {
class Tarrin;
}

namespace sg::editor {

class LevelDocument final {
 public:
  static constexpr int kDefaultWidth = 6;
  static constexpr int kDefaultHeight = 8;
  static constexpr int kDefaultRunTime = 120;

  explicit LevelDocument(Scene& scene);
  ~LevelDocument();
  LevelDocument(const LevelDocument&) = delete;
  LevelDocument& operator=(const LevelDocument&) = delete;

  /// Replaces the document with `level`; false (and nothing changed) with `error` set when the
  /// board is larger than 9 x 12 or smaller than 1 x 1.
  bool Import(const LevelConfig& level, std::string& error);
  LevelConfig Export() const;
  /// The level file text of Export(), in the game's format.
  std::string Text() const;
  /// A blank level: a board of `width` x `height` cells ringed by walls.
  void NewLevel(int id, int width = kDefaultWidth, int height = kDefaultHeight);

  /// Reads a level file; nothing with a one-line reason when it cannot be read, is no regular
  /// file (a named pipe, a device or a folder is refused at once) or is no level.
  static std::optional<LevelConfig> ReadFile(const std::filesystem::path& file, std::string& error);
  /// Writes `text` to a temporary file beside the file `file` names (through symbolic links) and
  /// renames it over that file, so a failed write never leaves a partial file; anything but a
  /// regular file at the path is refused. False with a one-line reason.
  static bool WriteFile(const std::filesystem::path& file, const std::string& text, std::string& error);

  // Edits. Each one that changes the level records an undo step first.
  bool Resize(int width, int height);
  /// Makes a board cell a hole or a hole a board cell (pieces on it are not moved).
  bool ToggleCell(Vec2i cell);
  Node* PlaceShape(int shapeId, Vec2i at, int colour);
  Node* PlaceObstacle(int obstacleId, Vec2i at);
  Node* PlaceFloor(int walkId, Vec2i at);
  /// A door of `length` cells on the side of the ring cell `ring` (outside the board, beside
  /// it), starting there and running right or up. `wallType` is any door kind.
  Node* PlaceDoor(WallType wallType, int length, Vec2i ring, int colour);
  /// The piece covering `cell`: a shape, else an obstacle, else a floor tile, else a door whose
  /// ring cell it is.
  Node* PieceAt(Vec2i cell) const;
  /// Moves a shape, obstacle or floor tile so its first cell is `to`, or a door along its side.
  bool Move(Node* piece, Vec2i to);
  bool Delete(Node* piece);
  /// Records an undo step before a change made through the authoring components directly.
  void Checkpoint();
  /// Runs the piece's refresh after its values were changed; relays the ring for doors.
  void Refreshed(Node* piece);
  bool Undo();
  bool Redo();
  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  /// Counts every change since the document was loaded or last saved.
  int Revision() const { return revision_; }

  authoring::AuthoringScene& Authoring() { return a_; }
  int Width() const;
  int Height() const;
  LevelConfig& Header() { return header_; }

 private:
  struct DoorSpan {
    Node* node = nullptr;
    int side = 0;
    int first = 0;
    int length = 0;
  };

  void Clear();
  void RelayRing();
  std::vector<DoorSpan> Doors() const;
  /// The side (1..4) of a ring cell beside the board, with its place along the side; 0 if none.
  int SideOfRing(Vec2i ring, int& along) const;
  Node* PlaceDoorQuiet(WallType type, int length, int side, int along, int colour);
  void ToggleCellQuiet(Vec2i cell);
  bool Free(const std::vector<Vec2i>& cells, const Node* ignore) const;
  authoring::Tarrin* TileAt(Vec2i cell) const;
  Node* Drop(Vec2i at, ShapeType shape, ObsType obs, WalkEnum floor);
  void ImportWalls(const std::vector<CWallData>& walls);
  Node* NewWall(const CWallData& record);
  bool OnBoard(Vec2i c) const;
  void Changed();

  Scene& scene_;
  authoring::AuthoringScene a_;
  LevelConfig header_;
  std::vector<std::string> undo_, redo_;
  int revision_ = 0;
};

}  // namespace sg::editor

#pragma once
// Puzzle: the rules-relevant content of one level, read once from its record tree. Cells, pieces
// and doors in board coordinates (x from the left, y from the bottom, one unit per cell).

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "BoardState.h"
#include "data/LevelConfig.h"
#include "data/LevelEnums.h"
#include "platform/Math.h"

namespace sg::levels {

/// Board sides, the same numbers as the game's door lists: 1 up, 2 down, 3 left, 4 right.
inline constexpr int kSideUp = 1;
inline constexpr int kSideDown = 2;
inline constexpr int kSideLeft = 3;
inline constexpr int kSideRight = 4;
inline constexpr int kSideCount = 4;

struct PuzzlePiece {
  int record = 0;  // index in shapeDatas
  int shapeId = 0;
  int colour = 0;
  std::vector<Vec2i> offsets;  // catalogue cells, (0, 0) first
  int width = 0;
  int height = 0;
  Vec2i start;  // anchor cell at the start
  int arrow = 0;
  bool star = false;
  int freeze = 0;          // ice steps left
  int lock = 0;            // locks left
  bool key = false;        // leaving takes one lock off every piece
  int scissors = 0;        // leaving cuts every rope of this colour (when it carries no key)
  std::vector<int> ropes{};  // rope colours, each once
  int boom = 0;            // bomb seconds, 0 none

  // Composite pieces. Glued members and embedded children are pieces of their own, listed after
  // every top-level record; `record` is then their owner's record and `child` their place in its
  // Children.
  int child = -1;           // -1 for a top-level record
  int glue = -1;            // a glued group's piece: the piece index of the record's main
  int carrier = -1;         // an embedded child: the piece index of its carrier
  int embedded = -1;        // a carrier: the piece index of the child it frees when it leaves
  int coverCount = 0;       // a cover shape: its layers (at least 1); 0 for every other piece
  std::vector<int> covers;  // the covers lying over this piece
};

struct PuzzleDoor {
  int wall = 0;       // index in wallDatas
  int side = 0;       // kSideUp .. kSideRight
  int sideIndex = 0;  // position in that side's list, in file order
  int colour = 0;
  int wallType = 0;
  std::vector<Vec2i> cells;  // DoorPoint, in file order
  int spanMin = 0;           // smallest / largest x (up, down) or y (left, right) of the cells
  int spanMax = 0;
  float along = 0;           // the door piece's place along its side (x up and down, y left and right)
  bool open = false;         // a mechanical door that starts open
  int freeze = 0;            // ice steps left
  int lock = 0;              // 0 none, 1 a right-hand (clockwise) lock, more a left-hand one
};

class Puzzle final {
 public:
  /// Reads a mapped level. Answers nothing, with a one-line reason, when the level cannot be
  /// played as written (no cells, no pieces, unknown catalogue ids, a piece off the board or on
  /// another piece, a door whose cells do not lie along its side, a glued group, carrier or cover
  /// the game would refuse) or uses a hazard that the solver does not model yet.
  static std::optional<Puzzle> FromLevel(const LevelConfig& level, std::string& error);

  int Width() const { return width_; }
  int Height() const { return height_; }
  /// A board cell (inside the board and not a hole).
  bool IsCell(Vec2i c) const { return Inside(c) && cells_[Index(c)]; }
  bool IsObstacle(Vec2i c) const { return Inside(c) && obstacles_[Index(c)]; }
  /// Colour of the floor tile on a cell, 0 for none.
  int TileColour(Vec2i c) const { return Inside(c) ? tiles_[Index(c)] : 0; }
  bool HasTiles() const { return hasTiles_; }
  bool HasObstacles() const { return hasObstacles_; }

  const std::vector<PuzzlePiece>& Pieces() const { return pieces_; }
  bool IsCover(int piece) const { return pieces_[piece].coverCount > 0; }
  /// Some cover over the piece is still on the board: the piece is hidden and takes no press.
  bool Covered(const BoardState& state, int piece) const {
    for (int c : pieces_[piece].covers)
      if (state.Present(c)) return true;
    return false;
  }
  /// Glued groups, carriers or covers.
  bool HasComposites() const { return hasComposites_; }
  /// Every door, ordered by side (up, down, left, right) and within a side by file order: the
  /// order in which the game tries them.
  const std::vector<PuzzleDoor>& Doors() const { return doors_; }

  int Index(Vec2i c) const { return c.x * height_ + c.y; }
  bool Inside(Vec2i c) const { return c.x >= 0 && c.y >= 0 && c.x < width_ && c.y < height_; }

 private:
  bool ReadBoard(const LevelConfig& level, std::string& error);
  bool ReadDoors(const LevelConfig& level, std::string& error);
  bool ReadPieces(const LevelConfig& level, std::string& error);
  bool ReadPiece(const CTreeData& s, const std::string& at, PuzzlePiece& piece, std::string& error) const;
  bool LinkCovers(std::string& error);

  int width_ = 0;
  int height_ = 0;
  std::vector<char> cells_;
  std::vector<char> obstacles_;
  std::vector<int> tiles_;
  bool hasTiles_ = false;
  bool hasObstacles_ = false;
  bool hasComposites_ = false;
  std::vector<PuzzlePiece> pieces_;
  std::vector<PuzzleDoor> doors_;
};

/// Round to the nearest integer, halves to the even one, as the game snaps shapes.
int RoundHalfEven(float v);

}  // namespace sg::levels

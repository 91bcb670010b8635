#pragma once
// LevelSketch: a level as the generator and the editor lay it out (board, holes, doors by side,
// pieces), before it is written out with its wall ring in the game's level file format.

#include <optional>
#include <vector>

#include "platform/Math.h"

namespace sg::levels {

struct SketchDoor {
  int side = 1;    // 1 up, 2 down, 3 left, 4 right
  int first = 0;   // first cell along the side: x for up and down, y for left and right
  int length = 1;  // 1..3 cells
  int colour = 1;
  bool star = false;
  bool mechanical = false;  // switches between open and closed at every departure
  bool open = false;        // a mechanical door that starts open
  int freeze = 0;           // ice on the door
  int lock = 0;             // 0 none, 1 a right-hand (clockwise) lock, 2 a left-hand one
};

struct SketchPiece {
  int shapeId = 1;
  int colour = 1;
  Vec2i anchor;  // the cell of catalogue cell (0, 0)
  int arrow = 0;
  bool star = false;
  int freeze = 0;
  int lock = 0;
  bool key = false;
  int scissors = 0;        // colour of the scissors it carries, 0 none
  std::vector<int> ropes{};  // rope colours
  int boom = 0;            // bomb seconds, 0 none
  // 1: a carrier whose first child comes out where it leaves; 2: the main of a glued group whose
  // children stand at their own anchors.
  int embedded = 0;
  std::vector<SketchPiece> children{};
  int coverCount = 0;  // a cover shape (ids 24..65): its layers
};

struct SketchTile {
  Vec2i cell;
  int colour = 1;  // walkID 1..10
};

struct SketchObstacle {
  int obstacleId = 1;
  Vec2i cell;
};

struct LevelSketch {
  int id = 0;
  int width = 5;
  int height = 5;
  std::vector<Vec2i> holes;  // cells that are not board cells
  std::vector<SketchDoor> doors;
  std::vector<SketchPiece> pieces;
  std::vector<SketchTile> tiles;
  std::vector<SketchObstacle> obstacles;
  int runTime = 60;
  // The drag hint, from a piece's cell to where it leaves.
  std::optional<Vec2i> hintFrom;
  std::optional<Vec2i> hintTo;
};

}  // namespace sg::levels

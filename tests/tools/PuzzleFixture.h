#pragma once
// Small hand-made puzzles, written out as level files and read back through the game's reader.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "LevelFile.h"
#include "LevelSketch.h"
#include "LevelWriter.h"
#include "Solver.h"

namespace sg::levels::test {

inline constexpr int kUp = 1, kDown = 2, kLeft = 3, kRight = 4;
inline constexpr int kGrey = 11;

inline SketchPiece Piece(int shapeId, int colour, Vec2i at, int arrow = 0, bool star = false) {
  return {shapeId, colour, at, arrow, star};
}

inline Puzzle Read(const LevelConfig& level) {
  std::string error;
  auto puzzle = PuzzleFromText(LevelJson(level), error);
  EXPECT_TRUE(puzzle) << error;
  return puzzle ? *puzzle : Puzzle::FromLevel(level, error).value();
}

inline Puzzle Read(const LevelSketch& sketch) { return Read(ToLevelConfig(sketch)); }

// 3 x 3: the red piece in the bottom-left corner, its door above the left column; a grey block
// sits on the column and a grey bar closes the middle row, so the block has to be pushed aside
// along the top row before the piece can go up.
inline LevelSketch Corridor() {
  LevelSketch s;
  s.width = 3;
  s.height = 3;
  s.doors = {{kUp, 0, 1, 1, false}};
  s.pieces = {Piece(1, 1, {0, 0}), Piece(1, kGrey, {0, 1}), Piece(4, kGrey, {1, 1})};
  return s;
}

// 4 x 3: four one-cell pieces on the bottom row, each under its own one-cell top door, so each
// can leave at once unless a hazard holds it.
inline LevelSketch FourColumns() {
  LevelSketch s;
  s.width = 4;
  s.height = 3;
  for (int x = 0; x < 4; ++x) {
    s.doors.push_back({kUp, x, 1, x + 1, false});
    s.pieces.push_back(Piece(1, x + 1, {x, 0}));
  }
  return s;
}

/// A top door record added by hand, for layouts the sketch cannot express (overlapping doors),
/// centred over its cells.
inline CWallData ExtraDoor(int wallType, int colour, std::initializer_list<Vec2i> cells) {
  CWallData w;
  float x = 0;
  for (Vec2i c : cells) x += static_cast<float>(c.x) / static_cast<float>(cells.size());
  w.point = {PointText(x), std::to_string(cells.begin()->y), "0"};
  w.WallType = wallType;
  w.ColorID = colour;
  w.ObjName = "door-up_" + std::to_string(cells.size());
  for (Vec2i c : cells) w.DoorPoint.push_back({std::to_string(c.x), std::to_string(c.y), "0"});
  return w;
}

}  // namespace sg::levels::test

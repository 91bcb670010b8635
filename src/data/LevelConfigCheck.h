#pragma once
// The point texts a level must have readable before it is built at all.

#include <string>

#include "data/LevelConfig.h"

namespace sg {

/// Checks, after mapping, every point part the board reads as a number, so a level either
/// loads whole or not at all: CreameraPoint y; every wall point x/y; door DoorPoint x/y as
/// integer text; shape point x/y and ShapeScale x/y (and those of the children the game reads);
/// obstacle and floor tile Point x/y; startPoint/endPoint x/y when bGuide is non-zero. z parts
/// are never checked (readers fall back to 0). Also MapData must cover Width x Height cells.
/// RunTime 1..99999 seconds. Every shape the game reads (embedded children and glued members
/// included) and every door has a ColorID 1..13; a shape's Key and Starsign are 0 or 1, its
/// Embedded 0, 1 or 2 where it is read, and a cover's cells are board cells.
/// Hazards: shape Freeze, Lock and Boom and door bFreeze within 0..999, CoverCount at most 999,
/// door bLock not negative, a shape's Scissors (when set) and each eRope entry a colour 1..13, at most 6 ropes, no
/// rope colour twice. A lock on a mechanical door is left to the board, which never puts one there.
/// Sizes: Width and Height at most 64, at most 512 shapes (group members included), 1024
/// walls, 4096 obstacles, 4096 floor tiles and 64 cells per door; every position and the
/// camera's y within -1000..1000 cells, and ShapeScale x/y of 0.01..100 either way.
/// Left to the board: unknown ShapeID/ObstacleID, empty wall or shape lists, missing templates.
bool CheckLevelConfig(const LevelConfig& level, std::string& error);

}  // namespace sg

/*
 * Passes a piece without the star flag at once; others need a star wall type.
 */
#include "StarDoorRule.h"

#include "data/WallType.h"

namespace sg::levels {

bool StarDoorRule::DoorKindAdmits(const Puzzle& puzzle, int piece, int door) const {
  return !puzzle.Pieces()[piece].star || IsStarDoor(puzzle.Doors()[door].wallType);
}

}  // namespace sg::levels

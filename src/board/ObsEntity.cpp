/*
 * Copies an obstacle's record and catalogue offsets at set-up, then turns the node's current
 * position into covered cells on request.
 */
#include "board/ObsEntity.h"

#include "shapes/CellMath.h"

#include "data/GameLevelConfigVorn.h"
#include "platform/Node.h"

namespace sg {

void ObsEntity::InitObs(const CObstacles* cObstacles) {
  if (!cObstacles) {
    GetNode()->SetActive(false);
    return;
  }
  cObsta = *cObstacles;
  const BlockShapeMapVorn* entry = GameLevelConfigVorn::FindObstacle(cObstacles->ObstacleID);
  vector2s = entry ? entry->lisPos : std::vector<Vec2i>{};
}

std::vector<Vec2i> ObsEntity::GetOtherVector() const {
  const Vec3 p = GetNode()->LocalPosition();
  const Vec2i base{FloorToCell(p.x), FloorToCell(p.y)};
  std::vector<Vec2i> cells{base};
  // Starts at 1 because offset 0 is the first cell, already added as base; an id missing from the
  // catalogue therefore still yields that one cell.
  for (std::size_t i = 1; i < vector2s.size(); ++i) cells.push_back(Vec2i{base.x + vector2s[i].x, base.y + vector2s[i].y});
  return cells;
}

}  // namespace sg

#pragma once
// The level run's seam to the board component: build it on the level object, find it again and
// forward the booster tutorial hints.

#include "data/LevelConfig.h"
#include "platform/Node.h"

namespace sg {

class LevelsEntity;

void BuildLevelBoard(Node& levelNode, LevelConfig level);
LevelsEntity* LevelBoardOf(const Node& levelNode);
void BoardGudieCreateHairdryer(LevelsEntity& board);
void BoardGudieCreateHammer(LevelsEntity& board);

}  // namespace sg

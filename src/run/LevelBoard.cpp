#include "run/LevelBoard.h"

namespace sg {

// Filled in when the board component lands.
void BuildLevelBoard(Node& /*levelNode*/, LevelConfig /*level*/) {}
LevelsEntity* LevelBoardOf(const Node& /*levelNode*/) { return nullptr; }
void BoardGudieCreateHairdryer(LevelsEntity& /*board*/) {}
void BoardGudieCreateHammer(LevelsEntity& /*board*/) {}

}  // namespace sg

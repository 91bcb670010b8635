// Board-wide steps that a departure triggers: mechanical doors, travelling door locks, ice, keys
// and scissors. The leave step calls them at their places; their rules come with the door-rule
// and hazard work, and until then they change nothing.

#include "board/LevelsEntity.h"

namespace sg {

void LevelsEntity::ReflushMechanicalDoorState(int /*state*/) {}

void LevelsEntity::ReflushJumpUnLockDoorState(float /*tim*/) {}

void LevelsEntity::ReflushJumpUnLockDoor() {}

void LevelsEntity::ReflushFreezeState() {}

void LevelsEntity::ReflushUnLockDoorState() {}

void LevelsEntity::ReflushDecreaseRopeState(int /*colour*/) {}

}  // namespace sg

#pragma once
// GameCostSystem: controller of the confirmation that restarting a level costs a life.

#include "screens/SystemBase.h"

namespace sg {

class GameCostSystem final : public SystemBase<GameCostSystem> {};

}  // namespace sg

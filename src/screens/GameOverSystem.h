#pragma once
// GameOverSystem: controller of the level result screen (won or lost).

#include "screens/SystemBase.h"

namespace sg {

class GameOverSystem final : public SystemBase<GameOverSystem> {};

}  // namespace sg

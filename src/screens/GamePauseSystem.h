#pragma once
// GamePauseSystem: controller of the pause and settings screen.

#include "screens/SystemBase.h"

namespace sg {

class GamePauseSystem final : public SystemBase<GamePauseSystem> {};

}  // namespace sg

#pragma once
// GameUseItemSystem: controller of the booster offer after a loss.

#include "screens/SystemBase.h"

namespace sg {

class GameUseItemSystem final : public SystemBase<GameUseItemSystem> {};

}  // namespace sg

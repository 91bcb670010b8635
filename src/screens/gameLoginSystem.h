#pragma once
// gameLoginSystem: controller of the store login screen.

#include "screens/SystemBase.h"

namespace sg {

class gameLoginSystem final : public SystemBase<gameLoginSystem> {};

}  // namespace sg

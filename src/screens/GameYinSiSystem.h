#pragma once
// GameYinSiSystem: controller of the privacy terms screen. Closing it leaves its view's own
// state alone (no HideView).

#include "screens/SystemBase.h"

namespace sg {

class GameYinSiSystem final : public SystemBase<GameYinSiSystem> {
 protected:
  bool CloseCallsHideView() const override { return false; }
};

}  // namespace sg

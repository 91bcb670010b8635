#pragma once
// GameRankVornSystem: controller of the rank screen. Closing it does not run the view's HideView.

#include "screens/SystemBase.h"

namespace sg {

class GameRankVornSystem final : public SystemBase<GameRankVornSystem> {
 public:
  /// Refreshes gold and lives on the rank view.
  void ReflushHP();

 protected:
  bool CloseCallsHideView() const override { return false; }
};

}  // namespace sg

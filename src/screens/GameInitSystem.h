#pragma once
// GameInitSystem: controller of the home screen.

#include "screens/SystemBase.h"

namespace sg {

class GameInitSystem final : public SystemBase<GameInitSystem> {
 public:
  /// Re-reads gold and lives on the home view (the lives record calls it when they change).
  void ReflushHP();
  /// Sets the texts the home view fills from code again, after the language changed.
  void RefreshTexts();
};

}  // namespace sg

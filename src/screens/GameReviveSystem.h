#pragma once
// GameReviveSystem: controller of the revive offer, with why it is shown.

#include "platform/Ref.h"
#include "screens/SystemBase.h"

namespace sg {

class ShapeEntity;

class GameReviveSystem final : public SystemBase<GameReviveSystem> {
 public:
  static constexpr int kShowNone = 0;
  static constexpr int kShowTimeOut = 1;
  static constexpr int kShowBomb = 2;

  /// 1: the level time ran out; 2: a bomb went off; 0: none.
  int showType = kShowNone;
  /// The shape whose bomb went off (showType 2).
  Ref<ShapeEntity> shapeEntity;

  void InitView(Node* ui) override {
    SystemBase::InitView(ui);
    showType = kShowNone;
    shapeEntity = nullptr;
  }
};

}  // namespace sg

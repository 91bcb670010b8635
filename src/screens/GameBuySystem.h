#pragma once
// GameBuySystem: controller of the booster and lives shop. The opener sets what the shop offers
// and, to hear of a purchase, a callback, then shows it; the view clears both when it hides.

#include <functional>

#include "data/GameEnums.h"
#include "screens/SystemBase.h"

namespace sg {

class GameBuySystem final : public SystemBase<GameBuySystem> {
 public:
  BuyType mBuyType = BuyType::None;
  std::function<void()> mCallBack;

  void InitView(Node* ui) override {
    SystemBase::InitView(ui);
    mBuyType = BuyType::None;
    mCallBack = nullptr;
  }
  /// Sets the offer and the callback and shows the shop.
  void Open(BuyType type, std::function<void()> callBack = {}) {
    mBuyType = type;
    mCallBack = std::move(callBack);
    ShowView();
  }
};

}  // namespace sg

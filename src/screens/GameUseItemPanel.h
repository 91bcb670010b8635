#pragma once
// GameUseItemPanel: the booster offer at the start of a level lost once before. It offers a
// hammer or a hairdryer (one of the two at random): to use at once when the player owns one, or
// to get by a rewarded advertisement when not.

#include "platform/Node.h"
#include "platform/Ref.h"
#include "screens/UIBase.h"

namespace sg {

class GameUseItemPanel final : public UIBase {
 public:
  Ref<Node> uChuizi;
  Ref<Node> uChuiAds;
  Ref<Node> uChuiUse;
  Ref<Node> uXiChengQi;
  Ref<Node> uXiAds;
  Ref<Node> uXiUse;

  void InitUI() override;
  void HideView() override {}

  void OnBtnUseChuiZi();
  void OnBtnUseChuiZiAds();
  void OnBtnUseChuiFengJi();
  void OnBtnUseChuiFengJiAds();
  void OnBtnClose();

 private:
  void Use(bool hammer);
  void GetByAds(bool hammer);
};

}  // namespace sg

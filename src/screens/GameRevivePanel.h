#pragma once
// GameRevivePanel: the revive offer when the level time ran out or a bomb went off. 900 gold or
// one rewarded advertisement buys 20 more seconds or re-arms the bombs; declining loses the level.

#include "platform/Node.h"
#include "platform/Ref.h"
#include "platform/Ui.h"
#include "screens/UIBase.h"

namespace sg {

class GameRevivePanel final : public UIBase {
 public:
  static constexpr int kRevivePrice = 900;
  static constexpr int kReviveSeconds = 20;
  /// Bomb counts after a revive.
  static constexpr int kBombReviveCount = 21;

  Ref<Node> uTime;
  Ref<Text> uTimeLevel;
  Ref<Node> mgoldfh;
  Ref<Node> madsfh;
  Ref<Node> uBoom;
  Ref<Text> uBoomLevel;
  Ref<Node> mgoldfh2;
  Ref<Node> madsfh2;

  void InitUI() override;
  void HideView() override;

  void OnBtnAdsRevive();
  void OnBtnGoldRevive();
  /// Declines: the level is lost.
  void OnBtnClose();

 private:
  /// After either purchase: the level goes on.
  void ResumeLevel();
  void AddTime();
};

}  // namespace sg

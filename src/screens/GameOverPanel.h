#pragma once
// GameOverPanel: the level result. A win pays 40 gold when the player continues and advances the
// stored level as it shows; a loss takes a life and records the failure. It leads to the next
// level (after a tutorial where one is due), a retry or home.

#include "platform/Node.h"
#include "platform/Ref.h"
#include "platform/Ui.h"
#include "screens/UIBase.h"

namespace sg {

class GameOverPanel final : public UIBase {
 public:
  static constexpr int kWinReward = 40;
  /// Wins above this level ask for an interstitial advertisement.
  static constexpr int kLastLevelWithoutInterstitial = 14;
  static constexpr float kTitleStartScale = 0.1f;
  static constexpr float kTitleSeconds = 1.0f;

  Ref<Node> uWin;
  Ref<Text> uiTxt;
  int mGold = 0;
  Ref<Node> uScaleImgzw;
  Ref<Node> uScaleImg;
  Ref<Node> uiWinBtn;
  Ref<Node> uShareBtn;
  Ref<Node> uLost;
  Ref<Text> uLevel;
  Ref<Node> uEffect;
  Ref<Node> uCanvas;
  /// The won level's caption, as the lost group has its own.
  Ref<Text> uWinLevel;

  void InitUI() override;
  void HideView() override;

  void OnBtnComplete();
  /// Pays the reward and opens the next level; also the tutorial's callback.
  /// Before a tutorial card that comes ahead of the next level: the level band names it.
  void ShowComingLevelBehindCard();
  void NextLevelData();
  void OnBtnRestart();
  /// The shop's callback after a life was bought for a retry.
  void ReflushOverBuyHP();
  void OnBtnBackMain();
  void OnBtnShare();

 private:
  void ShowLost();
  void ShowWon();
  void PlayTitle();
  void SetCanvasMode(bool inFront);
  void RetryLevel();
  bool Won() const;

  /// What this showing displays; the level run's state may have moved on by the time it hides.
  bool shownWon_ = false;
};

}  // namespace sg

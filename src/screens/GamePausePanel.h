#pragma once
// GamePausePanel: the pause menu during a level and the settings window on the home screen. It
// holds the sound, music and vibration switches (stored inverted: 0 is on); during a level it
// also continues, leaves for home (a life once the level clock has started, after an in-panel
// confirmation) and skips the level for one rewarded advertisement.

#include <optional>

#include "platform/Math.h"
#include "platform/Node.h"
#include "platform/Ref.h"
#include "platform/Ui.h"
#include "screens/UIBase.h"

namespace sg {

class GameConfig;

class GamePausePanel final : public UIBase {
 public:
  Ref<Node> uCost;
  Ref<Text> uLevel;
  Ref<Node> uSetting;
  Ref<Node> uiAudioOn;
  Ref<Node> uiMusicOn;
  Ref<Node> uiZhenDOn;
  Ref<Node> uiColorBlindOn;
  Ref<Node> btnHome;
  Ref<Node> uContinue;
  Ref<Node> uNext;
  Ref<Node> uClose;
  /// "PAUSE" in a level, "Setting" on the home screen.
  Ref<Text> uTitle;

  void InitUI() override;
  void HideView() override {}

  void OnBtnContinue();
  /// Leave for home: at once before the level clock started, else the confirmation.
  void OnBtnBackMain();
  /// Confirms leaving: one life (none with unlimited lives), then home.
  void OnBtnBackMain2();
  void OnBtnNextLevel();
  void OnBtnAudio();
  void OnBtnMusic();
  void OnBtnZhenDong();
  /// The colour-blind marks on pieces and doors, stored in the player record.
  void OnBtnColorBlind();

 private:
  void GoHome();
  /// The box at its full height in a level, fitted to the switches on home.
  void FitBox(bool inLevel);
  /// How far home's settings rows move down, half of what the box loses.
  static constexpr float kSettingsOnlyShift = 245;
  struct Layout {
    Vec2 box;
    Vec3 setting, title;
  };
  std::optional<Layout> laidOut_;
  /// A switch press: flips the stored value (0 is on) and its on-mark.
  static void Flip(int (GameConfig::*get)() const, void (GameConfig::*set)(int), const Ref<Node>& mark);
};

}  // namespace sg

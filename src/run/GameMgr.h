#pragma once
// GameMgr: boots the game (binds every screen controller to its view in a fixed order, clears any
// level, then decides between the privacy terms, the login and the home screen), owns the error
// box and the display language.

#include <string_view>

#include "data/GameEnums.h"
#include "platform/Node.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Singleton.h"
#include "platform/Ui.h"

namespace sg {

class GameMgr final : public Singleton<GameMgr> {
 public:
  /// How long the error box stays up.
  static constexpr float kErrorShowSeconds = 1.0f;
  /// The warning that progress is not being saved is longer to read than a one-word error.
  static constexpr float kStoreWarningSeconds = 3.0f;

  Ref<Node> uiInitPanel;
  Ref<Node> uiLevelPanel;
  Ref<Node> uiOverPanel;
  Ref<Node> uiCostPanel;
  Ref<Node> uiBuyPanel;
  Ref<Node> uiGuidePanel;
  Ref<Node> uiRankVornPanel;
  Ref<Node> uiRevivePanel;
  Ref<Node> uiUseItemPanel;
  Ref<Node> uiPause;
  Ref<Node> uiLogin;
  Ref<Node> uiYingSi;
  Ref<Node> uErrorlog;
  Ref<Text> txtErrorlog;
  LanguageEnum language = LanguageEnum::None;
  RoutineHandle mTime;

  /// The consent, login and home decision.
  void InitShow();
  void InitGameLanguage();
  /// The display language chosen on the command line. Before the boot it is kept and applied
  /// right after InitGameLanguage; after it, it applies at once and the labels on screen follow.
  void SetDisplayLanguage(LanguageEnum lang);
  /// Shows `v` in the error box for `seconds`; dropped (answering false) while the box is already
  /// showing.
  bool ShowError(std::string_view v, float seconds = kErrorShowSeconds);
  bool IsErrorShowing() const;

  void Awake() override;
  void Start() override;
  void Update(float dt) override;
  void OnDestroy() override;

 private:
  Routine HideErrorLater(float seconds);
  /// Tells the player once, in the error box, when the store starts keeping progress in memory
  /// only; again only after it has saved everything and then refuses once more.
  void WarnOfUnsavedProgress();
  void BindScreens();
  /// Fills every label of every view from the text table in the current language.
  void RefillLabels();

  LanguageEnum requestedLanguage_ = LanguageEnum::None;
  bool booted_ = false;
  bool storeWarned_ = false;
};

}  // namespace sg

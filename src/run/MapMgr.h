#pragma once
// MapMgr: the level run. Builds the level for the stored level number as its own child, runs the
// level clock, tears the level down, shakes the board and holds the rope and scissors tints.

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "data/GameEnums.h"
#include "data/LevelConfig.h"
#include "platform/Math.h"
#include "platform/Node.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Singleton.h"

namespace sg {

class LevelsEntity;

class MapMgr final : public Singleton<MapMgr> {
 public:
  static constexpr float kClockTick = 1.0f;
  static constexpr float kClockEndWait = 0.1f;
  static constexpr float kShakeWait = 0.001f;
  /// A shake lasts 1.8 s of fixed 0.05 s steps.
  static constexpr int kShakeSteps = 36;
  static constexpr float kShakeRangeX = 1.5f;
  static constexpr float kShakeRangeY = 0.6f;
  static constexpr float kShakeStartAmount = 0.1f;
  static constexpr float kShakeCutOff = 0.02f;
  /// showType of the revive offer when the clock ran out.
  static constexpr int kReviveTimeOut = 1;

  MapMgr();

  /// Tint colours by colour id (1..11).
  std::map<int, Color> wallColors;
  Ref<Node> LevObj;
  bool bStart = false;
  bool bPlay = false;
  GameRunState gameRunState = GameRunState::None;
  int gameTime = 180;
  int GameRunTime = 0;
  RoutineHandle runtime;
  float shakeAmount = kShakeStartAmount;
  Vec3 originalPosition{};
  float decreaseFactor = 1;
  RoutineHandle shakeCoro;

  void InitMap();
  std::optional<LevelConfig> GetLevelConfig(int lv);
  void StartGame();
  Routine RunGameKeepTime();
  void DestroyMap();
  void ClearMap();
  void ShakePane();
  Routine Shake();
  void GudieCreateHairdryer();
  void GudieCreateHammer();

  /// The current board, or null when no level is built.
  LevelsEntity* Board() const;

  /// Adds a screen whose visibility holds the level clock (shop, leave-cost, pause, revive,
  /// booster offer): `isShown` answers whether it is showing now.
  void AddClockPausingScreen(std::function<bool()> isShown);
  template <class Controller>
  void AddClockPausingScreen() {
    AddClockPausingScreen([] { return Controller::IsShowing(); });
  }
  /// Whether one of those screens is showing.
  bool IsClockPausedByScreen() const;

 private:
  void StopShake();
  void DestroyChildren();
  /// The board on its way out reads no more pointer.
  void StopBoardInput();

  std::vector<std::function<bool()>> clockPausingScreens_;
};

}  // namespace sg

#include "run/MapMgr.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "board/LevelsEntity.h"
#include "data/LevelConfigReader.h"
#include "platform/Log.h"
#include "platform/Palette.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "progress/GameConfig.h"
#include "screens/GameLevelSystem.h"
#include "screens/GameReviveSystem.h"

namespace sg {

namespace {

/// wallColors holds the tints of colour ids 1..11.
constexpr int kTintedColourIds = 11;

}  // namespace

MapMgr::MapMgr() {
  for (int id = 1; id <= kTintedColourIds; ++id) wallColors[id] = palette::OfColourId(id);
}

std::optional<LevelConfig> MapMgr::GetLevelConfig(int lv) {
  const std::optional<std::string> text = GetScene()->Resources().LoadText("Config/level" + std::to_string(lv));
  if (!text) {
    Log::Error(fmt::format("Failed to load level {0} !", lv));
    return std::nullopt;
  }
  std::string error;
  std::optional<LevelConfig> level = ParseLevelConfig(*text, error);
  if (!level) Log::Error(fmt::format("Failed to read level {0}: {1}", lv, error));
  return level;
}

void MapMgr::InitMap() {
  DestroyMap();
  GameConfig* config = GameConfig::Instance();
  if (!config) {
    Log::Error("InitMap: no player record in the scene");
    return;
  }
  const int stored = config->GameLevelID();
  const int lv = std::min(stored, config->MaxLevelID);
  std::optional<LevelConfig> level = GetLevelConfig(lv);
  if (!level) return;
  Node* levelNode = GetNode()->CreateChild("level" + std::to_string(stored));
  LevObj = levelNode;
  const int runTime = level->RunTime;
  // A board whose build stopped early stays as it is (its error is logged) and is never played.
  if (!levelNode->AddComponent<LevelsEntity>()->InitLevel(std::move(level))) return;
  gameTime = runTime;
  GameRunTime = runTime;
  GameLevelSystem::Instance().SetInitUI();
  bStart = true;
  bPlay = false;
}

void MapMgr::StartGame() {
  if (bPlay) return;
  bPlay = true;
  StopRoutine(runtime);
  runtime = StartRoutine(RunGameKeepTime());
}

Routine MapMgr::RunGameKeepTime() {
  co_await NextFrame{};
  // A level won before the clock's first frame (a tap on a piece that already fits its door) is
  // over: starting the clock now would undo the win and the result would show a loss.
  if (gameRunState == GameRunState::Win) co_return;
  gameRunState = GameRunState::None;
  bStart = true;
  GameLevelSystem::Instance().StartRunTimeCorotinue();
  while (bStart && GameRunTime > 0) {
    co_await Seconds{kClockTick};
    if (!IsClockPausedByScreen()) --GameRunTime;
  }
  co_await Seconds{kClockEndWait};
  if (bStart && GameRunTime <= 0 && gameRunState == GameRunState::None) {
    Log::Info("level clock ran out");
    GameReviveSystem& revive = GameReviveSystem::Instance();
    revive.showType = kReviveTimeOut;
    revive.ShowView();
  }
  bStart = false;
  GameLevelSystem::Instance().StopRunTime();
}

void MapMgr::DestroyChildren() {
  for (const auto& child : GetNode()->Children()) GetScene()->Destroy(child.get());
}

void MapMgr::DestroyMap() {
  StopBoardInput();
  DestroyChildren();
  if (Node* level = LevObj.get()) GetScene()->Destroy(level);
  LevObj = nullptr;
  bStart = false;
  StopRoutine(runtime);
  gameRunState = GameRunState::None;
  StopShake();
}

void MapMgr::ClearMap() {
  bStart = false;
  StopBoardInput();
  DestroyChildren();
  if (Node* level = LevObj.get()) GetScene()->Destroy(level);
  StopRoutine(runtime);
  LevObj = nullptr;
}

void MapMgr::StopShake() {
  // A shake cut short would leave the board off its place, and the next shake would take that
  // displaced spot as home.
  if (GetScene()->IsRoutineRunning(shakeCoro)) {
    GetNode()->SetLocalPosition(originalPosition);
    shakeAmount = kShakeStartAmount;
  }
  StopRoutine(shakeCoro);
}

void MapMgr::ShakePane() {
  StopShake();
  shakeCoro = StartRoutine(Shake());
}

Routine MapMgr::Shake() {
  Node* node = GetNode();
  Random& random = GetScene()->Services().GetRandom();
  originalPosition = node->LocalPosition();
  co_await Seconds{kShakeWait};
  for (int step = 0; step < kShakeSteps; ++step) {
    const float dx = random.Range(-kShakeRangeX, kShakeRangeX) * shakeAmount;
    const float dy = random.Range(-kShakeRangeY, kShakeRangeY) * shakeAmount;
    node->SetLocalPosition(originalPosition + Vec3{dx, dy, 0});
    co_await Seconds{kShakeWait};
    shakeAmount *= decreaseFactor;
    if (shakeAmount < kShakeCutOff) shakeAmount = 0;
  }
  node->SetLocalPosition(originalPosition);
  shakeAmount = kShakeStartAmount;
}

void MapMgr::StopBoardInput() {
  // The board goes at the end of the frame; until then it must not read the pointer, or a tap
  // meant for what replaces it would start its clock and, in time, its revive offer.
  if (LevelsEntity* board = Board()) board->SetEnabled(false);
}

LevelsEntity* MapMgr::Board() const {
  Node* level = LevObj.get();
  return level ? level->GetComponent<LevelsEntity>() : nullptr;
}

void MapMgr::GudieCreateHairdryer() {
  if (LevelsEntity* board = Board()) board->GudieCreateHairdryer();
}

void MapMgr::GudieCreateHammer() {
  if (LevelsEntity* board = Board()) board->GudieCreateHammer();
}

void MapMgr::AddClockPausingScreen(std::function<bool()> isShown) {
  clockPausingScreens_.push_back(std::move(isShown));
}

bool MapMgr::IsClockPausedByScreen() const {
  return std::any_of(clockPausingScreens_.begin(), clockPausingScreens_.end(), [](const auto& shown) { return shown(); });
}

}  // namespace sg

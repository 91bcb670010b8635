/*
 * Builds a board from one level record. InitLevel stores the record first, because camera
 * placement reads it back from levelCfg, then runs the builders in sequence and stops at the first
 * that answers false. Nothing built up to that point is undone here, so the caller must heed the
 * result. BoardBuilt is raised only once every step has succeeded.
 */
#include "board/LevelsEntity.h"

#include <cstdlib>

#include "data/PlayFlow.h"
#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "progress/GameConfig.h"

namespace sg {
namespace {

constexpr float kCameraDepth = -30.f;
constexpr int kZoomedOutLevel = 10;
constexpr double kZoomedOutExtra = 2.8;
constexpr double kReferenceAspect = 0.5625;  // 9:16

}  // namespace

// Matched exactly against the node names under the pointer while the clock waits; a press on one
// of these leaves it waiting.
LevelsEntity::LevelsEntity()
    // "btnReplayGame" joins the list so that a first press on restart does not start the clock:
    // restarting an untouched level would otherwise cost a life.
    : uibtn{"btnexit", "btnTime", "btnstop", "btnHairdrye", "btnHammer", "btnbuygold", "btnReplayGame", "btnHint"} {}

int LevelsEntity::StoredLevelId() const {
  GameConfig* config = GameConfig::Instance();
  return config ? config->GameLevelID() : 0;
}

// Only logs: the caller still has to return false to stop the build.
void LevelsEntity::BuildFault(const std::string& what) const {
  Log::Error("level " + std::to_string(StoredLevelId()) + " build stopped: " + what);
}

Node* LevelsEntity::Layer(const char* name) {
  Node* layer = GetNode()->Find(name);
  if (!layer) layer = GetNode()->CreateChild(name);
  layer->SetLocalPosition({0, 0, 0});
  return layer;
}

// Example: a 6 x 8 board on 1080 x 1920 starts at 6.8 and becomes 6.8 * 1.4375 = 9.775; on 1080 x
// 2400 the last step multiplies that by 1.25, giving about 12.22.
float LevelsEntity::FitCameraSize(int width, int height, int screenWidth, int screenHeight, int levelId) {
  const double w = width;
  double s = 0;
  if (width <= 5) {
    s = width == 4 ? w + 1.6 : w + 1.2;
  } else if (std::abs(static_cast<long long>(width) - height) <= 1) {
    s = width >= 7 ? w + 0.3 : w + 0.8;
  } else {
    s = width >= 8 ? w + 0.3 : w + 0.8;
  }
  // Whole-number division: 0 for a portrait screen or a zero height, 1 or more once the width
  // reaches the height. Portrait therefore scales s by 1.4375, and a square screen by 0.4375.
  const int q = screenHeight > 0 ? screenWidth / screenHeight : 0;
  const double d = q - kReferenceAspect;
  if (q > 0)
    s = s - (1 - d) * s;
  else
    s = s + (d + 1) * s;
  // Added before the tall-screen scaling, so the extra grows with it.
  if (levelId == kZoomedOutLevel) s += kZoomedOutExtra;
  // The fit is for a 9:16 screen. A taller one shows the same width, so the board keeps its size
  // and the extra height goes to the margins above and below it.
  if (screenWidth > 0 && static_cast<long long>(screenHeight) * 9 > static_cast<long long>(screenWidth) * 16)
    s *= static_cast<double>(screenHeight) / screenWidth * kReferenceAspect;
  return static_cast<float>(s);
}

bool LevelsEntity::PlaceCamera() {
  Scene* scene = GetScene();
  Node* cameraNode = scene ? scene->Find("Main Camera") : nullptr;
  if (!cameraNode) {
    Log::Error("scene main camera is null !");
    return false;
  }
  uiCamera = &scene->Camera();
  auto y = ReadFloat(levelCfg->CreameraPoint.y);
  if (!y) {
    BuildFault("CreameraPoint.y is not a number");
    return false;
  }
  // Midpoint of columns 0 to Width - 1: a width of 6 gives x = 2.5.
  const Vec3 at{static_cast<float>(levelCfg->Width) * 0.5f - 0.5f, *y, kCameraDepth};
  uiCamera->position = at;
  cameraNode->SetPosition(at);
  uiCamera->size = FitCameraSize(levelCfg->Width, levelCfg->Height, uiCamera->screenWidth, uiCamera->screenHeight,
                                 levelCfg->ID);
  return true;
}

bool LevelsEntity::InitLevel(std::optional<LevelConfig> levelConfig) {
  if (!levelConfig) {
    Log::Error("levelConfig is null !");
    return false;
  }
  levelCfg = std::move(levelConfig);
  GetNode()->SetLocalPosition({0, 0, 0});
  if (!PlaceCamera()) return false;
  chackWin = false;
  gameRunTime = levelCfg->RunTime;

  // Refers into levelCfg, so no builder may replace the record while this runs.
  const LevelConfig& cfg = *levelCfg;
  if (!CreateMap(cfg.Width, cfg.Height, cfg.MapData)) return false;
  if (!CreateWall(cfg.wallDatas)) return false;
  if (!CreaterWalk(cfg.walkDatas)) return false;
  if (!CreateShape(cfg.shapeDatas)) return false;
  if (!CreateObs(cfg.obstacles)) return false;
  CreaterHairdrye();
  if (cfg.bGuide != 0 && !CreateGuide(cfg.startPoint, cfg.endPoint)) return false;

  PlayFlow::Current().Raise({PlayEvent::BoardBuilt, this});
  return true;
}

}  // namespace sg

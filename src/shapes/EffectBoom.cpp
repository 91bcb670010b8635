#include "shapes/EffectBoom.h"

#include <utility>

#include "guides/VibrationHelper.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "progress/GameConfig.h"
#include "run/MapMgr.h"

namespace sg {
namespace {
constexpr float kSelfRemoval = 0.01f;
}

void EffectBoom::InitBoom(std::function<void()> callback) {
  bBoom = std::move(callback);
  StopRoutine(playCoro_);
  playCoro_ = StartRoutine(PlayBoom());
}

Routine EffectBoom::PlayBoom() {
  const GameConfig* config = GameConfig::Instance();
  if (!config || config->GetopenzhendongOnOff() == 0) VibrationHelper::VibrateShort();  // 0 is on
  if (MapMgr* run = MapMgr::Instance()) run->ShakePane();
  co_await Seconds{kBlastSeconds};
  if (bBoom) bBoom();
  GetScene()->Destroy(GetNode(), kSelfRemoval);
}

}  // namespace sg

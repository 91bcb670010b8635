/*
 * Runs the blast as one routine: feedback at once, then the wait, the callback and the removal of
 * the node.
 */
#include "shapes/EffectBoom.h"

#include <utility>

#include "data/PlayFlow.h"
#include "platform/VibrationHelper.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "progress/GameConfig.h"

namespace sg {
namespace {
constexpr float kSelfRemoval = 0.01f;
}

void EffectBoom::InitBoom(std::function<void()> callback) {
  bBoom = std::move(callback);
  // A repeated call restarts the wait, so an earlier run can't fire the callback too.
  StopRoutine(playCoro_);
  playCoro_ = StartRoutine(PlayBoom());
}

Routine EffectBoom::PlayBoom() {
  const GameConfig* config = GameConfig::Instance();
  // With no config, vibration counts as on.
  if (!config || config->GetopenzhendongOnOff() == 0) VibrationHelper::VibrateShort();  // 0 is on
  PlayFlow::Current().Raise(PlayEvent::BombBlast);
  co_await Seconds{kBlastSeconds};
  if (bBoom) bBoom();
  GetScene()->Destroy(GetNode(), kSelfRemoval);
}

}  // namespace sg

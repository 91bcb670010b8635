#include "platform/Tween.h"

namespace sg {

void TweenManager::Tick(float) {}
void TweenManager::KillAll() {}

}  // namespace sg

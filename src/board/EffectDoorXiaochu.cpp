/*
 * Shows the listed parts of a door's exit effect and, in Start, schedules the removal of its node
 * after a time chosen from Lengh.
 */
#include "board/EffectDoorXiaochu.h"

#include <algorithm>

#include "platform/Node.h"
#include "platform/Scene.h"

namespace sg {

void EffectDoorXiaochu::InitEffect(const std::vector<int>& index) {
  for (std::size_t p = 0; p < uEffect.size(); ++p) {
    if (!uEffect[p]) continue;
    const bool listed = std::find(index.begin(), index.end(), static_cast<int>(p)) != index.end();
    uEffect[p]->SetActive(listed);
  }
}

float EffectDoorXiaochu::LifeSeconds(float lengh) {
  // Exact matches: 1 gives 0.6 and 2 gives 0.8, while other values, 0 and 1.5 included, get 1.1.
  if (lengh == 1.f) return 0.6f;
  if (lengh == 2.f) return 0.8f;
  return 1.1f;
}

void EffectDoorXiaochu::Start() {
  if (Scene* scene = GetScene()) scene->Destroy(GetNode(), LifeSeconds(Lengh));
}

}  // namespace sg

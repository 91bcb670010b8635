/*
 * Leaves the countdown to the scene's delayed Destroy, keeping no timer itself.
 */
#include "guides/EffectShanGuang.h"

#include "platform/Scene.h"

namespace sg {

void EffectShanGuang::OnEnable() { GetScene()->Destroy(GetNode(), kLifeSeconds); }

}  // namespace sg

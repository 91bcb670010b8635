/*
 * Leaves the countdown to the scene, so no Update is needed.
 */
#include "guides/XiChenQi.h"

#include "platform/Scene.h"

namespace sg {

void XiChenQi::OnEnable() { GetScene()->Destroy(GetNode(), kLifeSeconds); }

}  // namespace sg

#include "art/TimedRemoval.h"

#include "platform/Scene.h"

namespace sg {

void TimedRemoval::Start() {
  if (Scene* scene = GetScene()) scene->Destroy(GetNode(), seconds_);
}

}  // namespace sg

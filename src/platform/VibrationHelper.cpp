#include "platform/VibrationHelper.h"

#include <fmt/format.h>

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Services.h"

namespace sg {

void VibrationHelper::VibrateShort() {
  if (Scene* scene = Scene::Current()) scene->Services().GetVibrator().Vibrate(kShortMilliseconds);
}

void VibrationHelper::Awake() { instance = this; }

void VibrationHelper::Start() {
  // The desktop has no runtime permissions; the request is noted and its answer, as on the
  // phone, is not examined.
  Log::Info(fmt::format("request permission {}", kPermission));
}

void VibrationHelper::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

}  // namespace sg

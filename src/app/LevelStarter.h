#pragma once
// Opens the stored level once, right after the boot's own start (which opens the home screen),
// as the home screen's start button would.

#include "platform/Component.h"

namespace sg {

class LevelStarter final : public Component {
 public:
  bool startLevel = true;

  void Start() override;
};

}  // namespace sg

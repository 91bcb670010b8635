#pragma once
// Opens the stored level once, as the home screen's start button would: right after the boot's
// own start when the player is already past the privacy terms and the login, else as soon as
// they are done.

#include "platform/Component.h"

namespace sg {

class LevelStarter final : public Component {
 public:
  bool startLevel = true;

  void Start() override { Update(0); }
  void Update(float dt) override;
};

}  // namespace sg

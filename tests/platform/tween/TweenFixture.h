#pragma once
// A scene stepped at the headless host's 1/60 s, with its tween manager at hand.

#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Tween.h"

namespace sg {

inline constexpr float kFrame = 1.f / 60.f;

class TweenScene : public ::testing::Test {
 protected:
  TweenScene() { Log::SetEcho(false); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Frame(kFrame);
  }
  Scene scene;
  TweenManager& tweens = scene.Tweens();
};

}  // namespace sg

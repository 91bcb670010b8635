#include <gtest/gtest.h>

#include "platform/Scene.h"

TEST(Scene, Smoke) {
  sg::Scene scene;
  EXPECT_NE(scene.Root(), nullptr);
}

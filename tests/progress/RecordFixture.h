#pragma once
// A headless scene whose player record starts on a store the test has filled first.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/headless/HeadlessHost.h"
#include "progress/GameConfig.h"

namespace sg::testing {

class RecordTest : public ::testing::Test {
 protected:
  static constexpr double kNow = 1'700'000'000;  // 2023-11-14 22:13:20 UTC

  RecordTest() : host_(Options()) {
    Log::SetEcho(false);
    Log::TakeLines();
  }

  static HeadlessHost::Options Options() {
    HeadlessHost::Options o;
    o.nowUtc = kNow;
    return o;
  }

  Scene& GetScene() { return host_.GetScene(); }
  Prefs& Store() { return GetScene().Services().GetPrefs(); }
  std::int64_t Now() { return host_.WallClock().NowUtc(); }

  /// Adds the record to the scene, which runs its start-up.
  GameConfig& StartRecord() { return *GetScene().CreateNode("GameConfig")->AddComponent<GameConfig>(); }

  /// A store that has played before: level 7, `lives` lives.
  void SeedPlayer(int lives) {
    Store().SetInt("tap_gamelevel", 7);
    Store().SetInt("tap_levelHP", lives);
  }

  bool LifeCountdownRuns(const GameConfig& c) { return GetScene().IsRoutineRunning(c.huifuCoro); }

  static std::vector<std::string> ErrorLines() {
    std::vector<std::string> out;
    for (const auto& line : Log::TakeLines())
      if (line.level == LogLine::Level::Error) out.push_back(line.text);
    return out;
  }

  HeadlessHost host_;
};

}  // namespace sg::testing

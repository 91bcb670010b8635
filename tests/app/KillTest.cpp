#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::string kWin = std::string(SLIDEGATE_TEST_DATA) + "/../app/scenario/files/win_on_file_store.json";

// Starts the game on a scenario with its store in `dataDir`; answers the process id.
pid_t Launch(const std::string& scenario, const fs::path& dataDir) {
  const pid_t child = fork();
  if (child == 0) {
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    execl(SLIDEGATE_BINARY, SLIDEGATE_BINARY, "--scenario", scenario.c_str(), "--data-dir", dataDir.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  return child;
}

int Wait(pid_t child) {
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

// The store as the next start leaves it: a scenario that only boots on it and dumps.
nlohmann::json PrefsAfterNextStart(const fs::path& dataDir) {
  const fs::path check = dataDir / "check.json";
  std::ofstream(check) << R"({"store": "file", "steps": [{"frames": 2}, {"dump": "after"}]})";
  const std::string cmd = std::string("'") + SLIDEGATE_BINARY + "' --scenario '" + check.string() + "' --data-dir '" +
                          dataDir.string() + "' 2>/dev/null";
  std::string out;
  if (FILE* pipe = popen(cmd.c_str(), "r")) {
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    pclose(pipe);
  }
  const nlohmann::json dump = nlohmann::json::parse(out, nullptr, false);
  return dump.is_object() ? dump["prefs"] : nlohmann::json();
}

// A won level killed at moments spread over the whole run, from boot to the next level on
// screen: the next start always holds the level before the win with its gold, or the level after
// it with the 40 gold paid, never the level after with the gold lost.
TEST(KilledDuringAWin, TheNextStartHasTheLevelAndItsRewardOrNeither) {
  const fs::path root = fs::temp_directory_path() / ("slidegate_kill_" + std::to_string(getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "whole");
  const auto started = Clock::now();
  ASSERT_EQ(Wait(Launch(kWin, root / "whole")), 0);
  const auto whole = Clock::now() - started;
  const nlohmann::json played = PrefsAfterNextStart(root / "whole");
  ASSERT_EQ(played["tap_gamelevel"], 13);
  ASSERT_EQ(played["tap_levelGold"], 140);

  constexpr int kKills = 16;
  int before = 0, after = 0;
  for (int k = 0; k < kKills; ++k) {
    const fs::path dir = root / std::to_string(k);
    fs::create_directories(dir);
    const pid_t child = Launch(kWin, dir);
    std::this_thread::sleep_for(whole * (k + 0.5) / kKills);
    kill(child, SIGKILL);
    Wait(child);
    if (!fs::exists(dir / "prefs.db")) continue;  // killed before the store was made
    const nlohmann::json prefs = PrefsAfterNextStart(dir);
    SCOPED_TRACE(prefs.dump());
    ASSERT_TRUE(prefs.is_object());
    const int level = prefs["tap_gamelevel"];
    const int gold = prefs["tap_levelGold"];
    if (level == 1 && gold == 0) continue;  // killed before the scenario's record was stored: a first start
    EXPECT_TRUE((level == 12 && gold == 100) || (level == 13 && gold == 140));
    EXPECT_EQ(prefs.value("tap_pendingGold", 0), 0);
    (level == 13 ? after : before) += 1;
  }
  RecordProperty("KilledBeforeTheWin", before);
  RecordProperty("KilledAfterTheWin", after);
  fs::remove_all(root);
}

}  // namespace

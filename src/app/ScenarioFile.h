#pragma once
// A scenario file read and checked: the start-up settings and the steps. Everything that makes
// a file invalid (not JSON, an unknown key or step, a value of the wrong kind or out of range)
// is found here, before the game starts, and told in one line.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ScenarioStep.h"
#include "platform/Prefs.h"
#include "prototype/PrototypeScene.h"

namespace sg {

class ScenarioFile final {
 public:
  enum class Start { Boot, Level };

  static constexpr int kDefaultScreenWidth = 1080;
  static constexpr int kDefaultScreenHeight = 1920;
  static constexpr int kMaxScreenSide = 16384;
  static constexpr int kMaxLevel = 300;
  static constexpr int kMaxStepFrames = 1'000'000;
  static constexpr double kMaxStepSeconds = kMaxStepFrames / 60.0;
  /// Far above any scenario written by hand or by the tests (a few kB, level records included).
  static constexpr std::size_t kMaxFileBytes = 16 * 1024 * 1024;
  static constexpr int kMaxNesting = 64;

  std::map<std::string, Prefs::Value> prefs;
  std::optional<double> now;
  std::optional<std::uint64_t> seed;
  int screenWidth = kDefaultScreenWidth;
  int screenHeight = kDefaultScreenHeight;
  std::string ads = "test";
  /// Display language, "zh" (the game's default) or "en".
  std::string lang = "zh";
  std::string login = "ok";
  /// How the simulated ad network misbehaves (store provider only).
  struct AdNet {
    int delayFrames = 0;
    int failStarts = 0;
    std::map<std::string, int> failLoads;  // by format: open, banner, inter, reward
  } adnet;
  bool bAndroid = false;
  /// "store": "file" plays on the SQLite store in the data folder instead of one in memory.
  bool fileStore = false;
  /// Level records by level number, as the text of a level file.
  std::map<int, std::string> levels;
  Start start = Start::Boot;
  /// A prototype board to open after the boot instead of a level.
  std::optional<PrototypeScene> prototype;
  std::vector<ScenarioStep> steps;

  /// The scenario in `text`, or nothing with `error` set to one line saying what is wrong.
  static std::optional<ScenarioFile> Parse(std::string_view text, std::string& error);
  /// Reads and parses a file; a file that cannot be read is an error as well.
  static std::optional<ScenarioFile> Read(const std::filesystem::path& file, std::string& error);
};

}  // namespace sg

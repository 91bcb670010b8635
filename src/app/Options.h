#pragma once
// The command line of the slidegate program.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

namespace sg {

struct AppOptions {
  static constexpr int kMaxLevel = 300;
  static constexpr int kMaxFrames = 1'000'000;
  static constexpr int kMinSide = 64;
  static constexpr int kMaxSide = 8192;

  std::optional<int> level;               // --level N: stored as the current level before the game boots
  std::string lang;                       // --lang en|zh
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::filesystem::path> resources;
  std::string ads;                        // --ads test|sim|store
  std::string login = "ok";               // --login: the simulated store's answer
  std::optional<std::uint64_t> seed;
  bool headless = false;
  bool demo = false;        // --demo: the draggable demo box instead of the game
  bool colorBlind = false;  // --colorblind: every colour also carries its own glyph
  std::optional<std::filesystem::path> scenario;
  std::optional<std::filesystem::path> screenshot;
  std::string screen;       // --screen home|level|result: the screen a headless run shows
  bool dump = false;        // --dump: the state as one JSON line at the end of a headless run
  std::optional<int> frames;  // a window run ends after them too
  std::optional<std::pair<int, int>> size;  // --size WxH: the window's or the screenshot's pixels
  bool stats = false;         // --stats: frame-time figures of a window run on stderr at its end
  std::string renderer = "auto";  // --renderer auto|gpu|software: the window's renderer
  std::optional<std::filesystem::path> prototype;  // --prototype FILE: the prototype board of that scene
  std::optional<int> editLevel;                     // --edit N: the editor on Config/levelN.json
  std::optional<std::filesystem::path> editFile;    // --edit FILE: the editor on that level file

  /// Whether the run has no window: every option that needs the headless host implies it.
  bool RunsHeadless() const { return headless || scenario || screenshot || dump || !screen.empty(); }
};

class CommandLine final {
 public:
  enum class Result { Run, Help, Error };
  /// Reads argv into `out`. On Error, `error` holds one line naming the option and the problem.
  static Result Parse(int argc, const char* const* argv, AppOptions& out, std::string& error);
  static std::string HelpText();
};

}  // namespace sg

#pragma once
// The headless scenario runner behind `slidegate --scenario FILE`: boots the game on the
// headless host from the file's settings, plays its steps through the real input path and
// prints each dump as one JSON line on standard output.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/ScenarioFile.h"
#include "platform/headless/HeadlessHost.h"

namespace sg {

struct GameObjects;

struct ScenarioOptions {
  /// Folder of the text resources (level files).
  std::filesystem::path resources;
  /// Opened after the boot in place of the scenario's own prototype board, if any.
  std::optional<PrototypeScene> prototype;
  /// Puts its own mode (the level editor) in the booted scene in place of the start screen.
  std::function<void(Scene&)> open;
  /// Folder of the preferences store of a scenario that plays on the file store; the user's
  /// data folder when not set.
  std::optional<std::filesystem::path> dataDir;
};

/// Exit status: 0 the file was read and every step ran; 2 the file is not a valid scenario
/// (one line on standard error says why); 1 the game failed while running. Never throws.
int RunScenario(const std::filesystem::path& file, const ScenarioOptions& options);

class ScenarioRunner final {
 public:
  static constexpr int kExitOk = 0;
  static constexpr int kExitFailure = 1;
  static constexpr int kExitInvalid = 2;

  ScenarioRunner(ScenarioFile file, const ScenarioOptions& options);
  ~ScenarioRunner();
  ScenarioRunner(const ScenarioRunner&) = delete;
  ScenarioRunner& operator=(const ScenarioRunner&) = delete;

  /// Boots and plays every step, or the steps up to the one at which the game asked to quit
  /// (with one line on standard error when steps were left). On a step that cannot run, answers
  /// kExitInvalid with `error` set to one line.
  int Run(std::string& error);
  /// The host the steps played on, once Run has booted it (null before).
  HeadlessHost* Host() { return host_.get(); }
  /// Whether the game asked to quit; the run stopped at that step, and nothing more plays.
  bool Quit() const;

 private:
  void Boot();
  void StartLevel(const GameObjects& objects);
  /// Runs one step; answers "" or why it could not run.
  std::string RunStep(const ScenarioStep& step);
  std::string ClickButton(const std::string& name);
  /// Ends the simulated advertisement on screen: "reward", "close" or "error".
  std::string EndAd(const std::string& outcome);
  std::string DeliverCompliance(int code);
  /// Runs frames until the simulated store and ad network have answered what they were asked.
  void SettleStore();
  static constexpr int kSettleFrames = 30;
  Vec2 Pixels(const ScenarioStep& step) const;

  ScenarioFile file_;
  ScenarioOptions options_;
  std::unique_ptr<HeadlessHost> host_;
};

}  // namespace sg

// slidegate: the command line, the scene assembly and the choice of host.

#include <cstdio>
#include <exception>
#include <string>

#include <fmt/format.h>

#include "app/DemoScene.h"
#include "app/GameScene.h"
#include "app/Options.h"
#include "app/ScenarioRunner.h"
#include "platform/DataDir.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/UiSystem.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/SdlHost.h"

namespace {

using sg::AppOptions;

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
constexpr int kDefaultHeadlessFrames = 60;
constexpr int kDefaultScreenshotFrames = 1;
constexpr const char* kCurrentLevelKey = "tap_gamelevel";

void Prepare(sg::Scene& scene, const AppOptions& o, bool persistentPrefs) {
  scene.Resources().SetRoot(o.resources.value_or(SLIDEGATE_RESOURCES));
  if (o.seed) scene.Services().GetRandom().Seed(*o.seed);
  // Runs without a window keep their hands off the player's own store unless told where it is.
  if (persistentPrefs || o.dataDir)
    scene.Services().SetPrefs(sg::OpenPrefsInDataDir(o.dataDir.value_or(sg::DefaultDataDir())));
  if (o.level) scene.Services().GetPrefs().SetInt(kCurrentLevelKey, *o.level);
  scene.Ui().colorBlind = o.colorBlind;
  if (o.demo)
    sg::BuildDemoScene(scene);
  else
    sg::BuildGameScene(scene, {o.lang, true});
}

int RunHeadless(const AppOptions& o) {
  sg::HeadlessHost::Options hostOptions;
  if (o.screenshot) {
    hostOptions.screenWidth = sg::SdlHost::kDefaultWidth;
    hostOptions.screenHeight = sg::SdlHost::kDefaultHeight;
  }
  if (o.seed) hostOptions.seed = *o.seed;
  sg::HeadlessHost host(hostOptions);
  Prepare(host.GetScene(), o, false);
  if (o.scenario && !o.screenshot)
    sg::Log::Info(fmt::format("the scenario runner is not built yet: {} was not played", o.scenario->string()));
  host.Frames(o.frames.value_or(o.screenshot ? kDefaultScreenshotFrames : kDefaultHeadlessFrames));
  if (!o.screenshot) return 0;
  std::string error;
  if (!sg::SaveScreenshot(host.GetScene(), o.screenshot->string(), error)) {
    std::fprintf(stderr, "slidegate: %s\n", error.c_str());
    return kExitFailure;
  }
  return 0;
}

int RunWindow(const AppOptions& o) {
  sg::SdlHost host;
  Prepare(host.GetScene(), o, true);
  std::string error;
  if (!host.Open({}, error)) {
    std::fprintf(stderr, "slidegate: %s\n", error.c_str());
    return kExitFailure;
  }
  return host.Run();
}

}  // namespace

int main(int argc, char** argv) {
  AppOptions options;
  std::string error;
  switch (sg::CommandLine::Parse(argc, argv, options, error)) {
    case sg::CommandLine::Result::Help:
      std::fputs(sg::CommandLine::HelpText().c_str(), stdout);
      return 0;
    case sg::CommandLine::Result::Error:
      std::fprintf(stderr, "slidegate: %s (try --help)\n", error.c_str());
      return kExitUsage;
    case sg::CommandLine::Result::Run: break;
  }
  try {
    if (options.scenario && !options.screenshot) return sg::RunScenario(*options.scenario, {options.resources.value_or(SLIDEGATE_RESOURCES)});
    if (options.headless || options.scenario || options.screenshot) return RunHeadless(options);
    return RunWindow(options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "slidegate: %s\n", e.what());
    return kExitFailure;
  }
}

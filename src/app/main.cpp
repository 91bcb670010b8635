// slidegate: the command line, the scene assembly and the choice of host.

#include <cstdio>
#include <exception>
#include <iostream>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "app/DemoScene.h"
#include "app/GameScene.h"
#include "app/Options.h"
#include "app/ScenarioDump.h"
#include "app/ScenarioFile.h"
#include "app/ScenarioRunner.h"
#include "editor/LevelEditor.h"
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
#include "prototype/PrototypeStarter.h"
#include "screens/ScreenPicture.h"
#include "services/AdsProviders.h"
#include "services/StoreProvider.h"

namespace {

using sg::AppOptions;

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
constexpr int kDefaultHeadlessFrames = 60;
constexpr int kDefaultScreenshotFrames = 1;
constexpr const char* kDumpLabel = "end";

// The scene of --prototype, read before anything starts.
std::optional<sg::PrototypeScene> gPrototype;

bool Editing(const AppOptions& o) { return o.editLevel || o.editFile; }

// What --edit opens: the level file and the number the game plays it as.
sg::editor::EditorOptions EditorFor(const AppOptions& o, bool scripted) {
  sg::editor::EditorOptions e;
  e.waitForSolver = scripted;
  if (o.editLevel) {
    e.level = *o.editLevel;
    e.file = std::filesystem::path(o.resources.value_or(SLIDEGATE_RESOURCES)) / "Config" / ("level" + std::to_string(e.level) + ".json");
    return e;
  }
  e.file = *o.editFile;
  const std::string stem = e.file.stem().string();
  int n = 0;
  if (stem.starts_with("level") && stem.size() > 5 && stem.size() <= 8 && stem.find_first_not_of("0123456789", 5) == std::string::npos)
    n = std::stoi(stem.substr(5));
  e.level = n >= 1 && n <= AppOptions::kMaxLevel ? n : 1;
  return e;
}

void OpenEditor(sg::Scene& scene, const sg::editor::EditorOptions& e) {
  scene.CreateNode("LevelEditor")->AddComponent<sg::editor::LevelEditor>()->options = e;
}

void Prepare(sg::Scene& scene, const AppOptions& o, bool persistentPrefs) {
  scene.Resources().SetRoot(o.resources.value_or(SLIDEGATE_RESOURCES));
  if (o.seed) scene.Services().GetRandom().Seed(*o.seed);
  // Runs without a window keep their hands off the player's own store unless told where it is.
  // Their throwaway store has the privacy terms agreed, so its pictures show the game.
  if (persistentPrefs || o.dataDir)
    scene.Services().SetPrefs(sg::OpenPrefsInDataDir(o.dataDir.value_or(sg::DefaultDataDir())));
  else if (o.screen != "privacy")
    scene.Services().GetPrefs().SetInt("tap_UserAgreeYingSi", 1);
  scene.Ui().colorBlind = o.colorBlind;
  if (o.demo) {
    sg::BuildDemoScene(scene);
  } else {
    // Without a choice the facade adds its own provider: the store provider over the desktop's
    // simulated store and ad network. Runs without a window are checks and pictures of the game:
    // they play with the test provider unless told otherwise.
    const auto answer = sg::tap::StoreSdkSim::AnswerNamed(o.login).value_or(sg::tap::StoreSdkSim::Answer::Ok);
    // The editor and the prototype board play without advertisements.
    const std::string ads = o.ads.empty() ? (o.RunsHeadless() || Editing(o) || gPrototype ? "test" : "store") : o.ads;
    if (ads == "store")
      sg::UseStoreProviderByDefault(scene.Resources(), answer);
    else
      sg::PlaceAds(scene, ads, false);
    // The window opens on the home screen, which itself starts level 1 on the very first visit;
    // runs without a window open the stored level unless --screen says otherwise.
    const bool openLevel = o.RunsHeadless() && o.screen.empty() && !gPrototype && !Editing(o);
    sg::BuildGameScene(scene, {.lang = o.lang, .startLevel = openLevel, .level = o.level});
  }
  if (gPrototype) scene.CreateNode("PrototypeStarter")->AddComponent<sg::PrototypeStarter>()->prototype = *gPrototype;
  if (Editing(o)) OpenEditor(scene, EditorFor(o, o.RunsHeadless()));
}

// The end of a run without a window: the state dump and the picture, as asked.
int Finish(sg::HeadlessHost& host, const AppOptions& o) {
  if (o.dump) std::cout << sg::ScenarioDump::Make(kDumpLabel, host.GetScene()) << '\n' << std::flush;
  if (!o.screenshot) return 0;
  std::string error;
  if (!sg::SaveScreenshot(host.GetScene(), o.screenshot->string(), error)) {
    std::fprintf(stderr, "slidegate: %s\n", error.c_str());
    return kExitFailure;
  }
  return 0;
}

int RunHeadless(const AppOptions& o) {
  sg::HeadlessHost::Options hostOptions;
  if (o.screenshot) {
    hostOptions.screenWidth = o.size ? o.size->first : sg::SdlHost::kDefaultWidth;
    hostOptions.screenHeight = o.size ? o.size->second : sg::SdlHost::kDefaultHeight;
  }
  if (o.seed) hostOptions.seed = *o.seed;
  sg::HeadlessHost host(hostOptions);
  Prepare(host.GetScene(), o, false);
  if (!o.screen.empty()) {
    host.Frame();  // the boot runs at the first frame
    std::string error;
    if (!sg::ScreenPicture::Open(host, o.screen, error)) {
      std::fprintf(stderr, "slidegate: --screen %s: %s\n", o.screen.c_str(), error.c_str());
      return kExitFailure;
    }
  }
  host.Frames(o.frames.value_or(o.screenshot ? kDefaultScreenshotFrames : kDefaultHeadlessFrames));
  return Finish(host, o);
}

// A scenario's steps, then --frames more frames, then its last state and picture when asked.
int PlayScenario(const AppOptions& o) {
  sg::ScenarioOptions scenarioOptions{o.resources.value_or(SLIDEGATE_RESOURCES), gPrototype, {}, o.dataDir};
  if (Editing(o)) scenarioOptions.open = [e = EditorFor(o, true)](sg::Scene& scene) { OpenEditor(scene, e); };
  if (!o.screenshot && !o.dump && !o.frames) return sg::RunScenario(*o.scenario, scenarioOptions);
  std::string error;
  std::optional<sg::ScenarioFile> file = sg::ScenarioFile::Read(*o.scenario, error);
  int status = sg::ScenarioRunner::kExitInvalid;
  std::optional<sg::ScenarioRunner> runner;
  if (file) {
    runner.emplace(std::move(*file), scenarioOptions);
    status = runner->Run(error);
  }
  if (status != sg::ScenarioRunner::kExitOk) {
    std::cout.flush();
    std::fprintf(stderr, "slidegate: scenario %s: %s\n", o.scenario->string().c_str(), error.c_str());
    return status;
  }
  sg::HeadlessHost& host = *runner->Host();
  host.GetScene().Ui().colorBlind = o.colorBlind;  // it changes the drawing only
  if (o.frames && !runner->Quit()) host.Frames(*o.frames);
  return Finish(host, o);
}

int RunWindow(const AppOptions& o) {
  sg::SdlHost host;
  // The editor plays its levels on a store of its own, never the player's.
  Prepare(host.GetScene(), o, !Editing(o));
  std::string error;
  sg::SdlHost::Options windowOptions;
  windowOptions.maxFrames = o.frames;
  windowOptions.stats = o.stats;
  sg::ParseRendererWish(o.renderer, windowOptions.renderer);
  if (o.size) windowOptions.width = o.size->first, windowOptions.height = o.size->second;
  if (!host.Open(windowOptions, error)) {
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
    if (options.prototype) {
      gPrototype = sg::PrototypeScene::Read(*options.prototype, error);
      if (!gPrototype) {
        std::fprintf(stderr, "slidegate: --prototype %s: %s\n", options.prototype->string().c_str(), error.c_str());
        return kExitUsage;
      }
    }
    if (options.scenario) return PlayScenario(options);
    if (options.RunsHeadless()) return RunHeadless(options);
    return RunWindow(options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "slidegate: %s\n", e.what());
    return kExitFailure;
  }
}

#include "app/ScenarioRunner.h"

#include <fmt/format.h>

#include <exception>
#include <iostream>

#include "app/ScenarioButtons.h"
#include "app/ScenarioDump.h"
#include "platform/DataDir.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/Ui.h"
#include "app/BootGame.h"
#include "run/GameMgr.h"
#include "prototype/PrototypeStarter.h"
#include "run/MapMgr.h"
#include "services/AdsProviders.h"
#include "services/AdsSim.h"
#include "services/StoreProvider.h"
#include "services/adnet/AdSdkSim.h"
#include "screens/GameInitSystem.h"
#include "screens/GameLevelSystem.h"

namespace sg {

namespace {

using Kind = ScenarioStep::Kind;
constexpr const char* kConsentKey = "tap_UserAgreeYingSi";

void PrintError(const std::filesystem::path& file, const std::string& error) {
  std::cout.flush();
  std::cerr << "slidegate: scenario " << file.string() << ": " << error << std::endl;
}

}  // namespace

ScenarioRunner::ScenarioRunner(ScenarioFile file, const ScenarioOptions& options)
    : file_(std::move(file)), options_(options) {}

ScenarioRunner::~ScenarioRunner() = default;

void ScenarioRunner::Boot() {
  HeadlessHost::Options hostOptions;
  hostOptions.screenWidth = file_.screenWidth;
  hostOptions.screenHeight = file_.screenHeight;
  if (file_.now) hostOptions.nowUtc = *file_.now;
  if (file_.seed) hostOptions.seed = *file_.seed;
  host_ = std::make_unique<HeadlessHost>(hostOptions);
  Scene& scene = host_->GetScene();
  scene.Resources().SetRoot(options_.resources);
  for (const auto& [number, text] : file_.levels) scene.Resources().SetTextOverride("Config/level" + std::to_string(number), text);
  std::unique_ptr<Prefs> prefs = file_.fileStore ? OpenPrefsInDataDir(options_.dataDir.value_or(DefaultDataDir()))
                                                 : std::make_unique<MemoryPrefs>();
  // Most scenarios are about play: a file that does not say otherwise has agreed to the privacy
  // terms ("tap_UserAgreeYingSi": 0 plays a first start). A store on file keeps what it holds.
  Prefs::Values seeded;
  if (!file_.fileStore || !prefs->HasKey(kConsentKey)) seeded.emplace_back(kConsentKey, 1);
  for (const auto& [key, value] : file_.prefs) seeded.emplace_back(key, value);
  prefs->SetAll(seeded);
  scene.Services().SetPrefs(std::move(prefs));
  PlaceAds(scene, file_.ads, file_.bAndroid);
  if (tap::StoreSdkSim* store = SimulatedStore())
    store->answer = tap::StoreSdkSim::AnswerNamed(file_.login).value_or(tap::StoreSdkSim::Answer::Ok);
  if (adnet::AdSdkSim* network = SimulatedNetwork()) {
    network->extraDelayFrames = file_.adnet.delayFrames;
    network->failStarts = file_.adnet.failStarts;
    using Format = adnet::AdSdkSim::Format;
    const std::pair<const char*, Format> formats[] = {
        {"open", Format::Open}, {"banner", Format::Banner}, {"inter", Format::Inter}, {"reward", Format::Reward}};
    for (const auto& [name, format] : formats)
      if (auto it = file_.adnet.failLoads.find(name); it != file_.adnet.failLoads.end())
        network->failLoads[format] = it->second;
  }

  const GameObjects objects = BootGame(scene);
  if (objects.mgr && file_.lang == "en") objects.mgr->SetDisplayLanguage(LanguageEnum::En);
  host_->Frame();  // the boot runs at the first frame and opens its screen
  SettleStore();   // with the store provider, its login answer opens the next screen
  if (options_.prototype) file_.prototype = options_.prototype;
  if (options_.open)
    options_.open(scene);
  else if (file_.prototype)
    OpenPrototype(scene, *file_.prototype);
  else if (file_.start == ScenarioFile::Start::Level)
    StartLevel(objects);
}

void ScenarioRunner::StartLevel(const GameObjects& objects) {
  // The level screen opens in place of the home screen, as its start control does, but without
  // the lives check: a scenario that starts on the level always has it on screen. A first visit
  // has opened it already; showing it again would build the board a second time.
  GameLevelSystem* level = GameLevelSystem::Existing();
  if (level && level->uiView) {
    if (level->IsShow()) return;
    level->ShowView();
    if (GameInitSystem* home = GameInitSystem::Existing()) home->CloseView();
    return;
  }
  if (objects.map) objects.map->InitMap();
}

int ScenarioRunner::Run(std::string& error) {
  Log::SetEcho(false);  // every line reaches the dumps instead; stdout carries dumps only
  Log::TakeLines();
  Boot();
  for (std::size_t i = 0; i < file_.steps.size(); ++i) {
    const ScenarioStep& step = file_.steps[i];
    if (std::string problem = RunStep(step); !problem.empty()) {
      error = fmt::format("step {}: {}", step.index, problem);
      return kExitInvalid;
    }
    // The game asked to quit (the privacy terms declined, the editor left): the run ends here,
    // as the window closes.
    if (Quit()) {
      if (i + 1 < file_.steps.size()) {
        std::cout.flush();
        const std::size_t left = file_.steps.size() - i - 1;
        std::cerr << "slidegate: scenario: the game quit at step " << step.index << "; "
                  << (left == 1 ? std::string("the step after it was") : fmt::format("the {} steps after it were", left))
                  << " not played" << std::endl;
      }
      break;
    }
  }
  std::cout.flush();
  return kExitOk;
}

bool ScenarioRunner::Quit() const { return host_ && host_->GetScene().Services().App().QuitRequested(); }

Vec2 ScenarioRunner::Pixels(const ScenarioStep& step) const {
  switch (step.kind) {
    case Kind::PressPx:
    case Kind::MovePx:
    case Kind::TapPx:
      return step.point;
    default:
      return host_->WorldToPixels(step.point);
  }
}

std::string ScenarioRunner::RunStep(const ScenarioStep& step) {
  HeadlessHost& host = *host_;
  switch (step.kind) {
    case Kind::Frames:
      host.Frames(step.frames);
      break;
    case Kind::Seconds:
      host.RunSeconds(step.seconds);
      break;
    case Kind::Press:
    case Kind::PressPx:
      host.PressPixels(Pixels(step));
      break;
    case Kind::Move:
    case Kind::MovePx:
      host.DragPixels(Pixels(step), step.frames);
      break;
    case Kind::Release:
      host.Release();
      host.Frame();
      break;
    case Kind::Tap:
    case Kind::TapPx:
      host.TapPixels(Pixels(step));
      break;
    case Kind::Button:
      return ClickButton(step.text);
    case Kind::Ad:
      return EndAd(step.text);
    case Kind::Compliance:
      return DeliverCompliance(step.code);
    case Kind::Background:
    case Kind::Foreground:
      host.GetScene().Services().App().NotifyPause(step.kind == Kind::Background);
      break;
    case Kind::Clock:
      host.WallClock().Advance(step.seconds);
      break;
    case Kind::Key:
      host.PressKey(*KeyPress::Named(step.text));
      host.Frame();
      break;
    case Kind::Dump:
      std::cout << ScenarioDump::Make(step.text, host.GetScene()) << '\n' << std::flush;
      break;
  }
  return "";
}

std::string ScenarioRunner::ClickButton(const std::string& name) {
  std::string error;
  Button* button = scenario::FindVisibleButton(host_->GetScene(), name, error);
  if (!button) return error;
  // Press, frame, release, frame at the centre of its rectangle.
  if (!host_->TapButton(*button)) return "\"button\": the button \"" + name + "\" is not visible";
  return "";
}

void ScenarioRunner::SettleStore() {
  // Bounded: a network told to answer late answers after the step, while the next steps play.
  for (int i = 0; i < kSettleFrames; ++i) {
    const tap::StoreSdkSim* store = SimulatedStore();
    const adnet::AdSdkSim* network = SimulatedNetwork();
    if (!(store && store->Busy()) && !(network && network->Busy())) break;
    host_->Frame();
  }
}

std::string ScenarioRunner::DeliverCompliance(int code) {
  tap::StoreSdkSim* store = SimulatedStore();
  if (!store) return "\"compliance\": the scenario does not play with the simulated store (\"ads\": \"store\")";
  store->DeliverCompliance(code);
  SettleStore();
  host_->Frame();
  return "";
}

std::string ScenarioRunner::EndAd(const std::string& outcome) {
  if (adnet::AdSdkSim* network = SimulatedNetwork()) {
    const auto end = adnet::AdSdkSim::OutcomeNamed(outcome);
    if (!end || !network->End(*end)) return "\"ad\": no simulated advertisement is on screen";
    SettleStore();
    host_->Frame();  // what the advertisement's answer opens settles, as after a button
    return "";
  }
  if (outcome != "reward" && outcome != "close" && outcome != "error" && outcome != "fail")
    return "\"ad\": \"" + outcome + "\" needs the simulated ad network (\"ads\": \"store\")";
  AdsSim* sim = SimulatedAds();
  if (!sim)
    return "\"ad\": the scenario does not play with simulated advertisements (\"ads\": \"sim\" or \"store\")";
  const AdsSim::Outcome end = outcome == "reward" ? AdsSim::Outcome::Reward
                              : outcome == "close" ? AdsSim::Outcome::Close
                                                   : AdsSim::Outcome::Error;
  if (!sim->End(end)) return "\"ad\": no simulated advertisement is on screen";
  host_->Frame();  // what the advertisement's answer opens settles, as after a button
  return "";
}

int RunScenario(const std::filesystem::path& file, const ScenarioOptions& options) {
  try {
    std::string error;
    std::optional<ScenarioFile> scenario = ScenarioFile::Read(file, error);
    if (!scenario) {
      PrintError(file, error);
      return ScenarioRunner::kExitInvalid;
    }
    ScenarioRunner runner(std::move(*scenario), options);
    const int status = runner.Run(error);
    if (status != ScenarioRunner::kExitOk) PrintError(file, error);
    return status;
  } catch (const std::exception& e) {
    PrintError(file, fmt::format("the game failed while running: {}", e.what()));
  } catch (...) {
    PrintError(file, "the game failed while running");
  }
  return ScenarioRunner::kExitFailure;
}

}  // namespace sg

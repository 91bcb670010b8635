// slidegate in a browser page: the game on the SDL host, driven by the page's own frame loop, with
// the player's record in the browser's storage. The page passes its address's query as options
// (?lang=en&level=3 is --lang en --level 3).

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <string>

#include "app/GameScene.h"
#include "app/Options.h"
#include "app/web/WebProbe.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/UiSystem.h"
#include "platform/sdl/SdlHost.h"
#include "platform/web/BrowserStorage.h"
#include "services/AdsProviders.h"
#include "services/StoreProvider.h"

namespace {

constexpr const char* kResourceRoot = "/resources";  // packed with the page by the build

sg::SdlHost* gHost = nullptr;  // lives as long as the page
std::string gProbe;

// The options a page address may carry; the rest of the command line has no meaning in a page.
bool WebOptions(const sg::AppOptions& o, std::string& error) {
  if (o.RunsHeadless() || o.prototype || o.editLevel || o.editFile || o.demo) {
    error = "this option does not apply to the page";
    return false;
  }
  return true;
}

}  // namespace

extern "C" {

/// The browser's back gesture, which the page turns into a call here: the phone's back key.
EMSCRIPTEN_KEEPALIVE void slidegate_back() {
  if (gHost) gHost->GetScene().Input().PressBack();
}

/// What is on screen, as JSON, for the page's tests: see WebProbe.h.
EMSCRIPTEN_KEEPALIVE const char* slidegate_probe() {
  if (!gHost) return "null";
  gProbe = sg::web::Probe(gHost->GetScene());
  return gProbe.c_str();
}

/// Starts the probe's frame figures afresh (a measurement of what follows).
EMSCRIPTEN_KEEPALIVE void slidegate_forget_frames() { sg::web::ForgetFrames(); }

}  // extern "C"

int main(int argc, char** argv) {
  sg::AppOptions o;
  std::string error;
  if (sg::CommandLine::Parse(argc, argv, o, error) != sg::CommandLine::Result::Run || !WebOptions(o, error)) {
    sg::Log::Error("page options: " + error + "; the game starts without them");
    o = {};
  }
  gHost = new sg::SdlHost;
  sg::Scene& scene = gHost->GetScene();
  scene.Resources().SetRoot(kResourceRoot);
  if (o.seed) scene.Services().GetRandom().Seed(*o.seed);
  scene.Services().SetPrefs(sg::web::OpenBrowserPrefs());
  scene.Ui().colorBlind = o.colorBlind;
  const auto answer = sg::tap::StoreSdkSim::AnswerNamed(o.login).value_or(sg::tap::StoreSdkSim::Answer::Ok);
  if (o.ads.empty() || o.ads == "store")
    sg::UseStoreProviderByDefault(scene.Resources(), answer);
  else
    sg::PlaceAds(scene, o.ads, false);
  sg::BuildGameScene(scene, {.lang = o.lang, .startLevel = false, .level = o.level});

  // The page's size in CSS pixels; the host draws at the device's pixels and follows resizes.
  double cssW = 0, cssH = 0;
  emscripten_get_element_css_size("#canvas", &cssW, &cssH);
  sg::SdlHost::Options windowOptions;
  if (cssW >= 1 && cssH >= 1) windowOptions.width = static_cast<int>(cssW), windowOptions.height = static_cast<int>(cssH);
  windowOptions.afterFrame = [](double seconds, bool drawn) {
    sg::web::CountFrame(seconds, drawn);
    if (drawn) EM_ASM({ if (Module.onFrameDrawn) Module.onFrameDrawn(); });
  };
  if (!gHost->Open(windowOptions, error)) {
    std::fprintf(stderr, "slidegate: %s\n", error.c_str());
    return 1;
  }
  return gHost->Run();  // the page's loop runs the frames from here on
}

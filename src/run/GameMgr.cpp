#include "run/GameMgr.h"

#include <string>

#include "data/GameLevelConfigVorn.h"
#include "platform/Scene.h"
#include "progress/GameConfig.h"
#include "run/MapMgr.h"

namespace sg {

namespace {
constexpr std::string_view kAdsObjectName = "Ads";

int CurrentLanguage() {
  const GameMgr* mgr = GameMgr::Instance();
  return static_cast<int>(mgr ? mgr->language : LanguageEnum::Zw);
}
}  // namespace

void GameMgr::Awake() { GameLevelConfigVorn::SetLanguageSource(&CurrentLanguage); }

void GameMgr::Start() {
  InitGameLanguage();
  BindScreens();
  if (MapMgr* map = MapMgr::Instance()) map->DestroyMap();
  // The privacy terms (GameYinSiSystem, uiYingSi) are bound and hidden here, and the login
  // screen (gameLoginSystem, uiLogin) bound and shown, once those screens exist.
  if (Node* box = uErrorlog.get()) box->SetActive(false);
  InitShow();
}

void GameMgr::BindScreens() {
  // Each screen's controller is bound to its root and closed here, in this order, as the screens
  // are built: home (uiInitPanel), level (uiLevelPanel), shop (uiBuyPanel), result
  // (uiOverPanel), leave-cost (uiCostPanel), pause (uiPause), guide (uiGuidePanel), rank
  // (uiRankVornPanel), revive (uiRevivePanel), booster offer (uiUseItemPanel).
}

void GameMgr::InitShow() {
  GameConfig* config = GameConfig::Instance();
  if (!config || config->GetUserAgreeYingSi() == 0) {
    // Nothing else starts until the player accepts the privacy terms (GameYinSiSystem).
    return;
  }
  Scene* scene = GetScene();
  if (!scene->Find(kAdsObjectName, true)) scene->CreateNode(std::string(kAdsObjectName));
  // The advertising facade on "Ads" is initialised here, the privacy screen hidden, and the
  // store login started or the home screen shown, once those services and screens exist.
}

void GameMgr::InitGameLanguage() { language = LanguageEnum::Zw; }

bool GameMgr::IsErrorShowing() const {
  const Node* box = uErrorlog.get();
  return box && box->ActiveSelf();
}

void GameMgr::ShowError(std::string_view v) {
  Node* box = uErrorlog.get();
  if (!box || box->ActiveSelf()) return;
  box->SetLocalPosition({0, 0, 0});
  box->SetAsLastSibling();
  box->SetActive(true);
  if (Text* text = txtErrorlog.get()) text->text = std::string(v);
  StopRoutine(mTime);
  mTime = StartRoutine(HideErrorLater());
}

Routine GameMgr::HideErrorLater() {
  co_await Seconds{kErrorShowSeconds};
  if (Node* box = uErrorlog.get()) box->SetActive(false);
}

void GameMgr::OnDestroy() {
  GameLevelConfigVorn::SetLanguageSource(nullptr);
  Singleton<GameMgr>::OnDestroy();
}

}  // namespace sg

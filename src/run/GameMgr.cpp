#include "run/GameMgr.h"

#include <string>

#include "data/GameLevelConfigVorn.h"
#include "data/GameTexts.h"
#include "data/UITextString.h"
#include "screens/AdsLink.h"
#include "screens/GameBuySystem.h"
#include "screens/GameCostSystem.h"
#include "screens/GameGuideSystem.h"
#include "screens/GameInitSystem.h"
#include "screens/GameLevelSystem.h"
#include "screens/GameOverSystem.h"
#include "screens/GamePauseSystem.h"
#include "screens/GameRankVornSystem.h"
#include "screens/GameReviveSystem.h"
#include "screens/GameUseItemSystem.h"
#include "screens/GameYinSiSystem.h"
#include "screens/gameLoginSystem.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "progress/GameConfig.h"
#include "run/MapMgr.h"

namespace sg {

namespace {

template <class Controller>
void Bind(const Ref<Node>& root) {
  Controller& controller = Controller::Instance();
  controller.InitView(root.get());
  controller.CloseView();
}

int CurrentLanguage() {
  const GameMgr* mgr = GameMgr::Instance();
  return static_cast<int>(mgr ? mgr->language : LanguageEnum::Zw);
}
}  // namespace

void GameMgr::Awake() { GameLevelConfigVorn::SetLanguageSource(&CurrentLanguage); }

void GameMgr::Start() {
  InitGameLanguage();
  if (requestedLanguage_ != LanguageEnum::None) language = requestedLanguage_;
  // Views built before the language was known filled their labels in none; the ones that stay
  // shown from here on (the login screen under the privacy notice) would keep them.
  RefillLabels();
  BindScreens();
  if (MapMgr* map = MapMgr::Instance()) map->DestroyMap();
  Bind<GameYinSiSystem>(uiYingSi);
  gameLoginSystem& login = gameLoginSystem::Instance();
  login.InitView(uiLogin.get());
  login.ShowView();
  if (Node* box = uErrorlog.get()) box->SetActive(false);
  booted_ = true;
  InitShow();
}

void GameMgr::BindScreens() {
  Bind<GameInitSystem>(uiInitPanel);
  Bind<GameLevelSystem>(uiLevelPanel);
  Bind<GameBuySystem>(uiBuyPanel);
  Bind<GameOverSystem>(uiOverPanel);
  Bind<GameCostSystem>(uiCostPanel);
  Bind<GamePauseSystem>(uiPause);
  Bind<GameGuideSystem>(uiGuidePanel);
  Bind<GameRankVornSystem>(uiRankVornPanel);
  Bind<GameReviveSystem>(uiRevivePanel);
  Bind<GameUseItemSystem>(uiUseItemPanel);
  if (MapMgr* map = MapMgr::Instance()) {
    map->AddClockPausingScreen<GameBuySystem>();
    map->AddClockPausingScreen<GameCostSystem>();
    map->AddClockPausingScreen<GamePauseSystem>();
    map->AddClockPausingScreen<GameReviveSystem>();
    map->AddClockPausingScreen<GameUseItemSystem>();
  }
}

void GameMgr::InitShow() {
  // Nothing starts before the privacy terms are accepted; the login screen stays open under them.
  const GameConfig* config = GameConfig::Instance();
  if (!config || config->GetUserAgreeYingSi() == 0) {
    GameYinSiSystem::Instance().ShowView();
    return;
  }
  const bool loggedIn = AdsLink::StartServices(*GetScene());
  GameYinSiSystem::Instance().CloseView();
  if (!loggedIn) {
    gameLoginSystem::Instance().OnLogin();
    return;
  }
  GameInitSystem::Instance().ShowView();
  gameLoginSystem::Instance().CloseView();
}

void GameMgr::InitGameLanguage() { language = LanguageEnum::Zw; }

void GameMgr::SetDisplayLanguage(LanguageEnum lang) {
  requestedLanguage_ = lang;
  if (!booted_) return;
  language = lang;
  RefillLabels();
  // The home screen's start caption is set from code.
  GameInitSystem::Instance().RefreshTexts();
}

void GameMgr::RefillLabels() {
  // Labels fill themselves from the table when shown; the ones on screen now are filled again.
  if (Scene* scene = GetScene())
    for (UITextString* label : scene->Root()->GetComponentsInChildren<UITextString>(true)) label->OnEnable();
}

bool GameMgr::IsErrorShowing() const {
  const Node* box = uErrorlog.get();
  return box && box->ActiveSelf();
}

bool GameMgr::ShowError(std::string_view v, float seconds) {
  Node* box = uErrorlog.get();
  if (!box || box->ActiveSelf()) return false;
  box->SetLocalPosition({0, 0, 0});
  box->SetAsLastSibling();
  box->SetActive(true);
  if (Text* text = txtErrorlog.get()) text->text = std::string(v);
  StopRoutine(mTime);
  mTime = StartRoutine(HideErrorLater(seconds));
  return true;
}

Routine GameMgr::HideErrorLater(float seconds) {
  co_await Seconds{seconds};
  if (Node* box = uErrorlog.get()) box->SetActive(false);
}

void GameMgr::Update(float) { WarnOfUnsavedProgress(); }

void GameMgr::WarnOfUnsavedProgress() {
  const Scene* scene = GetScene();
  if (!booted_ || !scene) return;
  if (!scene->Services().GetPrefs().HoldsUnsavedWrites()) {
    storeWarned_ = false;
    return;
  }
  // A box already up with another message leaves the warning for a later frame.
  if (!storeWarned_) storeWarned_ = ShowError(GameTexts::Get("store.unsaved"), kStoreWarningSeconds);
}

void GameMgr::OnDestroy() {
  GameLevelConfigVorn::SetLanguageSource(nullptr);
  Singleton<GameMgr>::OnDestroy();
}

}  // namespace sg

/*
 * Drives the screen controllers directly to bring up a named screen, without going through button
 * presses. The dialogs and the result are laid over a real level, so their branches call OpenLevel
 * first and give up with its error when no level was built. Known checks a name against the same
 * list that the error text prints.
 */
#include "screens/ScreenPicture.h"

#include "progress/GameConfig.h"
#include "run/MapMgr.h"
#include "screens/GameInitSystem.h"
#include "screens/GameLevelSystem.h"
#include "screens/GameBuySystem.h"
#include "screens/GameGuideSystem.h"
#include "screens/GamePauseSystem.h"
#include "screens/GameReviveSystem.h"
#include "screens/GameYinSiSystem.h"
#include "screens/gameLoginSystem.h"
#include "screens/GameOverSystem.h"

namespace sg {

namespace {

// ShowView returns nothing, so success is judged by whether the map holds a level object
// afterwards.
bool OpenLevel(std::string& error) {
  GameLevelSystem::Instance().ShowView();
  GameInitSystem::Instance().CloseView();
  const MapMgr* map = MapMgr::Instance();
  if (map && map->LevObj) return true;
  error = "the current level could not be built";
  return false;
}
}  // namespace

// Cuts kNames at each bar and compares whole pieces, so "level" matches but "lev" does not. After
// the last name there is no bar, and rest becomes empty to end the loop.
bool ScreenPicture::Known(std::string_view screen) {
  for (std::string_view rest = kNames; !rest.empty();) {
    const std::size_t bar = rest.find('|');
    if (rest.substr(0, bar) == screen) return true;
    rest = bar == std::string_view::npos ? std::string_view{} : rest.substr(bar + 1);
  }
  return false;
}

bool ScreenPicture::Show(std::string_view screen, std::string& error) {
  if (screen == "home") {
    // The board is cleared before the level view closes and the home view is shown.
    if (MapMgr* map = MapMgr::Instance()) map->ClearMap();
    GameLevelSystem::Instance().CloseView();
    GameInitSystem::Instance().ShowView();
  } else if (screen == "level") {
    if (!OpenLevel(error)) return false;
  } else if (screen == "result") {
    if (!OpenLevel(error)) return false;
    // As the board's win sequence leaves it: the clock stopped, the level won, the result shown.
    MapMgr* map = MapMgr::Instance();
    // No null check is needed: OpenLevel returned true only because the map exists.
    map->bStart = false;
    map->gameRunState = GameRunState::Win;
    GameOverSystem::Instance().ShowView();
  } else if (screen == "pause") {
    if (!OpenLevel(error)) return false;
    GamePauseSystem::Instance().ShowView();
  } else if (screen == "shop") {
    if (!OpenLevel(error)) return false;
    GameBuySystem::Instance().Open(BuyType::ChuiZi);
  } else if (screen == "revive") {
    if (!OpenLevel(error)) return false;
    // Set before ShowView, which runs the panel's InitUI at once, so the reason is already in
    // place by then.
    GameReviveSystem::Instance().showType = GameReviveSystem::kShowTimeOut;
    GameReviveSystem::Instance().ShowView();
  } else if (screen == "guide") {
    if (!OpenLevel(error)) return false;
    GameGuideSystem& guide = GameGuideSystem::Instance();
    const GameConfig* config = GameConfig::Instance();
    const auto index = config ? guide.GuideIndexOf(config->GameLevelID()) : std::nullopt;
    if (!index) {
      error = "the current level has no tutorial card";
      return false;
    }
    // A booster's card opens by itself with its board; the others open on the way in.
    if (!guide.IsShow()) {
      // The index counts from 0 while GuideType keeps 0 for None, hence the + 1: index 0 is
      // SevenGuide, index 2 HammerGuide.
      guide.guideType = static_cast<GuideType>(*index + 1);
      guide.ShowView();
    }
  } else if (screen == "privacy") {
    GameYinSiSystem::Instance().ShowView();
  } else if (screen == "login") {
    GameYinSiSystem::Instance().CloseView();
    gameLoginSystem::Instance().ShowView();
  } else {
    error = "unknown screen \"" + std::string(screen) + "\" (" + std::string(kNames) + ")";
    return false;
  }
  return true;
}

}  // namespace sg

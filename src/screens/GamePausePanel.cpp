#include "screens/GamePausePanel.h"

#include <algorithm>

#include "data/GameLevelConfigVorn.h"
#include "guides/GameSound.h"
#include "platform/Scene.h"
#include "platform/UiSystem.h"
#include "progress/GameConfig.h"
#include "run/GameMgr.h"
#include "run/MapMgr.h"
#include "screens/AdsLink.h"
#include "screens/GameInitSystem.h"
#include "screens/GameLevelSystem.h"
#include "screens/GamePauseSystem.h"
#include "screens/ScreenText.h"

namespace sg {

namespace {
constexpr int kOn = 0;
constexpr int kOff = 1;

/// A switch press: anything but "on" turns it on, "on" turns it off. Answers the new value.
int Toggled(int stored) { return stored != kOn ? kOn : kOff; }
}  // namespace

void GamePausePanel::InitUI() {
  screen::SetActive(uSetting, true);
  screen::SetActive(uCost, false);
  if (const GameConfig* config = GameConfig::Instance()) {
    screen::SetActive(uiAudioOn, config->GeteffectAudioOnOff() == kOn);
    screen::SetActive(uiMusicOn, config->GetBackGroundAudioOnOff() == kOn);
    screen::SetActive(uiZhenDOn, config->GetopenzhendongOnOff() == kOn);
    screen::SetActive(uiColorBlindOn, config->GetColorBlind());
  }
  const bool inLevel = GameLevelSystem::IsShowing();
  screen::SetActive(btnHome, inLevel);
  screen::SetActive(uContinue, inLevel);
  screen::SetActive(uNext, inLevel);
  screen::SetActive(uClose, !inLevel);
  screen::SetText(uTitle, GameLevelConfigVorn::Getlanguage(inLevel ? "zanting" : "shezhi"));
  FitBox(inLevel);
}

void GamePausePanel::FitBox(bool inLevel) {
  // Home's settings are the switches alone: the box shrinks to them, and the rows keep their
  // spacing and move down with the title, so no empty half of a card sits below the last switch.
  Node* setting = uSetting.get();
  Node* title = uTitle ? uTitle->GetNode() : nullptr;
  Node* box = setting ? setting->Parent() : nullptr;
  Image* back = box ? box->GetComponent<Image>() : nullptr;
  if (!back || !title) return;
  if (!laidOut_) laidOut_ = Layout{back->size, setting->LocalPosition(), title->LocalPosition()};
  const float shift = inLevel ? 0.f : kSettingsOnlyShift;
  back->size = {laidOut_->box.x, laidOut_->box.y - 2 * shift};
  back->sprite.size = back->size;
  setting->SetLocalPosition(laidOut_->setting - Vec3{0, shift, 0});
  title->SetLocalPosition(laidOut_->title - Vec3{0, shift, 0});
}

void GamePausePanel::OnBtnContinue() { GamePauseSystem::Instance().CloseView(); }

void GamePausePanel::OnBtnBackMain() {
  const MapMgr* map = MapMgr::Instance();
  if (map && map->bPlay) {
    screen::SetActive(uCost, true);
    screen::SetActive(uSetting, false);
    const GameConfig* config = GameConfig::Instance();
    screen::SetText(uLevel, screen::LevelCaption(config ? config->GameLevelID() : 0));
    return;
  }
  GoHome();
}

void GamePausePanel::OnBtnBackMain2() {
  if (GameConfig* config = GameConfig::Instance()) config->ChargeLife();
  GoHome();
}

void GamePausePanel::GoHome() {
  if (MapMgr* map = MapMgr::Instance()) map->DestroyMap();
  GamePauseSystem::Instance().CloseView();
  GameLevelSystem::Instance().CloseView();
  GameInitSystem::Instance().ShowView();
}

void GamePausePanel::OnBtnNextLevel() {
  AdsLink::Reward(
      [] {
        // An answer that arrives after the player left the pause screen skips nothing: the
        // level on screen is no longer the one the player asked to skip.
        if (!GamePauseSystem::IsShowing() || !GameLevelSystem::IsShowing()) return;
        GameConfig* config = GameConfig::Instance();
        if (!config) return;
        {
          const Prefs::Transaction together = config->Together();
          config->SetGamefaillevel(0);
          config->SetGamefaillevelCount(0);
          config->SetGameLevelID(std::min(config->GameLevelID() + 1, config->MaxLevelID));
        }
        if (MapMgr* map = MapMgr::Instance()) map->DestroyMap();
        GameLevelSystem::Instance().ShowView();
        GamePauseSystem::Instance().CloseView();
      },
      [] {
        if (GameMgr* mgr = GameMgr::Instance()) mgr->ShowError(GameLevelConfigVorn::Getlanguage("gadsjiazai"));
      });
}

void GamePausePanel::Flip(int (GameConfig::*get)() const, void (GameConfig::*set)(int), const Ref<Node>& mark) {
  GameConfig* config = GameConfig::Instance();
  if (!config) return;
  (config->*set)(Toggled((config->*get)()));
  screen::SetActive(mark, (config->*get)() == kOn);
  // Sound and music follow at once; the pieces read the vibration switch before each vibration.
  GameSound::ApplySwitches();
}

void GamePausePanel::OnBtnAudio() { Flip(&GameConfig::GeteffectAudioOnOff, &GameConfig::SeteffectAudioOnOff, uiAudioOn); }

void GamePausePanel::OnBtnMusic() {
  Flip(&GameConfig::GetBackGroundAudioOnOff, &GameConfig::SetBackGroundAudioOnOff, uiMusicOn);
}

void GamePausePanel::OnBtnZhenDong() { Flip(&GameConfig::GetopenzhendongOnOff, &GameConfig::SetopenzhendongOnOff, uiZhenDOn); }

void GamePausePanel::OnBtnColorBlind() {
  GameConfig* config = GameConfig::Instance();
  if (!config) return;
  config->SetColorBlind(!config->GetColorBlind());
  if (Scene* scene = GetScene()) scene->Ui().colorBlind = config->GetColorBlind();
  screen::SetActive(uiColorBlindOn, config->GetColorBlind());
}

}  // namespace sg

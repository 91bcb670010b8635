/*
 * Offers one of two boosters and turns the button presses into either using it or earning it. A
 * single hammer flag picks the count, the nodes and the level button throughout, so both boosters
 * share the same code. Use and a finished advertisement both end in Arm, which presses the level
 * screen's own booster button, and then close the offer.
 */
#include "screens/GameUseItemPanel.h"

#include "data/GameLevelConfigVorn.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "progress/GameConfig.h"
#include "run/GameMgr.h"
#include "screens/AdsLink.h"
#include "screens/GameLevelPanel.h"
#include "screens/GameLevelSystem.h"
#include "screens/GameUseItemSystem.h"
#include "screens/ScreenText.h"
#include "screens/Stock.h"

namespace sg {

namespace {
/// A draw of 1..10 above this offers the hammer.
constexpr int kHairdryerUpTo = 5;

int Owned(const GameConfig& config, bool hammer) { return hammer ? config.GameItemDOne() : config.GameItemDTwo(); }

// Goes through the level's button handler and does nothing when the level view was never bound. No
// count is lowered here.
void Arm(bool hammer) {
  if (auto* level = GameLevelSystem::Instance().ViewAs<GameLevelPanel>()) hammer ? level->OnBtnHammer() : level->OnBtnHairdryer();
}
}  // namespace

void GameUseItemPanel::InitUI() {
  // InitUI runs on every show, so both offers are hidden first; an earlier draw may have left the
  // other one visible.
  screen::SetActive(uChuizi, false);
  screen::SetActive(uXiChengQi, false);
  const GameConfig* config = GameConfig::Instance();
  Scene* scene = GetScene();
  if (!config || !scene) return;
  // Five of the ten draws go each way: 5 gives the hairdryer, 6 the hammer.
  const bool hammer = scene->Services().GetRandom().Range(1, 11) > kHairdryerUpTo;
  const bool none = Owned(*config, hammer) <= 0;
  screen::SetActive(hammer ? uChuizi : uXiChengQi, true);
  screen::SetActive(hammer ? uChuiAds : uXiAds, none);
  screen::SetActive(hammer ? uChuiUse : uXiUse, !none);
}

void GameUseItemPanel::Use(bool hammer) {
  const GameConfig* config = GameConfig::Instance();
  if (!config || Owned(*config, hammer) <= 0) return;
  Arm(hammer);
  GameUseItemSystem::Instance().CloseView();
}

void GameUseItemPanel::GetByAds(bool hammer) {
  // The callbacks capture only the flag and look everything else up again, so they do not depend
  // on this panel still existing.
  AdsLink::Reward(
      [hammer] {
        GameConfig* config = GameConfig::Instance();
        if (!config) return;
        // The grant is stored before Arm runs, so the level's button finds the new count. Added
        // counts from 0 for a negative stock: -2 becomes 1.
        if (hammer)
          config->SetGameItemDOne(stock::Added(config->GameItemDOne(), 1));
        else
          config->SetGameItemDTwo(stock::Added(config->GameItemDTwo(), 1));
        GameLevelSystem::Instance().useItem = UseItemType::None;
        if (auto* level = GameLevelSystem::Instance().ViewAs<GameLevelPanel>())
          hammer ? level->ReflushBuyHammer() : level->ReflushBuyHairdryer();
        Arm(hammer);
        GameUseItemSystem::Instance().CloseView();
      },
      [] {
        if (GameMgr* mgr = GameMgr::Instance()) mgr->ShowError(GameLevelConfigVorn::Getlanguage("gadsjiazai"));
      });
}

void GameUseItemPanel::OnBtnUseChuiZi() { Use(true); }
void GameUseItemPanel::OnBtnUseChuiZiAds() { GetByAds(true); }
void GameUseItemPanel::OnBtnUseChuiFengJi() { Use(false); }
void GameUseItemPanel::OnBtnUseChuiFengJiAds() { GetByAds(false); }
void GameUseItemPanel::OnBtnClose() { GameUseItemSystem::Instance().CloseView(); }

}  // namespace sg

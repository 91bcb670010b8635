/*
 * Drives the level screen: it has the map built on opening, draws level number, clock, gold and
 * the three booster slots, and turns button presses into armed boosters, extra time or other
 * screens. The time and run flags belong to MapMgr and the counts and locks to GameConfig; this
 * code reads them afresh for each redraw. The armed booster is kept in GameLevelSystem's useItem,
 * which must stay in step with what ShowArmed displays. An empty slot opens the shop, whose
 * callback redraws only what was bought.
 */
#include "screens/GameLevelPanel.h"

#include <algorithm>
#include <string>

#include "board/LevelsEntity.h"
#include "guides/ScaleAnim.h"
#include "platform/Scene.h"
#include "progress/GameConfig.h"
#include "run/MapMgr.h"
#include "screens/AdsLink.h"
#include "screens/GameBuySystem.h"
#include "screens/GameCostSystem.h"
#include "screens/GameGuideSystem.h"
#include "screens/GameInitSystem.h"
#include "screens/GameLevelSystem.h"
#include "screens/GamePauseSystem.h"
#include "screens/ScreenText.h"

namespace sg {

namespace {
constexpr int kUnlocked = 1;

// Shop callbacks capture this Ref and test it, because they run after the button handler has
// returned.
Ref<GameLevelPanel> Self(GameLevelPanel* panel) { return Ref<GameLevelPanel>(panel); }
}  // namespace

void GameLevelPanel::InitUI() {
  screen::SetActive(uClockHint, false);
  AdsLink::Banner();
  if (!uCanva)
    if (Scene* scene = GetScene()) uCanva = scene->Find("Canvas");
  if (Node* canvasNode = uCanva.get())
    if (auto* canvas = canvasNode->GetComponent<Canvas>()) canvas->renderMode = Canvas::RenderMode::ScreenSpaceOverlay;
  // Builds the level numbered by the stored level; the level run then calls SetInitUI.
  if (MapMgr* map = MapMgr::Instance()) map->InitMap();
}

void GameLevelPanel::InitLevel() {
  // Reset here as well as in InitUseData below, because the reset there is skipped while the board
  // has a tutorial hand.
  GameLevelSystem::Instance().useItem = UseItemType::None;
  screen::SetActive(URootLv, true);
  screen::SetActive(uItemRoot, false);
  InitLevelID();
  InitLevelTime();
  InitLevelGole();
  InitUseData();
}

void GameLevelPanel::InitLevelID() {
  const GameConfig* config = GameConfig::Instance();
  if (!config) return;
  const int level = config->GameLevelID();
  screen::SetText(uiKNLv, std::to_string(level));
  screen::SetText(uiLv, std::to_string(level));
  const bool hard = config->IsHardLevel(level);
  screen::SetActive(uiKunNan, hard);
  screen::SetActive(uiPuTongNan, !hard);
}

void GameLevelPanel::InitLevelTime() {
  if (const MapMgr* map = MapMgr::Instance()) screen::SetText(uiTime, GameConfig::GetSecondsToTimeFormat(map->GameRunTime));
}

void GameLevelPanel::InitLevelGole() {
  if (const GameConfig* config = GameConfig::Instance())
    screen::SetText(uiGold, GameConfig::GetNumberToString(config->GamelevelGold()));
}

// The clock is the return after the switch, so any value outside the enum also gets the clock;
// LockOf and CountOf follow the same pattern and must stay matched to this one.
BoosterSlot& GameLevelPanel::SlotOf(Slot slot) {
  switch (slot) {
    case Slot::Hammer: return uOne;
    case Slot::Hairdryer: return uTwo;
    case Slot::Clock: break;
  }
  return uThree;
}

int GameLevelPanel::LockOf(const GameConfig& config, Slot slot) {
  switch (slot) {
    case Slot::Hammer: return config.GameItemDOneLock();
    case Slot::Hairdryer: return config.GameItemDTwoLock();
    case Slot::Clock: break;
  }
  return config.GameItemDThreeLock();
}

int GameLevelPanel::CountOf(const GameConfig& config, Slot slot) {
  switch (slot) {
    case Slot::Hammer: return config.GameItemDOne();
    case Slot::Hairdryer: return config.GameItemDTwo();
    case Slot::Clock: break;
  }
  return config.GameItemDThree();
}

// Draws one slot from its stored lock and count. With plusAtZero a count of 0 shows the plus sign;
// without it 0 is written as a number and only a negative count shows the plus. With mask false an
// unlocked slot keeps its cover as it was.
void GameLevelPanel::DrawSlot(Slot which, bool plusAtZero, bool mask) {
  const GameConfig* config = GameConfig::Instance();
  if (!config) return;
  BoosterSlot& slot = SlotOf(which);
  const bool unlocked = LockOf(*config, which) == kUnlocked;
  const Ref<Image>& look = unlocked ? uULockImg : uLockImg;
  if (Image* bj = slot.propertyBj.get())
    if (const Image* from = look.get()) {
      bj->sprite = from->sprite;
      bj->color = from->color;
    }
  screen::SetActive(slot.Icon, unlocked);
  screen::SetActive(slot.Lock, !unlocked);
  // A locked slot hides number, plus and cover whatever the flags say, so nothing is left over
  // from an earlier draw.
  if (!unlocked) {
    screen::SetActive(slot.propertyNumRoot, false);
    screen::SetActive(slot.propertyAdd, false);
    screen::SetActive(slot.Meng, false);
    return;
  }
  const int count = CountOf(*config, which);
  const bool plus = plusAtZero ? count <= 0 : count < 0;
  screen::SetActive(slot.propertyNumRoot, !plus);
  screen::SetActive(slot.propertyAdd, plus);
  if (!plus) screen::SetText(slot.Num, std::to_string(count));
  if (!mask) return;
  const MapMgr* map = MapMgr::Instance();
  const bool tutorialLevel = std::find(kUnmaskedLevels.begin(), kUnmaskedLevels.end(), config->GameLevelID()) !=
                             kUnmaskedLevels.end();
  // The cover lies over the slot until the level has started, except on the levels in
  // kUnmaskedLevels. With no map it counts as not started.
  screen::SetActive(slot.Meng, !tutorialLevel && !(map && map->bStart));
}

// Redraws all three slots and also disarms a booster through OnBtnTipNoSure, so callers that must
// keep one armed have to test useItem first.
void GameLevelPanel::InitUseData() {
  for (Slot slot : {Slot::Hammer, Slot::Hairdryer, Slot::Clock}) DrawSlot(slot, false, true);
  OnBtnTipNoSure();
}

void GameLevelPanel::ReflushBuyHammer() { DrawSlot(Slot::Hammer, true, false); }
void GameLevelPanel::ReflushBuyHairdryer() { DrawSlot(Slot::Hairdryer, true, false); }
void GameLevelPanel::ReflushBuyClock() { DrawSlot(Slot::Clock, true, false); }

void GameLevelPanel::CreateRunTimeCorotinue() {
  // The old display is stopped first, so that two never write the clock text at once.
  StopRoutine(coroRunTime);
  // Skipped while a booster is armed, since InitUseData would disarm it.
  if (GameLevelSystem::Instance().useItem == UseItemType::None) InitUseData();
  coroRunTime = {};
  const MapMgr* map = MapMgr::Instance();
  if (map && map->GameRunTime > 0 && map->bStart) coroRunTime = StartRoutine(ReflushRunTime());
}

void GameLevelPanel::StopRunTime() { StopRoutine(coroRunTime); }

void GameLevelPanel::HideView() {
  StopRoutine(coroRunTime);
  screen::SetActive(uClockHint, false);
}

Routine GameLevelPanel::ReflushRunTime() {
  // Shows the level clock only; the level run counts it.
  co_await NextFrame{};
  for (;;) {
    const MapMgr* map = MapMgr::Instance();
    // Tested again on each pass, as the level can stop or run out during a wait. The last time is
    // written before leaving, and the display stays ended until CreateRunTimeCorotinue is called
    // again.
    if (!map || map->GameRunTime <= 0 || !map->bStart) {
      InitLevelTime();
      co_return;
    }
    co_await Seconds{kTimeRefreshSeconds};
    InitLevelTime();
  }
}

void GameLevelPanel::OnBtnTipNoSure() {
  const MapMgr* map = MapMgr::Instance();
  const LevelsEntity* board = map ? map->Board() : nullptr;
  // A booster tutorial's hand waits for the tap with the booster armed.
  if (board && board->uHandGudie) return;
  ShowArmed(false, false);
  GameLevelSystem::Instance().useItem = UseItemType::None;
}

void GameLevelPanel::ShowArmed(bool armed, bool hammer) {
  screen::SetActive(URootLv, !armed);
  screen::SetActive(uItemRoot, armed);
  screen::SetActive(uItemHammer, armed && hammer);
  screen::SetActive(uItemHairdryer, armed && !hammer);
}

// Arms the booster, or disarms it when it is already armed: from None a first hammer press sets
// Hammer, a second sets None. Nothing is deducted from the count here.
void GameLevelPanel::ToggleBooster(Slot which) {
  const GameConfig* config = GameConfig::Instance();
  const MapMgr* map = MapMgr::Instance();
  if (!config || !map) return;
  const bool hammer = which == Slot::Hammer;
  // A reference, so the assignment at the end changes the shared state itself.
  UseItemType& useItem = GameLevelSystem::Instance().useItem;
  const UseItemType mine = hammer ? UseItemType::Hammer : UseItemType::Hairdrye;
  // The tutorial's item button calls this before closing its screen, so a showing guide lets the
  // press through even when bPlay is false.
  if (AdsLink::IsAndroid() && !GameGuideSystem::IsShowing() && !map->bPlay) return;
  if (LockOf(*config, which) != kUnlocked) return;
  // While the other booster is armed the press is ignored; it does not switch over.
  if (useItem != UseItemType::None && useItem != mine) return;
  if (CountOf(*config, which) <= 0) {
    Ref<GameLevelPanel> self = Self(this);
    GameBuySystem::Instance().Open(hammer ? BuyType::ChuiZi : BuyType::Chui, [self, hammer] {
      if (GameLevelPanel* panel = self.get()) hammer ? panel->ReflushBuyHammer() : panel->ReflushBuyHairdryer();
    });
    return;
  }
  const bool arm = useItem != mine;
  ShowArmed(arm, hammer);
  useItem = arm ? mine : UseItemType::None;
}

void GameLevelPanel::OnBtnHammer() { ToggleBooster(Slot::Hammer); }

void GameLevelPanel::OnBtnHairdryer() { ToggleBooster(Slot::Hairdryer); }

void GameLevelPanel::OnBtnAddClock() {
  GameConfig* config = GameConfig::Instance();
  MapMgr* map = MapMgr::Instance();
  if (!config || !map) return;
  // Read before the hint is hidden below. The tutorial closes after pointing at the clock, so the
  // visible hint is what then lets the tap through when bPlay is false.
  const bool pointedAt = uClockHint && uClockHint->ActiveSelf();
  if (!GameGuideSystem::IsShowing() && !pointedAt && !map->bPlay) return;
  if (LockOf(*config, Slot::Clock) != kUnlocked) return;
  screen::SetActive(uClockHint, false);
  const int clocks = config->GameItemDThree();
  // With none left the shop opens and no time is added; after buying, the player taps again to use
  // one.
  if (clocks <= 0) {
    Ref<GameLevelPanel> self = Self(this);
    GameBuySystem::Instance().Open(BuyType::Time, [self] {
      if (GameLevelPanel* panel = self.get()) panel->ReflushBuyClock();
    });
    return;
  }
  map->GameRunTime += kClockSeconds;
  config->SetGameItemDThree(clocks - 1);
  InitLevelTime();
  // Using the last clock leaves a 0 in the slot rather than a plus, as InitUseData draws without
  // plusAtZero.
  InitUseData();
}

void GameLevelPanel::OnBtnPause() {
  const MapMgr* map = MapMgr::Instance();
  if (!map || GameLevelSystem::Instance().useItem != UseItemType::None) return;
  // Pausing needs both no armed booster and a run state of None.
  if (map->gameRunState != GameRunState::None) return;
  GamePauseSystem::Instance().ShowView();
}

void GameLevelPanel::OnBtnReplayGame() {
  const MapMgr* map = MapMgr::Instance();
  // Only asks; the life is charged and the board destroyed when the player confirms.
  if (map && map->bPlay && map->bStart) GameCostSystem::Instance().ShowView();
}

void GameLevelPanel::OnBtnBackMain() {
  // Leaving from here charges no life, unlike leaving through the pause screen.
  if (MapMgr* map = MapMgr::Instance()) map->ClearMap();
  GameInitSystem::Instance().ShowView();
  GameLevelSystem::Instance().CloseView();
}

// Called by the tutorial's item button; the hint stays up until an accepted clock tap, or until
// this screen opens again or hides.
void GameLevelPanel::PointAtClock() {
  screen::SetActive(uClockHint, true);
  if (Node* hint = uClockHint.get())
    if (auto* pulse = hint->GetComponent<ScaleAnim>()) pulse->StartAnim();
}

// The callback rewrites just the gold text, because this offer leaves the booster slots unchanged.
void GameLevelPanel::OnBtnBuyGold() {
  if (!AdsLink::Exists() || AdsLink::IsAndroid()) return;
  Ref<GameLevelPanel> self = Self(this);
  GameBuySystem::Instance().Open(BuyType::Gold, [self] {
    if (GameLevelPanel* panel = self.get()) panel->InitLevelGole();
  });
}

}  // namespace sg

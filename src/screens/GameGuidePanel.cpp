#include "screens/GameGuidePanel.h"

#include "progress/GameConfig.h"
#include "run/MapMgr.h"
#include "screens/GameLevelPanel.h"
#include "screens/GameLevelSystem.h"

namespace sg {
namespace {

void Show(const Ref<Node>& n, bool on) {
  if (n) n->SetActive(on);
}

bool IsBoosterGuide(GuideType t) {
  return t == GuideType::TimeGuide || t == GuideType::HammerGuide || t == GuideType::HairdryeGuide;
}

}  // namespace

Ref<Node>* GameGuidePanel::PageOf(GuideType type) {
  switch (type) {
    case GuideType::SevenGuide: return &uiguide1;
    case GuideType::TimeGuide: return &uiguide2;
    case GuideType::HammerGuide: return &uiguide3;
    case GuideType::FifteenGuide: return &uiguide4;
    case GuideType::HairdryeGuide: return &uiguide5;
    case GuideType::TwentyFiveGuide: return &uiguide6;
    case GuideType::ThreetyFiveGuide: return &uiguide35;
    case GuideType::FortyFourGuide: return &uiguide44;
    case GuideType::CompositeBlockGuide: return &uiguide52;
    case GuideType::FiftyOneGuide: return &uiguide51;
    case GuideType::SixtyGuide: return &uiguide60;
    case GuideType::SeventyFiveGuide: return &uiguide75;
    case GuideType::OneHundredAndTenGuide: return &uiguide110;
    case GuideType::OneHundredAndSixtyGuide: return &uiguide160;
    case GuideType::JumpDoorGuide: return &uiguide210;
    case GuideType::WoodBoxGuid: return &uiguide270;
    case GuideType::ObstacleBoxGuid: return &uiguide272;
    case GuideType::None: break;
  }
  return nullptr;
}

std::vector<Ref<Node>*> GameGuidePanel::AllPages() {
  return {&uiguide1,   &uiguide2,   &uiguide3,   &uiguide4,   &uiguide5,   &uiguide6,   &uiguideItem,
          &uiguide35,  &uiguide44,  &uiguide52,  &uiguide51,  &uiguide60,  &uiguide75,  &uiguide110,
          &uiguide160, &uiguide210, &uiguide270, &uiguide272};
}

void GameGuidePanel::InitUI() {
  GameGuideSystem& guide = GameGuideSystem::Instance();
  const GuideType type = guide.guideType;
  GameConfig* config = GameConfig::Instance();
  // Only this guide's page: one left open by an earlier guide would show through.
  for (Ref<Node>* page : AllPages()) Show(*page, false);
  if (Ref<Node>* page = PageOf(type); page && *page) (*page)->SetActive(true);
  // The unlock, its gift and the guide's mark go together: a kill between them would give the gift
  // again at the next start, or unlock a booster without it.
  if (!config) return;
  const Prefs::Transaction together = config->Together();
  if (IsBoosterGuide(type)) {
    if (type == GuideType::TimeGuide) {
      config->SetGameItemDThreeLock(1);
      config->SetGameItemDThree(config->GameItemDThree() + kGift);
    } else if (type == GuideType::HammerGuide) {
      config->SetGameItemDOneLock(1);
      config->SetGameItemDOne(config->GameItemDOne() + kGift);
    } else {
      config->SetGameItemDTwoLock(1);
      config->SetGameItemDTwo(config->GameItemDTwo() + kGift);
    }
    // The level screen shows the unlocked booster with its count while the guide is open.
    std::function<void()> done = std::move(guide.CallBack);
    guide.CallBack = nullptr;
    if (done) done();
  }
  // Stored on opening: a guide seen once never shows again, even if the game ends while it is up.
  config->SetGameGuideID(static_cast<int>(type));
}

void GameGuidePanel::HideView() {
  for (Ref<Node>* page : AllPages()) Show(*page, false);
}

void GameGuidePanel::OnBtnHideClose() {
  const GuideType type = GameGuideSystem::Instance().guideType;
  if (!IsBoosterGuide(type)) {
    GameGuideSystem::Instance().CloseView();
    return;
  }
  if (Ref<Node>* page = PageOf(type)) Show(*page, false);
  Show(uiguideItem, true);
  Show(uiguideTime, type == GuideType::TimeGuide);
  Show(uiguideHammer, type == GuideType::HammerGuide);
  Show(uiguideHairdrye, type == GuideType::HairdryeGuide);
}

void GameGuidePanel::OnBtnUseItem() {
  const GuideType type = GameGuideSystem::Instance().guideType;
  GameLevelPanel* level = GameLevelSystem::Instance().ViewAs<GameLevelPanel>();
  MapMgr* map = MapMgr::Instance();
  // The player taps the clock themselves: the hand shows where it is.
  if (level && type == GuideType::TimeGuide) level->PointAtClock();
  if (level && type == GuideType::HammerGuide) {
    level->OnBtnHammer();
    if (map) map->GudieCreateHammer();
  }
  if (level && type == GuideType::HairdryeGuide) {
    level->OnBtnHairdryer();
    if (map) map->GudieCreateHairdryer();
  }
  GameGuideSystem::Instance().CloseView();
}

}  // namespace sg

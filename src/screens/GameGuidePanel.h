#pragma once
// GameGuidePanel: the tutorial screen. It shows the page of the guide its controller names and
// stores that guide as the player's progress; the clock, hammer and hairdryer guides unlock
// their booster with two of it, and their close button leads to the item page, whose button
// arms the hammer or hairdryer on the level screen, or points at the clock for the player to tap.

#include <vector>

#include "platform/Node.h"
#include "platform/Ref.h"
#include "screens/GameGuideSystem.h"
#include "screens/UIBase.h"

namespace sg {

class GameGuidePanel final : public UIBase {
 public:
  /// Boosters a booster guide gives.
  static constexpr int kGift = 2;

  Ref<Node> uiguide1;
  Ref<Node> uiguide2;
  Ref<Node> uiguide3;
  Ref<Node> uiguide4;
  Ref<Node> uiguide5;
  Ref<Node> uiguide6;
  Ref<Node> uiguideItem;
  Ref<Node> uiguide35;
  Ref<Node> uiguide44;
  Ref<Node> uiguide52;
  Ref<Node> uiguide51;
  Ref<Node> uiguide60;
  Ref<Node> uiguide75;
  Ref<Node> uiguide110;
  Ref<Node> uiguide160;
  Ref<Node> uiguide210;
  Ref<Node> uiguide270;
  Ref<Node> uiguide272;
  Ref<Node> uiguideTime;
  Ref<Node> uiguideHammer;
  Ref<Node> uiguideHairdrye;

  void InitUI() override;
  void HideView() override;
  void OnBtnHideClose();
  void OnBtnUseItem();

  /// The page of a guide value 1..17, null for any other.
  Ref<Node>* PageOf(GuideType type);
  /// Every page and the item page.
  std::vector<Ref<Node>*> AllPages();
};

}  // namespace sg

// Controls with nothing to do give feedback (a shake and a tip) and change nothing else; the same
// controls with something to do work as before, without the tip.

#include <gtest/gtest.h>

#include "platform/Node.h"
#include "screens/GameBuySystem.h"
#include "screens/GameCostSystem.h"
#include "screens/ScreensFixture.h"

namespace sg::testing {
namespace {

class IdleControls : public ScreensTest {
 protected:
  void Start(int lives) {
    SeedPlayer(5, lives);
    ServeLevels({5});
    Boot();
  }
  static bool TipShown(const Ref<Node>& view, std::string_view control) {
    Node* node = In(view, control);
    Node* tip = node ? node->Find("Tip") : nullptr;
    return tip && tip->ActiveInHierarchy();
  }
};

TEST_F(IdleControls, TheLivesPlusAtFullLivesShakesAndTipsAndOpensNothing) {
  Start(5);
  Node* plus = In(Mgr().uiInitPanel, "btnAddGameHP");
  ASSERT_NE(plus, nullptr);
  const float home = plus->LocalPosition().x;
  ASSERT_TRUE(Press(Mgr().uiInitPanel, "btnAddGameHP"));
  EXPECT_FALSE(GameBuySystem::IsShowing());
  EXPECT_EQ(Lives(), 5);
  EXPECT_TRUE(TipShown(Mgr().uiInitPanel, "btnAddGameHP"));
  host_.RunSeconds(0.05);
  EXPECT_NE(plus->LocalPosition().x, home) << "it shakes";
  host_.RunSeconds(1.5);
  EXPECT_FALSE(TipShown(Mgr().uiInitPanel, "btnAddGameHP"));
  EXPECT_FLOAT_EQ(plus->LocalPosition().x, home);
}

TEST_F(IdleControls, TheLivesPlusBelowFullLivesOpensTheShopWithoutATip) {
  Start(2);
  ASSERT_TRUE(Press(Mgr().uiInitPanel, "btnAddGameHP"));
  EXPECT_TRUE(GameBuySystem::IsShowing());
  EXPECT_FALSE(TipShown(Mgr().uiInitPanel, "btnAddGameHP"));
}

TEST_F(IdleControls, RestartBeforeTheFirstMoveTipsAndAsksNothing) {
  Start(5);
  ASSERT_TRUE(Press(Mgr().uiInitPanel, "btnStartLevel"));  // on the board, nothing touched yet
  ASSERT_FALSE(Map().bPlay);
  ASSERT_TRUE(Press(Mgr().uiLevelPanel, "btnReplayGame"));
  EXPECT_FALSE(GameCostSystem::IsShowing());
  EXPECT_TRUE(TipShown(Mgr().uiLevelPanel, "btnReplayGame"));
}

// The clock adds time only while the level's clock runs; before the first move a press says so.
TEST_F(IdleControls, TheClockBeforeTheFirstMoveTipsAndKeepsItsClocksAndAfterItAddsTime) {
  Start(5);
  Store().SetInt("tap_ItemDThreeLock", 1);
  Store().SetInt("tap_ItemDThree", 2);
  ASSERT_TRUE(Press(Mgr().uiInitPanel, "btnStartLevel"));
  ASSERT_FALSE(Map().bPlay);
  const int clock = Map().GameRunTime;
  auto firstMoveTip = [&] {
    Node* slot = In(Mgr().uiLevelPanel, "btnTime");
    for (const auto& child : slot->Children())
      if (child->name == "Tip" && child->ActiveInHierarchy()) return TextIn(Ref<Node>(child.get()), "Text");
    return std::string("<none>");
  };
  ASSERT_TRUE(Press(Mgr().uiLevelPanel, "btnTime"));
  EXPECT_EQ(firstMoveTip(), "先移动一个方块");
  EXPECT_EQ(Store().GetInt("tap_ItemDThree"), 2);
  EXPECT_EQ(Map().GameRunTime, clock);

  host_.RunSeconds(1.5);
  host_.TapWorld({0, 0});
  ASSERT_TRUE(Map().bPlay);
  ASSERT_TRUE(Press(Mgr().uiLevelPanel, "btnTime"));
  EXPECT_EQ(firstMoveTip(), "<none>");
  EXPECT_EQ(Store().GetInt("tap_ItemDThree"), 1);
  EXPECT_GT(Map().GameRunTime, clock);
}

}  // namespace
}  // namespace sg::testing

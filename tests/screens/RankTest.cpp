// The rank page: the shared top bar with its lives "+", the player's own record, and home.

#include <gtest/gtest.h>

#include "screens/GameBuySystem.h"
#include "screens/ScreensFixture.h"

namespace sg::testing {
namespace {

class Rank : public ScreensTest {
 protected:
  const Ref<Node>& View() { return Mgr().uiRankVornPanel; }
};

TEST_F(Rank, ShowsFullLivesThenTheCountdownAfterALifeWasLostElsewhere) {
  SeedPlayer(40, 5, 1234);
  Boot();
  ASSERT_TRUE(Press(Mgr().uiInitPanel, "btnRank"));
  EXPECT_EQ(TextIn(View(), "uiGold"), "1.23K");
  EXPECT_EQ(TextIn(View(), "uiHp"), "5");
  EXPECT_EQ(TextIn(View(), "uiHPTime"), "已满");
  // The player's own record: level 40, 39 behind, and the hard levels 31, 34 and 39 among them.
  EXPECT_EQ(TextIn(View(), "uRankLevel"), "40");
  EXPECT_EQ(TextIn(View(), "uRankWon"), "39");
  EXPECT_EQ(TextIn(View(), "uRankHard"), "3");
  ASSERT_TRUE(Press(View(), "btnAddGameHP"));
  EXPECT_FALSE(Shown(Mgr().uiBuyPanel)) << "nothing to buy at full lives";

  ASSERT_TRUE(Press(View(), "btnHome"));
  EXPECT_TRUE(Shown(Mgr().uiInitPanel));
  EXPECT_FALSE(Shown(View()));
  Config().ChargeLife();
  ASSERT_TRUE(Press(Mgr().uiInitPanel, "btnRank"));
  host_.RunSeconds(1.05);
  EXPECT_EQ(TextIn(View(), "uiHp"), "4");
  EXPECT_EQ(TextIn(View(), "uiHPTime"), "29:59");
  ASSERT_TRUE(Press(View(), "btnAddGameHP"));
  EXPECT_TRUE(Shown(Mgr().uiBuyPanel));
  EXPECT_EQ(GameBuySystem::Instance().mBuyType, BuyType::HP);
  // A life bought there shows here at once.
  Store().SetInt("tap_levelHP", 5);
  GameBuySystem::Instance().mCallBack();
  EXPECT_EQ(TextIn(View(), "uiHp"), "5");
  EXPECT_EQ(TextIn(View(), "uiHPTime"), "已满");
}

}  // namespace
}  // namespace sg::testing

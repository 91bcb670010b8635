// The hint control: from the board as it stands it shows the next drag of a minimal solution by
// the hand on the board, paid by an advertisement or gold, and says when the board is lost.

#include <gtest/gtest.h>

#include "board/LevelsEntity.h"
#include "guides/BoardSnapshot.h"
#include "guides/HintSearch.h"
#include "guides/MoveHint.h"
#include "playthrough/LevelJson.h"
#include "screens/HintButton.h"
#include "screens/ScreensFixture.h"
#include "shapes/ShapeEntity.h"

namespace sg::testing {
namespace {

using play::LevelJson;

constexpr int kLevel = 40;
constexpr int kBlue = 1;
constexpr int kGrey = 11;
constexpr int kSingle = 1;
constexpr int kStone = 1;

class Hint : public ScreensTest {
 protected:
  void Play(const LevelJson& level, int gold = 0, bool android = false) {
    SeedPlayer(kLevel, 5, gold);
    GetScene().Resources().SetTextOverride("Config/level" + std::to_string(kLevel), level.Text());
    Boot();
    ads_ = &InstallAds();
    ads_->SetAndroid(android);
    ASSERT_TRUE(Press(Mgr().uiInitPanel, "btnStartLevel"));
    ASSERT_NE(Map().Board(), nullptr);
  }
  bool PressHint() { return Press(Mgr().uiLevelPanel, "btnHint"); }
  MoveHint* Shown() { return MoveHint::Of(*Map().Board()); }

  /// Blue at the bottom under its door, a grey block in the one gap between two stones above
  /// it: the grey block has to go up and aside first.
  static LevelJson Blocked() {
    LevelJson level(3, 3, kLevel);
    level.Door(LevelJson::Up, {{1, 2}}, kBlue).Piece(kSingle, kBlue, {1, 0}).Piece(kSingle, kGrey, {1, 1});
    level.Obstacle(kStone, {0, 1}).Obstacle(kStone, {2, 1});
    return level;
  }

  FakeAds* ads_ = nullptr;
};

TEST_F(Hint, TheHandDragsTheBlockThatStandsInTheWayAfterAnAdvertisement) {
  ASSERT_NO_FATAL_FAILURE(Play(Blocked()));
  ASSERT_TRUE(PressHint());
  EXPECT_EQ(ads_->rewardRequests, 1) << "paid by one advertisement";
  MoveHint* hint = Shown();
  ASSERT_NE(hint, nullptr);
  ASSERT_GE(hint->points.size(), 2u);
  EXPECT_EQ(hint->points.front(), (Vec2{1, 1})) << "from the grey block's cell";
  EXPECT_EQ(hint->points.back().y, 2) << "up into the top row and aside";
  EXPECT_NE(hint->points.back().x, 1);
  EXPECT_FALSE(Map().bPlay) << "asking for a hint is not the first move";
  // It sweeps until the player touches the board, then goes.
  host_.RunSeconds(2);
  ASSERT_NE(Shown(), nullptr);
  host_.PressWorld({1, 1});
  host_.Frames(2);
  EXPECT_EQ(Shown(), nullptr);
  host_.Release();
}

TEST_F(Hint, WithGoldForBoostersItCostsGoldAndWithTooLittleNothingShows) {
  ASSERT_NO_FATAL_FAILURE(Play(Blocked(), HintButton::kGoldPrice + 20, true));
  ASSERT_TRUE(PressHint());
  EXPECT_EQ(Gold(), 20);
  EXPECT_EQ(ads_->rewardRequests, 0);
  EXPECT_NE(Shown(), nullptr);
  host_.PressWorld({1, 1});  // the player takes the block: the hint goes
  host_.Frames(2);
  EXPECT_EQ(Shown(), nullptr);
  host_.Release();
  host_.Frames(2);
  ASSERT_TRUE(PressHint());
  EXPECT_EQ(Gold(), 20) << "too little gold: no charge";
  EXPECT_EQ(Shown(), nullptr);
}

TEST_F(Hint, ABoardThatCanNoLongerBeWonIsSaidSoForNothing) {
  // One iced piece and nothing left to melt its ice.
  LevelJson level(3, 3, kLevel);
  level.Door(LevelJson::Up, {{1, 2}}, kBlue).Piece(kSingle, kBlue, {1, 0}, {{"Freeze", 1}});
  ASSERT_NO_FATAL_FAILURE(Play(level));
  ASSERT_TRUE(PressHint());
  EXPECT_EQ(ads_->rewardRequests, 0);
  EXPECT_EQ(Shown(), nullptr);
  ASSERT_TRUE(Mgr().IsErrorShowing());
  EXPECT_EQ(Mgr().txtErrorlog->text, "这一局已经赢不了了，重新开始吧");
}

TEST_F(Hint, TheSnapshotHoldsThePiecesWhereTheyAreWithWhatStillHoldsThem) {
  // Blue iced twice; pink leaves by the right-hand door, melting one step.
  LevelJson level(4, 4, kLevel);
  level.Door(LevelJson::Up, {{1, 3}}, kBlue).Door(LevelJson::Right, {{3, 0}}, 5);
  level.Piece(kSingle, kBlue, {1, 0}, {{"Freeze", 2}}).Piece(kSingle, 5, {2, 0});
  ASSERT_NO_FATAL_FAILURE(Play(level));
  host_.PressWorld({2, 0});
  host_.Frame();
  host_.DragWorld({5, 0}, 12);
  host_.Release();
  host_.RunSeconds(1.5);
  ASSERT_EQ(Map().Board()->cShapeObject.size(), 1u);
  std::string why;
  const std::optional<BoardSnapshot> snap = SnapshotBoard(*Map().Board(), why);
  ASSERT_TRUE(snap) << why;
  ASSERT_EQ(snap->level.shapeDatas.size(), 1u);
  EXPECT_EQ(snap->level.shapeDatas[0].Freeze, 1);
  EXPECT_EQ(snap->level.shapeDatas[0].point.x, "1");
  EXPECT_EQ(snap->level.shapeDatas[0].point.y, "0");
  // And the solver's answer from there: one step of ice, nothing left to melt it.
  EXPECT_EQ(HintSearch::Solve(snap->level, HintSearch::Budget()).kind, HintAnswer::Kind::Lost);
}

}  // namespace
}  // namespace sg::testing

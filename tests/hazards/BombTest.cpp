// Bombs on levels built from their records, played headless: the red pulse from ten seconds
// down, countdowns that end quietly when their piece leaves or the level is won, the explosion
// and a bomb taken off for good staying off through a revive.

#include <gtest/gtest.h>

#include <algorithm>

#include "board/LevelsEntity.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Ui.h"
#include "playthrough/LevelJson.h"
#include "playthrough/Playthrough.h"
#include "run/MapMgr.h"
#include "screens/GameOverSystem.h"
#include "screens/GameReviveSystem.h"

namespace sg::play {
namespace {

constexpr int kSingle = 1;

std::string Label(const ShapeEntity& s) { return s.uBoomTime->GetComponent<Text>()->text; }

/// The first touch on an empty cell: the clock and the bombs start.
void FirstTouch(Playthrough& play, Vec2 empty) {
  play.Press(empty);
  play.Release();
}

TEST(Bombs, TheLabelPulsesRedFromTenSecondsDown) {
  Log::SetEcho(false);
  LevelJson level(3, 3);
  level.Door(LevelJson::Up, {{1, 2}}, 2).Piece(kSingle, 1, {0, 0}, {{"Boom", 12}}).Piece(kSingle, 2, {1, 1});
  Playthrough play(level.Text());
  ShapeEntity& bomb = *play.Piece(0);
  Node& label = *bomb.uBoomTime;
  const Vec3 rest = label.LocalScale();
  // Over half a second (one whole pulse would be half a second), the reddest tint and the
  // largest scale the label reaches.
  const auto sample = [&] {
    float leastGreen = 1, mostScale = 0;
    for (int i = 0; i < 30; ++i) {
      play.Frames(1);
      leastGreen = std::min(leastGreen, label.GetComponent<Text>()->color.g);
      mostScale = std::max(mostScale, label.LocalScale().x);
    }
    return std::pair{leastGreen, mostScale};
  };
  FirstTouch(play, {2, 0});
  play.Seconds(1.25);
  EXPECT_EQ(Label(bomb), "11");
  auto [green11, scale11] = sample();
  EXPECT_FLOAT_EQ(green11, 1) << "white above ten";
  EXPECT_FLOAT_EQ(scale11, rest.x);

  play.Seconds(0.5);
  EXPECT_EQ(Label(bomb), "10");
  auto [green10, scale10] = sample();
  EXPECT_LT(green10, 0.2f) << "red at ten";
  EXPECT_GT(scale10, 1.25f * rest.x);
}

TEST(Bombs, CountdownsEndQuietlyWhenTheirPieceLeavesOrTheLevelIsWon) {
  Log::SetEcho(false);
  LevelJson level(3, 3);
  level.Door(LevelJson::Up, {{1, 2}}, 2)
      .Door(LevelJson::Left, {{0, 0}}, 1)
      .Piece(kSingle, 2, {1, 2}, {{"Boom", 2}})
      .Piece(kSingle, 1, {0, 0}, {{"Boom", 3}});
  Playthrough play(level.Text());
  ASSERT_TRUE(play.Play({0, {{1, 2}}}).LeftBoard());  // the first touch starts both, then it leaves
  play.Seconds(1);
  EXPECT_FALSE(GameReviveSystem::Instance().IsShowing()) << "the bomb that left never goes off";
  ASSERT_TRUE(play.Play({1, {{0, 0}}}).LeftBoard());
  EXPECT_TRUE(play.Won());
  play.Seconds(4);
  EXPECT_FALSE(GameReviveSystem::Instance().IsShowing());
  EXPECT_EQ(play.Map().gameRunState, GameRunState::Win);
}

TEST(Bombs, TheExplosionShakesTheBoardAndShowsTheLostResultAfterItsBlast) {
  Log::SetEcho(false);
  LevelJson level(3, 3);
  level.Door(LevelJson::Up, {{1, 2}}, 2).Piece(kSingle, 1, {0, 0}, {{"Boom", 1}}).Piece(kSingle, 2, {1, 1});
  Playthrough play(level.Text());
  ShapeEntity& bomb = *play.Piece(0);
  FirstTouch(play, {2, 0});
  play.Seconds(1.2);
  GameReviveSystem& revive = GameReviveSystem::Instance();
  ASSERT_TRUE(revive.IsShowing());
  EXPECT_EQ(revive.showType, GameReviveSystem::kShowBomb);
  EXPECT_EQ(revive.shapeEntity.get(), &bomb);

  revive.CloseView();
  play.Map().gameRunState = GameRunState::Lose;
  bomb.PlayBoomAnimEffect();
  ASSERT_EQ(bomb.uEffect->Children().size(), 1u);
  const Ref<Node> blast = bomb.uEffect->Children().front().get();
  EXPECT_FALSE(bomb.uBoom->ActiveSelf());
  Node& map = *play.Map().GetNode();
  const Vec3 still = map.LocalPosition();
  bool shook = false;
  for (int i = 0; i < 60; ++i) {  // one second: shaking, no result yet
    play.Frames(1);
    shook = shook || map.LocalPosition() != still;
  }
  EXPECT_TRUE(shook);
  EXPECT_FALSE(GameOverSystem::Instance().IsShowing());
  play.Seconds(0.15);
  EXPECT_TRUE(GameOverSystem::Instance().IsShowing());
  EXPECT_FALSE(blast) << "the blast removes itself";
}

TEST(Bombs, ABombTakenOffForGoodStaysOffThroughTheRevive) {
  Log::SetEcho(false);
  LevelJson level(4, 3);
  level.Door(LevelJson::Up, {{1, 2}}, 2)
      .Piece(kSingle, 1, {0, 0}, {{"Boom", 30}})
      .Piece(kSingle, 3, {3, 0}, {{"Boom", 30}})
      .Piece(kSingle, 2, {1, 1});
  Playthrough play(level.Text());
  ShapeEntity& gone = *play.Piece(0);
  ShapeEntity& kept = *play.Piece(1);
  FirstTouch(play, {2, 0});
  play.Seconds(1.5);
  gone.buseBoomDelete = true;  // as a booster takes a bomb off
  gone.EndBoom();
  play.Board()->ReflushBoomAddTime(21);
  play.Seconds(1.25);
  EXPECT_EQ(gone.bBoom, 0);
  EXPECT_FALSE(gone.uBoom->ActiveSelf());
  gone.StartBoom();
  play.Frames(2);
  EXPECT_FALSE(gone.uBoom->ActiveSelf()) << "never restarted";
  EXPECT_EQ(kept.bBoom, 19) << "the other bomb was set to 20 and counts on";
}

}  // namespace
}  // namespace sg::play

// A level won by the very first touch: a tap on a piece that already fits its door. The level
// clock starts with that touch one frame late, and must not undo the win.

#include <gtest/gtest.h>

#include "playthrough/LevelJson.h"
#include "playthrough/Playthrough.h"
#include "screens/GameOverSystem.h"

namespace sg::play {
namespace {

TEST(FirstTouchWin, ATapThatWinsOnTheFirstTouchShowsTheWonResultAndKeepsTheLives) {
  Log::SetEcho(false);
  LevelJson level(3, 3);
  level.Door(LevelJson::Up, {{1, 2}}, 1).Piece(1, 1, {1, 2});
  Playthrough play(level.Text());
  const int levelBefore = play.Config().GameLevelID();
  const int livesBefore = play.Config().GamelevelHP();
  const int clockBefore = play.Map().GameRunTime;

  play.Press({1, 2});
  play.Release();
  ASSERT_TRUE(play.Won());
  play.Seconds(2);
  EXPECT_TRUE(play.Won()) << "the clock's start undid the win";
  EXPECT_FALSE(play.Map().bStart) << "the clock stays stopped";
  EXPECT_EQ(play.Map().GameRunTime, clockBefore);
  EXPECT_TRUE(GameOverSystem::IsShowing());
  EXPECT_EQ(play.Config().GameLevelID(), levelBefore + 1) << "the won result advances the level";
  EXPECT_EQ(play.Config().GamelevelHP(), livesBefore) << "a lost result takes a life";
}

}  // namespace
}  // namespace sg::play

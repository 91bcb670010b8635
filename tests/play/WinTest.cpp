// Winning by play: the level is won when only neutral blocks are left, and the board is cleared
// 0.9 s later.

#include <gtest/gtest.h>

#include "playthrough/LevelJson.h"
#include "playthrough/Playthrough.h"

namespace sg::play {
namespace {

constexpr int kNeutral = 11;

TEST(Win, TheLevelIsWonWhenOnlyNeutralBlocksRemain) {
  Log::SetEcho(false);
  struct Case {
    const char* name;
    int otherColour;  // of the block at (0, 0)
    bool won;
  };
  for (const Case c : {Case{"a neutral block stays", kNeutral, true}, Case{"a coloured piece stays", 2, false}}) {
    SCOPED_TRACE(c.name);
    LevelJson level(3, 3);
    level.Door(LevelJson::Up, {{1, 2}}, 1).Piece(1, 1, {1, 0}).Piece(1, c.otherColour, {0, 0});
    Playthrough play(level.Text());
    // Play also waits out the slide through the door, so the win is read after the piece has gone.
    // The block at (0, 0) is not moved, so its colour alone decides the result.
    ASSERT_EQ(play.Play({0, {{1, 0}, {1, 1}, {1, 2}}}).outcome, MoveOutcome::Left);
    EXPECT_EQ(play.Won(), c.won);
    EXPECT_EQ(play.Map().bStart, !c.won) << "a won level stops its clock";
  }
}

TEST(Win, TheBoardIsClearedOnce0Point9SecondsAfterTheLastPieceLeaves) {
  Log::SetEcho(false);
  LevelJson level(3, 3);
  level.Door(LevelJson::Up, {{1, 2}}, 1).Piece(1, 1, {1, 0}).Piece(1, kNeutral, {0, 0}).Obstacle(1, {2, 0});
  Playthrough play(level.Text());
  // These references turn null when their nodes are destroyed, which is how the clearing is seen.
  const Ref<Node> block = play.Piece(1)->GetNode();
  const Ref<Node> obstacle = play.Board()->cObstaclesObject.at(0);
  ShapeEntity* leaving = play.Piece(0);
  play.Press({1, 0});
  play.MoveTo({1, 2}, 8);
  // Play would run on after the piece leaves and use up the 0.9 s, so frames are stepped singly
  // until the piece is off the list.
  for (int i = 0; i < 20 && play.OnBoard(leaving); ++i) play.Frames(1);
  ASSERT_TRUE(play.Won());
  // The checks fall at about 0.85 s and 0.95 s, either side of 0.9.
  play.Seconds(0.85);
  EXPECT_TRUE(block && obstacle) << "nothing is cleared before 0.9 s";
  play.Seconds(0.1);
  EXPECT_FALSE(block);
  EXPECT_FALSE(obstacle);
  EXPECT_TRUE(play.Won());
  play.Release();
}

}  // namespace
}  // namespace sg::play

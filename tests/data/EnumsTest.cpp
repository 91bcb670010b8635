/*
 * Pins the number ranges behind the wall and shape predicates, with one sweep over the wall
 * numbers below kWallTypeCount and then the values at the range edges.
 */
#include <gtest/gtest.h>

#include "data/LevelEnums.h"
#include "data/WallType.h"

namespace sg {
namespace {

TEST(WallType, DoorKindAndSideOfEveryMember) {
  using D = ExitShapeDirection;
  for (int t = 0; t < kWallTypeCount; ++t) {
    SCOPED_TRACE("WallType " + std::to_string(t));
    const bool door = t >= 9 && t <= 20;
    EXPECT_EQ(IsDoor(t), door);
    EXPECT_EQ(IsPlainDoor(t), t >= 9 && t <= 12);
    EXPECT_EQ(IsMechanicalDoor(t), t >= 13 && t <= 16);
    EXPECT_EQ(IsStarDoor(t), t >= 17 && t <= 20);
    EXPECT_EQ(CanCarryLock(t), door && !IsMechanicalDoor(t));
    if (!door) {
      EXPECT_EQ(DoorSide(t), D::None);
    }
  }
  // Each door run is left, right, top, bottom -> sides 3, 4, 1, 2.
  for (int first : {9, 13, 17}) {
    EXPECT_EQ(DoorSide(first), D::LeftExit);
    EXPECT_EQ(DoorSide(first + 1), D::RightExit);
    EXPECT_EQ(DoorSide(first + 2), D::UpExit);
    EXPECT_EQ(DoorSide(first + 3), D::DownExit);
  }
  // Compared as an int, so the number behind the side is pinned too; the run checks above compare
  // enumerators only.
  EXPECT_EQ(static_cast<int>(DoorSide(WallType::StarBottomDoor)), 2);
  EXPECT_FALSE(IsDoor(65));
  EXPECT_FALSE(IsDoor(-1));
}

TEST(ShapeType, PlainAndCoverRanges) {
  EXPECT_FALSE(IsShapeId(0));
  // The ranges meet without a gap: 23 is the last plain shape, 24 the first cover, and 0 stands
  // for no shape.
  EXPECT_TRUE(IsPlainShape(1) && IsPlainShape(23));
  EXPECT_FALSE(IsPlainShape(24));
  EXPECT_TRUE(IsCoverShape(24) && IsCoverShape(65));
  EXPECT_FALSE(IsCoverShape(23) || IsCoverShape(66));
}

}  // namespace
}  // namespace sg

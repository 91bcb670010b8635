#pragma once
// The tutorial pages, by the value stored as the guide progress.

namespace sg {

enum class GuideType : int {
  None = 0,
  SevenGuide = 1,
  TimeGuide = 2,
  HammerGuide = 3,
  FifteenGuide = 4,
  HairdryeGuide = 5,
  TwentyFiveGuide = 6,
  ThreetyFiveGuide = 7,
  FortyFourGuide = 8,
  CompositeBlockGuide = 9,
  FiftyOneGuide = 10,
  SixtyGuide = 11,
  SeventyFiveGuide = 12,
  OneHundredAndTenGuide = 13,
  OneHundredAndSixtyGuide = 14,
  JumpDoorGuide = 15,
  WoodBoxGuid = 16,
  ObstacleBoxGuid = 17,
};

}  // namespace sg

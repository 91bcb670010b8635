#pragma once
// Game-wide enumerations shared by the level run, the screens and the text table.

namespace sg {

enum class LanguageEnum : int { None = 0, Zw = 1, En = 2 };

enum class GameRunState : int { None = 0, Win = 1, Lose = 2 };

/// The booster armed on the level screen.
enum class UseItemType : int { None = 0, Hammer = 1, Hairdrye = 2, Clock = 3 };

/// What the shop offers.
enum class BuyType : int { None = 0, Time = 1, ChuiZi = 2, Chui = 3, Gold = 4, HP = 5 };

}  // namespace sg

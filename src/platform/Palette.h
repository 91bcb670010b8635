#pragma once
// The game's colours in one table: the tints of colour ids 1..13 (1..11 are the game's tint table,
// 11 its neutral grey; 12 and 13 are added so every colour id has one) and the gold of coins and
// rewards. The level run tints pieces with them, the host paints pictures with them and the
// screens draw with them, so a colour is changed in one place.
//
// Every two of the thirteen differ by a CIEDE2000 distance of at least 20, so no piece can be
// taken for a door of another colour: 9 is a crimson of its own, 1 a light sky blue and 7 a
// cobalt, 12 a chocolate brown and 13 a deep ink.

#include "platform/Math.h"

namespace sg::palette {

inline constexpr int kColourIdCount = 13;

inline constexpr Color kColourIds[kColourIdCount] = {
    Color::FromRgb8(64, 200, 250),  Color::FromRgb8(148, 94, 191), Color::FromRgb8(121, 216, 71),
    Color::FromRgb8(235, 219, 80),  Color::FromRgb8(227, 138, 188), Color::FromRgb8(209, 138, 72),
    Color::FromRgb8(16, 112, 204),  Color::FromRgb8(44, 141, 64),   Color::FromRgb8(210, 36, 56),
    Color::FromRgb8(24, 217, 178),  Color::FromRgb8(191, 201, 184), Color::FromRgb8(102, 70, 24),
    Color::FromRgb8(44, 40, 62),
};

/// The tint of colour id `id` (1..13); white for any other number.
constexpr Color OfColourId(int id) {
  return id >= 1 && id <= kColourIdCount ? kColourIds[id - 1] : Color{1, 1, 1, 1};
}

/// The neutral grey block's tint (colour id 11).
inline constexpr Color kNeutralGrey = kColourIds[10];

/// Coins, rewards, keys and the gold counters.
inline constexpr Color kGold = Color::FromRgb8(246, 196, 60);
inline constexpr Color kGoldDark = Color::FromRgb8(176, 118, 24);

}  // namespace sg::palette

#pragma once
// How far apart two of the game's colours look: the CIEDE2000 distance between their tints as the
// board draws them (platform/Palette.h). Colours that share a board must be told apart at a
// glance, so no two of them may lie closer than kLeastColourDistance.

namespace sg::levels {

inline constexpr double kLeastColourDistance = 25.0;

struct Lab {
  double l, a, b;
};

/// The CIEDE2000 colour difference of two CIE L*a*b* colours.
double CieDe2000(Lab first, Lab second);

/// CIEDE2000 distance between the drawn tints of colour ids `a` and `b` (1..13).
double ColourDistance(int a, int b);

/// The two colours may share a board.
inline bool TellApart(int a, int b) { return a == b || ColourDistance(a, b) >= kLeastColourDistance; }

}  // namespace sg::levels

// A door's bars sit in a dark slot in the wall: whatever the door's colour, its bars must stand
// apart from the slot, by their rim or by their face, or the player cannot find the door (the
// deep ink door did sink into it).

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Palette.h"
#include "platform/sdl/PictureBook.h"
#include "platform/sdl/Pictures.h"
#include "support/Ciede2000.h"

namespace sg::test {
namespace {

Color Seen(const PicturePolygon& poly, Color tint) {
  const Color base = poly.tinted ? Color{tint.r * poly.colour.r, tint.g * poly.colour.g, tint.b * poly.colour.b, 1} : poly.colour;
  return PictureBook::Shade(base, poly.shade);
}

double Distance(Color a, Color b) {
  return Ciede2000(SrgbToLab(a.r * 255, a.g * 255, a.b * 255), SrgbToLab(b.r * 255, b.g * 255, b.b * 255));
}

TEST(DoorBars, EveryColoursBarEdgeStandsApartFromTheSlot) {
  for (int colour = 1; colour <= palette::kColourIdCount; ++colour) {
    const pic::Polys door = pic::Door({}, {1, 0.64f}, colour);
    ASSERT_GE(door.size(), 3u);
    const Color slot = Seen(door[0], palette::OfColourId(colour));
    ASSERT_EQ(Distance(slot, pic::look::kDoorSlot), 0) << "the first polygon is the slot";
    // Then the bar: its outermost ring, which meets the slot, and the face within it.
    const double rim = Distance(Seen(door[1], palette::OfColourId(colour)), slot);
    const double face = Distance(Seen(door[2], palette::OfColourId(colour)), slot);
    EXPECT_GE(std::max(rim, face), 20) << "colour " << colour << ": rim " << rim << ", face " << face;
  }
}

}  // namespace
}  // namespace sg::test

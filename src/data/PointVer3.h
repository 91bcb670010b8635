#pragma once
// PointVer3: a point written in a level file as three texts. The texts are kept as they stand;
// each use reads the parts it needs with ReadFloat or ReadInt.

#include <optional>
#include <string>
#include <string_view>

#include "platform/Math.h"

namespace sg {

struct PointVer3 {
  std::string x;
  std::string y;
  std::string z;
};

/// Plain decimal float: optional sign, digits, optional '.' fraction ("3", "-0.82", "+2.5",
/// ".5", "5."). Surrounding spaces are allowed. Exponents, "inf", "nan" and values outside the
/// 32-bit float range answer nothing.
std::optional<float> ReadFloat(std::string_view text);

/// Plain decimal integer: optional sign and digits only ("3" yes, "3.5" and "3.0" no), within
/// the 32-bit range. Surrounding spaces are allowed.
std::optional<int> ReadInt(std::string_view text);

/// x and y as floats; nothing if either is unreadable.
std::optional<Vec2> ReadFloatXY(const PointVer3& p);

/// x and y as floats and z as a float, or `zFallback` when z is empty or unreadable (no level
/// reader needs z, so a missing depth never stops a level).
std::optional<Vec3> ReadFloatXYZ(const PointVer3& p, float zFallback = 0.f);

/// A door cell: x and y as integer text; nothing if either is absent, not a number or has a
/// fraction.
std::optional<Vec2i> ReadDoorCell(const PointVer3& p);

}  // namespace sg

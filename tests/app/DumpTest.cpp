// The state dump of a piece flung far off the board: its place and cells read as numbers in
// range, however far it went (a cast of such a place to int used to be undefined).

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/ScenarioDump.h"
#include "platform/Json.h"
#include "screens/ScreensFixture.h"

namespace sg::testing {
namespace {

using FarPiece = ScreensTest;

TEST_F(FarPiece, DumpsItsPlaceAndCellsInRange) {
  constexpr double kCellLimit = 1 << 30;
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Case {
    float x;
    bool placeIsNumber;  // false: read as null (JSON has no infinity)
    double cellX;        // the cell a one-cell piece then covers
  };
  const Case cases[] = {
      {2147483648.f, true, kCellLimit},  {-2147483648.f, true, -kCellLimit}, {3e9f, true, kCellLimit},
      {-3e38f, true, -kCellLimit},       {kInf, false, kCellLimit},          {-kInf, false, -kCellLimit},
      {std::nanf(""), false, -kCellLimit}, {5.25f, true, 6},
  };
  SeedPlayer(3);
  ServeLevels({3});
  Boot();
  StartLevel();
  Node* piece = Map().Board()->cShapeObject.front().get();
  ASSERT_NE(piece, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    piece->SetPosition({c.x, 1, 0});
    const Json dump = Json::parse(ScenarioDump::Make("far", GetScene()));
    const Json& shape = dump["board"]["shapes"][0];
    EXPECT_EQ(shape["x"].is_number(), c.placeIsNumber) << shape["x"];
    if (c.placeIsNumber) {
      EXPECT_FLOAT_EQ(shape["x"].get<float>(), c.x);
    }
    ASSERT_EQ(shape["cells"].size(), 1u);
    EXPECT_EQ(shape["cells"][0][0].get<double>(), c.cellX);
    EXPECT_EQ(shape["cells"][0][1].get<double>(), 1);
  }
}

}  // namespace
}  // namespace sg::testing

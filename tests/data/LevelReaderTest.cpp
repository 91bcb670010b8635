/*
 * Feeds JSON texts to ParseLevelConfig and checks either the LevelConfig it returns or the error
 * text it leaves. Level and SizedLevel build texts that load, and each test changes one part of
 * them, so a failure points at that part. MustParse is the path for texts that have to load;
 * tables of Case records cover refusals, where the error starts with the path of the field, such
 * as shapeDatas[0].ColorID. The final test reads a whole level from disk and checks it against the
 * door and shape look-ups.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "data/GameLevelConfigVorn.h"
#include "data/LevelConfigReader.h"
#include "data/WallType.h"

namespace sg {
namespace {

// Coordinates and scales are JSON strings while ids and colours are integers; the reader refuses
// one in place of the other.
constexpr std::string_view kShape =
    R"({"point": {"x": "1", "y": "0", "z": "0"}, "ShapeID": 3, "ColorID": 2,
        "ShapeScale": {"x": "1", "y": "1", "z": "1"}})";
// Type 11 is a plain door, the top one of the run 9..12, so the reader also checks its colour and
// its DoorPoint cells.
constexpr std::string_view kWall =
    R"({"point": {"x": "0.5", "y": "2.82", "z": "0"}, "ObjName": "door-up_2", "WallType": 11,
        "ColorID": 2, "DoorPoint": [{"x": "0", "y": "2", "z": "0"}, {"x": "1", "y": "2", "z": "0"}]})";

// A 2 x 3 board with one wall piece and one shape, on a 60 s clock; `root` adds root keys (a
// later key wins), the others replace the single record of their list.
std::string Level(std::string_view root = "", std::string_view shape = kShape, std::string_view wall = kWall) {
  // MapData needs at least Width x Height characters, here 2 * 3 = 6. A test that enlarges the
  // board through root has to pass a longer MapData too.
  std::string text = R"({"CreameraPoint": {"x": "0", "y": "1.5", "z": "-10"}, "RunTime": 60, "Width": 2, "Height": 3,
                         "MapData": "111111", )";
  // Root keys come after the fixed ones, so "RunTime": 90 beats the 60 above. The two lists follow
  // later still, so they can be replaced only through their own parameters.
  text += root;
  // The fixed part already ends in a comma; a second one after an empty root would make the text
  // invalid JSON.
  if (!root.empty()) text += ", ";
  text += R"("wallDatas": [)" + std::string(wall) + R"(], "shapeDatas": [)" + std::string(shape) + "]}";
  return text;
}

// ASSERT macros need a void function, so a failed parse is recorded with EXPECT and a default
// LevelConfig is handed back. Callers therefore still run on empty lists, and should assert a size
// or use at() before they index.
LevelConfig MustParse(const std::string& text) {
  std::string error;
  auto level = ParseLevelConfig(text, error);
  EXPECT_TRUE(level.has_value()) << error;
  EXPECT_TRUE(error.empty());
  return level.value_or(LevelConfig{});
}

// Absent keys keep their defaults; a level needs a clock, and a shape a colour, of its own.
TEST(LevelReader, AbsentKeysKeepTheirDefaults) {
  const LevelConfig level = MustParse(Level(
      R"("obstacles": [{"Point": {"x": "1", "y": "1"}}], "walkDatas": [{"Point": {"x": "0", "y": "2"}}])",
      R"({"point": {"x": "1", "y": "0"}, "ColorID": 4, "ShapeScale": {"x": "1", "y": "1"}})",
      R"({"point": {"x": "-0.82", "y": "1"}, "ObjName": "wall-left_3"})"));
  EXPECT_EQ(level.ID, 0);
  EXPECT_EQ(level.bGuide, 0);
  // Optional members tell an absent key from an empty text, unlike z below, where absence gives
  // "".
  EXPECT_FALSE(level.CreameraSize.has_value());
  EXPECT_FALSE(level.startPoint.has_value());
  EXPECT_FALSE(level.endPoint.has_value());

  // Without a WallType the wall gets type 0, which is not a door, so the missing colour and
  // DoorPoint are no error.
  ASSERT_EQ(level.wallDatas.size(), 1u);
  const CWallData& wall = level.wallDatas[0];
  EXPECT_EQ(wall.point.z, "");
  EXPECT_EQ(wall.ObjName, "wall-left_3");
  EXPECT_EQ(wall.ColorID + wall.WallType + wall.bOpen + wall.bFreeze + wall.bLock, 0);
  EXPECT_TRUE(wall.DoorPoint.empty());

  ASSERT_EQ(level.shapeDatas.size(), 1u);
  const CTreeData& shape = level.shapeDatas[0];
  EXPECT_EQ(shape.ShapeID + shape.Arrow + shape.Freeze + shape.Starsign + shape.Key + shape.Lock +
                shape.Scissors + shape.Boom + shape.Embedded + shape.CoverCount,
            0);
  EXPECT_TRUE(shape.eRope.empty() && shape.Children.empty() && shape.UpExits.empty() && shape.LiftExits.empty());
  EXPECT_EQ(shape.point.z, "");

  ASSERT_EQ(level.obstacles.size(), 1u);
  EXPECT_EQ(level.obstacles[0].ObstacleID, 0);
  EXPECT_EQ(level.obstacles[0].Point.z, "");
  ASSERT_EQ(level.walkDatas.size(), 1u);
  EXPECT_EQ(level.walkDatas[0].walkID, 0);
}

TEST(LevelReader, BindsEveryFieldByNameAndKeepsPointTextsVerbatim) {
  const LevelConfig level = MustParse(Level(
      R"("ID": 10, "CreameraSize": "7.5", "RunTime": 90, "bGuide": 1,
         "startPoint": {"x": "0", "y": "0", "z": "0"}, "endPoint": {"x": "1.50", "y": "+2", "z": ""},
         "obstacles": [{"ObstacleID": 11, "ColorID": 4, "Point": {"x": "2.5", "y": "1", "z": "0"}}],
         "walkDatas": [{"walkID": 7, "Point": {"x": "1", "y": "1.9", "z": "0"}}])",
      R"({"point": {"x": "0.5", "y": "0", "z": "0.3"}, "ColorID": 13, "ShapeID": 24,
          "ShapeScale": {"x": "0.9", "y": "0.9", "z": "1"}, "Arrow": 2, "Freeze": 3, "Starsign": 1,
          "Key": 1, "Lock": 4, "Scissors": 5, "eRope": [1, 6, 13], "Boom": 30, "CoverCount": 2,
          "UpExits": [{"x": "1", "y": "2", "z": "3"}], "DownExits": [], "LiftExits": [{}], "RightExits": [],
          "Embedded": 2, "Children": [{"point": {"x": "4", "y": "0", "z": "0"}, "ShapeID": 1, "ColorID": 13,
                                       "ShapeScale": {"x": "1", "y": "1", "z": "1"}, "eRope": [2]}]})",
      R"({"point": {"x": "0.5", "y": "2.82", "z": "0"}, "ObjName": "door-up_2", "WallType": 15, "ColorID": 9,
          "bOpen": 1, "bFreeze": 2, "bLock": 7, "DoorPoint": [{"x": "0", "y": "2", "z": "0"}]})"));
  // The root keys given here replace the defaults of Level. With bGuide at 1 both guide points
  // become required, and the empty z of endPoint is still accepted.
  EXPECT_EQ(level.ID, 10);
  EXPECT_EQ(level.CreameraSize, "7.5");
  EXPECT_EQ(level.CreameraPoint.y, "1.5");
  EXPECT_EQ(level.RunTime, 90);
  ASSERT_TRUE(level.endPoint.has_value());
  // A round trip through a number would turn "1.50" into 1.5 and drop the plus of "+2"; the reader
  // checks that the text is a number but stores it unchanged.
  EXPECT_EQ(level.endPoint->x, "1.50");
  EXPECT_EQ(level.endPoint->y, "+2");

  const CWallData& wall = level.wallDatas.at(0);
  EXPECT_EQ(wall.WallType, 15);
  EXPECT_EQ(wall.ColorID, 9);
  EXPECT_EQ(wall.bOpen, 1);
  EXPECT_EQ(wall.bFreeze, 2);
  EXPECT_EQ(wall.bLock, 7);
  EXPECT_EQ(wall.point.y, "2.82");
  ASSERT_EQ(wall.DoorPoint.size(), 1u);
  // The cell stays text in the config; ReadDoorCell converts "0" and "2" to integers when it is
  // asked.
  EXPECT_EQ(ReadDoorCell(wall.DoorPoint[0]), (Vec2i{0, 2}));

  const CTreeData& shape = level.shapeDatas.at(0);
  EXPECT_EQ(shape.point.x, "0.5");
  EXPECT_EQ(shape.point.z, "0.3");
  EXPECT_EQ(shape.ShapeScale.x, "0.9");
  // Both lists name the fields in the same order, so a wrong binding shows up as a differing
  // position.
  EXPECT_EQ((std::vector<int>{shape.ColorID, shape.ShapeID, shape.Arrow, shape.Freeze, shape.Starsign, shape.Key,
                              shape.Lock, shape.Scissors, shape.Boom, shape.CoverCount, shape.Embedded}),
            (std::vector<int>{13, 24, 2, 3, 1, 1, 4, 5, 30, 2, 2}));
  EXPECT_EQ(shape.eRope, (std::vector<int>{1, 6, 13}));
  ASSERT_EQ(shape.UpExits.size(), 1u);
  EXPECT_EQ(shape.UpExits[0].z, "3");
  // An empty object still counts as one exit, since nothing inside an exit is required.
  EXPECT_EQ(shape.LiftExits.size(), 1u);
  ASSERT_EQ(shape.Children.size(), 1u);
  EXPECT_EQ(shape.Children[0].point.x, "4");
  EXPECT_EQ(shape.Children[0].eRope, (std::vector<int>{2}));

  EXPECT_EQ(level.obstacles.at(0).ObstacleID, 11);
  EXPECT_EQ(level.obstacles.at(0).ColorID, 4);
  EXPECT_EQ(level.walkDatas.at(0).walkID, 7);
  EXPECT_EQ(level.walkDatas.at(0).Point.y, "1.9");
}

TEST(LevelReader, UnknownKeysAndNullsAreSkipped) {
  const LevelConfig level = MustParse(Level(R"("Author": {"name": [1, 2]}, "ID": null, "CreameraSize": null)",
                                            R"({"point": {"x": "1", "y": "0", "w": 5}, "Glow": true, "ColorID": 3,
                                                "Key": null, "ShapeScale": {"x": "1", "y": "1"}})"));
  // A null acts like an absent key: ID falls back to 0, Key to 0, and CreameraSize stays unset.
  EXPECT_EQ(level.ID, 0);
  EXPECT_FALSE(level.CreameraSize.has_value());
  EXPECT_EQ(level.shapeDatas.at(0).Key, 0);
}

TEST(LevelReader, OptionalCarriedFieldsLoadTheSameWhetherPresentOrNot) {
  // The full level adds exits at (9, 9), far off the 2 x 3 board, and an obstacle; neither may
  // disturb what the shape loads as.
  const LevelConfig bare = MustParse(Level("", kShape, kWall));
  const LevelConfig full = MustParse(Level(
      R"("CreameraSize": "9", "obstacles": [{"ObstacleID": 1, "ColorID": 3, "Point": {"x": "1", "y": "1"}}])",
      R"({"point": {"x": "1", "y": "0", "z": "0"}, "ShapeID": 3, "ColorID": 2, "UpExits": [], "DownExits": [],
          "LiftExits": [], "RightExits": [{"x": "9", "y": "9", "z": "9"}],
          "ShapeScale": {"x": "1", "y": "1", "z": "1"}})"));
  EXPECT_EQ(bare.shapeDatas[0].ShapeID, full.shapeDatas[0].ShapeID);
  EXPECT_EQ(bare.shapeDatas[0].ColorID, full.shapeDatas[0].ColorID);
  EXPECT_EQ(bare.shapeDatas[0].point.x, full.shapeDatas[0].point.x);
  EXPECT_EQ(full.obstacles[0].ObstacleID, 1);
}

TEST(LevelReader, MapDataTailsAndOtherCharactersAreData) {
  // Neither wallDatas nor shapeDatas is given: both lists may be absent, whereas the camera
  // height, the clock and MapData may not.
  const LevelConfig level = MustParse(
      R"({"CreameraPoint": {"y": "1"}, "RunTime": 60, "Width": 2, "Height": 3, "MapData": "1a0x01 tail beyond the board"})");
  EXPECT_EQ(level.MapData, "1a0x01 tail beyond the board");
  // Column 0 bottom-up is "1a0", column 1 is "x01".
  EXPECT_TRUE(IsBoardCell(level, 0, 0));
  // Cell (x, y) is character x * Height + y, so (0, 1) is the 'a' at index 1 and (1, 2) the '1' at
  // index 5. Characters such as 'a' and 'x' count as cells; '0' is the hole.
  EXPECT_TRUE(IsBoardCell(level, 0, 1));
  EXPECT_FALSE(IsBoardCell(level, 0, 2));
  EXPECT_TRUE(IsBoardCell(level, 1, 0));
  EXPECT_FALSE(IsBoardCell(level, 1, 1));
  EXPECT_TRUE(IsBoardCell(level, 1, 2));
  // Each axis needs its own bounds check. By index alone (0, 3) would be character 3, the 'x' that
  // belongs to column 1, and (2, 0) would land in the tail.
  for (auto [x, y] : {std::pair{-1, 0}, {2, 0}, {0, 3}, {0, -1}}) EXPECT_FALSE(IsBoardCell(level, x, y));
}

TEST(LevelReader, MalformedFilesAnswerAnErrorNamingTheFault) {
  struct Case {
    std::string text;
    std::string error;  // expected start of the error text
  };
  const std::string noCamera = R"({"Width": 1, "Height": 1, "MapData": "1"})";
  // The two big integers sit just past 32 bits: 4294967296 is 2^32 and would become 0 if cut down,
  // and -2147483649 is one below the smallest int. Wrong types are reported ahead of missing
  // parts: the shape with "x": 3 has no ShapeScale either, yet the error names the type.
  const Case cases[] = {
      {"", "not JSON"},
      {"{", "not JSON"},
      {"level 1", "not JSON"},
      {Level() + "trailing", "not JSON"},
      {"[1, 2]", "expected a JSON object, got array"},
      {Level(R"("RunTime": "60")"), "RunTime: expected an integer, got string"},
      {Level(R"("RunTime": 60.5)"), "RunTime: expected an integer, got number"},
      {Level(R"("Width": 4294967296)"), "Width: integer out of the 32-bit range"},
      {Level(R"("Height": -2147483649)"), "Height: integer out of the 32-bit range"},
      {Level(R"("CreameraSize": 7)"), "CreameraSize: expected a string, got number"},
      {Level(R"("obstacles": {})"), "obstacles: expected an array, got object"},
      {Level(R"("walkDatas": [1])"), "walkDatas[0]: expected an object, got number"},
      {Level(R"("startPoint": "1,1")"), "startPoint: expected an object, got string"},
      {Level("", R"({"point": {"x": 3, "y": "0"}})"), "shapeDatas[0].point.x: expected a string, got number"},
      {Level("", R"({"point": {"x": "1", "y": "0"}, "ShapeScale": {"x": "1", "y": "1"}, "ColorID": "3"})"),
       "shapeDatas[0].ColorID: expected an integer, got string"},
      {Level("", R"({"point": {"x": "1", "y": "0"}, "ShapeScale": {"x": "1", "y": "1"}, "eRope": [2, "3"]})"),
       "shapeDatas[0].eRope[1]: expected an integer, got string"},
      {Level("", R"({"point": {"x": "1", "y": "0"}, "ShapeScale": {"x": "1", "y": "1"}, "Children": [7]})"),
       "shapeDatas[0].Children[0]: expected an object, got number"},
      {Level("", kShape, R"({"point": {"x": "0", "y": "0"}, "ObjName": "door-up_1", "WallType": 11,
                             "DoorPoint": [{"x": "0", "y": 2}]})"),
       "wallDatas[0].DoorPoint[0].y: expected a string, got number"},
      {Level("", kShape, R"({"point": {"x": "0", "y": "0"}, "ObjName": ["wall"]})"),
       "wallDatas[0].ObjName: expected a string, got array"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseLevelConfig(c.text, error).has_value()) << c.text;
    // Only the start is compared, because an error may go on with further detail. substr stops at
    // the end of a shorter error, so that case fails the comparison instead of throwing.
    EXPECT_EQ(error.substr(0, c.error.size()), c.error) << c.text;
  }
}

TEST(LevelReader, RequiredPartsMustBeReadable) {
  struct Case {
    std::string text;
    std::string error;
  };
  // Left open on purpose: each case appends its own point object and the closing brace.
  const std::string shapeAt = R"({"ColorID": 1, "ShapeScale": {"x": "1", "y": "1"}, "point": )";
  // Several texts lack more than one part, so they also fix the order of the checks. The first has
  // neither camera nor clock and is refused for the camera; the third lacks MapData and clock and
  // is refused for MapData. The short map has 8 characters for 3 * 3 = 9 cells. Type 19 is a door,
  // so its second DoorPoint must be whole and "0.5" is refused. Children are checked here because
  // Embedded is 2, and a bGuide of -1 counts as set, like 1.
  const Case cases[] = {
      {R"({"Width": 1, "Height": 1, "MapData": "1"})", "CreameraPoint.y: is absent or not a number"},
      {R"({"CreameraPoint": {"x": "0", "y": "high"}, "MapData": ""})", "CreameraPoint.y: is absent or not a number"},
      {R"({"CreameraPoint": {"y": "1"}, "Width": 1, "Height": 1})", "MapData: is absent"},
      {R"({"CreameraPoint": {"y": "1"}, "Width": 3, "Height": 3, "MapData": "11111111"})",
       "MapData: is shorter than Width x Height (9)"},
      {R"({"CreameraPoint": {"y": "1"}, "Width": -1, "Height": 3, "MapData": ""})", "Width: is negative"},
      {Level("", kShape, R"({"point": {"x": "0", "y": "0"}})"), "wallDatas[0].ObjName: is absent"},
      {Level("", kShape, R"({"point": {"x": "0"}, "ObjName": "wall-up_1"})"),
       "wallDatas[0].point.y: is absent or not a number"},
      {Level("", kShape, R"({"point": {"x": "0", "y": "0"}, "ObjName": "door-up_1", "WallType": 19, "ColorID": 2,
                             "DoorPoint": [{"x": "0", "y": "2"}, {"x": "0.5", "y": "2"}]})"),
       "wallDatas[0].DoorPoint[1].x: is absent or not an integer"},
      {Level("", shapeAt + R"({"y": "0"}})"), "shapeDatas[0].point.x: is absent or not a number"},
      {Level("", shapeAt + R"({"x": "one", "y": "0"}})"), "shapeDatas[0].point.x: is absent or not a number"},
      {Level("", R"({"point": {"x": "1", "y": "0"}, "ColorID": 1, "ShapeScale": {"x": "1"}})"),
       "shapeDatas[0].ShapeScale.y: is absent or not a number"},
      {Level("", R"({"point": {"x": "1", "y": "0"}, "ColorID": 1, "ShapeScale": {"x": "1", "y": "1"}, "Embedded": 2,
                     "Children": [{"point": {"x": "1"}, "ShapeScale": {"x": "1", "y": "1"}}]})"),
       "shapeDatas[0].Children[0].point.y: is absent or not a number"},
      {Level(R"("obstacles": [{"ObstacleID": 1, "Point": {"x": "1", "y": ""}}])"),
       "obstacles[0].Point.y: is absent or not a number"},
      {Level(R"("walkDatas": [{"walkID": 1, "Point": {"y": "1"}}])"), "walkDatas[0].Point.x: is absent or not a number"},
      {Level(R"("bGuide": 1, "endPoint": {"x": "1", "y": "1"})"), "startPoint: is absent and bGuide is set"},
      {Level(R"("bGuide": -1, "startPoint": {"x": "1", "y": "1"}, "endPoint": {"x": "1"})"),
       "endPoint.y: is absent or not a number"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseLevelConfig(c.text, error).has_value()) << c.text;
    // The whole text is compared here, so rewording a message in the reader means changing this
    // table.
    EXPECT_EQ(error, c.error) << c.text;
  }
}

// Values the board would take but no level can be played with: colours no door or piece has, a
// clock that never runs, marks and counts outside their kinds, a cover off the board.
TEST(LevelReader, ValuesOutsideTheirRangesAreRefusedNamingTheField) {
  // Builds a shape that is valid apart from what the caller passes. The extra keys must not be
  // empty, because a comma is already written before them, and they have to supply the ColorID.
  const auto shape = [](std::string_view extra, std::string_view at = R"({"x": "1", "y": "0"})", int id = 3) {
    return R"({"point": )" + std::string(at) + R"(, "ShapeID": )" + std::to_string(id) +
           R"(, "ShapeScale": {"x": "1", "y": "1"}, )" + std::string(extra) + "}";
  };
  // Ends right before the colour number; a case completes it with the value and the brace, as in
  // "99}".
  const std::string door = R"({"point": {"x": "0.5", "y": "2.82"}, "ObjName": "door-up_1", "WallType": 11,
                               "DoorPoint": [{"x": "0", "y": "2"}], "ColorID": )";
  struct Case {
    std::string text;
    std::string error;
  };
  // An empty error marks a text that has to load, such as the cover of shape 24 at (0, 0). The
  // colour range is tried on both sides, with 0 and 14, and in a child as well as at the top.
  // Colour 0 is refused on this door although a plain wall may leave it at 0. In the map "011111"
  // the first character is cell (0, 0), so the cover there lies on a hole.
  const Case cases[] = {
      {Level("", shape(R"("ColorID": 0)")), "shapeDatas[0].ColorID: is not a colour (1..13)"},
      {Level("", shape(R"("ColorID": 14)")), "shapeDatas[0].ColorID: is not a colour (1..13)"},
      {Level("", shape(R"("ColorID": 11)", R"({"x": "0", "y": "0"})", 24)), ""},
      {Level("", shape(R"("ColorID": 2, "Embedded": 2, "Children": [)" + shape(R"("ColorID": -1)") + "]")),
       "shapeDatas[0].Children[0].ColorID: is not a colour (1..13)"},
      {Level("", kShape, door + "99}"), "wallDatas[0].ColorID: is not a colour (1..13)"},
      {Level("", kShape, door + "0}"), "wallDatas[0].ColorID: is not a colour (1..13)"},
      {Level("", shape(R"("ColorID": 2, "Key": -1)")), "shapeDatas[0].Key: is not 0 (none) or 1 (a key)"},
      {Level("", shape(R"("ColorID": 2, "Starsign": 3)")), "shapeDatas[0].Starsign: is not 0 (plain) or 1 (a star)"},
      {Level("", shape(R"("ColorID": 11, "CoverCount": 1000000000)", R"({"x": "0", "y": "0"})", 24)),
       "shapeDatas[0].CoverCount: is above 999"},
      {Level("", shape(R"("ColorID": 11, "CoverCount": 2)", R"({"x": "5", "y": "0"})", 24)),
       "shapeDatas[0].point: puts a cover on (5, 0), which is not a board cell"},
      // A 2x1 cover reaching from (1, 2) off the right edge; then one on the hole at (0, 0).
      {Level("", shape(R"("ColorID": 11, "CoverCount": 2)", R"({"x": "1", "y": "2"})", 27)),
       "shapeDatas[0].point: puts a cover on (2, 2), which is not a board cell"},
      {Level(R"("MapData": "011111")", shape(R"("ColorID": 11, "CoverCount": 2)", R"({"x": "0", "y": "0"})", 24)),
       "shapeDatas[0].point: puts a cover on (0, 0), which is not a board cell"},
      {Level(R"("RunTime": 0)"), "RunTime: is not a time of 1..99999 seconds"},
      {Level(R"("RunTime": -1)"), "RunTime: is not a time of 1..99999 seconds"},
      {Level(R"("RunTime": 100000)"), "RunTime: is not a time of 1..99999 seconds"},
      {Level("", shape(R"("ColorID": 2, "Embedded": 7, "Children": [)" + shape(R"("ColorID": 2)", R"({"x": "0", "y": "2"})") + "]")),
       "shapeDatas[0].Embedded: is 7, not 0 (no children), 1 (embedded children) or 2 (a glued group)"},
      {Level("", shape(R"("ColorID": 2, "Embedded": -1)")),
       "shapeDatas[0].Embedded: is -1, not 0 (no children), 1 (embedded children) or 2 (a glued group)"},
  };
  for (const Case& c : cases) {
    std::string error;
    // Success and an empty expected error must go together, which lets one loop serve the loading
    // and the refused cases.
    EXPECT_EQ(ParseLevelConfig(c.text, error).has_value(), c.error.empty()) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

// A board of `side` x `side` cells with `shapes` shapes stacked on one cell and `walls` walls.
std::string SizedLevel(int side, int shapes, int walls, std::string_view scale = R"({"x": "1", "y": "1"})") {
  // The map is filled with exactly side * side cells, so only the limits under test can make the
  // text fail, not its length.
  std::string text = R"({"CreameraPoint": {"y": "1"}, "RunTime": 60, "Width": )" + std::to_string(side) +
                     R"(, "Height": )" + std::to_string(side) + R"(, "MapData": ")" +
                     std::string(static_cast<std::size_t>(side * side), '1') + R"(", "wallDatas": [)";
  // The walls carry no WallType, which makes them plain pieces that need no colour and no
  // DoorPoint, however many there are.
  for (int i = 0; i < walls; ++i)
    text += std::string(i ? "," : "") + R"({"point": {"x": "-0.83", "y": "0"}, "ObjName": "wall-up_1"})";
  text += R"(], "shapeDatas": [)";
  // The shapes all share cell (1, 0), which the reader does not object to, so their number can
  // grow without needing a bigger board.
  for (int i = 0; i < shapes; ++i)
    text += std::string(i ? "," : "") + R"({"point": {"x": "1", "y": "0"}, "ShapeID": 3, "ColorID": 2, "ShapeScale": )" +
            std::string(scale) + "}";
  return text + "]}";
}

TEST(LevelReader, LevelsBeyondGenerousLimitsAreRefusedNamingTheField) {
  // The limits themselves load: 64 x 64 cells, 512 shapes, 1024 walls.
  MustParse(SizedLevel(64, 512, 1024));
  // Both ends of the scale range load, and a negative scale is judged by its size: -100 is as good
  // as 100.
  MustParse(SizedLevel(9, 1, 1, R"({"x": "-100", "y": "0.01"})"));
  struct Case {
    std::string text;
    std::string error;
  };
  // A side of 65 breaks both limits, and Width is the one reported. The two huge scales lie on
  // either side of the largest float, about 3.4e38: the smaller one is a number out of range, the
  // larger one is not accepted as a number at all. The camera at -1000.5 shows that the bound
  // applies to the fraction too.
  const Case cases[] = {
      {SizedLevel(65, 1, 1), "Width: is above 64"},
      {SizedLevel(9, 513, 1), "shapeDatas: has more than 512 shapes"},
      {SizedLevel(9, 5000, 1), "shapeDatas: has more than 512 shapes"},
      {SizedLevel(9, 1, 30000), "wallDatas: has more than 1024 walls"},
      {SizedLevel(9, 1, 1, R"({"x": "300000000000000000000000000000000000000", "y": "1"})"), "shapeDatas[0].ShapeScale.x: is not a scale of 0.01..100 either way"},
      {SizedLevel(9, 1, 1, R"({"x": "1", "y": "0"})"), "shapeDatas[0].ShapeScale.y: is not a scale of 0.01..100 either way"},
      {SizedLevel(9, 1, 1, R"({"x": "1000000000000000000000000000000000000000", "y": "1"})"), "shapeDatas[0].ShapeScale.x: is absent or not a number"},
      {Level("", R"({"point": {"x": "1", "y": "-2000000000"}, "ShapeScale": {"x": "1", "y": "1"}})"),
       "shapeDatas[0].point.y: is outside -1000..1000"},
      {Level("", kShape, R"({"point": {"x": "100000", "y": "0"}, "ObjName": "wall-up_1"})"),
       "wallDatas[0].point.x: is outside -1000..1000"},
      {Level(R"("obstacles": [{"ObstacleID": 1, "Point": {"x": "1", "y": "4000"}}])"),
       "obstacles[0].Point.y: is outside -1000..1000"},
      {R"({"CreameraPoint": {"y": "-1000.5"}, "Width": 1, "Height": 1, "MapData": "1"})",
       "CreameraPoint.y: is outside -1000..1000"},
  };
  for (const Case& c : cases) {
    std::string error;
    // The expected error labels a failure here, since a text with 30000 walls would flood the
    // output.
    EXPECT_FALSE(ParseLevelConfig(c.text, error).has_value()) << c.error;
    EXPECT_EQ(error, c.error);
  }
}

// The bad values below still have the right JSON type: "?" is a string that is just not a number.
// Skipping a part spares it the content checks only; a startPoint given as a string is refused
// even without bGuide.
TEST(LevelReader, PartsTheGameNeverReadsAreNotRequired) {
  // A non-door piece's DoorPoint, the children of a shape without Embedded, the children of an
  // embedded child, the guide points without bGuide, and every z.
  MustParse(Level(R"("startPoint": {"x": "?"})",
                  R"({"point": {"x": "1", "y": "0", "z": "deep"}, "ColorID": 1, "ShapeScale": {"x": "1", "y": "1", "z": "?"},
                      "Children": [{"point": {}}]})",
                  R"({"point": {"x": "0", "y": "0"}, "ObjName": "wall-up_2", "WallType": 3,
                      "DoorPoint": [{"x": "0.5", "y": "x"}]})"));
  // The outer shape has Embedded 1, so its child must be complete. The child's own Embedded of 2
  // does not carry the check further down, and the grandchild with x "?" passes unread.
  MustParse(Level("", R"({"point": {"x": "1", "y": "0"}, "ColorID": 1, "ShapeScale": {"x": "1", "y": "1"}, "Embedded": 1,
                          "Children": [{"point": {"x": "0", "y": "0"}, "ColorID": 1, "ShapeScale": {"x": "1", "y": "1"},
                                        "Embedded": 2, "Children": [{"point": {"x": "?"}}]}]})"));
}

TEST(LevelReader, HostileNestingIsRefusedWithoutCrashing) {
  std::string deepChildren = R"({"point": {"x": "1", "y": "0"}, "ShapeScale": {"x": "1", "y": "1"}})";
  // Each pass wraps the text so far as the only child of a new shape, which ends 200 levels deep.
  // Children are read by nesting, so the reader has to stop at a depth of its own.
  for (int i = 0; i < 200; ++i) deepChildren = R"({"Children": [)" + deepChildren + "]}";
  std::string error;
  EXPECT_FALSE(ParseLevelConfig(Level("", deepChildren), error).has_value());
  EXPECT_NE(error.find("nested too deeply"), std::string::npos) << error;

  const std::string deepArrays(100000, '[');
  // The text never closes its brackets, yet the answer is about the array: the kind of the root is
  // reported ahead of the broken rest. The error left by the call before must be replaced, not
  // added to.
  EXPECT_FALSE(ParseLevelConfig(deepArrays, error).has_value());
  EXPECT_EQ(error, "expected a JSON object, got array");

  // Deep unknown values are skipped as data, and an unclosed one is simply not JSON.
  const std::string deepUnknown = R"({"Notes": )" + std::string(100000, '[') + std::string(100000, ']') + "}";
  // Reaching the complaint about MapData proves that the 100000 nested arrays were passed over,
  // since a level without that key is refused only once the text has been read.
  EXPECT_FALSE(ParseLevelConfig(deepUnknown, error).has_value());
  EXPECT_EQ(error, "MapData: is absent");
  EXPECT_FALSE(ParseLevelConfig(R"({"Notes": )" + std::string(100000, '{'), error).has_value());
  // rfind with position 0 matches only at the very start, so this tests a prefix and leaves the
  // detail after it open.
  EXPECT_EQ(error.rfind("not JSON", 0), 0u) << error;
}

std::string ReadFixture(const std::string& name) {
  // SLIDEGATE_TEST_DATA has to be defined by the build as the test data directory. A file that
  // cannot be opened gives an empty string, not an exception, so callers must check for that.
  std::ifstream in(std::string(SLIDEGATE_TEST_DATA) + "/fixtures/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(LevelReader, LargeFixtureLoadsWhole) {
  const std::string text = ReadFixture("level_large.json");
  // Stops on a missing fixture here, where it would otherwise show up as a confusing "not JSON"
  // error.
  ASSERT_FALSE(text.empty());
  const LevelConfig level = MustParse(text);
  EXPECT_EQ(level.Width, 9);
  EXPECT_EQ(level.Height, 12);
  EXPECT_EQ(level.shapeDatas.size(), 30u);
  EXPECT_FALSE(level.obstacles.empty());
  EXPECT_FALSE(level.walkDatas.empty());
  int doors = 0;
  for (const CWallData& wall : level.wallDatas) {
    // Doors are recognised by WallType alone; the name and the cells are then checked against
    // that, so the two ways of telling a door must agree in the fixture.
    if (!IsDoor(wall.WallType)) continue;
    ++doors;
    EXPECT_NE(wall.ObjName.find("door"), std::string::npos);
    EXPECT_FALSE(wall.DoorPoint.empty());
  }
  // Without this floor the checks in the loop would pass on a level that has no doors.
  EXPECT_GE(doors, 4);
  for (const CTreeData& shape : level.shapeDatas) {
    // Loading does not prove that a shape id is known: a shape without a ShapeID loads with 0, as
    // the defaults test shows. The look-up in the shape table is therefore checked separately.
    EXPECT_NE(GameLevelConfigVorn::FindShape(shape.ShapeID), nullptr) << shape.ShapeID;
  }
}

}  // namespace
}  // namespace sg

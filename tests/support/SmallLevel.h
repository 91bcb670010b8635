#pragma once
// The smallest level the level run and the screens need: a 3 x 3 board with one shape and its door.

#include <string>

namespace sg::testing {

/// Level `id` with `runTime` seconds on the clock.
inline std::string SmallLevel(int id, int runTime) {
  return R"({"ID": )" + std::to_string(id) + R"(, "CreameraPoint": {"x": "0", "y": "1", "z": "0"}, "RunTime": )" +
         std::to_string(runTime) + R"(, "Width": 3, "Height": 3, "MapData": "111111111",
  "wallDatas": [
    {"point": {"x": "1", "y": "-0.82", "z": "0"}, "ObjName": "wall-down_3", "WallType": 4},
    {"point": {"x": "1", "y": "2.82", "z": "0"}, "ObjName": "door-up_1", "WallType": 11, "ColorID": 2,
     "DoorPoint": [{"x": "1", "y": "2", "z": "0"}]}
  ],
  "shapeDatas": [
    {"point": {"x": "1", "y": "1", "z": "0"}, "ColorID": 2, "ShapeID": 1, "ShapeScale": {"x": "1", "y": "1", "z": "1"}}
  ]})";
}

}  // namespace sg::testing

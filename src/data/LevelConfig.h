#pragma once
// LevelConfig: the root record of a level file. Plain data; the board keeps it for the whole
// level. Read one from text with ParseLevelConfig (LevelConfigReader.h).

#include <optional>
#include <string>
#include <vector>

#include "data/CObstacles.h"
#include "data/CTreeData.h"
#include "data/CWalkData.h"
#include "data/CWallData.h"
#include "data/PointVer3.h"

namespace sg {

struct LevelConfig {
  /// Level identifier; level 10 gets extra camera zoom-out.
  int ID = 0;
  /// Carried in the files; never read by the game.
  std::optional<std::string> CreameraSize;
  /// Camera anchor; only y is used (a float). Required.
  PointVer3 CreameraPoint;
  /// Time limit in whole seconds.
  int RunTime = 0;
  /// Board size in cells.
  int Width = 0;
  int Height = 0;
  /// Cell mask, byte x * Height + y for cell (x, y); '0' = no cell, any other byte = a cell.
  /// Required, and at least Width * Height bytes long; a longer tail is ignored.
  std::string MapData;
  std::vector<CWallData> wallDatas;
  std::vector<CWalkData> walkDatas;
  std::vector<CTreeData> shapeDatas;
  std::vector<CObstacles> obstacles;
  /// Non-zero: the level shows the drag hint from startPoint to endPoint.
  int bGuide = 0;
  std::optional<PointVer3> startPoint;
  std::optional<PointVer3> endPoint;
};

/// Whether cell (x, y) is a board cell; false outside the board (never reads past MapData).
bool IsBoardCell(const LevelConfig& level, int x, int y);

}  // namespace sg

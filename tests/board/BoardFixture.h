#pragma once
// A headless scene with the game's art registered and a "Main Camera", and helpers to write
// small level records as JSON and build them through the real reader and board.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "art/Art.h"
#include "board/LevelsEntity.h"
#include "data/LevelConfigReader.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/headless/HeadlessHost.h"
#include "progress/GameConfig.h"
#include "shapes/ShapeEntity.h"

namespace sg::test {

using nlohmann::json;

inline std::string Num(float v) {
  std::string s = std::to_string(v);
  while (s.size() > 1 && s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

inline json Point(float x, float y, float z = 0) { return {{"x", Num(x)}, {"y", Num(y)}, {"z", Num(z)}}; }

/// A shape record at (x, y) with scale 1.
inline json ShapeAt(int shapeId, int colour, float x, float y) {
  return {{"point", Point(x, y)}, {"ColorID", colour}, {"ShapeID", shapeId}, {"ShapeScale", Point(1, 1, 1)}};
}

inline json Wall(const std::string& objName, float x, float y, int wallType = 0) {
  return {{"point", Point(x, y)}, {"ObjName", objName}, {"WallType", wallType}};
}

/// A door on `cells` (each an x, y pair), named by side and length.
inline json Door(const std::string& side, int wallType, int colour, float x, float y,
                 const std::vector<std::pair<int, int>>& cells) {
  json d = {{"point", Point(x, y)},
            {"ObjName", "door-" + side + "_" + std::to_string(cells.size())},
            {"WallType", wallType},
            {"ColorID", colour},
            {"DoorPoint", json::array()}};
  for (auto [cx, cy] : cells) d["DoorPoint"].push_back(Point(static_cast<float>(cx), static_cast<float>(cy)));
  return d;
}

/// The four corners and four full-length side walls of a w x h board.
inline json Ring(int w, int h) {
  const float W = static_cast<float>(w), H = static_cast<float>(h);
  return json::array({
      Wall("wall-leftDown", -0.83f, -0.83f, 7), Wall("wall-leftUp", -0.83f, H - 0.17f, 5),
      Wall("wall-RightDown", W - 0.17f, -0.83f, 8), Wall("wall-RightUp", W - 0.17f, H - 0.17f, 6),
      Wall("wall-left_" + std::to_string(h), -0.82f, (H - 1) / 2, 1),
      Wall("wall-right_" + std::to_string(h), W - 0.18f, (H - 1) / 2, 2),
      Wall("wall-up_" + std::to_string(w), (W - 1) / 2, H - 0.18f, 3),
      Wall("wall-down_" + std::to_string(w), (W - 1) / 2, -0.82f, 4),
  });
}

/// A full w x h board with its wall ring and one 1x1 shape in the corner.
inline json Level(int w, int h, int id = 1) {
  return {{"ID", id},
          {"CreameraPoint", Point(0, 4.5f)},
          {"RunTime", 120},
          {"Width", w},
          {"Height", h},
          {"MapData", std::string(static_cast<std::size_t>(w * h), '1')},
          {"wallDatas", Ring(w, h)},
          {"shapeDatas", json::array({ShapeAt(1, 1, 0, 0)})}};
}

class BoardTest : public ::testing::Test {
 protected:
  enum class Art { All, WithoutGuides };

  explicit BoardTest(Art art = Art::All) {
    Log::SetEcho(false);
    Resources& r = scene().Resources();
    if (art == Art::All) {
      RegisterArt(r);
    } else {
      RegisterBoardArt(r);
      RegisterWallArt(r);
      RegisterShapeArt(r);
      RegisterEffectArt(r);
      RegisterMaterials(r);
    }
    scene().CreateNode("Main Camera");
    Log::TakeLines();
  }

  Scene& scene() { return host_.GetScene(); }

  /// Reads the JSON through the level reader; fails the test when it does not read.
  static LevelConfig Read(const json& level) {
    std::string error;
    std::optional<LevelConfig> cfg = ParseLevelConfig(level.dump(), error);
    EXPECT_TRUE(cfg.has_value()) << error;
    return cfg.value_or(LevelConfig{});
  }

  /// A fresh board object under the scene root, built from `cfg`.
  LevelsEntity& Build(std::optional<LevelConfig> cfg) {
    Node* level = scene().CreateNode("level1");
    auto* board = level->AddComponent<LevelsEntity>();
    board->InitLevel(std::move(cfg));
    return *board;
  }
  LevelsEntity& Build(const json& level) { return Build(Read(level)); }

  /// A player record whose stored level is `level`.
  GameConfig& Record(int level) {
    auto* config = scene().CreateNode("GameConfig")->AddComponent<GameConfig>();
    config->SetGameLevelID(level);
    Log::TakeLines();
    return *config;
  }

  static std::vector<std::string> Errors() {
    std::vector<std::string> out;
    for (const auto& line : Log::TakeLines())
      if (line.level == LogLine::Level::Error) out.push_back(line.text);
    return out;
  }

  static ShapeEntity* ShapeOf(const Ref<Node>& n) { return n ? n->GetComponent<ShapeEntity>() : nullptr; }

  HeadlessHost host_;
};

}  // namespace sg::test

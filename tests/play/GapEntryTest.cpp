// Played by the real binary from scenario files: a piece dragged a little off a one-cell gap's
// line still drops into the gap, and a drag however fast never takes a piece into a wall, an
// obstacle or another piece. Every held frame is dumped and checked, not just where it ends.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>
#include <vector>

#include "playthrough/LevelJson.h"
#include "support/ScenarioBinary.h"

namespace sg::play {
namespace {

using nlohmann::json;
using testing::ScenarioBinary;

constexpr int kMoving = 1;
constexpr int kBlocker = 2;
constexpr int kBoard = 5;
// Centres nearer than this on both axes mean two cells drawn over each other (a resting contact
// is 0.96 to 1 apart).
constexpr float kOverlap = 0.9f;

json Scenario(const LevelJson& level, json steps) {
  return {{"start", "level"},
          {"prefs", {{"tap_gamelevel", 1}, {"tap_levelHP", 5}}},
          {"levels", {{"1", json::parse(level.Text())}}},
          {"steps", std::move(steps)}};
}

/// Presses the moving piece at `from`, drags through `path` (each leg over its frame count),
/// dumping every frame as "f<n>", then lets go and dumps "end".
json Drag(Vec2 from, const std::vector<std::pair<Vec2, int>>& path) {
  json steps = json::array({{{"frames", 2}}, {{"press", {from.x, from.y}}}, {{"frames", 1}}});
  int frame = 0;
  auto dumpFrames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      steps.push_back({{"frames", 1}});
      steps.push_back({{"dump", "f" + std::to_string(frame++)}});
    }
  };
  for (const auto& [to, frames] : path) {
    steps.push_back({{"move", {to.x, to.y}}, {"frames", frames}});
    steps.push_back({{"dump", "f" + std::to_string(frame++)}});
    dumpFrames(3);
  }
  dumpFrames(10);
  steps.push_back({{"release", true}});
  steps.push_back({{"frames", 2}});
  steps.push_back({{"dump", "end"}});
  return steps;
}

json Moving(const json& dump) {
  for (const json& s : dump["board"]["shapes"])
    if (s["ColorID"] == kMoving) return s;
  return nullptr;
}

/// Every cell the moving piece must keep out of: the other pieces' and the obstacles'.
std::vector<Vec2> Occupied(const json& dump) {
  std::vector<Vec2> cells;
  for (const json& s : dump["board"]["shapes"])
    if (s["ColorID"] != kMoving)
      for (const json& c : s["cells"]) cells.push_back({c[0].get<float>(), c[1].get<float>()});
  for (const json& o : dump["board"]["obstacles"])
    for (const json& c : o["cells"]) cells.push_back({c[0].get<float>(), c[1].get<float>()});
  return cells;
}

/// Fails for every held frame on which the moving 1-cell piece overlaps a wall, an obstacle or
/// another piece.
void ExpectNothingCrossed(const ScenarioBinary::Dumps& dumps) {
  for (const auto& [label, dump] : dumps) {
    const json piece = Moving(dump);
    ASSERT_FALSE(piece.is_null()) << label;
    const float x = piece["x"].get<float>(), y = piece["y"].get<float>();
    const float inside = 1 - kOverlap;  // how far past the board's edge cells counts as in a wall
    EXPECT_TRUE(x > -inside && x < kBoard - 1 + inside && y > -inside && y < kBoard - 1 + inside)
        << label << ": piece at " << x << ", " << y << " is in the wall";
    for (Vec2 c : Occupied(dump))
      EXPECT_FALSE(std::fabs(x - c.x) < kOverlap && std::fabs(y - c.y) < kOverlap)
          << label << ": piece at " << x << ", " << y << " over the cell " << c.x << ", " << c.y;
  }
}

/// Where the moving piece settled, as [x, y].
json EndCell(const ScenarioBinary::Dumps& dumps) {
  const json piece = Moving(dumps.at("end"));
  return {piece["x"], piece["y"]};
}

struct GapCase {
  const char* name;
  bool downward;  // else rightward
  bool piecesBeside;  // else obstacles
};

TEST(GapEntry, AFingerUpToAThirdOfACellOffTheGapsLineStillDropsThePieceIn) {
  ScenarioBinary binary("gap_entry");
  const GapCase cases[] = {
      {"down between obstacles", true, false},
      {"down between pieces", true, true},
      {"right between obstacles", false, false},
      {"right between pieces", false, true},
  };
  for (const GapCase& c : cases) {
    for (float off : {-0.35f, -0.2f, 0.f, 0.2f, 0.35f}) {
      SCOPED_TRACE(std::string(c.name) + ", finger off the line by " + std::to_string(off));
      // The gap is the cell (2, 2); its two neighbours across the way are taken.
      LevelJson level(kBoard, kBoard);
      level.Piece(1, kMoving, {0, 4});
      const Vec2i beside[2] = {c.downward ? Vec2i{1, 2} : Vec2i{2, 1}, c.downward ? Vec2i{3, 2} : Vec2i{2, 3}};
      for (Vec2i at : beside) {
        if (c.piecesBeside)
          level.Piece(1, kBlocker, at);
        else
          level.Obstacle(1, at);
      }
      // Line up before the gap (2 + off across the way), then push through it and beyond.
      std::vector<std::pair<Vec2, int>> path;
      if (c.downward)
        path = {{{2 + off, 4}, 12}, {{2 + off, 0}, 12}};
      else
        path = {{{0, 4}, 1}, {{0, 2 + off}, 12}, {{4, 2 + off}, 12}};
      const auto dumps = binary.Play(Scenario(level, Drag({0, 4}, path)));
      EXPECT_EQ(EndCell(dumps), (c.downward ? json{2, 0} : json{4, 2}));
      ExpectNothingCrossed(dumps);
    }
  }
}

TEST(GapEntry, AFingerHalfACellOffDoesNotPullThePieceThroughTheCorner) {
  ScenarioBinary binary("gap_half");
  LevelJson level(kBoard, kBoard);
  level.Piece(1, kMoving, {0, 4}).Obstacle(1, {1, 2}).Obstacle(1, {3, 2});
  // Halfway between the gap's line and the obstacle's the piece stays on top of the corner.
  const auto dumps = binary.Play(Scenario(level, Drag({0, 4}, {{{2.5f, 4}, 12}, {{2.5f, 0}, 12}})));
  EXPECT_EQ(EndCell(dumps)[1], 3);
  ExpectNothingCrossed(dumps);
}

struct SwipeCase {
  const char* name;
  std::vector<Vec2i> obstacles, pieces;
  Vec2 to;
  Vec2i stopsOn;
};

TEST(GapEntry, AFastSwipeStopsAtTheFirstThingInItsWay) {
  ScenarioBinary binary("swipe");
  const SwipeCase cases[] = {
      {"into the right wall", {}, {}, {30, 4}, {4, 4}},
      {"into the bottom wall", {}, {}, {0, -30}, {0, 0}},
      {"diagonally into the corner", {}, {}, {30, -30}, {4, 0}},
      {"into a piece", {}, {{2, 4}}, {30, 4}, {1, 4}},
      {"into an obstacle", {{2, 4}}, {}, {30, 4}, {1, 4}},
      {"down into a piece next to the start", {}, {{0, 3}}, {0, -30}, {0, 4}},
  };
  for (const SwipeCase& c : cases) {
    for (int frames : {1, 2}) {
      SCOPED_TRACE(std::string(c.name) + " in " + std::to_string(frames) + " frames");
      LevelJson level(kBoard, kBoard);
      level.Piece(1, kMoving, {0, 4});
      for (Vec2i at : c.obstacles) level.Obstacle(1, at);
      for (Vec2i at : c.pieces) level.Piece(1, kBlocker, at);
      const auto dumps = binary.Play(Scenario(level, Drag({0, 4}, {{c.to, frames}})));
      EXPECT_EQ(EndCell(dumps), (json{c.stopsOn.x, c.stopsOn.y}));
      ExpectNothingCrossed(dumps);
    }
  }
}

}  // namespace
}  // namespace sg::play

#pragma once
// The prototype board's scene: its cells, its shapes with their cells and exits, the drag hint
// and the level time, read from a small JSON file (the README shows the format). Everything that
// makes a file unusable is found when it is read and told in one line; a scene that reads is
// always built whole.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace sg {

class Node;
class Scene;

struct PrototypeExit {
  /// Cells to slide when leaving; 0 = no exit this way.
  int slide = 0;
  /// Anchor cells from which the shape leaves this way.
  std::vector<Vec2i> at;
};

struct PrototypeShape {
  int colour = 1;
  /// Anchor first.
  std::vector<Vec2i> cells;
  int width = 1;
  int height = 1;
  PrototypeExit up, down, left, right;
};

struct PrototypeScene {
  static constexpr int kMaxSide = 32;
  static constexpr int kDefaultTime = 120;

  int width = 0;
  int height = 0;
  /// Digits column by column (x * height + y); 0 a free cell, any other digit a blocked one.
  std::string map;
  /// Level time in seconds: the board takes input while it is above 0.
  int time = kDefaultTime;
  std::vector<PrototypeShape> shapes;
  /// The drag hint sweeps from `handFrom` to `handTo` (cells) until the first touch.
  std::optional<Vec2> handFrom;
  std::optional<Vec2> handTo;

  static std::optional<PrototypeScene> Parse(std::string_view text, std::string& error);
  static std::optional<PrototypeScene> Read(const std::filesystem::path& file, std::string& error);
};

/// Builds the board of `scene` under the scene root ("Prototype"), fits the camera to it, starts
/// it (InitEntity) and lets the level run take input for the scene's time. Needs the game's art
/// and level run in the scene. Answers the board's node.
Node* BuildPrototypeBoard(Scene& scene, const PrototypeScene& prototype);

}  // namespace sg

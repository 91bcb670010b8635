#pragma once
// The authoring scene of the level editor: the map root with its 108 tiles, the wall root with
// the ring generator and the placement cursor, and the three palette roots (shapes, obstacles,
// floor tiles), built from the authoring templates. It is kept hidden: the editor shows the
// level through the game's own board.

#include <string>

namespace sg {
class Node;
class Scene;
class Resources;
}  // namespace sg

namespace sg::authoring {

class mapchild;
class textall;
class walltouch;

struct AuthoringScene {
  Node* root = nullptr;
  mapchild* map = nullptr;
  textall* ring = nullptr;
  walltouch* cursor = nullptr;
  Node* shapes = nullptr;
  Node* obstacles = nullptr;
  Node* walks = nullptr;
};

/// The template paths: "authoring/Shape{id}", "authoring/Obs{id}", "authoring/terrain{id}",
/// "authoring/wall/{piece name}", "authoring/ring", "authoring/tile".
std::string ShapeTemplate(int shapeId);
std::string WallTemplate(const std::string& pieceName);
/// The piece name of a wall or door of `length` cells on the side of `wallType` (1..4, 9..20),
/// of a corner (5..8) or of a bend (21..64); "" for other kinds.
std::string PieceName(int wallType, int length);

/// Registers the authoring templates once per resource set.
void RegisterAuthoringTemplates(Resources& resources);
/// Builds the (hidden) authoring scene under a new root node named `name`.
AuthoringScene BuildAuthoringScene(Scene& scene, const std::string& name = "Authoring");

}  // namespace sg::authoring

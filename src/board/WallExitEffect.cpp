// The door's exit effect, sized to the door and trimmed to the cells of the leaving shape.

#include <algorithm>

#include "board/EffectDoorXiaochu.h"
#include "board/WallEntity.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Resources.h"
#include "platform/Scene.h"

namespace sg {

std::string WallEntity::EffectPath(int exitShape, std::size_t doorCells, int colorID) {
  static constexpr const char* kDirections[] = {"up", "down", "left", "right"};
  static constexpr const char* kSizes[] = {"one", "two", "three"};
  // Has to come before the look-ups, which index both tables by value minus one. Exit 3 through a
  // two-cell door of colour 5 gives "effect/lefttwo5".
  if (exitShape < 1 || exitShape > 4 || doorCells < 1 || doorCells > 3) return {};
  return std::string("effect/") + kDirections[exitShape - 1] + kSizes[doorCells - 1] + std::to_string(colorID);
}

void WallEntity::ShowEffect(int exitShape, int width, int height, const std::vector<Vec2i>& points,
                            Ref<Node> /*shape*/) {
  const bool sideways = exitShape == static_cast<int>(ExitShapeDirection::LeftExit) ||
                        exitShape == static_cast<int>(ExitShapeDirection::RightExit);
  const bool vertical = exitShape == static_cast<int>(ExitShapeDirection::UpExit) ||
                        exitShape == static_cast<int>(ExitShapeDirection::DownExit);
  if (!sideways && !vertical) return;
  const std::size_t n = pointVer3s.size();
  const std::string path = EffectPath(exitShape, n, cWall ? cWall->ColorID : 0);
  Scene* scene = GetScene();
  const Template* tpl = scene && !path.empty() ? scene->Resources().LoadTemplate(path) : nullptr;
  if (!tpl) {
    Log::Error("load effect path " + (path.empty() ? std::string("effect/") : path) + " is null");
    return;
  }
  Node* node = Resources::Instantiate(*tpl, uEffect ? uEffect.get() : GetNode());
  auto* effect = node ? node->GetComponent<EffectDoorXiaochu>() : nullptr;
  if (!effect) return;

  // The length is the shape's extent along its way out: its width when it leaves sideways, its
  // height when it leaves up or down.
  effect->Lengh = static_cast<float>(sideways ? width : height);
  const int crossExtent = sideways ? height : width;
  // Trimming is needed only when the door is longer than the shape is across the exit. A shape 2
  // high leaving sideways through a 2-cell door stops here; through a 3-cell door it goes on.
  if (static_cast<int>(n) <= crossExtent) return;

  std::vector<int> along;
  // Door cells are reduced to their coordinate along the door and sorted, so an index counts from
  // the lowest cell whatever order the record used. Door rows 6, 4, 5 become 4, 5, 6; a shape
  // covering rows 5 and 6 then gives shown = {1, 2}.
  for (Vec2i c : pointVer3s) along.push_back(sideways ? c.y : c.x);
  std::sort(along.begin(), along.end());
  std::vector<int> shown;
  for (std::size_t i = 0; i < along.size(); ++i) {
    const bool inFront = std::any_of(points.begin(), points.end(),
                                     [&](Vec2i p) { return (sideways ? p.y : p.x) == along[i]; });
    if (inFront) shown.push_back(static_cast<int>(i));
  }
  effect->InitEffect(shown);
}

}  // namespace sg

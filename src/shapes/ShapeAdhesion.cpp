// Glue markers between the members of a glued group: one marker per pair of 4-adjacent cells of
// two members, owned by the earlier member and drawn half a cell toward the neighbour.

#include <cstdlib>

#include "board/LevelsEntity.h"
#include "platform/Node.h"
#include "shapes/ShapeEntity.h"

namespace sg {
namespace {

void HideMarkers(const std::vector<Ref<Node>>& pool) {
  for (const Ref<Node>& marker : pool)
    if (marker) marker->SetActive(false);
}

}  // namespace

bool ShapeEntity::DrawJoints(const std::vector<Vec2i>& mine, const std::vector<Vec2i>& theirs,
                             std::size_t& nextMarker) {
  if (mine.empty()) return false;
  const Vec2i anchor = mine.front();
  bool joined = false;
  for (Vec2i a : mine) {
    for (Vec2i b : theirs) {
      const int dx = b.x - a.x, dy = b.y - a.y;
      if (std::abs(dx) + std::abs(dy) != 1) continue;
      joined = true;
      // A pool too small for the joints is a template fault; the extra joints go undrawn.
      if (nextMarker >= uAdhesionList.size()) continue;
      const Ref<Node>& marker = uAdhesionList[nextMarker++];
      if (!marker) continue;
      const float x = static_cast<float>(a.x - anchor.x) + 0.5f * static_cast<float>(dx);
      const float y = static_cast<float>(a.y - anchor.y) + 0.5f * static_cast<float>(dy);
      marker->SetLocalPosition({x, y, 0});
      if (auto* r = marker->GetComponent<SpriteRenderer>()) r->sprite = dy == 0 ? mShu : mHeng;
      marker->SetActive(true);
    }
  }
  return joined;
}

void ShapeEntity::ReflushAdhesion() {
  const std::vector<Vec2i> mainCells = GetMainPoint();
  std::vector<Ref<ShapeEntity>> members;
  if (uAdhesionChild) {
    for (const auto& child : uAdhesionChild->Children())
      if (auto* shape = child->GetComponent<ShapeEntity>()) members.emplace_back(shape);
  }
  std::size_t next = 0;
  for (std::size_t i = 0; i < members.size(); ++i) {
    ShapeEntity* child = members[i].get();
    if (!child) continue;
    if (DrawJoints(mainCells, child->GetMainPoint(), next)) child->bAdhesionOtherShape = true;
    child->ReflushOtherAdhesion({members.begin() + static_cast<std::ptrdiff_t>(i) + 1, members.end()});
  }
}

void ShapeEntity::ReflushOtherAdhesion(const std::vector<Ref<ShapeEntity>>& othergame) {
  HideMarkers(uAdhesionList);
  if (othergame.empty()) {
    if (uAdhesionRoot) uAdhesionRoot->SetActive(false);
    return;
  }
  if (uAdhesionRoot) uAdhesionRoot->SetActive(true);
  const std::vector<Vec2i> mine = GetMainPoint();
  std::size_t next = 0;
  for (const Ref<ShapeEntity>& other : othergame)
    if (other && DrawJoints(mine, other->GetMainPoint(), next)) other->bAdhesionOtherShape = true;
}

}  // namespace sg

#include "guides/LevelGuide.h"

#include "board/LevelsEntity.h"
#include "platform/Node.h"

namespace sg {

bool LevelGuide::InitGuide(const std::optional<PointVer3>& startPoint, const std::optional<PointVer3>& endPoint,
                           std::string* fault) {
  auto start = startPoint ? ReadFloatXYZ(*startPoint) : std::nullopt;
  auto end = endPoint ? ReadFloatXYZ(*endPoint) : std::nullopt;
  if (!start || !end) {
    if (fault) *fault = std::string(start ? "endPoint" : "startPoint") + " is absent or not a number";
    return false;
  }
  uiInitPos = {start->x + kHandOffset.x, start->y + kHandOffset.y, start->z};
  uiEndPos = {end->x + kHandOffset.x, end->y + kHandOffset.y, end->z};
  if (uiHand) {
    uiHand->SetPosition(uiInitPos);
    uiHand->SetActive(true);
  }
  if (Node* parent = GetNode()->Parent()) levelEntity = parent->GetComponent<LevelsEntity>();
  bStartTime = false;
  startHand = true;
  moveend = false;
  return true;
}

}  // namespace sg

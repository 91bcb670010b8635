#pragma once
// The composite pieces of a level's shape records, checked before the board builds them: glued groups, carriers and covers.

#include <string>

#include <vector>

#include "data/CTreeData.h"

namespace sg {

/// A cover (ShapeID 24..65) has a CoverCount of at least 1 and no Embedded. A carrier's child is
/// neither a cover nor itself a carrier or group. A glued member is no cover, has no Embedded or
/// Children of its own, reaches its main through members it touches edge to edge, and shares no
/// cell with its main, another member or any other piece but a cover. The first fault found sets
/// `error` to one line naming the field. A cover over nothing is sound: it counts down and goes.
bool CheckLevelGroups(const std::vector<CTreeData>& shapeDatas, std::string& error);

}  // namespace sg

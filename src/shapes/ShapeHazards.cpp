// Hazard and cover steps that the leave step and the input loop call. Their rules (bomb
// countdowns, cover layers) come with the hazard and cover work; until then they change nothing.

#include "shapes/ShapeEntity.h"

namespace sg {

void ShapeEntity::StartBoom() {}

void ShapeEntity::EndBoom() {}

void ShapeEntity::CoverShapeCost(int /*_cost*/) {}

}  // namespace sg

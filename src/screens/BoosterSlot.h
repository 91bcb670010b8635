#pragma once
// One slot of the level screen's booster bar: background, icon, lock icon, count badge with its
// text, "+" badge and the cover mask shown until the level clock starts.

#include "platform/Node.h"
#include "platform/Ref.h"
#include "platform/Ui.h"

namespace sg {

struct BoosterSlot {
  Ref<Image> propertyBj;
  Ref<Node> Icon;
  Ref<Node> Lock;
  Ref<Node> propertyNumRoot;
  Ref<Text> Num;
  Ref<Node> propertyAdd;
  Ref<Node> Meng;
};

}  // namespace sg

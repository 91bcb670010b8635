/*
 * Copies the GameTexts entry for strTxt into the Text component on the same node at each
 * activation; an empty key leaves the label untouched.
 */
#include "data/UITextString.h"

#include "data/GameTexts.h"
#include "platform/Node.h"
#include "platform/Ui.h"

namespace sg {

void UITextString::OnEnable() {
  if (strTxt.empty()) return;
  Node* node = GetNode();
  if (!node) return;
  if (auto* label = node->GetComponent<Text>()) label->text = GameTexts::Get(strTxt);
}

}  // namespace sg

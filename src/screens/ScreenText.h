#pragma once
// Small helpers the screens share: null-safe text and visibility setters, and the localised
// "levelname" caption followed by a level number.

#include <string>
#include <string_view>

#include "platform/Node.h"
#include "platform/Ref.h"
#include "platform/Ui.h"

namespace sg::screen {

inline void SetText(const Ref<Text>& label, std::string_view value) {
  if (Text* t = label.get()) t->text = std::string(value);
}

/// The text on a node itself or its first descendant with one.
inline Text* TextOf(const Ref<Node>& node) {
  Node* n = node.get();
  return n ? n->GetComponentInChildren<Text>(true) : nullptr;
}

inline void SetActive(const Ref<Node>& node, bool active) {
  if (Node* n = node.get()) n->SetActive(active);
}

inline bool IsActive(const Ref<Node>& node) {
  const Node* n = node.get();
  return n && n->ActiveSelf();
}

/// "关卡 12" / "LEVEL 12": the table's word, one space, the number.
std::string LevelCaption(int level);

}  // namespace sg::screen

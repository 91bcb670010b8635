#pragma once
// Finding the button a scenario's "button" step names: "NAME" is any scene object of that name
// with a Button, "VIEW/NAME" one inside a scene object called VIEW. Of the visible ones (button
// active and enabled, its UI element drawn) the top-most wins. Header-only so the test program
// can use it without the app.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Ui.h"
#include "platform/UiSystem.h"

namespace sg::scenario {

inline void CollectNamed(const Node& node, std::string_view name, std::vector<Node*>& out) {
  for (const auto& child : node.Children()) {
    if (child->name == name) out.push_back(child.get());
    CollectNamed(*child, name, out);
  }
}

/// Scene objects with a Button that the name means, active or not, in tree order.
inline std::vector<Node*> ButtonNodes(const Scene& scene, std::string_view name) {
  std::vector<Node*> found;
  const std::size_t slash = name.find('/');
  if (slash == std::string_view::npos) {
    CollectNamed(*scene.Root(), name, found);
  } else {
    std::vector<Node*> views;
    CollectNamed(*scene.Root(), name.substr(0, slash), views);
    for (const Node* view : views) CollectNamed(*view, name.substr(slash + 1), found);
  }
  std::erase_if(found, [](const Node* n) { return n->GetComponent<Button>() == nullptr; });
  return found;
}

/// The top-most visible button of that name, or null with `error` saying why.
inline Button* FindVisibleButton(const Scene& scene, std::string_view name, std::string& error) {
  const std::vector<Node*> nodes = ButtonNodes(scene, name);
  if (nodes.empty()) {
    error = "\"button\": no button named \"" + std::string(name) + "\"";
    return nullptr;
  }
  const std::vector<UiElement*> drawn = scene.Ui().DrawOrder();  // bottom first
  Button* top = nullptr;
  std::ptrdiff_t topIndex = -1;
  for (Node* node : nodes) {
    Button* button = node->GetComponent<Button>();
    UiElement* element = node->GetComponentInChildren<UiElement>();
    if (!button->IsActiveAndEnabled() || !element) continue;
    const auto at = std::find(drawn.begin(), drawn.end(), element);
    if (at != drawn.end() && at - drawn.begin() > topIndex) {
      topIndex = at - drawn.begin();
      top = button;
    }
  }
  if (!top) error = "\"button\": the button \"" + std::string(name) + "\" is not visible";
  return top;
}

}  // namespace sg::scenario

/*
 * Small builders the screen views are put together from. Group makes a placed node, AddImage and
 * AddText put a component on one, and the buttons and dialogs are composed from those. Parents own
 * the nodes, so the returned pointers are only for further setup; View alone hands ownership to
 * its caller.
 */
#include "art/screens/UiKit.h"

#include "data/UITextString.h"

namespace sg::art::ui {

std::unique_ptr<Node> View(std::string name, int sortingOrder) {
  auto root = Node::Make(std::move(name));
  auto* canvas = root->AddComponent<Canvas>();
  canvas->sortingOrder = sortingOrder;
  return root;
}

Node* Group(Node* parent, std::string name, Vec2 at) {
  Node* node = parent->CreateChild(std::move(name));
  node->SetLocalPosition({at.x, at.y, 0});
  return node;
}

Node* Pin(Node* node, UiAnchor::Edge edge, float share) {
  auto* anchor = node->AddComponent<UiAnchor>();
  anchor->edge = edge;
  anchor->share = share;
  return node;
}

Image* AddImage(Node* parent, std::string name, Vec2 at, Vec2 size, std::string sprite, Color color, bool raycast) {
  Node* node = Group(parent, std::move(name), at);
  // The exact canvas size doubles as a request to fill the screen, so backdrops need no separate
  // Pin.
  if (size == kCanvasSize) Pin(node, UiAnchor::Edge::Fill);
  auto* image = node->AddComponent<Image>();
  image->size = size;
  image->sprite = {std::move(sprite), size};
  image->color = color;
  image->raycastTarget = raycast;
  return image;
}

Text* AddText(Node* parent, std::string name, Vec2 at, Vec2 size, int fontSize, Color color, std::string_view key,
              std::string text) {
  Node* node = Group(parent, std::move(name), at);
  auto* label = node->AddComponent<Text>();
  label->size = size;
  label->fontSize = fontSize;
  label->color = color;
  label->text = std::move(text);
  // With a key, a UITextString is attached to supply the wording; without one, the literal text
  // stands.
  if (!key.empty()) node->AddComponent<UITextString>()->strTxt = std::string(key);
  return label;
}

Button* AddButton(Node* parent, std::string name, Vec2 at, Vec2 size, std::string sprite, Color color,
                  std::function<void()> onClick) {
  // Raycast is on, so the picture itself receives the press.
  Image* image = AddImage(parent, std::move(name), at, size, std::move(sprite), color, true);
  auto* button = image->GetNode()->AddComponent<Button>();
  button->onClick = std::move(onClick);
  return button;
}

Button* AddCaptionButton(Node* parent, std::string name, Vec2 at, Vec2 size, Color color, std::string_view key,
                         std::function<void()> onClick, int fontSize) {
  Button* button = AddButton(parent, std::move(name), at, size, "box", color, std::move(onClick));
  AddText(button->GetNode(), "Text", {}, size, fontSize, kWhite, key);
  return button;
}

// The dim layer spans the canvas and is a raycast target, so presses beside the box don't reach
// what lies beneath. The box is returned as parent, which makes the contents' positions relative
// to its centre.
Node* Dialog(Node* view, Vec2 size) {
  AddImage(view, "Dim", {}, kCanvasSize, "rect", kDim, true);
  return AddImage(view, "Box", {}, size, "box", kDialog, true)->GetNode();
}

}  // namespace sg::art::ui

/*
 * Builds screen views as trees of nodes under a canvas root. Every element starts as a child made
 * by Group and then gets its components, and larger controls are put together from the smaller
 * builders. View hands ownership of the root to its caller; the other builders return plain
 * pointers to things that belong to the tree. Some helpers depend on what others made:
 * MarkAsAdvertisement looks for a child named "Text", and FitDialogHeight resizes the image behind
 * a dialog.
 */
#include "ui/UiKit.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "data/UITextString.h"

namespace sg::ui {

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
  // Only the exact canvas size counts as a backdrop; an image one pixel smaller keeps its fixed
  // size.
  if (size == kCanvasSize) Pin(node, UiAnchor::Edge::Fill);
  auto* image = node->AddComponent<Image>();
  image->size = size;
  // The size is stored twice, on the image and on its sprite, so later resizing must change both,
  // as FitDialogHeight does.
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
  // The key is copied into a string of its own, since the caller's view may not outlive this call.
  if (!key.empty()) node->AddComponent<UITextString>()->strTxt = std::string(key);
  return label;
}

Button* AddButton(Node* parent, std::string name, Vec2 at, Vec2 size, std::string sprite, Color color,
                  std::function<void()> onClick) {
  Image* image = AddImage(parent, std::move(name), at, size, std::move(sprite), color, true);
  auto* button = image->GetNode()->AddComponent<Button>();
  button->onClick = std::move(onClick);
  return button;
}

Button* AddCaptionButton(Node* parent, std::string name, Vec2 at, Vec2 size, Color color, std::string_view key,
                         std::function<void()> onClick, int fontSize) {
  Button* button = AddButton(parent, std::move(name), at, size, "box", color, std::move(onClick));
  // The caption covers the whole button and must keep the name "Text", by which
  // MarkAsAdvertisement finds it.
  AddText(button->GetNode(), "Text", {}, size, fontSize, kWhite, key);
  return button;
}

Button* AddIconButton(Node* parent, std::string name, Vec2 at, float side, Color plate, std::string icon,
                      std::string_view captionKey, std::function<void()> onClick) {
  Button* button = AddButton(parent, std::move(name), at, {side, side}, "circle", plate, std::move(onClick));
  Node* node = button->GetNode();
  // A darker rim under the plate, as the board's pieces have.
  AddImage(node, "Rim", {0, -side * 0.04f}, {side, side}, "circle", {plate.r * 0.7f, plate.g * 0.7f, plate.b * 0.7f, 1});
  // Drawn after the rim and slightly smaller, so a darker edge shows around it. These layers take
  // no presses; the button's own image does.
  AddImage(node, "Face", {}, {side * 0.92f, side * 0.92f}, "circle", plate);
  AddImage(node, "Icon", {}, {side * 0.56f, side * 0.56f}, std::move(icon), kWhite);
  Text* caption = AddText(node, "Text", {}, {side, side}, 24, kWhite, captionKey);
  caption->color.a = 0;
  return button;
}

void MarkAsAdvertisement(Button* button) {
  Node* node = button->GetNode();
  const Vec2 size = node->GetComponent<Image>()->size;
  const float side = size.y * 0.6f;
  AddImage(node, "AdMark", {-size.x * 0.5f + side * 0.85f, 0}, {side, side}, "icon/ad", kWhite);
  if (Node* caption = node->Find("Text")) {
    caption->SetLocalPosition({side * 0.6f, 0, 0});
    if (auto* text = caption->GetComponent<Text>()) text->size.x = size.x - side * 1.9f;
  }
}

Node* Dialog(Node* view, Vec2 size) {
  // Added before the box so that the box lies on top of it.
  AddImage(view, "Dim", {}, kCanvasSize, "rect", kDim, true);
  return AddImage(view, "Box", {}, size, "box", kDialog, true)->GetNode();
}

namespace {

/// The lowest bottom edge of the shown elements under `node`, in the coordinates of the node's
/// parent, or nothing when none is shown.
std::optional<float> LowestShown(const Node& node) {
  // A hidden node takes its whole subtree out of the measure.
  if (!node.ActiveSelf()) return std::nullopt;
  const float y = node.LocalPosition().y;
  std::optional<float> lowest;
  if (const auto* element = node.GetComponent<UiElement>(); element && element->IsActiveAndEnabled())
    lowest = y - element->size.y * 0.5f;
  // A child's result is in this node's coordinates, so y is added to pass it up: a child edge at
  // -90 under a node at -100 becomes -190.
  for (const auto& child : node.Children())
    if (auto below = LowestShown(*child)) lowest = std::min(lowest.value_or(*below + y), *below + y);
  return lowest;
}

}  // namespace

// For a box 800 high with its lowest edge at -200 and a margin of 60, spare is 140: the height
// becomes 660 and everything moves down by 70. The lowest edge is then -270 and the bottom -330,
// so a second call finds nothing spare. A negative spare grows the box.
void FitDialogHeight(Node* box, float margin) {
  auto* back = box ? box->GetComponent<Image>() : nullptr;
  if (!back) return;
  std::optional<float> lowest;
  // Measures the children and not the box, whose own bottom edge would otherwise count as the
  // lowest.
  for (const auto& child : box->Children())
    if (auto below = LowestShown(*child)) lowest = std::min(lowest.value_or(*below), *below);
  if (!lowest) return;
  const float spare = (*lowest - margin) + back->size.y * 0.5f;
  // Differences under half a pixel are ignored, so float rounding does not nudge the box on
  // repeated calls.
  if (std::abs(spare) < 0.5f) return;
  back->size.y -= spare;
  back->sprite.size = back->size;
  // Hidden children move as well, so they are in the right place when shown later.
  for (const auto& child : box->Children()) {
    const Vec3 at = child->LocalPosition();
    child->SetLocalPosition({at.x, at.y - spare * 0.5f, at.z});
  }
}

}  // namespace sg::ui

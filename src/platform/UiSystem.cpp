/*
 * Works out which UI elements are drawn, where they land on screen and which button a pointer
 * reaches. A depth-first walk of the node tree gathers the elements, a sort gives the draw order,
 * and the ray cast reads that order backwards, testing each rectangle. Button lookup starts from
 * the first hit alone. The pointer step repeats that lookup on press and on release, and remembers
 * the pressed button between frames.
 */
#include "platform/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Ui.h"

namespace sg {

namespace {

struct Placed {
  UiElement* element;
  int canvasOrder;
  std::size_t treeIndex;
};

// An inactive node returns early and hides its whole subtree. The index rises once per active
// node, after its components, so elements on one node share an index and a parent draws below its
// children.
void Collect(const Node& node, std::vector<Placed>& out, std::size_t& index) {
  if (!node.ActiveSelf()) return;
  for (auto& c : node.Components()) {
    auto* element = dynamic_cast<UiElement*>(c.get());
    if (!element || !element->Enabled()) continue;
    const Canvas* canvas = UiSystem::CanvasOf(node);
    if (!canvas || !canvas->IsActiveAndEnabled()) continue;
    out.push_back({element, canvas->sortingOrder, index});
  }
  ++index;
  for (auto& child : node.Children()) Collect(*child, out, index);
}

// A zero divisor, such as the scale of a flattened canvas, gives 0, so no infinity or NaN reaches
// the rectangles.
float SafeRatio(float a, float b) { return b == 0 ? 0.f : a / b; }

}  // namespace

Canvas* UiSystem::CanvasOf(const Node& node) { return node.GetComponentInParent<Canvas>(); }

float UiSystem::PixelScale(const Canvas& canvas) const {
  const sg::Camera& cam = scene_.Camera();
  if (canvas.renderMode == Canvas::RenderMode::WorldSpace) {
    const Node* n = canvas.GetNode();
    const float scale = n ? std::fabs(n->LossyScale().y) : 1.f;
    return SafeRatio(scale, cam.UnitsPerPixel());
  }
  const float sx = SafeRatio(static_cast<float>(cam.screenWidth), canvas.referenceResolution.x);
  const float sy = SafeRatio(static_cast<float>(cam.screenHeight), canvas.referenceResolution.y);
  // The smaller ratio keeps the whole reference rectangle on screen: 1080 x 2400 against 1080 x
  // 1920 gives min(1, 1.25) = 1 and leaves 480 spare pixels of height.
  return std::min(sx, sy);
}

std::optional<ScreenRect> UiSystem::RectOf(const UiElement& element) const {
  const Node* node = element.GetNode();
  if (!node) return std::nullopt;
  const Canvas* canvas = CanvasOf(*node);
  if (!canvas || !canvas->GetNode()) return std::nullopt;
  const Node& canvasNode = *canvas->GetNode();
  const sg::Camera& cam = scene_.Camera();
  const float s = PixelScale(*canvas);

  Vec2 centre;
  if (canvas->renderMode == Canvas::RenderMode::WorldSpace) {
    centre = cam.WorldToScreen(node->Position());
  } else {
    // Overlay canvases ignore their own node's place: the screen is their rectangle.
    const Vec3 local = canvasNode.InverseTransformPoint(node->Position());
    // Canvas y points up and screen y points down, hence the minus.
    centre = {cam.screenWidth * 0.5f + local.x * s, cam.screenHeight * 0.5f - local.y * s};
  }
  const Vec3 scale = node->LossyScale();
  const Vec3 canvasScale = canvasNode.LossyScale();
  // The canvas's own scale is divided out because, on a world-space canvas, s already contains it.
  // The absolute value keeps a mirrored node from getting a negative size.
  float w = std::fabs(element.size.x * SafeRatio(scale.x, canvasScale.x)) * s;
  float h = std::fabs(element.size.y * SafeRatio(scale.y, canvasScale.y)) * s;
  if (canvas->renderMode != Canvas::RenderMode::WorldSpace) {
    const float extraW = std::max(0.f, static_cast<float>(cam.screenWidth) - canvas->referenceResolution.x * s);
    const float extraH = std::max(0.f, static_cast<float>(cam.screenHeight) - canvas->referenceResolution.y * s);
    if (const UiAnchor* own = node->GetComponent<UiAnchor>(); own && own->edge == UiAnchor::Edge::Fill) {
      w += extraW, h += extraH;
    } else {
      // The nearest anchor that is not Fill decides, and the canvas's own node is not consulted.
      // With 480 spare pixels, a Top anchor of share 0.5 moves the centre up by 480 * 0.5 * 0.5 =
      // 120.
      for (const Node* n = node; n && n != &canvasNode; n = n->Parent()) {
        const UiAnchor* anchor = n->GetComponent<UiAnchor>();
        if (!anchor || anchor->edge == UiAnchor::Edge::Fill) continue;
        if (anchor->edge == UiAnchor::Edge::Top) centre.y -= extraH * 0.5f * anchor->share;
        if (anchor->edge == UiAnchor::Edge::Bottom) centre.y += extraH * 0.5f * anchor->share;
        break;
      }
    }
  }
  return ScreenRect{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
}

std::vector<UiElement*> UiSystem::DrawOrder() const {
  std::vector<Placed> placed;
  std::size_t index = 0;
  Collect(*scene_.Root(), placed, index);
  // Elements on the same node tie on both keys, so stability is what keeps them in component
  // order.
  std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
    if (a.canvasOrder != b.canvasOrder) return a.canvasOrder < b.canvasOrder;
    return a.treeIndex < b.treeIndex;
  });
  std::vector<UiElement*> out;
  out.reserve(placed.size());
  for (const Placed& p : placed) out.push_back(p.element);
  return out;
}

std::vector<UiElement*> UiSystem::RaycastAll(Vec2 px) const {
  std::vector<UiElement*> hits;
  const std::vector<UiElement*> order = DrawOrder();
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    UiElement* e = *it;
    if (!e->raycastTarget) continue;
    const auto rect = RectOf(*e);
    if (rect && rect->Contains(px)) hits.push_back(e);
  }
  return hits;
}

Button* UiSystem::FindButtonAt(Vec2 px) const {
  const std::vector<UiElement*> hits = RaycastAll(px);
  if (hits.empty()) return nullptr;
  // A disabled button is passed over and the climb goes on, but one that is merely not
  // interactable is still returned.
  for (const Node* n = hits.front()->GetNode(); n; n = n->Parent()) {
    auto* button = n->GetComponent<Button>();
    if (button && button->IsActiveAndEnabled()) return button;
  }
  return nullptr;
}

void UiSystem::ProcessPointer() {
  const sg::Input& input = scene_.Input();
  clicked_ = false;
  if (input.PressedThisFrame()) pressed_ = FindButtonAt(input.PointerPixels());
  if (!input.ReleasedThisFrame()) return;
  Button* pressed = pressed_.get();
  // Cleared on every release, whatever the outcome, so a later click needs a new press.
  pressed_ = nullptr;
  if (!pressed || pressed != FindButtonAt(input.PointerPixels())) return;
  if (onButtonClick && pressed->interactable) onButtonClick();
  // Set before the handler runs, so code called from it already reads ClickedThisFrame as true.
  clicked_ = true;
  pressed->Click();
}

}  // namespace sg

#pragma once
// The UI side of the scene: where canvases and their elements land on the screen, the UI ray cast
// (every UI element under a screen point, top-most first) and button clicks from the pointer.
//
// A canvas maps its reference resolution (1080 x 1920 by default) onto the screen with one
// uniform scale, the largest at which the whole reference rectangle fits, centred. An element
// belongs to the nearest canvas on its node or an ancestor; elements without one are neither drawn
// nor hit. Draw order: canvases by sorting order, then tree order (later is on top).

#include <functional>
#include <optional>
#include <vector>

#include "platform/Math.h"
#include "platform/Ref.h"

namespace sg {

class Scene;
class Node;
class Canvas;
class UiElement;
class Button;

/// An axis-aligned rectangle in screen pixels (y down); x, y is the top-left corner.
struct ScreenRect {
  float x = 0, y = 0, w = 0, h = 0;
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

class UiSystem {
 public:
  explicit UiSystem(Scene& scene) : scene_(scene) {}

  /// Display aid: every colour also carries its own small glyph on pieces and doors, so no two
  /// colours are told apart by hue alone (the command line's --colorblind, later a setting).
  bool colorBlind = false;

  /// The nearest canvas on the node or an ancestor, or null.
  static Canvas* CanvasOf(const Node& node);
  /// Screen pixels per reference pixel of that canvas.
  float PixelScale(const Canvas& canvas) const;
  /// The element's rectangle on screen, or nothing when it has no canvas.
  std::optional<ScreenRect> RectOf(const UiElement& element) const;

  /// Elements that would be drawn now (canvas and element active and enabled), bottom first.
  std::vector<UiElement*> DrawOrder() const;
  /// Every ray-cast target under the point (pixels), top-most first.
  std::vector<UiElement*> RaycastAll(Vec2 px) const;
  /// The button that a press at the point goes to: the top-most hit element decides, and the
  /// button is the nearest one on its node or an ancestor. A panel without a button over another
  /// button therefore blocks it. Null when nothing is hit or the hit belongs to no button.
  Button* FindButtonAt(Vec2 px) const;
  /// True when a ray-cast target lies under the point (the pointer is "over the UI").
  bool IsPointerOverUi(Vec2 px) const { return !RaycastAll(px).empty(); }

  /// Frame hook, run by the scene before component updates: a press and a release over the same
  /// button click it (on the release), when it is interactable then.
  void ProcessPointer();
  /// True in the frame whose release clicked a button.
  bool ClickedThisFrame() const { return clicked_; }

  /// Runs before every click of an interactable button (the game's click sound); may be empty.
  std::function<void()> onButtonClick;

 private:
  Scene& scene_;
  Ref<Button> pressed_;
  bool clicked_ = false;
};

}  // namespace sg

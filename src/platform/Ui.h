#pragma once
// The UI toolkit: canvases, and the elements under them (images, texts, buttons). A UI node's
// local position is in reference-canvas pixels (1080 x 1920, origin at the canvas centre, y up);
// `size` is the element's rectangle in those pixels, centred on the node.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/RichText.h"
#include "platform/SpriteRenderer.h"

namespace sg {

class Canvas final : public Component {
 public:
  enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  Vec2 referenceResolution{1080, 1920};
};

/// Where a screen taller (or wider) than its canvas's reference rectangle puts a UI node. The
/// reference rectangle stays centred; a Top node and everything under it moves up with the
/// screen's top edge, a Bottom one down with its bottom edge; a Fill node's own element grows by
/// the whole extra height and width (a backdrop or a dimmer). Centre, the default, stays put.
/// `share` is the part of its edge's move a Top or Bottom node makes (1: all of it), so the
/// things between the bars can spread over the extra height.
class UiAnchor final : public Component {
 public:
  enum class Edge { Centre, Top, Bottom, Fill };
  Edge edge = Edge::Centre;
  float share = 1;
};

/// Base of everything drawn on a canvas and hit by the UI ray cast.
class UiElement : public Component {
 public:
  Vec2 size{100, 100};
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;
};

class Image final : public UiElement {
 public:
  Sprite sprite;
  /// Board art on a canvas: above 0, the picture is painted as the board paints it, in cells of
  /// `unit` canvas pixels (`size` stays in canvas pixels), over `cells` (cell centres in cells
  /// from the element's centre; empty: the whole box).
  float unit = 0;
  std::vector<Vec2> cells;
};

class Text final : public UiElement {
 public:
  enum class Align { Left, Center, Right };
  /// May hold "<sprite=N>" tags, each drawn as the digit sprite N.
  std::string text;
  int fontSize = 40;
  Align align = Align::Center;
  /// Rings every glyph in dark ink, as the counts on the board are drawn.
  bool outlined = false;
  Text() { raycastTarget = false; }
  /// Drawn instead of `text` while an effect rolls the label toward it (a count going up).
  std::optional<std::string> shown;
  /// The text split into plain and digit-sprite runs, as it is drawn.
  std::vector<TextRun> Runs() const { return ParseRichText(shown ? *shown : text); }
  /// The text as the player reads it, each sprite tag shown as its number.
  std::string Plain() const { return PlainText(text); }
};

class Button final : public Component {
 public:
  bool interactable = true;
  std::function<void()> onClick;
  /// Runs the click as a press and release on the button would.
  void Click() {
    if (interactable && IsActiveAndEnabled() && onClick) onClick();
  }
};

}  // namespace sg

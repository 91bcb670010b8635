#pragma once
// Small builders for screen views: groups, images, texts (optionally filled from the text table
// by key), buttons and dialog frames. Positions and sizes are in reference-canvas pixels
// (1080 x 1920, origin at the centre, y up). It knows no game: the screens' views and the
// simulated SDK cards of services/ both build with it.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Math.h"
#include "platform/Node.h"
#include "platform/Palette.h"
#include "platform/Ref.h"
#include "platform/Ui.h"

namespace sg::ui {

inline constexpr Vec2 kCanvasSize{1080, 1920};
inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kDim{0, 0, 0, 0.6f};
inline constexpr Color kDialog = Color::FromRgb8(250, 244, 230);
inline constexpr Color kInk = Color::FromRgb8(70, 54, 40);
inline constexpr Color kGreen = Color::FromRgb8(88, 190, 92);
inline constexpr Color kBlue = Color::FromRgb8(66, 140, 230);
inline constexpr Color kRed = Color::FromRgb8(226, 76, 70);
inline constexpr Color kGold = palette::kGold;
inline constexpr Color kOrange = Color::FromRgb8(240, 150, 50);
inline constexpr Color kPanel = Color::FromRgb8(20, 28, 48, 200);

/// A view root: a detached node with its own canvas drawn at `sortingOrder`.
/// On a screen taller than 9:16 the canvas stays centred; see Pin for what follows the edges.
std::unique_ptr<Node> View(std::string name, int sortingOrder);
Node* Group(Node* parent, std::string name, Vec2 at = {});
/// Keeps `node` (and all under it) at the screen's top or bottom edge on a taller screen, or
/// moves it that way by `share` of the edge's move.
Node* Pin(Node* node, UiAnchor::Edge edge, float share = 1);
/// An image the size of the whole canvas is a backdrop: it grows to fill a taller screen.
Image* AddImage(Node* parent, std::string name, Vec2 at, Vec2 size, std::string sprite, Color color,
                bool raycast = false);
/// A label; with a `key` it is filled from the text table each time it is shown.
Text* AddText(Node* parent, std::string name, Vec2 at, Vec2 size, int fontSize, Color color,
              std::string_view key = {}, std::string text = {});
/// A clickable image; the node carries the Image (background) and the Button.
Button* AddButton(Node* parent, std::string name, Vec2 at, Vec2 size, std::string sprite, Color color,
                  std::function<void()> onClick);
/// A button with a caption from the text table.
Button* AddCaptionButton(Node* parent, std::string name, Vec2 at, Vec2 size, Color color, std::string_view key,
                         std::function<void()> onClick, int fontSize = 48);
/// A round control that shows only its icon; its caption (from the text table) stays on it,
/// never drawn, as the words a screen reader says and a test reads.
Button* AddIconButton(Node* parent, std::string name, Vec2 at, float side, Color plate, std::string icon,
                      std::string_view captionKey, std::function<void()> onClick);
/// Puts the advertisement mark on the left of a caption button, its caption moved right of it.
void MarkAsAdvertisement(Button* button);

/// The dimmed full screen (it also takes every press meant for what lies under it) and the
/// dialog box centred on it.
Node* Dialog(Node* view, Vec2 size);
/// Fits a dialog box made by Dialog to what is shown on it now: the box's height changes so that
/// `margin` is left under the lowest shown element, and everything on it moves by half that
/// change, so the top keeps its margin and the box stays centred. Calling it again changes
/// nothing; a larger variant shown later grows the box back.
void FitDialogHeight(Node* box, float margin);

/// A click handler that reaches `target` only while it lives.
template <class T, class Fn>
std::function<void()> Call(T* target, Fn fn) {
  Ref<T> ref(target);
  return [ref, fn] {
    if (T* t = ref.get()) (t->*fn)();
  };
}

}  // namespace sg::ui

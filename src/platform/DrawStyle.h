#pragma once
// Where a node and everything under it is drawn, apart from where it is. Drawing only: the node's
// position, its colliders and every rule of the game see none of it.
//
// - A shift: a node whose position jumps (a piece settling on its cell) can be drawn where it was
//   and eased onto its new place over a few frames (EaseJump); a slide can be drawn shorter than
//   it really is (`holdBack`). A piece put down drops from its held depth the same way (EaseDepth),
//   so its lift and shadow settle rather than snap.
// - A clip: nothing of the node is drawn beyond a straight world line on one side (a piece going
//   out through a door, cut off at the wall). A clipped sprite disappears by the clip alone: its
//   material's dissolve is not drawn.

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/TweenHandle.h"

namespace sg {

class Node;

class DrawStyle final : public Component {
 public:
  /// How long a jump takes on screen.
  static constexpr float kJumpSeconds = 0.08f;

  enum class ClipSide { None, Up, Down, Left, Right };  // the side of the line nothing is drawn on

  /// What is left of a jump, drawn on top of the node's position; eases to zero.
  Vec2 jumpShift{};
  /// A further draw shift that the node's owner keeps up to date.
  Vec2 holdBack{};
  /// What is left of a drop in depth, drawn on top of the node's z; eases to zero.
  float depthShift = 0;
  ClipSide clipSide = ClipSide::None;
  float clipLine = 0;  // world y for Up and Down, world x for Left and Right

  /// The node's style, made when it has none.
  static DrawStyle& Of(Node& node);
  /// The shift the node is drawn with: its own and its ancestors' together.
  static Vec2 ShiftOf(const Node& node);
  /// The nearest clip on the node or its ancestors, null if none.
  static const DrawStyle* ClipOf(const Node& node);

  /// `node` was drawn at `drawnFrom` (its world x and y) and has just been put somewhere else:
  /// it is drawn from there to its new place over kJumpSeconds, easing out. A jump during another
  /// starts from wherever the first one has got to.
  static void EaseJump(Node& node, Vec2 drawnFrom);
  /// Where the node is drawn now (its position and its shift).
  static Vec2 DrawnAt(const Node& node);
  /// `node` was drawn at depth `drawnFrom` (its world z) and has just been put at another: it is
  /// drawn going there over kJumpSeconds, easing out, as EaseJump does for x and y.
  static void EaseDepth(Node& node, float drawnFrom);
  /// The depth the node is drawn at now (its world z and the depth shifts on it and its ancestors).
  static float DrawnDepth(const Node& node);

 private:
  TweenHandle jump_;
  TweenHandle depth_;
};

}  // namespace sg

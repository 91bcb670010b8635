#pragma once
// Keeps a piece's icons and counts from covering each other. The ones showing share the piece's
// icon spot: alone in its middle, two on a diagonal, more in a small grid, each shrunk to fit
// one cell. The top-left corner stays free for the colour-blind glyph until four or more show.
// The ropes showing are spread evenly about the spot's column. The layout follows what the
// game shows and hides, and is redone only when that changes.

#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace sg {

class Node;

class IconLayout final : public Component {
 public:
  /// Centre distance of neighbouring ropes.
  static constexpr float kRopeSpacing = 0.14f;

  struct Item {
    Ref<Node> node;
    /// Where the node's parent sits in the piece's frame, so the spot can be given in that frame.
    Vec2 parentAt{};
  };
  struct Slot {
    Vec2 at;
    float scale;
  };
  /// The piece cells above and below the spot's column, as one rope's run.
  struct Run {
    float centreY = 0;
    float length = 1;
  };

  /// The icon spot in the piece's frame (first cell at the origin): the middle of the bounding
  /// box when the piece covers it, else the centre of the piece cell nearest to it.
  static Vec2 Spot(const std::vector<Vec2i>& cells, Vec2 boxCentre);
  /// The unbroken run of piece cells through the spot, along its column.
  static Run Column(const std::vector<Vec2i>& cells, Vec2 spot);
  /// Slot `index` of `count` showing, relative to the spot.
  static Slot SlotOf(std::size_t index, std::size_t count);

  Vec2 spot{};
  /// In order of importance: the first showing takes the first slot.
  std::vector<Item> items;
  std::vector<Ref<Node>> ropes;

  void Update(float dt) override;
  /// Lays out what shows now.
  void Arrange();

 private:
  std::uint32_t Showing() const;

  std::uint32_t laidOut_ = ~0u;
  std::uint64_t checkedEpoch_ = ~std::uint64_t{0};  // the scene's hierarchy when Showing was last read
};

}  // namespace sg

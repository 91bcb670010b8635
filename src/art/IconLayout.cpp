/*
 * Works out where a piece's icons and ropes go and moves them when the set showing changes. Spot
 * and Column derive the anchor and the rope run from the piece's cells when the template is built.
 * At run time Update compares a bit mask from Showing with the one last laid out, and Arrange
 * hands each visible item a place from SlotOf. The mask numbers items first and ropes after them,
 * so both lists must keep their order and together fit in 32 bits.
 */
#include "art/IconLayout.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/Node.h"
#include "platform/Scene.h"

namespace sg {

namespace {

// Whole numbers: a cell's centre; halves: the seam between two cells.
std::vector<int> CellsAlong(float at) {
  // Floor, not truncation, keeps negative seams right: -0.5 gives cells -1 and 0. The exact
  // comparison works because whole and half coordinates are exact in a float.
  const float below = std::floor(at);
  if (at == below) return {static_cast<int>(below)};
  return {static_cast<int>(below), static_cast<int>(below) + 1};
}

bool Has(const std::vector<Vec2i>& cells, Vec2i c) { return std::find(cells.begin(), cells.end(), c) != cells.end(); }

// Every cell touching the point belongs to the piece.
bool Covers(const std::vector<Vec2i>& cells, Vec2 p) {
  // A point on a corner where four cells meet needs all four, one on an edge needs two, and a
  // cell's centre needs one.
  for (int x : CellsAlong(p.x))
    for (int y : CellsAlong(p.y))
      if (!Has(cells, {x, y})) return false;
  return true;
}

// With the spot on a seam there are two columns, and a row counts only if the piece has both
// cells.
bool RowCovered(const std::vector<Vec2i>& cells, const std::vector<int>& columns, int row) {
  return std::all_of(columns.begin(), columns.end(), [&](int x) { return Has(cells, {x, row}); });
}

constexpr float kPair = 0.2f, kPairLift = 0.12f, kQuad = 0.22f, kGridX = 0.3f, kGridY = 0.2f;
constexpr float kPairScale = 0.8f, kQuadScale = 0.72f, kGridScale = 0.6f, kCrowdScale = 0.5f;

}  // namespace

Vec2 IconLayout::Spot(const std::vector<Vec2i>& cells, Vec2 boxCentre) {
  // An empty piece returns the box centre, which also keeps front() below from being called on an
  // empty list.
  if (cells.empty() || Covers(cells, boxCentre)) return boxCentre;
  Vec2i best = cells.front();
  float bestDistance = INFINITY;
  for (Vec2i c : cells) {
    const float dx = static_cast<float>(c.x) - boxCentre.x, dy = static_cast<float>(c.y) - boxCentre.y;
    // Strictly less, so among equally near cells the first in the list wins.
    if (const float d = dx * dx + dy * dy; d < bestDistance) {
      bestDistance = d;
      best = c;
    }
  }
  return {static_cast<float>(best.x), static_cast<float>(best.y)};
}

IconLayout::Run IconLayout::Column(const std::vector<Vec2i>& cells, Vec2 spot) {
  const std::vector<int> columns = CellsAlong(spot.x);
  const std::vector<int> rows = CellsAlong(spot.y);
  // Grows outwards from the spot's own rows and stops at the first gap in each direction. Cells
  // (0,0), (0,1) and (0,2) with the spot at (0,1) give low 0 and high 2, hence centre 1 and length
  // 3.
  int low = rows.front(), high = rows.back();
  while (RowCovered(cells, columns, low - 1)) --low;
  while (RowCovered(cells, columns, high + 1)) ++high;
  return {static_cast<float>(low + high) * 0.5f, static_cast<float>(high - low + 1)};
}

IconLayout::Slot IconLayout::SlotOf(std::size_t index, std::size_t count) {
  // Bottom-left first, then to the right and up; the top-left corner is the last one taken.
  static constexpr std::array<Vec2, 2> kTwo{{{-kPair, -kPairLift}, {kPair, kPairLift}}};
  static constexpr std::array<Vec2, 4> kFour{{{-kQuad, -kQuad}, {kQuad, -kQuad}, {kQuad, kQuad}, {-kQuad, kQuad}}};
  static constexpr std::array<Vec2, 6> kSix{
      {{-kGridX, -kGridY}, {0, -kGridY}, {kGridX, -kGridY}, {kGridX, kGridY}, {0, kGridY}, {-kGridX, kGridY}}};
  if (count <= 1) return {{0, 0}, 1};
  if (count == 2) return {kTwo[index % 2], kPairScale};
  // Three icons use the four-slot table too, leaving its last entry, the top left, empty; five do
  // the same with the six-slot table.
  if (count <= 4) return {kFour[index % 4], kQuadScale};
  if (count <= 6) return {kSix[index % 6], kGridScale};
  // Fills a three by three grid row by row from the bottom left: index 7 is the middle of the top
  // row. From index 9 the places repeat.
  const float col = static_cast<float>(index % 3) - 1.f, row = static_cast<float>(index / 3 % 3) - 1.f;
  return {{col * kGridX, row * kGridX}, kCrowdScale};
}

std::uint32_t IconLayout::Showing() const {
  std::uint32_t bits = 0, bit = 1;
  for (const Item& item : items) {
    // Items are tested through their parents, as some hang under holders that can be hidden
    // themselves; ropes are tested on their own flag only.
    if (item.node && item.node->ActiveInHierarchy()) bits |= bit;
    // Shifts for hidden or missing entries too, so a bit's position matches the entry's index.
    bit <<= 1;
  }
  for (const Ref<Node>& rope : ropes) {
    if (rope && rope->ActiveSelf()) bits |= bit;
    bit <<= 1;
  }
  return bits;
}

void IconLayout::Update(float) {
  // What shows changes only with the hierarchy; a board at rest costs no walk up the parents.
  const Scene* scene = GetScene();
  const std::uint64_t epoch = scene ? scene->HierarchyEpoch() : 0;
  // Without a scene there is no epoch to trust, so the mask is read every time.
  if (scene && epoch == checkedEpoch_) return;
  checkedEpoch_ = epoch;
  // laidOut_ starts with all bits set, so the first check normally finds a difference and lays the
  // icons out.
  if (Showing() != laidOut_) Arrange();
}

void IconLayout::Arrange() {
  laidOut_ = Showing();
  std::size_t count = 0;
  for (std::size_t i = 0; i < items.size(); ++i) count += (laidOut_ >> i) & 1u;
  std::size_t index = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Hidden items use up no slot, so those showing close ranks in order of importance. A set bit
    // also means the node existed when Showing ran just above, which the dereference below relies
    // on.
    if (((laidOut_ >> i) & 1u) == 0) continue;
    const Slot slot = SlotOf(index++, count);
    Node& node = *items[i].node;
    const Vec3 at = node.LocalPosition();
    // The slot is in the piece's frame and the node's position in its parent's, so the parent's
    // place is subtracted. With the spot and parentAt both at (0.5, 0), the first of two icons
    // lands at (-0.2, -0.12).
    node.SetLocalPosition({spot.x + slot.at.x - items[i].parentAt.x, spot.y + slot.at.y - items[i].parentAt.y, at.z});
    node.SetLocalScale({slot.scale, slot.scale, 1});
  }
  std::size_t showingRopes = 0;
  for (const Ref<Node>& rope : ropes) showingRopes += rope && rope->ActiveSelf();
  // Starts half the total spread to the left: three ropes stand at -0.14, 0 and 0.14. The
  // comparison subtracts nothing when no rope shows, as the unsigned count would otherwise wrap.
  float across = -0.5f * static_cast<float>(showingRopes - (showingRopes > 0)) * kRopeSpacing;
  for (const Ref<Node>& rope : ropes) {
    if (!rope || !rope->ActiveSelf()) continue;
    const Vec3 at = rope->LocalPosition();
    rope->SetLocalPosition({across, at.y, at.z});
    across += kRopeSpacing;
  }
}

}  // namespace sg

#include "data/LevelGroupCheck.h"

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "data/GameLevelConfigVorn.h"
#include "data/PointVer3.h"

namespace sg {
namespace {

constexpr int kFirstCover = 24;
constexpr int kLastCover = 65;
constexpr int kCarrier = 1;

bool IsCover(const CTreeData& s) { return s.ShapeID >= kFirstCover && s.ShapeID <= kLastCover; }

std::string At(std::size_t shape) { return "shapeDatas[" + std::to_string(shape) + "]"; }
std::string At(std::size_t shape, std::size_t child) { return At(shape) + ".Children[" + std::to_string(child) + "]"; }

/// The board cells of a record standing at its point (rounded as the board places it); empty
/// for an id the catalogue does not know, which the board reports itself.
std::vector<Vec2i> CellsOf(const CTreeData& s) {
  const BlockShapeMapVorn* entry = GameLevelConfigVorn::FindShape(s.ShapeID);
  const auto x = ReadFloat(s.point.x), y = ReadFloat(s.point.y);
  if (!entry || !x || !y || !std::isfinite(*x) || !std::isfinite(*y)) return {};
  // Far off the board a cell number would not fit an int; such a piece touches nothing anyway.
  constexpr float kFar = 1e6f;
  if (std::fabs(*x) > kFar || std::fabs(*y) > kFar) return {};
  const Vec2i anchor{static_cast<int>(std::nearbyint(*x)), static_cast<int>(std::nearbyint(*y))};
  std::vector<Vec2i> cells;
  for (Vec2i d : entry->lisPos) cells.push_back(anchor + d);
  return cells;
}

bool Share(const std::vector<Vec2i>& a, const std::vector<Vec2i>& b) {
  for (Vec2i p : a)
    for (Vec2i q : b)
      if (p == q) return true;
  return false;
}

bool Touch(const std::vector<Vec2i>& a, const std::vector<Vec2i>& b) {
  for (Vec2i p : a)
    for (Vec2i q : b)
      if (std::abs(p.x - q.x) + std::abs(p.y - q.y) == 1) return true;
  return false;
}

class GroupChecker {
 public:
  GroupChecker(const std::vector<CTreeData>& shapes, std::string& error) : shapes_(shapes), error_(error) {
    for (const CTreeData& s : shapes) {
      Piece piece{CellsOf(s), {}};
      if (s.Embedded != 0 && s.Embedded != kCarrier)
        for (const CTreeData& c : s.Children) piece.members.push_back(CellsOf(c));
      pieces_.push_back(std::move(piece));
    }
  }

  bool Level() {
    for (std::size_t i = 0; i < shapes_.size(); ++i) {
      const CTreeData& s = shapes_[i];
      if (IsCover(s)) {
        if (s.CoverCount < 1) return Fail(At(i) + ".CoverCount", "is below 1 on a cover shape");
        if (s.Embedded != 0) return Fail(At(i) + ".Embedded", "is set on a cover shape, which carries nothing");
        continue;
      }
      if (s.Embedded == 0) continue;
      if (s.Embedded == kCarrier ? !Carrier(s, i) : !Group(s, i)) return false;
    }
    return true;
  }

 private:
  struct Piece {
    std::vector<Vec2i> cells;
    std::vector<std::vector<Vec2i>> members;  // glued members only
  };

  bool Carrier(const CTreeData& s, std::size_t i) {
    for (std::size_t j = 0; j < s.Children.size(); ++j) {
      const CTreeData& c = s.Children[j];
      if (IsCover(c)) return Fail(At(i, j) + ".ShapeID", "is a cover shape, which no carrier holds");
      if (c.Embedded != 0) return Fail(At(i, j) + ".Embedded", "is set: an embedded child carries nothing itself");
    }
    return true;
  }

  bool Group(const CTreeData& s, std::size_t i) {
    const Piece& group = pieces_[i];
    for (std::size_t j = 0; j < s.Children.size(); ++j) {
      const CTreeData& c = s.Children[j];
      if (IsCover(c)) return Fail(At(i, j) + ".ShapeID", "is a cover shape, which cannot be glued");
      if (c.Embedded != 0 || !c.Children.empty())
        return Fail(At(i, j) + ".Embedded", "is set: a glued member holds no children of its own");
    }
    // An unknown id or an unreadable point leaves no cells to check: the board reports those.
    if (group.cells.empty()) return true;
    for (const std::vector<Vec2i>& m : group.members)
      if (m.empty()) return true;
    // Every member reaches the main through members it touches, and stands on cells of its own.
    const std::size_t n = group.members.size();
    std::vector<bool> joined(n, false);
    for (bool grew = true; grew;) {
      grew = false;
      for (std::size_t j = 0; j < n; ++j) {
        if (joined[j]) continue;
        bool touches = Touch(group.members[j], group.cells);
        for (std::size_t k = 0; k < n && !touches; ++k) touches = joined[k] && Touch(group.members[j], group.members[k]);
        if (touches) joined[j] = grew = true;
      }
    }
    for (std::size_t j = 0; j < n; ++j) {
      const std::vector<Vec2i>& cells = group.members[j];
      if (!joined[j]) return Fail(At(i, j) + ".point", "does not touch its group");
      if (Share(cells, group.cells)) return Fail(At(i, j) + ".point", "overlaps its group's main");
      for (std::size_t k = 0; k < j; ++k)
        if (Share(cells, group.members[k]))
          return Fail(At(i, j) + ".point", "overlaps member " + std::to_string(k) + " of its group");
      if (const std::size_t other = OverlappedPiece(cells, i); other != kNone)
        return Fail(At(i, j) + ".point", "overlaps " + At(other));
    }
    return true;
  }

  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  /// The first piece other than `self` (covers aside: they lie over pieces) that shares a cell
  /// with `cells`, itself or through a glued member.
  std::size_t OverlappedPiece(const std::vector<Vec2i>& cells, std::size_t self) const {
    for (std::size_t k = 0; k < pieces_.size(); ++k) {
      if (k == self || IsCover(shapes_[k])) continue;
      if (Share(cells, pieces_[k].cells)) return k;
      for (const std::vector<Vec2i>& m : pieces_[k].members)
        if (Share(cells, m)) return k;
    }
    return kNone;
  }

  bool Fail(const std::string& where, const std::string& what) {
    error_ = where + ": " + what;
    return false;
  }

  const std::vector<CTreeData>& shapes_;
  std::string& error_;
  std::vector<Piece> pieces_;
};

}  // namespace

bool CheckLevelGroups(const std::vector<CTreeData>& shapeDatas, std::string& error) {
  return GroupChecker(shapeDatas, error).Level();
}

}  // namespace sg

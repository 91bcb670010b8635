/*
 * Writes the live board back into level-record form, on a copy of the loaded level, so the board
 * itself is not changed. SnapshotBoard first refuses a board that has no level or a held piece,
 * then lets Doors update the wall records and rebuilds the shape records one by one through Anchor
 * and Current. One piece that is leaving or off its cell abandons the whole snapshot, with the
 * reason in `why`. The fingerprint is taken last from the same board, so a caller can compare it
 * with a later BoardFingerprint.
 */
#include "guides/BoardSnapshot.h"

#include <cmath>
#include <fmt/format.h>

#include "board/LevelsEntity.h"
#include "board/WallEntity.h"
#include "data/WallType.h"
#include "platform/Node.h"
#include "shapes/ShapeEntity.h"

namespace sg {

namespace {

/// Further than this from a whole cell, a shape is still on its way.
constexpr float kAtRest = 0.02f;
constexpr int kRightHandLock = 1;
constexpr int kLeftHandLock = 2;

std::string Text(int v) { return std::to_string(v); }

/// The cell a shape's anchor stands on, in the board's cells (the shape layer's frame); nothing
/// while it is between cells.
std::optional<Vec2i> Anchor(const Node& shape, const Node& layer) {
  // Taking off the layer's position gives cell units wherever the layer stands. An offset of 2.99
  // rounds to 3 and passes, being 0.01 away; 2.90 is 0.10 away and answers nothing.
  const Vec3 p = shape.Position() - layer.Position();
  const float x = std::round(p.x), y = std::round(p.y);
  if (std::fabs(p.x - x) > kAtRest || std::fabs(p.y - y) > kAtRest) return std::nullopt;
  return Vec2i{static_cast<int>(x), static_cast<int>(y)};
}

PointVer3 Point(Vec2i c) { return {Text(c.x), Text(c.y), "0"}; }

/// The shape's record as the board holds it now.
CTreeData Current(const ShapeEntity& s, Vec2i anchor) {
  // Starts from the loaded record so that fields not tracked live keep their values; the lines
  // below overwrite those that play can change.
  CTreeData r = *s.cTree;
  r.point = Point(anchor);
  r.Arrow = s.bArrow;
  // Counters below zero are written as 0, meaning nothing is left to hold the piece.
  r.Freeze = std::max(s.bFreeze, 0);
  r.Lock = std::max(s.bLock, 0);
  r.Key = s.bKey;
  r.Scissors = s.bScissors;
  r.Starsign = s.bStar ? 1 : 0;
  // Rebuilt from the ropes still present: a colour whose entry holds no rope is left out.
  r.eRope.clear();
  for (const auto& [colour, rope] : s.mRopeDic)
    if (rope) r.eRope.push_back(colour);
  r.Boom = s.buseBoomDelete ? 0 : std::max(s.bBoom, 0);
  if (s.IsCoverShape()) r.CoverCount = s.mCoverCount;
  // Written as a lone piece at first; SnapshotBoard puts the grouping back if a child or glued
  // members remain.
  r.Embedded = 0;
  r.Children.clear();
  return r;
}

// Finds each live door's record by its name and the x and y texts of its point, compared as text
// and not as numbers. Doors without a WallEntity or a wall record are passed over, and their level
// data stays as loaded.
void Doors(const LevelsEntity& board, LevelConfig& level) {
  for (const auto& [side, doors] : board.cDoorObject)
    for (const Ref<Node>& node : doors) {
      const WallEntity* door = node ? node->GetComponent<WallEntity>() : nullptr;
      if (!door || !door->cWall) continue;
      for (CWallData& w : level.wallDatas) {
        if (w.ObjName != door->cWall->ObjName || w.point.x != door->cWall->point.x || w.point.y != door->cWall->point.y) continue;
        // Other kinds of door keep the bOpen value from the level.
        if (IsMechanicalDoor(w.WallType)) w.bOpen = door->bOpenDoor ? 1 : 0;
        w.bFreeze = std::max(door->bFreeze, 0);
        w.bLock = door->bLock ? (door->bLockRight ? kRightHandLock : kLeftHandLock) : 0;
      }
    }
}

}  // namespace

// Joins places and counters into one text, meant for comparing and not for reading back. Places
// are rounded to two decimals, so a move from 2.00 to 2.01 changes the text while a far smaller
// drift usually does not.
std::string BoardFingerprint(const LevelsEntity& board) {
  std::string out;
  for (const Ref<Node>& node : board.cShapeObject) {
    const ShapeEntity* s = node ? node->GetComponent<ShapeEntity>() : nullptr;
    if (!s) continue;
    const Vec3 p = node->Position();
    out += fmt::format("{:.2f},{:.2f},{},{},{},{},{},{};", p.x, p.y, s->bFreeze, s->bLock, s->mRopeDic.size(), s->mCoverCount,
                       s->bChildEmbedded.size(), s->bOverTouch);
  }
  for (const auto& [side, doors] : board.cDoorObject)
    for (const Ref<Node>& node : doors)
      if (const WallEntity* d = node ? node->GetComponent<WallEntity>() : nullptr)
        out += fmt::format("{}{}{}{};", d->bOpenDoor, d->bFreeze, d->bLock, d->bLockRight);
  return out;
}

std::optional<BoardSnapshot> SnapshotBoard(const LevelsEntity& board, std::string& why) {
  if (!board.levelCfg) {
    why = "no level";
    return std::nullopt;
  }
  if (board.uiTouchShape) {
    why = "a piece is held";
    return std::nullopt;
  }
  BoardSnapshot snap;
  snap.level = *board.levelCfg;
  snap.level.shapeDatas.clear();
  snap.level.bGuide = 0;
  Doors(board, snap.level);
  for (const Ref<Node>& node : board.cShapeObject) {
    const ShapeEntity* s = node ? node->GetComponent<ShapeEntity>() : nullptr;
    if (!s || !s->cTree || !node->Parent()) continue;
    // A cover shape with bOverTouch set does not stop the snapshot; it is recorded like the
    // others.
    if (s->bOverTouch && !s->IsCoverShape()) {
      why = "a piece is on its way out";
      return std::nullopt;
    }
    const Node& layer = *node->Parent();
    const std::optional<Vec2i> at = Anchor(*node, layer);
    if (!at) {
      why = "a piece is between cells";
      return std::nullopt;
    }
    CTreeData record = Current(*s, *at);
    std::vector<Ref<ShapeEntity>> members;
    if (s->bEmbedded == 1 && !s->cTree->Children.empty() && !s->bChildEmbedded.empty()) {
      // The child still waits inside.
      record.Embedded = 1;
      // The waiting child is taken from the loaded record, unlike glued members, which are read
      // live below.
      record.Children = {s->cTree->Children.front()};
    } else if (s->bEmbedded == 2 && s->bMainAdhesion == 1 && !s->bChildEmbedded.empty()) {
      record.Embedded = 2;
      for (const Ref<Node>& m : s->bChildEmbedded) {
        ShapeEntity* member = m ? m->GetComponent<ShapeEntity>() : nullptr;
        if (!member || !member->cTree) continue;
        // Measured against the main piece's layer, so members and main piece share one frame of
        // cells.
        const std::optional<Vec2i> cell = Anchor(*m, layer);
        if (!cell) {
          why = "a glued piece is between cells";
          return std::nullopt;
        }
        record.Children.push_back(Current(*member, *cell));
        members.emplace_back(member);
      }
      // With no member left to write, the main piece becomes an ordinary single piece.
      if (record.Children.empty()) record.Embedded = 0;
    }
    // The three lists grow together, so index i means the same piece in each. Within a glued
    // group, members[i][j] likewise matches Children[j], since a skipped member enters neither
    // list. A carrier's waiting child has a Children entry but no member.
    snap.level.shapeDatas.push_back(std::move(record));
    snap.pieces.emplace_back(const_cast<ShapeEntity*>(s));
    snap.members.push_back(std::move(members));
  }
  if (snap.level.shapeDatas.empty()) {
    why = "no piece is left";
    return std::nullopt;
  }
  snap.fingerprint = BoardFingerprint(board);
  return snap;
}

}  // namespace sg

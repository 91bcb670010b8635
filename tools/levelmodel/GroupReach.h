#pragma once
// GroupReach: the drags of a glued group, which moves as one by its main. Every member must fit
// where the group goes (on a floor tile of any member's colour); the drag ends where any member
// fits a door. At the release every member that fits its own door leaves, then the main if it
// fits, each tested with the whole group still in place; what stays is regrouped by the game's
// single greedy pass: in member order, each member joins the first group it touches edge to
// edge or opens a new one, whose first member becomes its main. Groups never merge.

#include <array>
#include <vector>

#include "CompositeRule.h"
#include "DoorFit.h"
#include "Reach.h"

namespace sg::levels {

class GroupReach final {
 public:
  GroupReach(const Puzzle& puzzle, const RuleSet& rules, const DoorFit& fit);

  /// A main with at least one member left: dragged through this class rather than Reach.
  bool IsGroup(const BoardState& state, int piece) const;
  /// Explores the group of `main` (a group by IsGroup). Exits come nearest first; a tap where
  /// the group stands is a resting move when its release would regroup it.
  void Explore(const BoardState& state, const Occupancy& owner, int main);
  const std::vector<Vec2i>& Resting() const { return resting_; }
  const std::vector<ReachExit>& Exits() const { return exits_; }
  std::vector<Vec2i> PathTo(Vec2i to) const;

  struct Release {
    int mainDoor = -1;   // the door the main left by, -1 when it stays
    int firstDoor = -1;  // the door of the first piece that left, -1 when none did
  };
  /// Drags the group of `main` to `anchor` and lets go.
  Release Drop(BoardState& state, int main, Vec2i anchor) const;

 private:
  void Members(const BoardState& state, int main, std::vector<int>& out) const;
  void Regroup(BoardState& state, const std::vector<int>& members) const;
  bool Touch(const BoardState& state, int a, int b) const;
  bool Open(Vec2i c, unsigned colours) const;
  bool Fits(Vec2i anchor, const Occupancy& owner);
  int DoorAt(const BoardState& state, Vec2i anchor);

  const Puzzle& puzzle_;
  const RuleSet& rules_;
  const DoorFit& fit_;
  const CompositeRule* glue_;
  std::vector<std::vector<int>> family_;    // per record main: every piece glued to it, in order
  std::vector<std::array<bool, 4>> steps_;  // [piece][step]: the rules allow that direction

  // The last exploration.
  std::vector<int> members_;
  std::vector<Vec2i> rel_;  // members' anchors from the main's
  std::vector<char> mine_;  // per piece: in the group
  unsigned colours_ = 0;
  Occupancy moved_;         // the board without the group
  std::vector<int> parent_;
  std::vector<int> queue_;
  std::vector<Vec2i> resting_;
  std::vector<ReachExit> exits_;
  int start_ = -1;
};

}  // namespace sg::levels

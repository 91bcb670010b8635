#pragma once
// Retrograde: the start placements that lie farthest from any departure. Every placement the
// pieces reach from a given one by repositioning drags, nothing leaving, is explored; the
// placements where some piece can leave are the goals, and a breadth-first pass back from all
// of them gives each placement its distance: the fewest drags a player needs before anything
// can leave. That distance never exceeds the depth of a level starting there, so the farthest
// placements are the deepest starts of the piece set, found in one exhaustive pass instead of by
// trying starts at random (the way the hardest sliding-block starts were found).

#include <cstddef>
#include <vector>

#include "BoardState.h"
#include "Puzzle.h"
#include "data/LevelConfig.h"

namespace sg::levels {

struct FarStart {
  BoardState state;
  int distance = 0;  // repositioning drags before some piece can leave
};

struct Exploration {
  std::size_t states = 0;
  bool complete = false;          // every placement reachable from the start was explored
  std::vector<std::size_t> byDistance;  // how many placements lie at each distance
  std::vector<FarStart> farthest;       // the farthest ones, farthest first
  std::vector<FarStart> spread;         // some at every distance from `least` up, farthest first
};

/// Explores from the level's own start, up to `maxStates` placements; keeps the `keep` farthest,
/// and `keep` more spread evenly over the placements at least `least` drags from a departure
/// (a start a little less deep than the deepest may be the better puzzle).
Exploration ExploreStarts(const Puzzle& puzzle, std::size_t maxStates, std::size_t keep, int least = 1);

/// The level with its pieces placed as in `state` (pieces of the puzzle mapped back to their
/// records; glued members move with their own anchors, hidden children stay where they are).
LevelConfig PlacedAt(const LevelConfig& level, const Puzzle& puzzle, const BoardState& state);

}  // namespace sg::levels

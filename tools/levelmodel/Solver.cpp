#include "Solver.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "Reach.h"

namespace sg::levels {
namespace {

constexpr std::size_t kClockEvery = 64;

bool Won(const Puzzle& puzzle, const BoardState& s) {
  for (int i = 0; i < s.PieceCount(); ++i) {
    if (s.Present(i) && puzzle.Pieces()[i].colour != kNeutralColour) return false;
  }
  return true;
}

class Search final {
 public:
  Search(const Puzzle& puzzle, const SolveBudget& budget, bool greedy)
      : puzzle_(puzzle),
        rules_(RuleSet::For(puzzle)),
        fit_(puzzle, rules_),
        reach_(puzzle, rules_, fit_),
        budget_(budget),
        greedy_(greedy && rules_.Monotone()) {}

  SolveResult Run();

 private:
  struct Node {
    int parent = -1;
    int piece = -1;
    Vec2i target;
    int door = -1;
  };

  bool CanPick(const BoardState& s, int piece) const;
  void Leave(BoardState& s, int piece, int door) const;
  void Settle(BoardState& s, std::vector<SolutionMove>* moves);
  void SettleAfterMove(BoardState& s, int moved, std::uint64_t suspects);
  int Add(BoardState s, Node node);
  bool OutOfBudget();
  SolveResult Solved(int node);

  const Puzzle& puzzle_;
  RuleSet rules_;
  DoorFit fit_;
  Reach reach_;
  SolveBudget budget_;
  bool greedy_;
  std::unordered_map<std::string, int> seen_;
  std::vector<Node> nodes_;
  std::vector<BoardState> states_;
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};

bool Search::CanPick(const BoardState& s, int piece) const {
  if (!s.Present(piece)) return false;
  for (const auto& rule : rules_.Rules()) {
    if (!rule->CanPick(puzzle_, s, piece)) return false;
  }
  return true;
}

void Search::Leave(BoardState& s, int piece, int door) const {
  s.Remove(piece);
  for (const auto& rule : rules_.Rules()) rule->AfterLeave(puzzle_, s, piece, door);
}

void Search::Settle(BoardState& s, std::vector<SolutionMove>* moves) {
  bool left = greedy_;
  while (left && !Won(puzzle_, s)) {
    left = false;
    const Occupancy owner = BuildOccupancy(puzzle_, s);
    for (int p = 0; p < s.PieceCount() && !left; ++p) {
      if (!CanPick(s, p)) continue;
      reach_.Explore(s, owner, p);
      if (reach_.Exits().empty()) continue;
      const ReachExit exit = reach_.Exits().front();
      if (moves) moves->push_back({puzzle_.Pieces()[p].record, reach_.PathTo(exit.anchor), exit.door});
      Leave(s, p, exit.door);
      left = true;
    }
  }
}

// After `moved` was repositioned in a settled state, only the pieces it stood in the way of
// (`suspects`) can have gained a way out; the full settle runs only when one of them has. The
// moved piece itself cannot: drags are reversible, so it still reaches exactly the cells it
// reached before, none of which let it leave.
void Search::SettleAfterMove(BoardState& s, int moved, std::uint64_t suspects) {
  if (!greedy_ || suspects == 0) return;
  const Occupancy owner = BuildOccupancy(puzzle_, s);
  for (int p = 0; p < s.PieceCount(); ++p) {
    if (p == moved || (suspects & PieceBit(p)) == 0) continue;
    if (!CanPick(s, p)) continue;
    reach_.Explore(s, owner, p);
    if (!reach_.Exits().empty()) return Settle(s, nullptr);
  }
}

int Search::Add(BoardState s, Node node) {
  auto [it, fresh] = seen_.emplace(std::string(s.Key()), static_cast<int>(nodes_.size()));
  if (!fresh) return -1;
  nodes_.push_back(node);
  states_.push_back(std::move(s));
  return it->second;
}

bool Search::OutOfBudget() {
  if (nodes_.size() >= budget_.maxStates) return true;
  if (nodes_.size() % kClockEvery != 0) return false;
  const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - started_;
  return spent.count() >= budget_.maxSeconds;
}

SolveResult Search::Solved(int node) {
  std::vector<int> chain;
  for (int at = node; at > 0; at = nodes_[at].parent) chain.push_back(at);
  SolveResult result{SolveStatus::Solved, {}, nodes_.size(), 0};
  BoardState s = rules_.InitialState(puzzle_);
  Settle(s, &result.moves);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const Node& n = nodes_[*it];
    reach_.Explore(s, BuildOccupancy(puzzle_, s), n.piece);
    result.moves.push_back({puzzle_.Pieces()[n.piece].record, reach_.PathTo(n.target), n.door});
    if (n.door >= 0) {
      Leave(s, n.piece, n.door);
    } else {
      s.Place(n.piece, n.target);
      ++result.repositions;
    }
    Settle(s, &result.moves);
  }
  return result;
}

SolveResult Search::Run() {
  BoardState start = rules_.InitialState(puzzle_);
  Settle(start, nullptr);
  const bool wonAtOnce = Won(puzzle_, start);
  Add(std::move(start), Node{});
  if (wonAtOnce) return Solved(0);
  const int pieces = static_cast<int>(puzzle_.Pieces().size());
  std::vector<std::vector<Vec2i>> resting(pieces);
  std::vector<std::vector<ReachExit>> exits(pieces);
  std::vector<std::uint64_t> blockers(pieces);
  for (std::size_t head = 0; head < nodes_.size(); ++head) {
    const BoardState state = states_[head];
    const Occupancy owner = BuildOccupancy(puzzle_, state);
    for (int p = 0; p < pieces; ++p) {
      resting[p].clear();
      exits[p].clear();
      blockers[p] = 0;
      if (!CanPick(state, p)) continue;
      reach_.Explore(state, owner, p);
      resting[p] = reach_.Resting();
      if (!greedy_) exits[p] = reach_.Exits();
      blockers[p] = reach_.Blockers();
    }
    for (int p = 0; p < pieces; ++p) {
      std::uint64_t suspects = 0;
      for (int q = 0; q < pieces; ++q) {
        if (blockers[q] & PieceBit(p)) suspects |= PieceBit(q);
      }
      for (Vec2i target : resting[p]) {
        BoardState child = state;
        child.Place(p, target);
        SettleAfterMove(child, p, suspects);
        const bool won = Won(puzzle_, child);
        const int id = Add(std::move(child), Node{static_cast<int>(head), p, target, -1});
        if (id >= 0 && won) return Solved(id);
        if (OutOfBudget()) return {SolveStatus::BudgetExhausted, {}, nodes_.size(), 0};
      }
      for (const ReachExit& exit : exits[p]) {
        BoardState child = state;
        Leave(child, p, exit.door);
        const bool won = Won(puzzle_, child);
        const int id = Add(std::move(child), Node{static_cast<int>(head), p, exit.anchor, exit.door});
        if (id >= 0 && won) return Solved(id);
      }
    }
  }
  return {SolveStatus::Unsolvable, {}, nodes_.size(), 0};
}

}  // namespace

bool EveryPieceCanLeaveAlone(const Puzzle& puzzle) {
  const RuleSet rules = RuleSet::For(puzzle);
  const DoorFit fit(puzzle, rules);
  Reach reach(puzzle, rules, fit);
  const BoardState start = rules.InitialState(puzzle);
  const int pieces = static_cast<int>(puzzle.Pieces().size());
  for (int p = 0; p < pieces; ++p) {
    if (puzzle.Pieces()[p].colour == kNeutralColour) continue;
    BoardState alone = start;
    for (int q = 0; q < pieces; ++q) {
      if (q != p) alone.Remove(q);
    }
    reach.Explore(alone, BuildOccupancy(puzzle, alone), p);
    if (reach.Exits().empty()) return false;
  }
  return true;
}

SolveResult Solve(const Puzzle& puzzle, const SolveBudget& budget, bool greedyDepartures) {
  // A piece that cannot reach a door even on an empty board never leaves: no search needed.
  if (!EveryPieceCanLeaveAlone(puzzle)) return {SolveStatus::Unsolvable, {}, 0, 0};
  return Search(puzzle, budget, greedyDepartures).Run();
}

}  // namespace sg::levels

#include "Solver.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <thread>

#include "BitReach.h"
#include "GroupReach.h"
#include "PairBound.h"
#include "Reach.h"

namespace sg::levels {
namespace {

constexpr std::size_t kClockEvery = 256;
constexpr std::uint32_t kNoNode = 0xFFFFFFFFu;
constexpr std::uint32_t kEmptySlot = 0xFFFFFFFFu;
constexpr std::size_t kFirstTableSize = 1024;
constexpr std::uint8_t kGoneCell = 0xFF;
// The pair tables take at most this share of the memory budget.
constexpr std::size_t kPairShare = 8;

int PresentCount(const BoardState& s) {
  int n = 0;
  for (int i = 0; i < s.PieceCount(); ++i) n += s.Present(i) ? 1 : 0;
  return n;
}

// One stored state: how it was reached and where it stands in the search.
struct Node {
  std::uint32_t parent = kNoNode;
  std::uint16_t target = 0;  // the moved piece's last anchor cell (Puzzle::Index)
  std::uint16_t piece = 0;   // the moved piece, in the parent's canonical order
  std::int16_t door = -1;    // the door it left by; -1: repositioned
  std::uint16_t depth = 0;   // repositioning drags from the start
  std::uint8_t flags = 0;
  std::uint8_t bound = 0;    // at least this many more repositioning drags are needed
  std::uint8_t buried = 0;   // Buried(): orders states of the same total and depth
};
constexpr std::uint8_t kOnlyDragged = 1;  // reached by a drag after which nothing left
constexpr std::uint8_t kExpanded = 2;
constexpr std::uint8_t kGoal = 4;

class Search final {
 public:
  /// `pairs`: pair tables another search built for the same puzzle, to share.
  Search(const Puzzle& puzzle, const SolveBudget& budget, const SolveOptions& options, bool bombs,
         std::shared_ptr<const PairBound> pairs = nullptr)
      : puzzle_(puzzle),
        rules_(RuleSet::For(puzzle)),
        fit_(puzzle, rules_),
        reach_(puzzle, rules_, fit_),
        bits_(puzzle, rules_, fit_),
        groups_(puzzle, rules_, fit_),
        budget_(budget),
        greedy_(options.greedyDepartures && rules_.Monotone()),
        pieces_(static_cast<int>(puzzle.Pieces().size())),
        stride_(static_cast<std::size_t>(pieces_ + rules_.CounterCount())) {
    for (const PuzzlePiece& p : puzzle.Pieces()) branching_ = branching_ || p.glue >= 0 || p.embedded >= 0;
    Classes();
    if (options.lowerBound && options.pairBound) {
      pairs_ = pairs ? std::move(pairs) : std::make_shared<const PairBound>(puzzle, bits_, budget.maxBytes / kPairShare);
      bytes_ += pairs_->Bytes();
    } else if (options.lowerBound) {
      GreySetUp();
    }
    BombSetUp(bombs);
  }

  SolveResult Run();
  bool HasBombs() const { return !bombs_.empty(); }
  std::shared_ptr<const PairBound> Pairs() const { return pairs_; }
  const BitReach& Bits() const { return bits_; }
  /// Orders by these pair tables from now on.
  void UsePairs(std::shared_ptr<const PairBound> pairs) { pairs_ = std::move(pairs); }
  /// The start of the level with every departure that can be taken at once taken.
  BoardState Start();

  /// What one move from a state leads to.
  struct Child {
    const BoardState* state;
    int piece;
    Vec2i target;
    int door;          // the door something left by, -1 when nothing did
    bool onlyDragged;  // a single piece was dragged and nothing left
    std::size_t move;  // the move's number among the state's moves
    bool left;         // some piece left
    bool lost;         // no play wins from it (a bomb went off, ...)
  };
  /// Calls take(child) for every move from `state` (reached by `depth` repositions; `last`: the
  /// cell of the piece dragged last when nothing left after it, -1 for none) until it answers
  /// false; false then.
  template <class Take>
  bool ForEachChild(const BoardState& state, int depth, int last, Take take);
  /// The bound of a child ForEachChild handed out.
  int ChildBound(const Child& child) { return Bound(*child.state, child.onlyDragged ? child.piece : -1); }
  void Pack(const BoardState& s, std::uint8_t* out) const;
  std::size_t Stride() const { return stride_; }
  std::uint64_t Hash(const std::uint8_t* bytes) const;
  void Unpack(const std::uint8_t* in, BoardState& s) const;
  BoardState Blank() const { return BoardState(pieces_, rules_.CounterCount()); }
  const Puzzle& Level() const { return puzzle_; }
  /// Some move leaves a piece at no drag (every departure a choice, or a group or carrier).
  bool FreeMoves() const { return !greedy_ || branching_; }

 private:
  // --- packed states: one byte per piece (its anchor cell, or gone), then the counters ---
  void Classes();
  BoardState Unpack(std::uint32_t id) const {
    BoardState s(pieces_, rules_.CounterCount());
    Unpack(Bytes(id), s);
    return s;
  }
  const std::uint8_t* Bytes(std::uint32_t id) const { return arena_.data() + id * stride_; }

  // --- memory ---
  template <class T>
  bool Grow(std::vector<T>& v, std::size_t need);
  bool GrowTable();

  // --- the search ---
  bool CanPick(const BoardState& s, int piece) const;
  void Leave(BoardState& s, int piece, int door) const;
  bool IsGroup(const BoardState& s, int piece) const { return branching_ && groups_.IsGroup(s, piece); }
  /// Where a piece leaves from matters to what stays (a group's other members, a carrier's
  /// child), so its departures are moves of the search, never taken greedily.
  bool Branches(const BoardState& s, int piece) const {
    return branching_ && (puzzle_.Pieces()[piece].embedded >= 0 || groups_.IsGroup(s, piece));
  }
  /// Drags the piece to `target` and lets go; -1 when nothing left, else a door something left by.
  int Apply(BoardState& s, int piece, Vec2i target, int door) const;
  /// Lets every piece that can leave leave, the first in settleOrder_ first, until none can.
  /// With `known`, the pieces it marks are known not to be able to leave as long as no piece
  /// leaves from the cells of their `zone` (and no departure changes a counter).
  void Settle(BoardState& s, std::vector<SolutionMove>* moves, std::vector<char>* known = nullptr);
  /// The pieces that dragging `moved` off the cells `freed` may let leave (Suspect).
  void FindSuspects(const BoardState& s, int moved, Cells freed, Cells covered);
  /// After `moved` was dragged in a settled state onto the cells `taken`, settles it again.
  void SettleAfterMove(BoardState& s, int moved, Cells freed, Cells taken, Cells covered);
  // --- bombs: every bomb's piece gone, or the level won, within its number of moves ---
  void BombSetUp(bool bombs);
  /// Starts the clock of one transition: `moves` moves are done, counting the drag under way.
  void StartMoveClock(int moves);
  /// Counts a departure on the clock (the drag that takes the piece out is a move of its own).
  void CountDeparture(int piece, bool ownMove);
  bool BombsHold(const BoardState& child, int depth) const;
  /// Stores or updates the child; false when a limit was reached.
  /// `dragged`: only that piece moved from the parent, and nothing left.
  bool Add(const BoardState& child, std::uint32_t parent, int piece, Vec2i target, int door, bool onlyDragged,
           int dragged);
  bool Expand(std::uint32_t id);
  bool OutOfBudget();
  SolveResult Finish(SolveStatus status);
  SolveResult Solved(std::uint32_t goal);

  const Puzzle& puzzle_;
  RuleSet rules_;
  DoorFit fit_;
  Reach reach_;
  BitReach bits_;
  GroupReach groups_;
  bool branching_ = false;  // the level has glued groups or carriers
  SolveBudget budget_;
  bool greedy_;
  int pieces_;
  std::size_t stride_;
  std::vector<int> classOf_;                // per piece: the first piece it is interchangeable with
  std::vector<std::vector<int>> classes_;   // groups of two or more interchangeable pieces
  std::vector<int> settleOrder_;            // pieces in the order a settle tries them: bombs first
  struct Bomb {
    int piece;
    int moves;  // moves allowed from the first touch
  };
  std::vector<Bomb> bombs_;
  int moveClock_ = 0;
  std::vector<int> leftAt_;  // per bomb: the move its piece left by in this transition, -1 none

  std::vector<std::uint8_t> arena_;
  std::vector<Node> nodes_;
  // The state table: per slot the hash's high half above the state's id (kEmptyEntry for none),
  // so that a probe of another state seldom reads its bytes and the table grows without hashing
  // them again; the slot is the hash's high half too.
  std::vector<std::uint64_t> table_;
  static constexpr std::uint64_t kEmptyEntry = ~std::uint64_t{0};
  static std::uint64_t Entry(std::uint64_t hash, std::uint32_t id) { return (hash >> 32 << 32) | id; }
  /// The slot of the state `bytes` with hash `hash`, or of the empty one where it would go.
  std::size_t Find(const std::uint8_t* bytes, std::uint64_t hash) const;
  // Open states by total bound (depth + bound), then by depth: of the lowest total the deepest
  // first, the last found first (a dive towards a goal). In the pairs' order, states of one
  // total and depth go least buried first (open_[total][depth * ties_ + ties_ - 1 - buried]):
  // the pair tables cannot see three pieces that wall a fourth in, and a dive that walls a
  // piece in searches every move of the rest of the board before it turns back.
  std::vector<std::vector<std::vector<std::uint32_t>>> open_;
  std::size_t ties_ = 1;
  static constexpr int kMostBuried = 63;
  /// The steps through other pieces' cells that the coloured pieces need to reach a door, summed.
  int Buried(const BoardState& s) const;
  std::size_t openCount_ = 0;
  std::size_t lowestOpen_ = 0;  // no open state has a lower total
  bool Push(std::uint32_t id);
  bool PopLowest(std::uint32_t& id, int& total);
  int LowestOpenTotal();
  // The bound: the pair tables' count (or the grey blocks that stand in every way out of some
  // coloured piece, each of which must be dragged at least once), and a settled, unwon state
  // needs at least one drag. `moved`: the state differs from the one being expanded only by
  // that piece's place.
  int Bound(const BoardState& s, int moved = -1);
  void GreySetUp();
  int GreyBound(const BoardState& s);
  /// Whether piece p alone with grey block g, each on its anchor, has no way out.
  bool GreyBlocks(const BoardState& s, int p, int pc, int g, int gc);
  bool GreyCounts(int p) const {
    return greyIndex_[p] < 0 && !puzzle_.IsCover(p) && puzzle_.Pieces()[p].glue < 0;
  }
  /// Per grey block of the state being expanded: how many pieces it stands in every way out of.
  void GreyPrepare(const BoardState& s);
  int GreyAfterDrag(const BoardState& s, int moved);
  std::vector<int> greyHolds_;
  BoardState expanding_;  // the state being expanded
  int greyNeededBase_ = 0;
  bool BranchExit(const BoardState& s);
  std::shared_ptr<const PairBound> pairs_;
  PairBound::Base base_;  // of the state being expanded
  bool useGrey_ = false;
  std::vector<int> greyIndex_;         // per piece: its place among the grey blocks, -1 for none
  std::vector<std::uint8_t> blocked_;  // (piece, grey, piece cell, grey cell): 0 unknown, 1 blocks, 2 not
  std::vector<char> greyNeeded_;
  std::size_t bytes_ = 0;
  std::string limit_;

  // Scratch of one expansion, per piece.
  struct Moves {
    BitReach::Explored explored;
    std::vector<int> resting, exits;  // repositioning targets and departures, in Reach's order
    std::vector<Vec2i> groupResting;
    std::vector<ReachExit> groupExits;
    bool group = false;
    bool branches = false;
    bool pickable = false;
  };
  std::vector<Moves> moves_;
  struct Suspect {
    int piece;
    bool leaves;      // it would leave with the dragged piece gone
    Cells blocked;    // what holds it then
    Cells footprint;  // and what its way there covers
  };
  std::vector<Suspect> suspects_;
  std::vector<char> known_;  // Settle's: pieces known not to be able to leave
  std::vector<Cells> zone_;  // and the cells whose pieces hold them
  std::vector<std::uint8_t> scratch_;

  int goalDepth_ = -1;
  std::vector<std::uint32_t> goals_;
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};

// Pieces that no rule tells apart and that look alike are interchangeable: a state with two of
// them swapped is the same state.
void Search::Classes() {
  classOf_.resize(static_cast<std::size_t>(pieces_));
  for (int p = 0; p < pieces_; ++p) {
    classOf_[p] = p;
    const PuzzlePiece& a = puzzle_.Pieces()[p];
    if (rules_.Distinguishes(puzzle_, p)) continue;
    for (int q = 0; q < p; ++q) {
      const PuzzlePiece& b = puzzle_.Pieces()[q];
      if (classOf_[q] == q && !rules_.Distinguishes(puzzle_, q) && a.shapeId == b.shapeId && a.colour == b.colour &&
          a.arrow == b.arrow && a.star == b.star && a.boom == b.boom) {
        classOf_[p] = q;
        break;
      }
    }
  }
  for (int p = 0; p < pieces_; ++p) {
    if (classOf_[p] != p) continue;
    std::vector<int> members;
    for (int q = p; q < pieces_; ++q)
      if (classOf_[q] == p) members.push_back(q);
    if (members.size() > 1) classes_.push_back(std::move(members));
  }
}

void Search::Pack(const BoardState& s, std::uint8_t* out) const {
  auto code = [&](int p) { return s.Present(p) ? static_cast<std::uint8_t>(puzzle_.Index(s.At(p))) : kGoneCell; };
  for (int p = 0; p < pieces_; ++p) out[p] = code(p);
  std::uint8_t sorted[kMostCells];
  for (const std::vector<int>& members : classes_) {
    // Insertion: classes are small.
    const int n = static_cast<int>(members.size());
    for (int i = 0; i < n; ++i) {
      const std::uint8_t v = out[members[i]];
      int j = i;
      for (; j > 0 && sorted[j - 1] > v; --j) sorted[j] = sorted[j - 1];
      sorted[j] = v;
    }
    for (int i = 0; i < n; ++i) out[members[i]] = sorted[i];
  }
  for (int c = 0; c < rules_.CounterCount(); ++c) out[pieces_ + c] = static_cast<std::uint8_t>(s.Counter(c));
}

void Search::Unpack(const std::uint8_t* in, BoardState& s) const {
  const int height = puzzle_.Height();
  for (int p = 0; p < pieces_; ++p) {
    if (in[p] == kGoneCell) s.Remove(p);
    else s.Place(p, {in[p] / height, in[p] % height});
  }
  for (int c = 0; c < rules_.CounterCount(); ++c) s.SetCounter(c, static_cast<std::int8_t>(in[pieces_ + c]));
}

std::uint64_t Search::Hash(const std::uint8_t* bytes) const {
  // The table takes the low bits: every byte must reach them (a multiply alone carries only
  // upwards, and the first pieces' bytes hardly change).
  auto mix = [](std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    return h ^ (h >> 33);
  };
  std::uint64_t h = 0x9E3779B97F4A7C15ull ^ stride_;
  std::size_t i = 0;
  for (; i + 8 <= stride_; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, bytes + i, 8);
    h = mix(h ^ w);
  }
  std::uint64_t tail = 0;
  for (std::size_t k = 0; i < stride_; ++i, ++k) tail |= std::uint64_t{bytes[i]} << (8 * k);
  return mix(h ^ tail);
}

template <class T>
bool Search::Grow(std::vector<T>& v, std::size_t need) {
  if (need <= v.capacity()) return true;
  const std::size_t grown = std::max({need, v.capacity() + v.capacity() / 2, kFirstTableSize});
  const std::size_t extra = (grown - v.capacity()) * sizeof(T);
  if (bytes_ + extra > budget_.maxBytes) {
    limit_ = "memory";
    return false;
  }
  bytes_ += extra;
  v.reserve(grown);
  return true;
}

bool Search::GrowTable() {
  const std::size_t size = std::max(kFirstTableSize, table_.size() * 2);
  // The old table and the new one live together while it is rebuilt.
  if (bytes_ + size * sizeof(std::uint64_t) > budget_.maxBytes) {
    limit_ = "memory";
    return false;
  }
  std::vector<std::uint64_t> table(size, kEmptyEntry);
  const std::size_t mask = size - 1;
  for (const std::uint64_t e : table_) {
    if (e == kEmptyEntry) continue;
    std::size_t slot = (e >> 32) & mask;
    while (table[slot] != kEmptyEntry) slot = (slot + 1) & mask;
    table[slot] = e;
  }
  bytes_ += (size - table_.size()) * sizeof(std::uint64_t);
  table_.swap(table);
  return true;
}

std::size_t Search::Find(const std::uint8_t* bytes, std::uint64_t hash) const {
  const std::size_t mask = table_.size() - 1;
  for (std::size_t slot = (hash >> 32) & mask;; slot = (slot + 1) & mask) {
    const std::uint64_t e = table_[slot];
    if (e == kEmptyEntry) return slot;
    if ((e >> 32) == (hash >> 32) && std::memcmp(Bytes(static_cast<std::uint32_t>(e)), bytes, stride_) == 0) return slot;
  }
}

bool Search::CanPick(const BoardState& s, int piece) const {
  if (!s.Present(piece)) return false;
  for (const auto& rule : rules_.Rules()) {
    if (!rule->CanPick(puzzle_, s, piece)) return false;
  }
  return true;
}

void Search::Leave(BoardState& s, int piece, int door) const { rules_.Leave(puzzle_, s, piece, door); }

int Search::Apply(BoardState& s, int piece, Vec2i target, int door) const {
  if (IsGroup(s, piece)) return groups_.Drop(s, piece, target).firstDoor;
  // A carrier frees its child on the cell it leaves from.
  s.Place(piece, target);
  if (door >= 0) Leave(s, piece, door);
  return door;
}

void Search::Settle(BoardState& s, std::vector<SolutionMove>* moves, std::vector<char>* known) {
  const bool counters = rules_.CounterCount() > 0;
  BitReach::Explored explored;
  bool left = greedy_;
  while (left && !Won(puzzle_, s)) {
    left = false;
    const Cells covered = bits_.Covered(s);
    for (int p : settleOrder_) {
      if ((known && (*known)[p]) || !CanPick(s, p) || Branches(s, p)) continue;
      int door = -1;
      if (known) {
        bits_.Explore(s, p, covered, explored);
        if (explored.exits == 0) {
          (*known)[p] = 1;
          zone_[p] = explored.blocked;
          continue;
        }
        door = bits_.ExitDoor(s, p, LowestCell(explored.exits), covered & ~bits_.CellsAt(p, bits_.AnchorOf(s, p)));
      } else if ((door = bits_.LeaveBy(s, p, covered)) < 0) {
        continue;
      }
      // The search needs only that it leaves (by any door: none of the departure rules depends
      // on which); the solution, the drag that takes it out.
      if (moves) {
        reach_.Explore(s, BuildOccupancy(puzzle_, s), p);
        const ReachExit exit = reach_.Exits().front();
        moves->push_back({p, reach_.PathTo(exit.anchor), exit.door});
        door = exit.door;
      }
      const Cells gone = bits_.CellsAt(p, bits_.AnchorOf(s, p));
      CountDeparture(p, true);
      Leave(s, p, door);
      if (known) {
        for (int q = 0; q < pieces_; ++q)
          if (counters || (zone_[q] & gone) != 0) (*known)[q] = 0;
      }
      left = true;
      break;
    }
  }
}

void Search::BombSetUp(bool bombs) {
  for (int p = 0; p < pieces_; ++p) {
    const int seconds = puzzle_.Pieces()[p].boom;
    if (bombs && seconds > 0) bombs_.push_back({p, seconds / kSecondsPerMove});
  }
  for (const Bomb& b : bombs_) settleOrder_.push_back(b.piece);
  for (int p = 0; p < pieces_; ++p)
    if (std::none_of(bombs_.begin(), bombs_.end(), [p](const Bomb& b) { return b.piece == p; })) settleOrder_.push_back(p);
  leftAt_.assign(bombs_.size(), -1);
}

void Search::StartMoveClock(int moves) {
  moveClock_ = moves;
  std::fill(leftAt_.begin(), leftAt_.end(), -1);
}

void Search::CountDeparture(int piece, bool ownMove) {
  if (ownMove) ++moveClock_;
  for (std::size_t b = 0; b < bombs_.size(); ++b)
    if (bombs_[b].piece == piece) leftAt_[b] = moveClock_;
}

// Moves so far are the repositioning drags plus the departures, each its own drag.
bool Search::BombsHold(const BoardState& child, int depth) const {
  if (bombs_.empty()) return true;
  const int moves = depth + Departed(puzzle_, child);
  const bool won = Won(puzzle_, child);
  for (std::size_t b = 0; b < bombs_.size(); ++b) {
    const Bomb& bomb = bombs_[b];
    if (!child.Present(bomb.piece)) {
      if (leftAt_[b] > bomb.moves) return false;
    } else if (won ? moves > bomb.moves : moves >= bomb.moves) {
      return false;
    }
  }
  return true;
}

// After a drag in a settled state, only the pieces the dragged one stood in the way of (those
// whose way was blocked on a cell it left) can have gained a way out, and only those that could
// leave with it gone altogether; the others still cannot. The dragged piece itself cannot: drags
// are reversible, so it still reaches exactly the cells it reached before, none of which let it
// leave. What holds each piece (its zone) is kept, so that a departure makes the settle look
// again only at the pieces it stood in the way of.
void Search::FindSuspects(const BoardState& s, int moved, Cells freed, Cells covered) {
  suspects_.clear();
  if (!greedy_) return;
  for (int q = 0; q < pieces_; ++q) {
    const Moves& m = moves_[q];
    if (q == moved || !m.pickable || m.group || m.branches || (m.explored.blocked & freed) == 0) continue;
    BitReach::Explored without;
    bits_.Extend(s, q, m.explored, covered & ~freed & ~bits_.CellsAt(q, bits_.AnchorOf(s, q)), without);
    suspects_.push_back({q, without.exits != 0, without.blocked, bits_.Footprint(q, without)});
  }
}

void Search::SettleAfterMove(BoardState& s, int moved, Cells freed, Cells taken, Cells covered) {
  bool leaves = false;
  const Cells now = (covered & ~freed) | taken;
  for (const Suspect& q : suspects_) {
    if (!q.leaves) continue;
    // Where the dragged piece is not in its way, it leaves as it would with the piece gone.
    leaves = (q.footprint & taken) == 0 || bits_.CanLeave(s, q.piece, now);
    if (leaves) break;
  }
  if (!leaves) return;
  known_.assign(static_cast<std::size_t>(pieces_), 1);
  zone_.resize(static_cast<std::size_t>(pieces_));
  for (int p = 0; p < pieces_; ++p) zone_[p] = moves_[p].explored.blocked | taken;
  for (const Suspect& q : suspects_) {
    known_[q.piece] = !q.leaves;
    zone_[q.piece] = q.blocked | taken;
  }
  (void)moved;
  Settle(s, nullptr, &known_);
}

bool Search::OutOfBudget() {
  if (nodes_.size() >= budget_.maxStates) {
    limit_ = "states";
    return true;
  }
  if (nodes_.size() % kClockEvery != 0) return false;
  if (budget_.cancel && budget_.cancel->load(std::memory_order_relaxed)) {
    limit_ = "cancelled";
    return true;
  }
  const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - started_;
  if (spent.count() < budget_.maxSeconds) return false;
  limit_ = "seconds";
  return true;
}

bool Search::Add(const BoardState& child, std::uint32_t parent, int piece, Vec2i target, int door, bool onlyDragged,
                 int dragged) {
  const int depth = nodes_[parent].depth + (door >= 0 ? 0 : 1);
  scratch_.resize(stride_);
  Pack(child, scratch_.data());
  if ((nodes_.size() + 1) * 2 > table_.size() && !GrowTable()) return false;
  const std::uint64_t hash = Hash(scratch_.data());
  const std::size_t slot = Find(scratch_.data(), hash);
  Node node;
  node.parent = parent;
  node.target = static_cast<std::uint16_t>(puzzle_.Index(target));
  node.piece = static_cast<std::uint16_t>(piece);
  node.door = static_cast<std::int16_t>(door);
  node.depth = static_cast<std::uint16_t>(depth);
  node.flags = onlyDragged ? kOnlyDragged : 0;
  if (Won(puzzle_, child)) node.flags |= kGoal;
  const bool wanted = goalDepth_ < 0 || depth <= goalDepth_;

  std::uint32_t id = table_[slot] == kEmptyEntry ? kEmptySlot : static_cast<std::uint32_t>(table_[slot]);
  if (id == kEmptySlot) {
    if (!wanted) return true;
    const int bound = (node.flags & kGoal) ? 0 : Bound(child, dragged);
    // No play wins from here.
    if (bound == PairBound::kLost) return true;
    if (OutOfBudget()) return false;
    if (!Grow(arena_, arena_.size() + stride_) || !Grow(nodes_, nodes_.size() + 1)) return false;
    id = static_cast<std::uint32_t>(nodes_.size());
    node.bound = static_cast<std::uint8_t>(bound);
    if (ties_ > 1) node.buried = static_cast<std::uint8_t>(Buried(child));
    arena_.insert(arena_.end(), scratch_.begin(), scratch_.end());
    nodes_.push_back(node);
    table_[slot] = Entry(hash, id);
  } else if (depth < nodes_[id].depth) {
    // A departure reached it sooner than the drag that first found it.
    node.flags |= nodes_[id].flags & kGoal;
    node.bound = nodes_[id].bound;
    node.buried = nodes_[id].buried;
    nodes_[id] = node;
  } else {
    return true;
  }
  if (nodes_[id].flags & kGoal) {
    if (goalDepth_ < 0 || depth < goalDepth_) goalDepth_ = depth;
    goals_.push_back(id);
    return true;
  }
  return Push(id);
}

int Search::Buried(const BoardState& s) const {
  const Cells covered = bits_.Covered(s);
  int sum = 0;
  for (int i = 0; i < pieces_ && sum < kMostBuried; ++i) {
    if (!s.Present(i) || puzzle_.Pieces()[i].colour == kNeutralColor) continue;
    const int anchor = bits_.AnchorOf(s, i);
    sum += bits_.StepsThroughOthers(i, anchor, covered & ~bits_.CellsAt(i, anchor), kMostBuried);
  }
  return std::min(sum, kMostBuried);
}

bool Search::Push(std::uint32_t id) {
  const std::size_t depth = nodes_[id].depth, total = depth + nodes_[id].bound;
  const std::size_t slot = depth * ties_ + (ties_ - 1 - std::min<std::size_t>(nodes_[id].buried, ties_ - 1));
  if (open_.size() <= total) open_.resize(total + 1);
  if (open_[total].size() <= slot) open_[total].resize(slot + 1);
  std::vector<std::uint32_t>& q = open_[total][slot];
  if (!Grow(q, q.size() + 1)) return false;
  q.push_back(id);
  ++openCount_;
  lowestOpen_ = std::min(lowestOpen_, total);
  return true;
}

int Search::LowestOpenTotal() {
  for (; lowestOpen_ < open_.size(); ++lowestOpen_) {
    for (const auto& q : open_[lowestOpen_])
      if (!q.empty()) return static_cast<int>(lowestOpen_);
  }
  return -1;
}

bool Search::PopLowest(std::uint32_t& id, int& total) {
  while (openCount_ > 0) {
    total = LowestOpenTotal();
    auto& byDepth = open_[static_cast<std::size_t>(total)];
    for (std::size_t d = byDepth.size(); d-- > 0;) {
      if (byDepth[d].empty()) continue;
      id = byDepth[d].back();
      byDepth[d].pop_back();
      --openCount_;
      // A copy left from before the state was found by a shorter way is skipped.
      if (nodes_[id].depth == d / ties_) return true;
      break;
    }
  }
  return false;
}

int Search::Bound(const BoardState& s, int moved) {
  if (!pairs_) {
    if (!greedy_) return 0;
    if (!useGrey_) return BranchExit(s) ? 0 : 1;
    return std::max(moved >= 0 ? GreyAfterDrag(s, moved) : GreyBound(s), BranchExit(s) ? 0 : 1);
  }
  const int pairs = moved >= 0 ? pairs_->AfterDrag(s, moved, base_) : pairs_->Bound(s);
  if (pairs == PairBound::kLost || !greedy_) return pairs;
  return std::max(pairs, BranchExit(s) ? 0 : 1);
}

void Search::GreySetUp() {
  if (!greedy_ || !rules_.DoorsStayPut()) return;
  for (const PuzzleDoor& d : puzzle_.Doors())
    if (d.colour == kNeutralColor) return;  // grey blocks could leave
  greyIndex_.assign(static_cast<std::size_t>(pieces_), -1);
  int greys = 0;
  for (int p = 0; p < pieces_; ++p) {
    // A cover goes by departures and a glued block rides its group's departures: neither needs
    // a drag of its own.
    const PuzzlePiece& piece = puzzle_.Pieces()[p];
    if (piece.colour != kNeutralColor || piece.coverCount > 0 || piece.glue >= 0) continue;
    greyIndex_[p] = classOf_[p] == p ? greys++ : greyIndex_[classOf_[p]];
  }
  const std::size_t cells = static_cast<std::size_t>(puzzle_.Width() * puzzle_.Height());
  const std::size_t size = static_cast<std::size_t>(pieces_) * static_cast<std::size_t>(greys) * cells * cells;
  constexpr std::size_t kLargestBoundTable = std::size_t{32} << 20;
  if (greys == 0 || size > kLargestBoundTable || size + bytes_ > budget_.maxBytes) return;
  blocked_.assign(size, 0);
  bytes_ += size;
  greyNeeded_.assign(static_cast<std::size_t>(pieces_), 0);
  useGrey_ = true;
}

bool Search::GreyBlocks(const BoardState& s, int p, int pc, int g, int gc) {
  const std::size_t cells = static_cast<std::size_t>(puzzle_.Width() * puzzle_.Height());
  const std::size_t greys = blocked_.size() / (static_cast<std::size_t>(pieces_) * cells * cells);
  std::uint8_t& known = blocked_[((static_cast<std::size_t>(p) * greys + static_cast<std::size_t>(greyIndex_[g])) * cells +
                                  static_cast<std::size_t>(pc)) * cells + static_cast<std::size_t>(gc)];
  // The piece alone with the block: does it reach a door?
  if (known == 0) known = bits_.CanLeave(s, p, bits_.CellsAt(p, pc) | bits_.CellsAt(g, gc)) ? 2 : 1;
  return known == 1;
}

int Search::GreyBound(const BoardState& s) {
  std::fill(greyNeeded_.begin(), greyNeeded_.end(), 0);
  int needed = 0;
  for (int p = 0; p < pieces_; ++p) {
    // A glued piece goes where its group takes it, which it alone may not reach.
    if (!s.Present(p) || !GreyCounts(p)) continue;
    const int pc = bits_.AnchorOf(s, p);
    for (int g = 0; g < pieces_; ++g) {
      if (greyIndex_[g] < 0 || !s.Present(g) || greyNeeded_[g]) continue;
      if (GreyBlocks(s, p, pc, g, bits_.AnchorOf(s, g))) {
        greyNeeded_[g] = 1;
        ++needed;
      }
    }
  }
  return needed;
}

void Search::GreyPrepare(const BoardState& s) {
  greyHolds_.assign(static_cast<std::size_t>(pieces_), 0);
  greyNeededBase_ = 0;
  for (int g = 0; g < pieces_; ++g) {
    if (greyIndex_[g] < 0 || !s.Present(g)) continue;
    const int gc = bits_.AnchorOf(s, g);
    for (int p = 0; p < pieces_; ++p)
      if (s.Present(p) && GreyCounts(p) && GreyBlocks(s, p, bits_.AnchorOf(s, p), g, gc)) ++greyHolds_[g];
    greyNeededBase_ += greyHolds_[g] > 0 ? 1 : 0;
  }
}

// Only the dragged piece's pairs with the grey blocks change.
int Search::GreyAfterDrag(const BoardState& s, int moved) {
  const int at = bits_.AnchorOf(s, moved);
  if (greyIndex_[moved] >= 0) {
    int holds = 0;
    for (int p = 0; p < pieces_ && holds == 0; ++p)
      if (s.Present(p) && GreyCounts(p) && GreyBlocks(s, p, bits_.AnchorOf(s, p), moved, at)) ++holds;
    return greyNeededBase_ - (greyHolds_[moved] > 0 ? 1 : 0) + (holds > 0 ? 1 : 0);
  }
  if (!GreyCounts(moved)) return greyNeededBase_;
  const int from = bits_.AnchorOf(expanding_, moved);
  int needed = 0;
  for (int g = 0; g < pieces_; ++g) {
    if (greyIndex_[g] < 0 || !s.Present(g)) continue;
    const int gc = bits_.AnchorOf(s, g);
    const int holds = greyHolds_[g] - (GreyBlocks(s, moved, from, g, gc) ? 1 : 0) + (GreyBlocks(s, moved, at, g, gc) ? 1 : 0);
    needed += holds > 0 ? 1 : 0;
  }
  return needed;
}

// A group or carrier that can leave may be that departure, at no cost, from the win.
bool Search::BranchExit(const BoardState& s) {
  if (!branching_) return false;
  const Occupancy owner = BuildOccupancy(puzzle_, s);
  const Cells covered = bits_.Covered(s);
  for (int p = 0; p < pieces_; ++p) {
    if (!CanPick(s, p) || !Branches(s, p)) continue;
    if (groups_.IsGroup(s, p)) {
      groups_.Explore(s, owner, p);
      if (!groups_.Exits().empty()) return true;
    } else if (bits_.CanLeave(s, p, covered)) {
      return true;
    }
  }
  return false;
}

bool Search::Expand(std::uint32_t id) {
  nodes_[id].flags |= kExpanded;
  const BoardState state = Unpack(id);
  const int last = (nodes_[id].flags & kOnlyDragged) != 0 ? nodes_[id].target : -1;
  return ForEachChild(state, nodes_[id].depth, last, [&](const Child& c) {
    return c.lost || Add(*c.state, id, c.piece, c.target, c.door, c.onlyDragged, c.onlyDragged ? c.piece : -1);
  });
}

template <class Take>
bool Search::ForEachChild(const BoardState& state, int depth, int last, Take take) {
  const Cells covered = bits_.Covered(state);
  Occupancy owner;
  if (branching_) owner = BuildOccupancy(puzzle_, state);
  const int before = PresentCount(state);
  const int movesBefore = depth + Departed(puzzle_, state);
  if (pairs_) pairs_->Prepare(state, base_);
  if (useGrey_ && greedy_) GreyPrepare(state);
  expanding_ = state;
  moves_.resize(static_cast<std::size_t>(pieces_));
  for (int p = 0; p < pieces_; ++p) {
    Moves& m = moves_[p];
    m = Moves{};
    m.pickable = CanPick(state, p);
    if (!m.pickable) continue;
    m.branches = Branches(state, p);
    if (IsGroup(state, p)) {
      // A group's release may regroup it, so even its last drag is worth another.
      m.group = true;
      groups_.Explore(state, owner, p);
      m.groupResting = groups_.Resting();
      m.groupExits = groups_.Exits();
      continue;
    }
    bits_.Explore(state, p, covered, m.explored);
    bits_.InReachOrder(state, p, m.explored, m.resting, m.exits);
    // The piece just dragged (when nothing left after it) reaches nothing new from where it is.
    if (bits_.AnchorOf(state, p) == last) m.resting.clear();
  }
  const int height = puzzle_.Height();
  std::size_t move = 0;
  // Children that lose or set off a bomb are no move of a winning play.
  auto hand = [&](const BoardState& child, int p, Vec2i target, int door, bool only, int cost) {
    const bool lost = rules_.Lost(puzzle_, child) || !BombsHold(child, depth + cost);
    return take(Child{&child, p, target, door, only, move++, PresentCount(child) < before, lost});
  };
  for (int p = 0; p < pieces_; ++p) {
    const Moves& m = moves_[p];
    if (!m.pickable) continue;
    if (m.group) {
      for (Vec2i target : m.groupResting) {
        BoardState child = state;
        StartMoveClock(movesBefore + 1);
        Apply(child, p, target, -1);
        // The group's release may have split it: every piece may have gained a way out.
        Settle(child, nullptr);
        if (!hand(child, p, target, -1, false, 1)) return false;
      }
      for (const ReachExit& exit : m.groupExits) {
        BoardState child = state;
        StartMoveClock(movesBefore);
        CountDeparture(p, true);
        const int door = Apply(child, p, exit.anchor, exit.door);
        Settle(child, nullptr);
        if (!hand(child, p, exit.anchor, door, false, door >= 0 ? 0 : 1)) return false;
      }
      continue;
    }
    const Cells freed = bits_.CellsAt(p, bits_.AnchorOf(state, p));
    if (!m.resting.empty()) FindSuspects(state, p, freed, covered);
    // Ordered by the pairs' bound, the nearest places come out of the search first (the open
    // states of one total and depth go last in, first out): a piece put near where it stood
    // disturbs the others least, which on boards of long waits saves whole layers of the search.
    for (std::size_t k = 0; k < m.resting.size(); ++k) {
      const int cell = m.resting[pairs_ ? m.resting.size() - 1 - k : k];
      const Vec2i target{cell / height, cell % height};
      BoardState child = state;
      StartMoveClock(movesBefore + 1);
      child.Place(p, target);
      SettleAfterMove(child, p, freed, bits_.CellsAt(p, cell), covered);
      if (!hand(child, p, target, -1, PresentCount(child) == before, 1)) return false;
    }
    if (greedy_ && !m.branches) continue;
    const Cells others = covered & ~freed;
    for (int cell : m.exits) {
      const Vec2i anchor{cell / height, cell % height};
      BoardState child = state;
      StartMoveClock(movesBefore);
      CountDeparture(p, true);
      const int door = Apply(child, p, anchor, bits_.ExitDoor(state, p, cell, others));
      Settle(child, nullptr);
      if (!hand(child, p, anchor, door, false, 0)) return false;
    }
  }
  return true;
}

SolveResult Search::Finish(SolveStatus status) {
  SolveResult r;
  r.status = status;
  r.states = nodes_.size();
  r.bytes = bytes_;
  if (status == SolveStatus::BudgetExhausted) r.limit = limit_;
  return r;
}

SolveResult Search::Solved(std::uint32_t goal) {
  std::vector<std::uint32_t> chain;
  for (std::uint32_t at = goal; at != 0; at = nodes_[at].parent) chain.push_back(at);
  SolveResult result = Finish(SolveStatus::Solved);
  BoardState real = rules_.InitialState(puzzle_);
  Settle(real, &result.moves);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const Node& n = nodes_[*it];
    // The search kept interchangeable pieces in sorted order; the piece that moves is the one
    // standing where the search's piece stood.
    const Vec2i from = Unpack(n.parent).At(n.piece);
    int piece = n.piece;
    for (int q = 0; q < pieces_; ++q) {
      if (classOf_[q] == classOf_[n.piece] && real.Present(q) && real.At(q) == from) piece = q;
    }
    const Vec2i target{n.target / puzzle_.Height(), n.target % puzzle_.Height()};
    if (branching_ && groups_.IsGroup(real, piece)) {
      groups_.Explore(real, BuildOccupancy(puzzle_, real), piece);
      SolutionMove move{piece, groups_.PathTo(target), -1};
      const GroupReach::Release release = groups_.Drop(real, piece, target);
      move.door = release.mainDoor;
      move.reposition = release.firstDoor < 0;
      result.repositions += move.reposition ? 1 : 0;
      result.moves.push_back(std::move(move));
    } else {
      reach_.Explore(real, BuildOccupancy(puzzle_, real), piece);
      SolutionMove move{piece, reach_.PathTo(target), n.door};
      move.reposition = Apply(real, piece, target, n.door) < 0;
      result.repositions += move.reposition ? 1 : 0;
      result.moves.push_back(std::move(move));
    }
    Settle(real, &result.moves);
  }
  return result;
}

BoardState Search::Start() {
  BoardState start = rules_.InitialState(puzzle_);
  StartMoveClock(0);
  Settle(start, nullptr);
  return start;
}

SolveResult Search::Run() {
  const BoardState start = Start();
  if (!BombsHold(start, 0)) return Finish(SolveStatus::Unsolvable);
  scratch_.resize(stride_);
  if (!GrowTable() || !Grow(arena_, stride_) || !Grow(nodes_, 1)) return Finish(SolveStatus::BudgetExhausted);
  Pack(start, scratch_.data());
  arena_.insert(arena_.end(), scratch_.begin(), scratch_.end());
  nodes_.push_back(Node{});
  {
    const std::uint64_t hash = Hash(Bytes(0));
    table_[Find(Bytes(0), hash)] = Entry(hash, 0);
  }
  if (Won(puzzle_, start)) {
    SolveResult r = Solved(0);
    r.minimal = true;
    return r;
  }
  const int bound = Bound(start);
  if (bound == PairBound::kLost) return Finish(SolveStatus::Unsolvable);
  nodes_[0].bound = static_cast<std::uint8_t>(bound);
  if (pairs_) {
    ties_ = kMostBuried + 1;
    nodes_[0].buried = static_cast<std::uint8_t>(Buried(start));
  }
  if (!Push(0)) return Finish(SolveStatus::BudgetExhausted);
  auto best = [&] {
    std::uint32_t goal = goals_.front();
    for (std::uint32_t g : goals_) goal = nodes_[g].depth < nodes_[goal].depth ? g : goal;
    return goal;
  };
  std::uint32_t id = 0;
  int total = 0;
  while (PopLowest(id, total)) {
    // The bound never overestimates, so a goal is known shortest once every open state's total
    // reaches its depth.
    if (goalDepth_ >= 0 && total >= goalDepth_) break;
    if (!Expand(id)) {
      // Every state left open needs at least its total: so does the level.
      if (goalDepth_ < 0) {
        SolveResult r = Finish(SolveStatus::BudgetExhausted);
        r.atLeast = total;
        return r;
      }
      // A win found, not yet proven the shortest.
      SolveResult r = Solved(best());
      r.minimal = r.repositions <= total;
      if (!r.minimal) r.limit = limit_;
      r.atLeast = std::min(total, r.repositions);
      return r;
    }
  }
  if (goalDepth_ < 0) return Finish(SolveStatus::Unsolvable);
  SolveResult r = Solved(best());
  r.minimal = true;
  r.atLeast = r.repositions;
  return r;
}

// First-move figures, by layers of repositions: every state on some minimal solution lies within
// `depth` (the proven fewest drags) of the start by the bound, and is reached first in the layer
// of its own distance from the start. Each carries the set of first moves that reach it along a
// shortest way; a first move works when it reaches a win in the last layer. The layers are
// expanded on several threads, each with a search of its own sharing the pair tables, and merged
// in the order of the states expanded, so the figures do not depend on the threads.
class FirstMoveLayers final {
 public:
  FirstMoveLayers(const Puzzle& puzzle, const SolveBudget& budget, const SolveOptions& options, int threads)
      : budget_(budget) {
    // The pairs' bound without its conflicts: here every state within the bound is walked anyway,
    // and the conflicts would cost more to reckon than the few states they save.
    SolveOptions unbounded = options;
    unbounded.lowerBound = false;
    workers_.push_back(std::make_unique<Search>(puzzle, budget, unbounded, true));
    auto pairs = std::make_shared<const PairBound>(puzzle, workers_[0]->Bits(), budget.maxBytes / kPairShare, false);
    if (!pairs->Active()) {
      // Without pair tables (too many pieces) the grey blocks' bound keeps a cache of its own.
      SolveOptions grey = options;
      grey.lowerBound = true;
      grey.pairBound = false;
      workers_[0] = std::make_unique<Search>(puzzle, budget, grey, true);
      threads = 1;
    } else {
      workers_[0]->UsePairs(pairs);
    }
    for (int t = 1; t < threads; ++t) {
      workers_.push_back(std::make_unique<Search>(puzzle, budget, unbounded, true));
      workers_.back()->UsePairs(pairs);
    }
    stride_ = workers_[0]->Stride();
  }

  FirstMoveFigures Measure(int depth, std::string& limit);
  std::size_t States() const { return states_.size(); }
  std::size_t Bytes() const {
    return arena_.capacity() + states_.capacity() * sizeof(State) + masks_.capacity() * 8 + table_.capacity() * 4 +
           (workers_[0]->Pairs() ? workers_[0]->Pairs()->Bytes() : 0);
  }

 private:
  struct State {
    std::uint16_t layer;
    std::int16_t last;  // the cell of the piece dragged last when nothing left after it, -1 none
    bool goal;
    bool expanded;
  };
  // A child as a worker hands it to the merge.
  struct Found {
    std::uint32_t parent;
    std::uint32_t move;  // its number among the root's moves
    std::uint16_t layer;
    std::int16_t last;
    bool goal;
    std::size_t bytes;  // where its packed state starts in the worker's buffer
  };
  struct Buffer {
    std::vector<Found> found;
    std::vector<std::uint8_t> bytes;
  };

  std::uint64_t* Mask(std::uint32_t id) { return masks_.data() + static_cast<std::size_t>(id) * words_; }
  /// The state's id, inserted when new; `fresh` tells which.
  std::uint32_t Insert(const std::uint8_t* bytes, bool& fresh, bool& full);
  bool Grow();
  void ExpandChunk(Search& worker, const std::vector<std::uint32_t>& ids, std::size_t from, std::size_t to, int depth,
                   Buffer& out);
  bool OutOfBudget(std::string& limit) const;

  SolveBudget budget_;
  std::vector<std::unique_ptr<Search>> workers_;
  std::size_t stride_ = 0;
  std::vector<std::uint8_t> arena_;
  std::vector<State> states_;
  std::vector<std::uint32_t> table_;
  std::vector<std::uint64_t> masks_;
  std::size_t words_ = 1;
  std::vector<char> leaves_;  // per first move: it let some piece leave at once
  std::size_t moves_ = 0;     // first moves
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};

bool FirstMoveLayers::Grow() {
  const std::size_t size = std::max(kFirstTableSize, table_.size() * 2);
  std::vector<std::uint32_t> table(size, kEmptySlot);
  for (std::uint32_t id = 0; id < states_.size(); ++id) {
    std::size_t slot = workers_[0]->Hash(arena_.data() + id * stride_) & (size - 1);
    while (table[slot] != kEmptySlot) slot = (slot + 1) & (size - 1);
    table[slot] = id;
  }
  table_.swap(table);
  return true;
}

std::uint32_t FirstMoveLayers::Insert(const std::uint8_t* bytes, bool& fresh, bool& full) {
  if ((states_.size() + 1) * 2 > table_.size()) Grow();
  const std::size_t mask = table_.size() - 1;
  std::size_t slot = workers_[0]->Hash(bytes) & mask;
  while (table_[slot] != kEmptySlot && std::memcmp(arena_.data() + table_[slot] * stride_, bytes, stride_) != 0)
    slot = (slot + 1) & mask;
  fresh = table_[slot] == kEmptySlot;
  if (!fresh) return table_[slot];
  const std::size_t bytesNow = arena_.size() + states_.size() * sizeof(State) + masks_.size() * 8 + table_.size() * 4;
  if (states_.size() >= budget_.maxStates || bytesNow > budget_.maxBytes) {
    full = true;
    return kNoNode;
  }
  const auto id = static_cast<std::uint32_t>(states_.size());
  arena_.insert(arena_.end(), bytes, bytes + stride_);
  states_.push_back({});
  masks_.resize(masks_.size() + words_, 0);
  table_[slot] = id;
  return id;
}

bool FirstMoveLayers::OutOfBudget(std::string& limit) const {
  if (budget_.cancel && budget_.cancel->load(std::memory_order_relaxed)) {
    limit = "cancelled";
    return true;
  }
  const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - started_;
  if (spent.count() < budget_.maxSeconds) return false;
  limit = "seconds";
  return true;
}

void FirstMoveLayers::ExpandChunk(Search& worker, const std::vector<std::uint32_t>& ids, std::size_t from,
                                  std::size_t to, int depth, Buffer& out) {
  BoardState state = worker.Blank();
  for (std::size_t k = from; k < to; ++k) {
    const std::uint32_t id = ids[k];
    const State at = states_[id];
    worker.Unpack(arena_.data() + static_cast<std::size_t>(id) * stride_, state);
    worker.ForEachChild(state, at.layer, at.last, [&](const Search::Child& c) {
      const int layer = at.layer + (c.door >= 0 ? 0 : 1);
      if (id == 0) {
        moves_ = std::max(moves_, c.move + 1);
        if (leaves_.size() <= c.move) leaves_.resize(c.move + 1, 0);
        leaves_[c.move] = c.left;
      }
      if (c.lost) return true;
      const bool goal = Won(worker.Level(), *c.state);
      if (layer > depth) return true;
      if (!goal) {
        const int bound = worker.ChildBound(c);
        if (bound == PairBound::kLost || layer + bound > depth) return true;
      }
      Found f{id, static_cast<std::uint32_t>(c.move), static_cast<std::uint16_t>(layer),
              static_cast<std::int16_t>(c.onlyDragged ? worker.Level().Index(c.target) : -1), goal, out.bytes.size()};
      out.bytes.resize(out.bytes.size() + stride_);
      worker.Pack(*c.state, out.bytes.data() + f.bytes);
      out.found.push_back(f);
      return true;
    });
  }
}

FirstMoveFigures FirstMoveLayers::Measure(int depth, std::string& limit) {
  FirstMoveFigures figures;
  Search& first = *workers_[0];
  const BoardState start = first.Start();
  if (Won(first.Level(), start)) {
    figures.measured = true;
    return figures;
  }
  std::vector<std::uint8_t> bytes(stride_);
  first.Pack(start, bytes.data());
  bool fresh = false, full = false;
  Insert(bytes.data(), fresh, full);
  states_[0] = {0, -1, false, false};
  // The root alone first: its moves tell how many words a set of first moves takes.
  std::vector<std::vector<std::uint32_t>> layers(static_cast<std::size_t>(depth) + 2);
  std::vector<std::uint32_t> frontier{0};
  std::vector<Buffer> buffers(workers_.size());
  bool rooted = false;
  // The last layer's states lead nowhere shorter, unless something leaves at no drag.
  const int last = first.FreeMoves() ? depth : depth - 1;
  for (int layer = 0; layer <= last && !full; ++layer) {
    while (!frontier.empty() && !full) {
      if (OutOfBudget(limit)) return figures;
      // Shares of the frontier, expanded each by one worker and merged in frontier order.
      const std::size_t n = frontier.size();
      const std::size_t shares = std::min(workers_.size(), n);
      for (Buffer& b : buffers) b.found.clear(), b.bytes.clear();
      std::vector<std::thread> threads;
      for (std::size_t t = 1; t < shares; ++t)
        threads.emplace_back([&, t] { ExpandChunk(*workers_[t], frontier, n * t / shares, n * (t + 1) / shares, depth, buffers[t]); });
      ExpandChunk(first, frontier, 0, n / shares, depth, buffers[0]);
      for (std::thread& t : threads) t.join();
      for (std::uint32_t id : frontier) states_[id].expanded = true;
      if (!rooted) {
        rooted = true;
        words_ = std::max<std::size_t>(1, (moves_ + 63) / 64);
        masks_.assign(states_.size() * words_, 0);
      }
      std::vector<std::uint32_t> again;
      for (std::size_t t = 0; t < shares && !full; ++t) {
        for (const Found& f : buffers[t].found) {
          const std::uint32_t id = Insert(buffers[t].bytes.data() + f.bytes, fresh, full);
          if (full) break;
          if (fresh) states_[id] = {f.layer, f.last, f.goal, false};
          State& s = states_[id];
          if (!fresh && f.layer > s.layer) continue;  // not a shortest way there
          if (!fresh && f.layer < s.layer) {
            // Found in this layer by a departure after a drag had put it in the next.
            s.layer = f.layer;
            s.last = f.last;
            std::fill(Mask(id), Mask(id) + words_, 0);
          }
          std::uint64_t* m = Mask(id);
          bool changed = fresh || f.layer != s.layer;
          if (f.parent == 0) {
            const std::uint64_t bit = std::uint64_t{1} << (f.move % 64);
            changed = changed || (m[f.move / 64] & bit) == 0;
            m[f.move / 64] |= bit;
          } else {
            const std::uint64_t* from = Mask(f.parent);
            for (std::size_t w = 0; w < words_; ++w) {
              changed = changed || (m[w] | from[w]) != m[w];
              m[w] |= from[w];
            }
          }
          if (fresh) layers[f.layer].push_back(id);
          // A state of this layer (a departure's) is expanded in it, again when it learned more.
          if (f.layer == layer && !s.goal && changed && (fresh || s.expanded)) again.push_back(id);
          if (!fresh && f.layer == layer && s.layer == layer && !s.expanded && !s.goal) again.push_back(id);
        }
      }
      std::sort(again.begin(), again.end());
      again.erase(std::unique(again.begin(), again.end()), again.end());
      frontier.swap(again);
    }
    // The next layer, without the states that turned out to be nearer.
    auto& next = layers[static_cast<std::size_t>(layer) + 1];
    for (std::uint32_t id : next)
      if (states_[id].layer == layer + 1 && !states_[id].goal) frontier.push_back(id);
  }
  if (full) {
    limit = states_.size() >= budget_.maxStates ? "states" : "memory";
    return figures;
  }
  figures.measured = true;
  figures.firstMoves = static_cast<int>(moves_);
  if (depth == 0) return figures;
  std::vector<std::uint64_t> working(words_, 0);
  for (std::uint32_t id = 0; id < states_.size(); ++id) {
    if (!states_[id].goal || states_[id].layer != depth) continue;
    for (std::size_t w = 0; w < words_; ++w) working[w] |= Mask(id)[w];
  }
  for (std::size_t i = 0; i < moves_; ++i) {
    const bool works = (working[i / 64] >> (i % 64)) & 1;
    figures.working += works ? 1 : 0;
    figures.temptingWrongMove = figures.temptingWrongMove || (!works && leaves_[i]);
  }
  return figures;
}

void MeasureFirstMoves(const Puzzle& puzzle, const SolveBudget& budget, const SolveOptions& options, int threads,
                       SolveResult& result) {
  FirstMoveLayers layers(puzzle, budget, options, std::max(1, threads));
  std::string limit;
  result.first = layers.Measure(result.repositions, limit);
  if (!result.first.measured) result.limit = limit;
  // The states and memory of both searches, the figures' layers included.
  result.states += layers.States();
  result.bytes = std::max(result.bytes, layers.Bytes());
}

}  // namespace

bool Won(const Puzzle& puzzle, const BoardState& s) {
  for (int i = 0; i < s.PieceCount(); ++i) {
    if (s.Present(i) && puzzle.Pieces()[i].colour != kNeutralColor) return false;
  }
  return true;
}

int Departed(const Puzzle& puzzle, const BoardState& s) {
  int n = 0;
  for (int i = 0; i < s.PieceCount(); ++i) {
    if (s.Present(i) || puzzle.IsCover(i)) continue;
    const int carrier = puzzle.Pieces()[i].carrier;
    n += carrier >= 0 && s.Present(carrier) ? 0 : 1;
  }
  return n;
}

bool EveryPieceCanLeaveAlone(const Puzzle& puzzle) {
  const RuleSet rules = RuleSet::For(puzzle);
  const DoorFit fit(puzzle, rules);
  Reach reach(puzzle, rules, fit);
  BoardState start = rules.InitialState(puzzle);
  // A door that is shut now may open later.
  for (const auto& rule : rules.Rules()) rule->OpenEveryDoor(puzzle, start);
  const int pieces = static_cast<int>(puzzle.Pieces().size());
  for (int p = 0; p < pieces; ++p) {
    const PuzzlePiece& piece = puzzle.Pieces()[p];
    if (piece.colour == kNeutralColor) continue;
    // A cover goes by its count; a glued member may ride its group over tiles it could not
    // cross alone; a hidden child starts wherever its carrier leaves from.
    if (piece.coverCount > 0 || piece.glue >= 0 || piece.carrier >= 0) continue;
    BoardState alone = start;
    for (int q = 0; q < pieces; ++q) {
      if (q != p) alone.Remove(q);
    }
    reach.Explore(alone, BuildOccupancy(puzzle, alone), p);
    if (reach.Exits().empty()) return false;
  }
  return true;
}

SolveResult Solve(const Puzzle& puzzle, const SolveBudget& budget, const SolveOptions& options) {
  // A piece that cannot reach a door even on an empty board never leaves: no search needed.
  if (!EveryPieceCanLeaveAlone(puzzle)) {
    SolveResult r;
    r.first.measured = true;
    return r;
  }
  SolveOptions used = options;
  used.firstMoves = false;
  Search search(puzzle, budget, used, true);
  SolveResult result = search.Run();
  if (result.status == SolveStatus::Unsolvable && search.HasBombs()) {
    std::size_t states = result.states;
    // Letting every piece leave as soon as it can spends drags a player would put off to get the
    // bomb's piece out in time: every order of departures is tried before the bombs are blamed.
    bool solved = false;
    if (options.greedyDepartures && RuleSet::For(puzzle).Monotone()) {
      SolveOptions everyOrder = used;
      everyOrder.greedyDepartures = false;
      SolveResult branched = Search(puzzle, budget, everyOrder, true).Run();
      branched.states += states;
      if ((solved = branched.status == SolveStatus::Solved)) {
        result = std::move(branched);
        used = everyOrder;
      }
      states = branched.states;
    }
    if (!solved) {
      // Not within the bombs' moves: a proof only when the level cannot be won even without them.
      SolveResult unbounded = Search(puzzle, budget, used, false).Run();
      if (unbounded.status == SolveStatus::Unsolvable) return unbounded;
      SolveResult open;
      open.status = SolveStatus::BudgetExhausted;
      open.states = states + unbounded.states;
      open.bytes = std::max(result.bytes, unbounded.bytes);
      open.limit = unbounded.status == SolveStatus::BudgetExhausted ? unbounded.limit : "bombs";
      open.atLeast = unbounded.atLeast;  // bombs only take plays away
      return open;
    }
  }
  if (options.firstMoves && result.status == SolveStatus::Solved && result.minimal)
    MeasureFirstMoves(puzzle, budget, used, options.threads, result);
  return result;
}

}  // namespace sg::levels

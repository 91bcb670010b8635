#include "LevelGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "LevelFigures.h"
#include "LevelFile.h"
#include "data/LevelConfigReader.h"
#include "LevelRefiner.h"
#include "LevelWriter.h"
#include "Rng.h"
#include "data/GameLevelConfigVorn.h"

namespace sg::levels {
namespace {

constexpr int kAttempts = 1500;
constexpr int kDeepenSteps = 400;
constexpr int kMostIce = 3;
constexpr int kMostCoverLayers = 3;
constexpr int kFirstCover = 24;
constexpr int kLastCover = 65;
constexpr int kScoredCandidates = 12;
constexpr int kMostScoredCandidates = 40;  // while the best one still breaks a rule of the guide
constexpr int kPolishSteps = 120;
constexpr int kDepthWeight = 10;
constexpr int kIdleMechanicWeight = 6;
constexpr int kGreyKeyWeight = 2;
constexpr int kForbiddenGreyKeyWeight = 50;
constexpr int kShareWeight = 20;
constexpr int kTemptingWeight = 20;
constexpr double kNormalShare = 0.5;
constexpr double kHardShare = 0.2;
constexpr int kExtraGreyBlocks = 3;
constexpr int kCandidatesBeforeClimbing = 40;
constexpr int kClimbFrom = 3;  // repositions short of the plan that climbing makes up
constexpr int kPlacementTries = 80;
constexpr int kPaletteSize = 10;  // colours 1..10: those floor tiles exist for
constexpr int kGreyColour = 11;
constexpr int kLastStraightObstacle = 7;  // 8 and on are the shaped ones
constexpr int kFirstBentObstacle = 11;    // the small L-shaped ones, 11..14
constexpr int kLastBentObstacle = 14;
constexpr int kSameDirectionStep = 2;     // 1 cell; then 2, 3, 4 cells, vertical before horizontal
constexpr int kLeftRight = 1;
constexpr int kUpDown = 2;
constexpr double kSecondsPerDrag = kSecondsPerMove;  // the one human pace
constexpr double kSecondsPerPiece = 4;
constexpr double kHardTimeShare = 0.85;
constexpr int kRunTimeStep = 5;
constexpr int kShortestRunTime = 30;
// A bomb before its time is set: long enough never to limit the search.
constexpr int kUntimedBomb = 999;
constexpr int kTutorialFuse = (kSecondsPerMove + kRunTimeStep - 1) / kRunTimeStep * kRunTimeStep;  // seconds: time for one drag
// A bomb gives a person about as long as the level's clock does per drag, up to its piece's
// departure, and a little more; in whole steps of 5 seconds.
constexpr int kBombSecondsPerMove = kSecondsPerMove;
constexpr int kBombSpareSeconds = 10;
constexpr double kTightTimeShare = 0.5;  // the clock booster's level: half the usual time
constexpr int kShortestTightRunTime = 20;
// States only, never seconds or memory: a time limit would make the levels depend on the machine.
SolveBudget GeneratorBudget(const LevelPlan& plan) { return {plan.searchStates, 1e9, ~std::size_t{0}}; }
SolveBudget ClimbingBudget(const LevelPlan& plan) { return {plan.climbStates, 1e9, ~std::size_t{0}}; }
const std::vector<int> kGreyShapes{1, 2, 3, 4};

// One cell toward a side of the board.
Vec2i Outward(int side) {
  switch (side) {
    case 1: return {0, 1};
    case 2: return {0, -1};
    case 3: return {-1, 0};
    default: return {1, 0};
  }
}

class Layout final {
 public:
  Layout(const LevelPlan& plan, Rng& rng)
      : plan_(plan),
        rng_(rng),
        taken_(static_cast<std::size_t>(plan.width * plan.height), 0),
        lanes_(taken_.size(), 0) {
    sketch_.id = plan.level;
    sketch_.width = plan.width;
    sketch_.height = plan.height;
  }

  bool Build() {
    Holes();
    if (!Doors()) return false;
    DoorHazards();
    Tiles();
    return Pieces() && Obstacles();
  }
  LevelSketch& Sketch() { return sketch_; }

 private:
  bool IsHole(Vec2i c) const { return std::find(sketch_.holes.begin(), sketch_.holes.end(), c) != sketch_.holes.end(); }
  int SideLength(int side) const { return side >= 3 ? sketch_.height : sketch_.width; }

  void Holes() {
    for (int n = 0, tries = 0; n < plan_.holes && tries < kPlacementTries; ++tries) {
      const Vec2i c{rng_.Between(1, plan_.width - 2), rng_.Between(1, plan_.height - 2)};
      const bool crowded = std::any_of(sketch_.holes.begin(), sketch_.holes.end(), [c](Vec2i h) {
        return std::abs(h.x - c.x) <= 1 && std::abs(h.y - c.y) <= 1;
      });
      if (crowded) continue;
      sketch_.holes.push_back(c);
      ++n;
    }
  }

  bool Doors() {
    std::vector<int> palette;
    for (int c = 1; c <= kPaletteSize; ++c) palette.push_back(c);
    for (int i = kPaletteSize - 1; i > 0; --i) std::swap(palette[i], palette[rng_.Between(0, i)]);
    std::vector<int> sides{1, 2, 3, 4};
    for (int i = 3; i > 0; --i) std::swap(sides[i], sides[rng_.Between(0, i)]);
    const int starDoor = rng_.Chance(plan_.starDoorChance) ? rng_.Between(0, plan_.doors - 1) : -1;
    for (int i = 0; i < plan_.doors; ++i) {
      SketchDoor d;
      d.side = i < 4 ? sides[i] : rng_.Between(1, 4);
      // The first door shows the widest door the plan introduces.
      d.length = i == 0 ? plan_.maxDoorLength : rng_.Between(plan_.minDoorLength, plan_.maxDoorLength);
      d.colour = palette[i % plan_.colours];
      d.star = i == starDoor;
      if (!PlaceDoor(d)) return false;
    }
    return true;
  }

  // Hands out `items[i]` for the listed i in a random order, each once, then nothing.
  template <class T>
  auto Dealer(std::vector<T>& items, std::vector<int> order) {
    for (int i = static_cast<int>(order.size()) - 1; i > 0; --i) std::swap(order[i], order[rng_.Between(0, i)]);
    return [&items, order]() mutable -> T* {
      if (order.empty()) return nullptr;
      T* item = &items[static_cast<std::size_t>(order.back())];
      order.pop_back();
      return item;
    };
  }

  // Mechanical doors, ice and travelling locks, each on its own door; never on a star door
  // (a mechanical star door is no kind of door) and locks only where a second side has doors
  // for them to travel to.
  void DoorHazards() {
    std::vector<int> free;
    for (int i = 0; i < static_cast<int>(sketch_.doors.size()); ++i)
      if (!sketch_.doors[i].star) free.push_back(i);
    auto take = Dealer(sketch_.doors, std::move(free));
    for (int i = 0; i < plan_.mechanicalDoors; ++i) {
      if (SketchDoor* d = take()) {
        d->mechanical = true;
        d->open = rng_.Chance(50);
      }
    }
    for (int i = 0; i < plan_.doorIce; ++i) {
      if (SketchDoor* d = take()) d->freeze = rng_.Between(1, std::max(1, std::min(kMostIce, plan_.pieces / 2)));
    }
    const bool twoSides = std::any_of(sketch_.doors.begin(), sketch_.doors.end(),
                                      [&](const SketchDoor& d) { return d.side != sketch_.doors.front().side; });
    for (int i = 0; i < plan_.doorLocks && twoSides; ++i) {
      if (SketchDoor* d = take()) d->lock = rng_.Between(1, 2);
    }
  }

  bool PlaceDoor(SketchDoor& d) {
    for (int t = 0; t < kPlacementTries; ++t) {
      d.first = rng_.Between(0, SideLength(d.side) - d.length);
      const bool clash = std::any_of(sketch_.doors.begin(), sketch_.doors.end(), [&](const SketchDoor& o) {
        return o.side == d.side && d.first <= o.first + o.length && o.first <= d.first + d.length;
      });
      if (!clash) {
        sketch_.doors.push_back(d);
        return true;
      }
    }
    return false;
  }

  void Tiles() {
    if (plan_.tiles <= 0) return;
    const int colour = rng_.Pick(sketch_.doors).colour;
    for (int t = 0; t < kPlacementTries; ++t) {
      const bool row = rng_.Chance(50);
      const int len = plan_.tiles;
      const Vec2i start = row ? Vec2i{rng_.Between(0, plan_.width - len), rng_.Between(1, plan_.height - 2)}
                              : Vec2i{rng_.Between(1, plan_.width - 2), rng_.Between(0, plan_.height - len)};
      std::vector<SketchTile> run;
      for (int k = 0; k < len; ++k) {
        const Vec2i c = row ? Vec2i{start.x + k, start.y} : Vec2i{start.x, start.y + k};
        if (IsHole(c)) break;
        run.push_back({c, colour});
      }
      if (static_cast<int>(run.size()) != len) continue;
      sketch_.tiles = run;
      return;
    }
  }

  bool IsDoorCell(Vec2i c) const {
    return std::any_of(sketch_.doors.begin(), sketch_.doors.end(), [&](const SketchDoor& d) {
      const Vec2i first = DoorCell(d, d.first), last = DoorCell(d, d.first + d.length - 1);
      return c.x >= first.x && c.x <= last.x && c.y >= first.y && c.y <= last.y;
    });
  }

  // The board cell that the door's `i`-th cell along its side borders.
  Vec2i DoorCell(const SketchDoor& d, int i) const {
    switch (d.side) {
      case 1: return {i, plan_.height - 1};
      case 2: return {i, 0};
      case 3: return {0, i};
      default: return {plan_.width - 1, i};
    }
  }

  bool IsTile(Vec2i c) const {
    return std::any_of(sketch_.tiles.begin(), sketch_.tiles.end(), [c](const SketchTile& t) { return t.cell == c; });
  }

  bool NearObstacle(Vec2i c) const {
    for (const SketchObstacle& o : sketch_.obstacles) {
      for (Vec2i d : GameLevelConfigVorn::FindObstacle(o.obstacleId)->lisPos) {
        if (std::abs(o.cell.x + d.x - c.x) <= 1 && std::abs(o.cell.y + d.y - c.y) <= 1) return true;
      }
    }
    return false;
  }

  // Straight blocks on free board cells: never on a piece, a door's cell (the door would look
  // open but be shut), a floor tile or an arrow piece's straight way to its door, and apart from
  // each other so that they never join into a wall. Whether every door can still be reached is
  // the solver's question.
  bool Obstacles() {
    const int largest = std::min(plan_.largestObstacle, kLastStraightObstacle);
    for (int n = 0; n < plan_.obstacles && largest >= 1; ++n) {
      // Where a long block finds no room, the next shorter one of the same direction is tried,
      // so that long blocks are not crowded out by short ones.
      bool placed = plan_.shapedObstacles && rng_.Chance(50) &&
                    PlaceObstacle(rng_.Between(kFirstBentObstacle, kLastBentObstacle));
      for (int id = rng_.Between(1, largest); id >= 1 && !placed; id -= kSameDirectionStep) placed = PlaceObstacle(id);
      if (!placed) return false;
    }
    return true;
  }

  bool PlaceObstacle(int id) {
    const auto& cells = GameLevelConfigVorn::FindObstacle(id)->lisPos;
    for (int t = 0; t < kPlacementTries; ++t) {
      const SketchObstacle o{id, {rng_.Between(0, plan_.width - 1), rng_.Between(0, plan_.height - 1)}};
      const bool fits = std::all_of(cells.begin(), cells.end(), [&](Vec2i d) {
        const Vec2i c = o.cell + d;
        if (c.x < 0 || c.y < 0 || c.x >= plan_.width || c.y >= plan_.height) return false;
        return !IsHole(c) && !taken_[At(c)] && !lanes_[At(c)] && !IsDoorCell(c) && !IsTile(c) && !NearObstacle(c);
      });
      if (!fits) continue;
      sketch_.obstacles.push_back(o);
      return true;
    }
    return false;
  }

  // Shapes whose extent across the door fits through it.
  std::vector<int> ShapesFor(const SketchDoor& d) const {
    std::vector<int> ids;
    for (int id = 1; id <= plan_.largestShape; ++id) {
      const BlockShapeMapVorn* e = GameLevelConfigVorn::FindShape(id);
      const int across = d.side <= 2 ? e->width : e->height;
      if (across <= d.length) ids.push_back(id);
    }
    return ids;
  }

  // `lane`: the door an arrow piece travels to; the piece has to lie within the door's span.
  bool Free(const SketchPiece& p, const SketchDoor* lane) const {
    for (Vec2i o : GameLevelConfigVorn::FindShape(p.shapeId)->lisPos) {
      const Vec2i c = p.anchor + o;
      if (c.x < 0 || c.y < 0 || c.x >= plan_.width || c.y >= plan_.height || IsHole(c)) return false;
      if (lane) {
        const int along = lane->side <= 2 ? c.x : c.y;
        if (along < lane->first || along >= lane->first + lane->length) return false;
      }
      if (taken_[At(c)]) return false;
      for (const SketchTile& t : sketch_.tiles) {
        if (t.cell == c && t.colour != p.colour) return false;
      }
    }
    return true;
  }

  std::size_t At(Vec2i c) const { return static_cast<std::size_t>(c.x * plan_.height + c.y); }

  // Marks the cells an arrow piece sweeps on its straight way out through `door`.
  void KeepLaneClear(const SketchPiece& p, const SketchDoor& door) {
    const Vec2i step = Outward(door.side);
    for (Vec2i o : GameLevelConfigVorn::FindShape(p.shapeId)->lisPos) {
      for (Vec2i c = p.anchor + o; c.x >= 0 && c.y >= 0 && c.x < plan_.width && c.y < plan_.height; c = c + step) {
        lanes_[At(c)] = 1;
      }
    }
  }

  bool Place(SketchPiece p, const SketchDoor* lane = nullptr) {
    for (int t = 0; t < kPlacementTries; ++t) {
      p.anchor = {rng_.Between(0, plan_.width - 1), rng_.Between(0, plan_.height - 1)};
      if (!Free(p, lane)) continue;
      for (Vec2i o : GameLevelConfigVorn::FindShape(p.shapeId)->lisPos) taken_[At(p.anchor + o)] = 1;
      if (lane) KeepLaneClear(p, *lane);
      sketch_.pieces.push_back(p);
      return true;
    }
    return false;
  }

  bool Pieces() {
    for (int i = 0; i < plan_.pieces; ++i) {
      const SketchDoor& door = i < static_cast<int>(sketch_.doors.size()) ? sketch_.doors[i] : rng_.Pick(sketch_.doors);
      const std::vector<int> shapes = ShapesFor(door);
      if (shapes.empty()) return false;
      // The first pieces get the arrows, pointing along the way to their door.
      const bool arrow = i < plan_.arrows;
      const int axis = door.side <= 2 ? kUpDown : kLeftRight;
      if (!Place({rng_.Pick(shapes), door.colour, {}, arrow ? axis : 0, false}, arrow ? &door : nullptr)) return false;
    }
    // A star piece goes with the star door, of its colour.
    const auto starDoor = std::find_if(sketch_.doors.begin(), sketch_.doors.end(), [](const SketchDoor& d) { return d.star; });
    for (int i = 0; i < plan_.starPieces && starDoor != sketch_.doors.end(); ++i) {
      if (!Place({rng_.Pick(ShapesFor(*starDoor)), starDoor->colour, {}, 0, true})) return false;
    }
    for (int i = 0; i < plan_.greyBlocks; ++i) {
      if (!Place({rng_.Pick(kGreyShapes), kGreyColour, {}, 0, false})) return false;
    }
    Hazards();
    Composites();
    return true;
  }

  bool Bare(const SketchPiece& p) const {
    return p.colour != kGreyColour && p.arrow == 0 && p.freeze == 0 && p.lock == 0 && !p.key && p.scissors == 0 &&
           p.ropes.empty() && p.boom == 0 && p.embedded == 0 && p.coverCount == 0 && !p.star;
  }

  // A door colour other than `colour` when there is one.
  int OtherDoorColour(int colour) {
    std::vector<int> others;
    for (const SketchDoor& d : sketch_.doors)
      if (d.colour != colour && !d.star) others.push_back(d.colour);
    return others.empty() ? colour : rng_.Pick(others);
  }

  // Glued groups, carriers and covers, each on its own coloured piece that carries nothing else:
  // a one-cell member of another door's colour glued on beside it, a one-cell child of another
  // colour inside it, a cover of its own shape over it.
  void Composites() {
    std::vector<int> bare;
    for (int i = 0; i < static_cast<int>(sketch_.pieces.size()); ++i)
      if (Bare(sketch_.pieces[i])) bare.push_back(i);
    for (int i = static_cast<int>(bare.size()) - 1; i > 0; --i) std::swap(bare[i], bare[rng_.Between(0, i)]);
    auto take = [&]() -> int {
      if (bare.empty()) return -1;
      const int i = bare.back();
      bare.pop_back();
      return i;
    };
    // A piece with no free cell beside it passes its turn to the next one.
    for (int n = 0, i = take(); n < plan_.glued && i >= 0; i = take()) {
      SketchPiece member{1, OtherDoorColour(sketch_.pieces[i].colour), {}, 0, false};
      std::vector<Vec2i> beside;
      for (Vec2i o : GameLevelConfigVorn::FindShape(sketch_.pieces[i].shapeId)->lisPos)
        for (Vec2i d : {Vec2i{0, 1}, Vec2i{0, -1}, Vec2i{-1, 0}, Vec2i{1, 0}}) beside.push_back(sketch_.pieces[i].anchor + o + d);
      for (int k = static_cast<int>(beside.size()) - 1; k > 0; --k) std::swap(beside[k], beside[rng_.Between(0, k)]);
      for (Vec2i at : beside) {
        member.anchor = at;
        // Not on a door's cell, where it could leave with the group's first touch.
        if (!Free(member, nullptr) || IsDoorCell(at)) continue;
        taken_[At(at)] = 1;
        sketch_.pieces[i].embedded = 2;
        sketch_.pieces[i].children = {member};
        ++n;
        break;
      }
    }
    for (int n = 0; n < plan_.carriers; ++n) {
      const int i = take();
      if (i < 0) return;
      SketchPiece& carrier = sketch_.pieces[i];
      // On a board with floor tiles the child must cross what its carrier crosses.
      const int colour = sketch_.tiles.empty() ? OtherDoorColour(carrier.colour) : carrier.colour;
      carrier.embedded = 1;
      carrier.children = {SketchPiece{1, colour, {}, 0, false}};
    }
    const int coloured = static_cast<int>(std::count_if(sketch_.pieces.begin(), sketch_.pieces.end(),
                                                        [](const SketchPiece& p) { return p.colour != kGreyColour; }));
    for (int n = 0, i = take(); n < plan_.covers && i >= 0; i = take()) {
      const int lid = CoverFor(sketch_.pieces[i].shapeId);
      if (lid == 0) continue;
      ++n;
      SketchPiece cover{lid, kGreyColour, sketch_.pieces[i].anchor, 0, false};
      cover.coverCount = rng_.Between(1, std::clamp(coloured - 2, 1, kMostCoverLayers));
      sketch_.pieces.push_back(cover);
    }
  }

  // The cover shape with exactly the cells of plain shape `id`, 0 for none.
  static int CoverFor(int id) {
    const auto& cells = GameLevelConfigVorn::FindShape(id)->lisPos;
    for (int lid = kFirstCover; lid <= kLastCover; ++lid) {
      const BlockShapeMapVorn* e = GameLevelConfigVorn::FindShape(lid);
      if (e && e->lisPos.size() == cells.size() &&
          std::is_permutation(e->lisPos.begin(), e->lisPos.end(), cells.begin()))
        return lid;
    }
    return 0;
  }

  // Ice, locks with their keys and ropes with their scissors on the coloured pieces, each hazard
  // on its own piece and each key or pair of scissors on another one.
  void Hazards() {
    std::vector<int> free;
    for (int i = 0; i < plan_.pieces && i < static_cast<int>(sketch_.pieces.size()); ++i) free.push_back(i);
    auto take = Dealer(sketch_.pieces, std::move(free));
    const int others = static_cast<int>(sketch_.pieces.size()) - 1;
    for (int i = 0; i < plan_.ice; ++i) {
      if (SketchPiece* p = take()) p->freeze = rng_.Between(1, std::max(1, std::min(kMostIce, others / 2)));
    }
    for (int i = 0; i < plan_.locks; ++i) {
      SketchPiece* locked = take();
      SketchPiece* key = take();
      if (!locked || !key) return;
      locked->lock = 1;
      key->key = true;
    }
    for (int i = 0; i < plan_.ropes; ++i) {
      SketchPiece* roped = take();
      SketchPiece* scissors = take();
      if (!roped || !scissors) return;
      const int colour = rng_.Between(1, kPaletteSize);
      roped->ropes = {colour};
      scissors->scissors = colour;
    }
    // The bomb's seconds are set once the level is solved, from when its piece leaves.
    for (int i = 0; i < plan_.bombs; ++i) {
      if (SketchPiece* p = take()) p->boom = kUntimedBomb;
    }
  }

  const LevelPlan& plan_;
  Rng& rng_;
  LevelSketch sketch_;
  std::vector<char> taken_;  // per cell: a piece covers it
  std::vector<char> lanes_;  // per cell: an arrow piece's way out crosses it
};

int Distance(const LevelPlan& plan, int repositions) {
  if (repositions < plan.minRepositions) return plan.minRepositions - repositions;
  if (repositions > plan.maxRepositions) return repositions - plan.maxRepositions;
  return 0;
}

// A piece whose first drag is a tap already stood where a door fits: no puzzle in that.
bool SomePieceStartsAtItsDoor(const SolveResult& solution) {
  std::vector<int> seen;
  for (const SolutionMove& m : solution.moves) {
    if (std::find(seen.begin(), seen.end(), m.piece) != seen.end()) continue;
    if (m.path.size() == 1 && m.door >= 0) return true;
    seen.push_back(m.piece);
  }
  return false;
}

// The move of the solution that takes the piece out; the last move for a piece that stays.
std::size_t LeavesAt(const SolveResult& solution, int piece) {
  for (std::size_t m = 0; m < solution.moves.size(); ++m)
    if (solution.moves[m].piece == piece && solution.moves[m].door >= 0) return m + 1;
  return solution.moves.size();
}

bool CarriesNothing(const SketchPiece& p) {
  return p.colour != kGreyColour && p.freeze == 0 && p.lock == 0 && !p.key && p.scissors == 0 && p.ropes.empty() &&
         p.boom == 0;
}

// Each untimed bomb goes on the piece, free of other hazards, that the solution takes out last
// (a bomb on a piece that may leave at once puts nobody under pressure), and gets
// kBombSecondsPerMove for every move up to that departure and a little spare.
void TimeBombs(LevelSketch& sketch, const SolveResult& solution) {
  for (std::size_t i = 0; i < sketch.pieces.size(); ++i) {
    if (sketch.pieces[i].boom != kUntimedBomb) continue;
    std::size_t carrier = i;
    sketch.pieces[i].boom = 0;
    for (std::size_t j = 0; j < sketch.pieces.size(); ++j) {
      if (CarriesNothing(sketch.pieces[j]) &&
          LeavesAt(solution, static_cast<int>(j)) > LeavesAt(solution, static_cast<int>(carrier)))
        carrier = j;
    }
    const int seconds = static_cast<int>(LeavesAt(solution, static_cast<int>(carrier))) * kBombSecondsPerMove +
                        kBombSpareSeconds;
    sketch.pieces[carrier].boom = (seconds + kRunTimeStep - 1) / kRunTimeStep * kRunTimeStep;
  }
}

bool HasUntimedBomb(const LevelSketch& sketch) {
  return std::any_of(sketch.pieces.begin(), sketch.pieces.end(), [](const SketchPiece& p) { return p.boom == kUntimedBomb; });
}

// Writes the sketch out and solves the written text, as levelsolve would read it.
std::optional<GeneratedLevel> Written(const LevelSketch& sketch, const SolveBudget& budget) {
  GeneratedLevel out;
  out.sketch = sketch;
  out.text = LevelJson(ToLevelConfig(sketch));
  std::string error;
  const auto puzzle = PuzzleFromText(out.text, error);
  if (!puzzle || !EveryPieceCanLeaveAlone(*puzzle)) return std::nullopt;
  out.solution = Solve(*puzzle, budget);
  if (out.solution.status != SolveStatus::Solved || SomePieceStartsAtItsDoor(out.solution)) return std::nullopt;
  if (HasUntimedBomb(out.sketch)) {
    // Timed from this solution, then solved once more with the time it got.
    TimeBombs(out.sketch, out.solution);
    return Written(out.sketch, budget);
  }
  return out;
}

// The cells a piece would cover at `anchor`, when they are all free board cells for it (no hole,
// obstacle, other piece or floor tile of another colour); `self` is ignored as an obstacle.
bool Fits(const LevelSketch& s, const SketchPiece& p, Vec2i anchor, int self) {
  for (Vec2i o : GameLevelConfigVorn::FindShape(p.shapeId)->lisPos) {
    const Vec2i c = anchor + o;
    if (c.x < 0 || c.y < 0 || c.x >= s.width || c.y >= s.height) return false;
    if (std::find(s.holes.begin(), s.holes.end(), c) != s.holes.end()) return false;
    for (const SketchTile& t : s.tiles)
      if (t.cell == c && t.colour != p.colour) return false;
    for (const SketchObstacle& ob : s.obstacles)
      for (Vec2i d : GameLevelConfigVorn::FindObstacle(ob.obstacleId)->lisPos)
        if (ob.cell + d == c) return false;
    for (std::size_t i = 0; i < s.pieces.size(); ++i) {
      if (static_cast<int>(i) == self) continue;
      for (Vec2i d : GameLevelConfigVorn::FindShape(s.pieces[i].shapeId)->lisPos)
        if (s.pieces[i].anchor + d == c) return false;
      if (s.pieces[i].embedded != 2) continue;
      for (const SketchPiece& m : s.pieces[i].children)
        for (Vec2i d : GameLevelConfigVorn::FindShape(m.shapeId)->lisPos)
          if (m.anchor + d == c) return false;
    }
  }
  return true;
}

// One small change to a layout: a piece moved to another free spot, or one more grey block.
// Arrow pieces keep their lanes and stay put.
bool Mutate(const LevelPlan& plan, Rng& rng, LevelSketch& s) {
  const int greys = static_cast<int>(std::count_if(s.pieces.begin(), s.pieces.end(),
                                                   [](const SketchPiece& p) { return p.colour == kGreyColour; }));
  if (plan.greyBlocks > 0 && greys < plan.greyBlocks + kExtraGreyBlocks && rng.Chance(25)) {
    SketchPiece grey{rng.Pick(kGreyShapes), kGreyColour, {}, 0, false};
    for (int t = 0; t < kPlacementTries; ++t) {
      const Vec2i at{rng.Between(0, s.width - 1), rng.Between(0, s.height - 1)};
      if (!Fits(s, grey, at, -1)) continue;
      grey.anchor = at;
      s.pieces.push_back(grey);
      return true;
    }
    return false;
  }
  const int i = rng.Between(0, static_cast<int>(s.pieces.size()) - 1);
  // Groups, covers and what lies under them stay where they were made.
  if (s.pieces[i].arrow != 0 || s.pieces[i].embedded == 2 || s.pieces[i].coverCount > 0) return false;
  for (const SketchPiece& lid : s.pieces)
    if (lid.coverCount > 0 && lid.anchor == s.pieces[i].anchor) return false;
  for (int t = 0; t < kPlacementTries; ++t) {
    const Vec2i at{rng.Between(0, s.width - 1), rng.Between(0, s.height - 1)};
    if (at == s.pieces[i].anchor || !Fits(s, s.pieces[i], at, i)) continue;
    s.pieces[i].anchor = at;
    return true;
  }
  return false;
}

// The first repositioning drag of the solution moves a grey block.
bool GreyKey(const GeneratedLevel& level) {
  for (const SolutionMove& m : level.solution.moves) {
    if (m.door >= 0) continue;
    return level.sketch.pieces[static_cast<std::size_t>(m.piece)].colour == kGreyColour;
  }
  return false;
}

// Hill-climbing towards the plan's depth: keeps a change when the level still solves and needs
// at least as many repositioning drags as before.
void Deepen(const LevelPlan& plan, Rng& rng, GeneratedLevel& level) {
  for (int step = 0; step < kDeepenSteps && level.solution.repositions < plan.minRepositions; ++step) {
    LevelSketch s = level.sketch;
    if (!Mutate(plan, rng, s)) continue;
    for (SketchPiece& p : s.pieces)
      if (p.boom > 0) p.boom = kUntimedBomb;  // timed again for the new layout
    auto candidate = Written(s, ClimbingBudget(plan));
    if (!candidate || candidate->solution.repositions < level.solution.repositions) continue;
    if (candidate->solution.repositions > plan.maxRepositions) continue;
    if (!plan.greyKeyAllowed && GreyKey(*candidate) && !GreyKey(level)) continue;
    candidate->attempts = level.attempts;
    level = std::move(*candidate);
  }
}

// The hand-made boards that introduce a mechanic: small, the new thing alone, its effect seen in
// a move or two.
std::optional<LevelSketch> Tutorial(int level) {
  LevelSketch s;
  s.id = level;
  switch (level) {
    case 7:  // floor tiles: only the sky-blue piece may stand on sky-blue tiles, so the purple one cannot go round it
      s.width = 3;
      s.height = 5;
      s.doors = {{1, 1, 1, 2, false}, {2, 1, 1, 1, false}};
      s.pieces = {{1, 2, {1, 0}}, {1, 1, {1, 2}}};
      for (int y = 0; y < s.height; ++y) s.tiles.push_back({{0, y}, 1}), s.tiles.push_back({{2, y}, 1});
      return s;
    case 15:  // arrows: the sky-blue piece only goes up and down, so the purple bar in its column has to go first
      s.width = 4;
      s.height = 5;
      s.doors = {{1, 1, 1, 1, false}, {2, 0, 2, 2, false}};
      s.pieces = {{1, 1, {1, 0}, 2}, {4, 2, {0, 3}}};
      return s;
    case 61:  // star pieces: the sky-blue star stands on a plain door of its colour yet leaves by the star door
      s.width = 3;
      s.height = 5;
      s.holes = {{0, 2}, {2, 2}};
      s.doors = {{1, 1, 1, 1, true}, {2, 1, 1, 1, false}, {4, 3, 2, 2, false}};
      s.pieces = {{1, 1, {1, 0}, 0, true}, {3, 2, {1, 2}}};
      return s;
    case 272:  // shaped obstacles: a bent block leaves one way round it, which the purple piece stands in
      s.width = 4;
      s.height = 5;
      s.doors = {{1, 0, 1, 1, false}, {4, 0, 1, 2, false}};
      s.obstacles = {{11, {1, 1}}};
      s.pieces = {{1, 1, {2, 0}}, {1, 2, {0, 3}}};
      return s;
    case 25:  // ice: the red piece thaws once the blue one has left
      s.width = 5;
      s.height = 5;
      s.doors = {{1, 2, 1, 1, false}, {3, 2, 1, 2, false}};
      s.pieces = {{1, 1, {2, 1}}, {1, 2, {4, 2}}};
      s.pieces[0].freeze = 1;
      return s;
    case 35:  // locks and keys: the yellow key opens the red lock
      s.width = 5;
      s.height = 6;
      s.doors = {{1, 1, 1, 1, false}, {4, 3, 1, 3, false}};
      s.pieces = {{1, 1, {1, 1}}, {1, 3, {1, 3}}};
      s.pieces[0].lock = 1;
      s.pieces[1].key = true;
      return s;
    case 44:  // ropes and scissors: the green scissors cut the green rope round the red piece
      s.width = 6;
      s.height = 5;
      s.doors = {{2, 2, 1, 1, false}, {1, 4, 1, 4, false}};
      s.pieces = {{1, 1, {2, 2}}, {1, 4, {4, 1}}};
      s.pieces[0].ropes = {4};
      s.pieces[1].scissors = 4;
      return s;
    case 52:  // glued groups: the pair moves as one, so the grey block over the blue member must
              // go first; then the red main leaves and the blue member goes on its own
      s.width = 3;
      s.height = 4;
      s.doors = {{1, 0, 1, 1, false}, {4, 3, 1, 2, false}};
      s.pieces = {{1, 1, {0, 0}}, {1, kGreyColour, {1, 2}}};
      s.pieces[0].embedded = 2;
      s.pieces[0].children = {{1, 2, {1, 0}}};
      return s;
    case 85:  // embedded pieces: the blue piece comes out where the red carrier leaves, in the
              // yellow piece's way while yellow stands in its own: yellow has to go first, or the
              // blue one steps back down the stem of the T
      s.width = 3;
      s.height = 3;
      s.holes = {{0, 0}, {0, 1}, {2, 0}, {2, 1}};
      s.doors = {{1, 1, 1, 1, false}, {3, 2, 1, 2, false}, {4, 2, 1, 3, false}};
      s.pieces = {{1, 1, {1, 0}}, {1, 3, {0, 2}}};
      s.pieces[0].embedded = 1;
      s.pieces[0].children = {{1, 2, {0, 0}}};
      return s;
    case 270:  // covers: the cover over the red piece stands in the blue one's way, so the grey
               // block makes room for blue to go round; its departure uses the cover up
      s.width = 3;
      s.height = 3;
      s.doors = {{1, 1, 1, 1, false}, {4, 0, 1, 2, false}};
      s.pieces = {{1, 1, {1, 0}}, {1, 2, {0, 0}}, {1, kGreyColour, {0, 1}}, {kFirstCover, kGreyColour, {1, 0}}};
      s.pieces[3].coverCount = 1;
      return s;
    // Each on a board of its own, so that no two introducing levels look alike.
    case 70:  // bombs: a short fuse, so the sky-blue bomb goes before the purple piece nearer its door
      s.width = 4;
      s.height = 5;
      s.doors = {{1, 3, 1, 2, false}, {3, 1, 1, 1, false}};
      s.pieces = {{1, 2, {3, 2}}, {1, 1, {2, 0}}};
      s.pieces[1].boom = kTutorialFuse;
      return s;
    case 120:  // mechanical doors: the sky-blue door opens when the purple piece has left
      s.width = 3;
      s.height = 5;
      s.doors = {{1, 1, 1, 1, false}, {3, 0, 1, 2, false}};
      s.doors[0].mechanical = true;
      s.pieces = {{1, 1, {1, 2}}, {1, 2, {2, 0}}};
      return s;
    case 170:  // ice on doors: two pieces leave before the sky-blue door thaws
      s.width = 3;
      s.height = 5;
      s.doors = {{1, 1, 1, 1, false}, {3, 0, 1, 2, false}, {4, 4, 1, 3, false}};
      s.doors[0].freeze = 2;
      s.pieces = {{1, 1, {1, 2}}, {1, 2, {2, 0}}, {1, 3, {0, 4}}};
      return s;
    case 220:  // travelling locks: the lock moves off the sky-blue door when the purple piece has left
      s.width = 3;
      s.height = 5;
      s.doors = {{1, 1, 1, 1, false}, {2, 2, 1, 2, false}};
      s.doors[0].lock = 1;
      s.pieces = {{1, 1, {1, 2}}, {1, 2, {2, 3}}};
      return s;
    default: return std::nullopt;
  }
}

// Lower is better: off the plan's depth, mechanics of the plan that do not matter, a grey key
// move.
int Score(const LevelPlan& plan, const GeneratedLevel& level) {
  std::string error;
  const auto config = ParseLevelConfig(level.text, error);
  const auto puzzle = config ? Puzzle::FromLevel(*config, error) : std::nullopt;
  if (!puzzle) return 1000;
  const LevelFigures f = MeasureLevel(*config, *puzzle, GeneratorBudget(plan));
  int score = kDepthWeight * Distance(plan, level.solution.repositions);
  for (const MechanicFigure& m : f.mechanics) score += m.matters ? 0 : kIdleMechanicWeight;
  score += kIdleMechanicWeight * static_cast<int>(level.stripped.size());
  if (f.greyKeyMove) score += plan.greyKeyAllowed ? kGreyKeyWeight : kForbiddenGreyKeyWeight;
  const double share = f.solution.first.Share();
  if (share >= (plan.hard ? kHardShare : kNormalShare) && level.solution.repositions > 0) score += kShareWeight;
  if (plan.hard && !f.solution.first.temptingWrongMove) score += kTemptingWeight;
  return score;
}

// The clock and the hint, then the guide's pass over the written level: bombs timed tight,
// idle mechanics out, the clock set again. False when the refined level no longer solves.
bool Finish(const LevelPlan& plan, GeneratedLevel& level) {
  LevelSketch& s = level.sketch;
  s.runTime = RunTimeFor(plan, level.solution, static_cast<int>(s.pieces.size()));
  if (plan.tightClock) s.runTime = TightRunTime(level.solution, static_cast<int>(s.pieces.size()));
  if (plan.hint && !level.solution.moves.empty()) {
    s.hintFrom = level.solution.moves.front().path.front();
    s.hintTo = level.solution.moves.front().path.back();
  }
  std::string error;
  const auto refined = RefineLevel(ToLevelConfig(s), plan, GeneratorBudget(plan), error);
  if (!refined) return false;
  level.text = LevelJson(refined->level);
  level.solution = refined->solution;
  level.stripped = refined->stripped;
  s.runTime = refined->level.RunTime;
  return true;
}

// Hill-climbing on the guide's score at the plan's depth: a hard level found by climbing, or the
// best of the candidates when it still breaks a rule, is moved a piece at a time while that
// lowers its score.
void Polish(const LevelPlan& plan, Rng& rng, GeneratedLevel& level, int score) {
  for (int step = 0; step < kPolishSteps && score > 0; ++step) {
    LevelSketch s = level.sketch;
    if (!Mutate(plan, rng, s)) continue;
    for (SketchPiece& p : s.pieces)
      if (p.boom > 0) p.boom = kUntimedBomb;
    auto candidate = Written(s, ClimbingBudget(plan));
    if (!candidate || Distance(plan, candidate->solution.repositions) != 0 || !Finish(plan, *candidate)) continue;
    const int tried = Score(plan, *candidate);
    if (tried >= score) continue;
    candidate->attempts = level.attempts;
    level = std::move(*candidate);
    score = tried;
  }
}

}  // namespace

int TightRunTime(const SolveResult& solution, int pieces) {
  const double seconds = kTightTimeShare * (kSecondsPerDrag * static_cast<double>(solution.moves.size()) +
                                            kSecondsPerPiece * pieces);
  const int rounded = (static_cast<int>(std::ceil(seconds)) + kRunTimeStep - 1) / kRunTimeStep * kRunTimeStep;
  return std::max(kShortestTightRunTime, rounded);
}

int RunTimeFor(const LevelPlan& plan, const SolveResult& solution, int pieces) {
  // How long a person needs: a few seconds per drag of the minimal solution and per piece to
  // look at; hard levels a little tighter.
  double seconds = kSecondsPerDrag * static_cast<double>(solution.moves.size()) + kSecondsPerPiece * pieces;
  if (plan.hard) seconds *= kHardTimeShare;
  const int rounded = (static_cast<int>(std::ceil(seconds)) + kRunTimeStep - 1) / kRunTimeStep * kRunTimeStep;
  return std::max(kShortestRunTime, rounded);
}

std::optional<GeneratedLevel> GenerateLevel(const LevelPlan& plan, std::uint64_t seed, std::string& error) {
  Rng rng(seed ^ (0xA24BAED4963EE407ull * static_cast<std::uint64_t>(plan.level)));
  if (const auto tutorial = Tutorial(plan.level)) {
    auto level = Written(*tutorial, GeneratorBudget(plan));
    if (!level) {
      error = "the hand-made board does not solve";
      return std::nullopt;
    }
    level->attempts = 0;
    if (!Finish(plan, *level)) {
      error = "the hand-made board does not solve once refined";
      return std::nullopt;
    }
    return level;
  }
  std::optional<GeneratedLevel> best;
  int bestDistance = 0;
  int solved = 0;
  int bestScore = 0;
  int scored = 0;
  for (int attempt = 1; attempt <= kAttempts; ++attempt) {
    Layout layout(plan, rng);
    if (!layout.Build()) continue;
    auto level = Written(layout.Sketch(), GeneratorBudget(plan));
    if (!level) continue;
    level->attempts = attempt;
    ++solved;
    const int distance = Distance(plan, level->solution.repositions);
    if (distance == 0) {
      // Within the plan's depth: the guide's figures choose among a few such layouts, each
      // measured as it would be written.
      if (!Finish(plan, *level)) continue;
      const int score = Score(plan, *level);
      if (!best || bestDistance > 0 || score < bestScore) {
        best = std::move(level);
        bestDistance = 0;
        bestScore = score;
      }
      ++scored;
      if (bestScore == 0 || scored >= (bestScore >= kShareWeight ? kMostScoredCandidates : kScoredCandidates)) break;
      continue;
    }
    if (!best || (bestDistance > 0 && distance < bestDistance)) {
      best = std::move(level);
      bestDistance = distance;
    }
    // Deep levels come from climbing, not from luck: a few candidates are enough to start from.
    if (bestDistance > 0 && solved >= kCandidatesBeforeClimbing && best->solution.repositions + kClimbFrom >= plan.minRepositions) break;
  }
  if (!best) {
    error = "no solvable layout in " + std::to_string(kAttempts) + " attempts";
    return std::nullopt;
  }
  if (bestDistance > 0) {
    if (best->solution.repositions < plan.minRepositions) Deepen(plan, rng, *best);
    bestDistance = Distance(plan, best->solution.repositions);
    if (!Finish(plan, *best)) {
      error = "the closest layout does not solve once refined";
      return std::nullopt;
    }
    if (bestDistance == 0) bestScore = Score(plan, *best);
  }
  if (bestDistance == 0 && bestScore >= kShareWeight) Polish(plan, rng, *best, bestScore);
  best->withinPlan = bestDistance == 0;
  return best;
}

}  // namespace sg::levels

#include "LevelGenerator.h"

#include <algorithm>
#include <cstdlib>

#include "LevelFile.h"
#include "LevelWriter.h"
#include "Rng.h"
#include "data/GameLevelConfigVorn.h"

namespace sg::levels {
namespace {

constexpr int kAttempts = 600;
constexpr int kPlacementTries = 80;
constexpr int kPaletteSize = 10;  // colours 1..10: those floor tiles exist for
constexpr int kGreyColour = 11;
constexpr int kLeftRight = 1;
constexpr int kUpDown = 2;
constexpr int kBaseSeconds = 20;
constexpr int kRunTimeStep = 5;
constexpr int kShortestRunTime = 40;
// States only, never seconds: a time limit would make the levels depend on the machine.
const SolveBudget kGeneratorBudget{20'000, 1e9};
const std::vector<int> kGreyShapes{1, 2, 3, 4};

class Layout final {
 public:
  Layout(const LevelPlan& plan, Rng& rng) : plan_(plan), rng_(rng) {
    sketch_.id = plan.level;
    sketch_.width = plan.width;
    sketch_.height = plan.height;
  }

  bool Build() {
    Holes();
    if (!Doors()) return false;
    Tiles();
    return Pieces();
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
  bool Free(const SketchPiece& p, std::vector<char>& taken, const SketchDoor* lane) const {
    for (Vec2i o : GameLevelConfigVorn::FindShape(p.shapeId)->lisPos) {
      const Vec2i c = p.anchor + o;
      if (c.x < 0 || c.y < 0 || c.x >= plan_.width || c.y >= plan_.height || IsHole(c)) return false;
      if (lane) {
        const int along = lane->side <= 2 ? c.x : c.y;
        if (along < lane->first || along >= lane->first + lane->length) return false;
      }
      if (taken[c.x * plan_.height + c.y]) return false;
      for (const SketchTile& t : sketch_.tiles) {
        if (t.cell == c && t.colour != p.colour) return false;
      }
    }
    return true;
  }

  bool Place(SketchPiece p, std::vector<char>& taken, const SketchDoor* lane = nullptr) {
    for (int t = 0; t < kPlacementTries; ++t) {
      p.anchor = {rng_.Between(0, plan_.width - 1), rng_.Between(0, plan_.height - 1)};
      if (!Free(p, taken, lane)) continue;
      for (Vec2i o : GameLevelConfigVorn::FindShape(p.shapeId)->lisPos) taken[(p.anchor + o).x * plan_.height + (p.anchor + o).y] = 1;
      sketch_.pieces.push_back(p);
      return true;
    }
    return false;
  }

  bool Pieces() {
    std::vector<char> taken(static_cast<std::size_t>(plan_.width * plan_.height), 0);
    for (int i = 0; i < plan_.pieces; ++i) {
      const SketchDoor& door = i < static_cast<int>(sketch_.doors.size()) ? sketch_.doors[i] : rng_.Pick(sketch_.doors);
      const std::vector<int> shapes = ShapesFor(door);
      if (shapes.empty()) return false;
      // The first pieces get the arrows, pointing along the way to their door.
      const bool arrow = i < plan_.arrows;
      const int axis = door.side <= 2 ? kUpDown : kLeftRight;
      if (!Place({rng_.Pick(shapes), door.colour, {}, arrow ? axis : 0, false}, taken, arrow ? &door : nullptr)) return false;
    }
    for (int i = 0; i < plan_.greyBlocks; ++i) {
      if (!Place({rng_.Pick(kGreyShapes), kGreyColour, {}, 0, false}, taken)) return false;
    }
    return true;
  }

  const LevelPlan& plan_;
  Rng& rng_;
  LevelSketch sketch_;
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
  return out;
}

void Finish(const LevelPlan& plan, GeneratedLevel& level) {
  LevelSketch& s = level.sketch;
  s.runTime = RunTimeFor(plan, level.solution);
  if (plan.hint && !level.solution.moves.empty()) {
    s.hintFrom = level.solution.moves.front().path.front();
    s.hintTo = level.solution.moves.front().path.back();
  }
  level.text = LevelJson(ToLevelConfig(s));
}

}  // namespace

int RunTimeFor(const LevelPlan& plan, const SolveResult& solution) {
  int cells = 0;
  for (const SolutionMove& m : solution.moves) cells += static_cast<int>(m.path.size());
  const int seconds = kBaseSeconds + static_cast<int>(solution.moves.size()) * plan.secondsPerMove + cells / 2;
  const int rounded = (seconds + kRunTimeStep - 1) / kRunTimeStep * kRunTimeStep;
  return std::max(kShortestRunTime, rounded);
}

std::optional<GeneratedLevel> GenerateLevel(const LevelPlan& plan, std::uint64_t seed, std::string& error) {
  Rng rng(seed ^ (0xA24BAED4963EE407ull * static_cast<std::uint64_t>(plan.level)));
  std::optional<GeneratedLevel> best;
  int bestDistance = 0;
  for (int attempt = 1; attempt <= kAttempts; ++attempt) {
    Layout layout(plan, rng);
    if (!layout.Build()) continue;
    auto level = Written(layout.Sketch(), kGeneratorBudget);
    if (!level) continue;
    level->attempts = attempt;
    const int distance = Distance(plan, level->solution.repositions);
    if (!best || distance < bestDistance) {
      best = std::move(level);
      bestDistance = distance;
    }
    if (distance == 0) break;
  }
  if (!best) {
    error = "no solvable layout in " + std::to_string(kAttempts) + " attempts";
    return std::nullopt;
  }
  best->withinPlan = bestDistance == 0;
  Finish(plan, *best);
  return best;
}

}  // namespace sg::levels

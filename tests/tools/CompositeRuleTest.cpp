// Glued groups, carriers and covers in the rules model, on small boards solved through level
// files: a group moves as one and each member leaves by its own door, the release regroups what
// stays by one greedy pass, a carrier frees its child where it leaves from (so where it leaves
// matters), and a cover is counted down by departures before the piece under it, still frozen
// if it was, can be picked up.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GroupReach.h"
#include "PuzzleFixture.h"
#include "SolutionFormat.h"

namespace sg::levels::test {
namespace {

constexpr int kSingle = 1;
constexpr int kTall = 3;  // 1 wide, 2 high
constexpr int kCover = 24;

SketchPiece Glued(SketchPiece main, std::vector<SketchPiece> members) {
  main.embedded = 2;
  main.children = std::move(members);
  return main;
}

SketchPiece Carrying(SketchPiece carrier, SketchPiece child) {
  carrier.embedded = 1;
  carrier.children = {std::move(child)};
  return carrier;
}

SketchPiece Lid(Vec2i at, int layers) {
  SketchPiece lid = Piece(kCover, kGrey, at);
  lid.coverCount = layers;
  return lid;
}

// 3 x 3: the red main in the bottom-left corner under its up door, a grey member glued on its
// right and a grey block above the member: the group cannot go up until the block is moved.
LevelSketch BlockedPair(bool glued) {
  LevelSketch s;
  s.width = 3;
  s.height = 3;
  s.doors = {{kUp, 0, 1, 1, false}};
  if (glued)
    s.pieces = {Glued(Piece(kSingle, 1, {0, 0}), {Piece(kSingle, kGrey, {1, 0})})};
  else
    s.pieces = {Piece(kSingle, 1, {0, 0}), Piece(kSingle, kGrey, {1, 0})};
  s.pieces.push_back(Piece(kSingle, kGrey, {1, 1}));
  return s;
}

TEST(CompositeRules, AGluedMemberHoldsItsGroupBackWhereItIsBlocked) {
  const SolveResult glued = Solve(Read(BlockedPair(true)));
  ASSERT_EQ(glued.status, SolveStatus::Solved);
  EXPECT_EQ(glued.repositions, 1) << "the block above the member is moved first";
  ASSERT_EQ(glued.moves.size(), 2u);
  EXPECT_EQ(glued.moves[0].piece, 1);
  EXPECT_EQ(glued.moves[1].piece, 0);
  EXPECT_EQ(glued.moves[1].path, (std::vector<Vec2i>{{0, 0}, {0, 1}, {0, 2}}));
  EXPECT_GE(glued.moves[1].door, 0);

  const SolveResult apart = Solve(Read(BlockedPair(false)));
  ASSERT_EQ(apart.status, SolveStatus::Solved);
  EXPECT_EQ(apart.repositions, 0);
}

TEST(CompositeRules, AMemberStopsTheGroupAtItsDoorAndLeavesWhileTheMainStays) {
  // 3 x 3: red main on (0, 0), blue member on (0, 1); the blue door over the left column, the
  // red door on the right of the middle row. Whichever goes first, the other is left behind on
  // its own and goes by its own door; both leave without a repositioning drag.
  LevelSketch s;
  s.width = 3;
  s.height = 3;
  s.doors = {{kUp, 0, 1, 2, false}, {kRight, 1, 1, 1, false}};
  s.pieces = {Glued(Piece(kSingle, 1, {0, 0}), {Piece(kSingle, 2, {0, 1})})};
  const Puzzle puzzle = Read(s);
  const SolveResult r = Solve(puzzle);
  ASSERT_EQ(r.status, SolveStatus::Solved);
  EXPECT_EQ(r.repositions, 0);
  ASSERT_EQ(r.moves.size(), 2u);
  // The first drag ends where one of them fits: the group never slides past a member's door.
  const SolutionMove& first = r.moves[0];
  EXPECT_EQ(first.piece, 0);
  EXPECT_EQ(first.door, -1) << "a move whose main stays reads as one that stays";
  const Vec2i end = first.path.back();
  const bool blueOut = end == Vec2i{0, 1};
  const bool redOut = end == Vec2i{2, 1};
  EXPECT_TRUE(blueOut || redOut) << end.x << "," << end.y;
  // The main stays only if the member left there; here the red main moved on the second drag.
  EXPECT_EQ(r.moves[1].piece, blueOut ? 0 : 1);
  EXPECT_GE(r.moves[1].door, 0);
}

// The regrouping of one release, straight on a state: which members end up with which main.
struct Regrouping {
  const char* name;
  LevelSketch level;
  Vec2i dropAt;               // the main's anchor at the release
  std::vector<int> leaders;   // per piece after it: its main, or -1 when it left
};

std::vector<Regrouping> Regroupings() {
  std::vector<Regrouping> out;
  {
    // A tall red main between two singles; the main leaves by its up door, the two singles are
    // not touching each other and become two pieces.
    LevelSketch s;
    s.width = 3;
    s.height = 3;
    s.doors = {{kUp, 1, 1, 1, false}};
    s.pieces = {Glued(Piece(kTall, 1, {1, 0}), {Piece(kSingle, 2, {0, 0}), Piece(kSingle, 3, {2, 0})})};
    out.push_back({"the main leaves alone and its unjoined members part", s, {1, 1}, {-1, 1, 2}});
  }
  {
    // Red main, blue and green members in a row; the blue one fits its door at the release.
    LevelSketch s;
    s.width = 4;
    s.height = 3;
    s.doors = {{kUp, 1, 1, 2, false}};
    s.pieces = {Glued(Piece(kSingle, 1, {0, 0}), {Piece(kSingle, 2, {1, 0}), Piece(kSingle, 3, {2, 0})})};
    out.push_back({"a member leaves by its door and the rest regroup round the staying main", s, {0, 2}, {0, -1, 2}});
  }
  {
    // Members in the order blue, green: blue touches only green, green touches the main. The
    // pass tries blue first, finds no group it touches and opens its own; green joins the main.
    LevelSketch s;
    s.width = 4;
    s.height = 3;
    s.doors = {{kUp, 3, 1, 4, false}};
    s.pieces = {Glued(Piece(kSingle, 1, {0, 0}), {Piece(kSingle, 2, {2, 0}), Piece(kSingle, 3, {1, 0})})};
    out.push_back({"one pass never merges groups, even letting go where it stands", s, {0, 0}, {0, 1, 0}});
  }
  return out;
}

TEST(CompositeRules, ReleasingAGroupRegroupsWhatStaysByOneGreedyPass) {
  for (const Regrouping& c : Regroupings()) {
    SCOPED_TRACE(c.name);
    const Puzzle puzzle = Read(c.level);
    const RuleSet rules = RuleSet::For(puzzle);
    const DoorFit fit(puzzle, rules);
    const GroupReach groups(puzzle, rules, fit);
    ASSERT_NE(rules.Composites(), nullptr);
    BoardState state = rules.InitialState(puzzle);
    ASSERT_TRUE(groups.IsGroup(state, 0));
    groups.Drop(state, 0, c.dropAt);
    std::vector<int> leaders;
    for (int p = 0; p < state.PieceCount(); ++p)
      leaders.push_back(state.Present(p) ? rules.Composites()->Leader(state, p) : -1);
    EXPECT_EQ(leaders, c.leaders);
  }
}

TEST(CompositeRules, LettingGoOfAGroupWhereItStandsIsAMoveOnlyWhenItSplitsIt) {
  for (const bool splits : {true, false}) {
    SCOPED_TRACE(splits);
    // As the last regrouping above; in file order green then blue, every member touches an
    // earlier one and a tap changes nothing.
    LevelSketch s = Regroupings()[2].level;
    if (!splits) std::swap(s.pieces[0].children[0], s.pieces[0].children[1]);
    const Puzzle puzzle = Read(s);
    const RuleSet rules = RuleSet::For(puzzle);
    const DoorFit fit(puzzle, rules);
    GroupReach groups(puzzle, rules, fit);
    const BoardState state = rules.InitialState(puzzle);
    groups.Explore(state, BuildOccupancy(puzzle, state), 0);
    const auto& resting = groups.Resting();
    EXPECT_EQ(std::find(resting.begin(), resting.end(), Vec2i{0, 0}) != resting.end(), splits);
  }
}

TEST(CompositeRules, WhereACarrierLeavesIsAChoiceSinceItsChildStaysThere) {
  // 3 x 3 with two holes on the left: the blue piece on (0, 0) gets out only along the bottom
  // row to its right door on (2, 0). The red carrier on (1, 0) holds a grey block; its nearest
  // door is the down door on (2, 0), where the block would close the blue way for good, so it
  // must go the long way, up to its door over the middle column.
  LevelSketch s;
  s.width = 3;
  s.height = 3;
  s.holes = {{0, 1}, {0, 2}};
  s.doors = {{kRight, 0, 1, 2, false}, {kDown, 2, 1, 1, false}, {kUp, 1, 1, 1, false}};
  s.pieces = {Piece(kSingle, 2, {0, 0}), Carrying(Piece(kSingle, 1, {1, 0}), Piece(kSingle, kGrey, {0, 0}))};
  const Puzzle puzzle = Read(s);
  ASSERT_EQ(puzzle.Pieces().size(), 3u) << "the child is a piece of its own, after the records";
  EXPECT_EQ(puzzle.Pieces()[2].carrier, 1);
  const SolveResult r = Solve(puzzle);
  ASSERT_EQ(r.status, SolveStatus::Solved);
  EXPECT_EQ(r.repositions, 0);
  ASSERT_EQ(r.moves.size(), 2u);
  EXPECT_EQ(r.moves[0].piece, 1);
  EXPECT_EQ(r.moves[0].path.back(), (Vec2i{1, 2}));
  EXPECT_EQ(r.moves[1].piece, 0);
}

TEST(CompositeRules, AFreedChildIsPickedFromTheCellItsCarrierLeftAndNamedByItsRecord) {
  // 3 x 2: the red carrier on (0, 0) leaves up; its blue child then goes right along the top
  // row to the blue door.
  LevelSketch s;
  s.width = 3;
  s.height = 2;
  s.doors = {{kUp, 0, 1, 1, false}, {kRight, 1, 1, 2, false}};
  s.pieces = {Carrying(Piece(kSingle, 1, {0, 0}), Piece(kSingle, 2, {0, 0})), Piece(kSingle, kGrey, {2, 0})};
  const Puzzle puzzle = Read(s);
  const SolveResult r = Solve(puzzle);
  ASSERT_EQ(r.status, SolveStatus::Solved);
  ASSERT_EQ(r.moves.size(), 2u);
  EXPECT_EQ(r.moves[1].piece, 2);
  EXPECT_EQ(r.moves[1].path.front(), r.moves[0].path.back());
  const auto json = SolutionJson(puzzle, r);
  EXPECT_EQ(json["moves"][0]["piece"], 0);
  EXPECT_FALSE(json["moves"][0].contains("child"));
  EXPECT_EQ(json["moves"][1]["piece"], 0) << "the child is written in its carrier's record";
  EXPECT_EQ(json["moves"][1]["child"], 0);
}

// 4 x 3: four singles on the bottom row, each under its own top door; the red one (piece 0) lies
// under a one-cell cover, so only the three others can leave before it.
LevelSketch CoveredRed(int layers, int redIce) {
  LevelSketch s;
  s.width = 4;
  s.height = 3;
  for (int x = 0; x < 4; ++x) {
    s.doors.push_back({kUp, x, 1, x + 1, false});
    s.pieces.push_back(Piece(kSingle, x + 1, {x, 0}));
  }
  s.pieces[0].freeze = redIce;
  s.pieces.push_back(Lid({0, 0}, layers));
  return s;
}

TEST(CompositeRules, ACoverIsCountedDownByDeparturesAndIceUnderItWaitsForTheReveal) {
  const struct {
    const char* name;
    int layers;
    int ice;
    int departuresBeforeRed;  // -1: unsolvable
  } cases[] = {
      {"two layers go with two departures", 2, 0, 2},
      {"three layers with three others", 3, 0, 3},
      {"four layers outlast the three others", 4, 0, -1},
      // The departure that reveals it melts nothing on it; the next one does.
      {"one layer over one step of ice", 1, 1, 2},
      {"three layers over one step of ice", 3, 1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const SolveResult r = Solve(Read(CoveredRed(c.layers, c.ice)));
    if (c.departuresBeforeRed < 0) {
      EXPECT_EQ(r.status, SolveStatus::Unsolvable);
      continue;
    }
    ASSERT_EQ(r.status, SolveStatus::Solved);
    EXPECT_EQ(r.repositions, 0) << "a grey cover is never dragged out of the way";
    int before = -1;
    for (std::size_t i = 0; i < r.moves.size(); ++i)
      if (r.moves[i].piece == 0) before = static_cast<int>(i);
    EXPECT_EQ(before, c.departuresBeforeRed);
  }
}

TEST(CompositeRules, PiecesTheSolverCannotFollowAreRefusedWithTheirReason) {
  const struct {
    const char* name;
    void (*spoil)(LevelSketch&);
    const char* reason;
  } cases[] = {
      {"a lid over part of a piece", [](LevelSketch& s) { s.pieces[3] = Piece(kTall, 4, {3, 0}), s.pieces.push_back(Lid({3, 0}, 1)); },
       "unsupported: shapeDatas[3] reaches out from under its cover"},
      {"a child larger than its carrier",
       [](LevelSketch& s) { s.pieces[1] = Carrying(s.pieces[1], Piece(kTall, 2, {0, 0})); },
       "unsupported: shapeDatas[1].Children[0] is an embedded child that does not fit inside its carrier"},
      {"ice on a glued member",
       [](LevelSketch& s) {
         SketchPiece member = s.pieces[2];
         member.freeze = 1;
         s.pieces[1] = Glued(s.pieces[1], {member});
         s.pieces.erase(s.pieces.begin() + 2);
       },
       "unsupported: shapeDatas[1].Children[0] uses ice, locks, ropes or a bomb on a glued member"},
      {"a lid over a glued group",
       [](LevelSketch& s) {
         s.pieces[1] = Glued(s.pieces[1], {s.pieces[2]});
         s.pieces.erase(s.pieces.begin() + 2);
         s.pieces.push_back(Lid({1, 0}, 1));
       },
       "unsupported: shapeDatas[1] puts a cover over a glued group"},
      {"a member apart from its group (the game's own line)",
       [](LevelSketch& s) {
         s.pieces[1] = Glued(s.pieces[1], {s.pieces[3]});
         s.pieces.erase(s.pieces.begin() + 3);
       },
       "shapeDatas[1].Children[0].point: does not touch its group"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LevelSketch s = CoveredRed(1, 0);
    s.pieces.pop_back();
    c.spoil(s);
    std::string error;
    EXPECT_FALSE(PuzzleFromText(LevelJson(ToLevelConfig(s)), error));
    EXPECT_EQ(error, c.reason);
  }
}

TEST(CompositeRules, ABombCountsDeparturesNotChildrenStillHidden) {
  // 3 x 3 with a hole on (1, 0): the red piece on (0, 0) has a bomb of two moves and a grey
  // block over it, so it leaves on the second move. A carrier on (2, 0) still holds its child,
  // which has not left and is no move.
  LevelSketch s;
  s.width = 3;
  s.height = 3;
  s.holes = {{1, 0}};
  s.doors = {{kUp, 0, 1, 1, false}, {kRight, 0, 1, 3, false}};
  s.pieces = {Piece(kSingle, 1, {0, 0}), Piece(kSingle, kGrey, {0, 1}),
              Carrying(Piece(kSingle, 3, {2, 1}), Piece(kSingle, 3, {0, 0}))};
  s.pieces[0].boom = 2 * kSecondsPerMove;
  const SolveResult r = Solve(Read(s));
  ASSERT_EQ(r.status, SolveStatus::Solved) << r.limit;
  EXPECT_EQ(r.repositions, 1);
  ASSERT_GE(r.moves.size(), 2u);
  EXPECT_EQ(r.moves[1].piece, 0) << "red goes second, before its bomb";
}

// 3 x 3. A group, main blue at (0, 0) and member green at (0, 1), under green's top door at
// x = 0; red at (2, 2) under a closed mechanical top door. The only first departure is green's,
// dragged up with the group while blue stays; it opens red's door, and red must leave at once,
// before blue's departure shuts it again. The game switches the door only when green's slide
// is over, so whoever plays it must let that slide end before touching red.
LevelSketch MemberOpensTheDoor() {
  LevelSketch s;
  s.width = 3;
  s.height = 3;
  SketchDoor shut{kUp, 2, 1, 3, false};
  shut.mechanical = true;
  s.doors = {{kUp, 0, 1, 2, false}, shut, {kRight, 1, 1, 1, false}};
  s.pieces = {Glued(Piece(kSingle, 1, {0, 0}), {Piece(kSingle, 2, {0, 1})}), Piece(kSingle, 3, {2, 2})};
  return s;
}

TEST(CompositeRules, AMemberLeavingWhileItsMainStaysSwitchesTheMechanicalDoors) {
  const Puzzle p = Read(MemberOpensTheDoor());
  const SolveResult r = Solve(p);
  ASSERT_EQ(r.status, SolveStatus::Solved) << r.limit;
  ASSERT_EQ(r.moves.size(), 3u);
  EXPECT_EQ(r.moves[0].door, -1) << "the drag that lets green out leaves blue on the board";
  EXPECT_EQ(r.moves[1].piece, 1) << "red goes while its door is open";
  EXPECT_EQ(r.moves[1].door, 1);
}

#ifdef LEVELREPLAY_BINARY
// The same boards as the real game plays them: levelreplay asks levelsolve for each solution and
// plays it headless through the game (real pointer, real Box2D); every one must end in the win.
TEST(CompositeRules, TheRealGameWinsTheGroupCarrierAndCoverLevelsTheSolverSolves) {
  LevelSketch memberFirst;
  memberFirst.width = 3;
  memberFirst.height = 3;
  memberFirst.doors = {{kUp, 0, 1, 2, false}, {kRight, 1, 1, 1, false}};
  memberFirst.pieces = {Glued(Piece(kSingle, 1, {0, 0}), {Piece(kSingle, 2, {0, 1})})};
  LevelSketch carrierChoice;
  carrierChoice.width = 3;
  carrierChoice.height = 3;
  carrierChoice.holes = {{0, 1}, {0, 2}};
  carrierChoice.doors = {{kRight, 0, 1, 2, false}, {kDown, 2, 1, 1, false}, {kUp, 1, 1, 1, false}};
  carrierChoice.pieces = {Piece(kSingle, 2, {0, 0}),
                          Carrying(Piece(kSingle, 1, {1, 0}), Piece(kSingle, kGrey, {0, 0}))};
  LevelSketch childOut;
  childOut.width = 3;
  childOut.height = 2;
  childOut.doors = {{kUp, 0, 1, 1, false}, {kRight, 1, 1, 2, false}};
  childOut.pieces = {Carrying(Piece(kSingle, 1, {0, 0}), Piece(kSingle, 2, {0, 0})), Piece(kSingle, kGrey, {2, 0})};

  const std::vector<LevelSketch> levels = {BlockedPair(true), memberFirst, carrierChoice, childOut,
                                           CoveredRed(2, 0), CoveredRed(1, 1), MemberOpensTheDoor()};
  const auto dir = std::filesystem::temp_directory_path() / ("sg_composite_replay_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::string command = std::string("'") + LEVELREPLAY_BINARY + "' --solver '" + LEVELSOLVE_BINARY + "'";
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const auto file = dir / ("level" + std::to_string(i + 1) + ".json");
    std::ofstream(file) << LevelJson(ToLevelConfig(levels[i]));
    command += " '" + file.string() + "'";
  }
  const int status = std::system((command + " >'" + (dir / "out").string() + "' 2>&1").c_str());
  std::stringstream out;
  out << std::ifstream(dir / "out").rdbuf();
  std::filesystem::remove_all(dir);
  EXPECT_EQ(status, 0) << out.str();
  EXPECT_NE(out.str().find("7 of 7 levels won"), std::string::npos) << out.str();
}
#endif

}  // namespace
}  // namespace sg::levels::test

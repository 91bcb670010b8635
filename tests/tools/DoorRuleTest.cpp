// Door states in the rules model: mechanical doors switch at every departure unless iced, ice on
// doors melts one step per departure, and travelling locks step from door to door around the
// board. Small boards solved through level files, and single lock steps read off the state.

#include <ostream>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "DoorRule.h"
#include "PuzzleFixture.h"
#include "RuleSet.h"
#include "data/WallType.h"
#include "board/WallEntity.h"
#include "playthrough/Playthrough.h"

namespace sg::levels::test {
namespace {

// 3 x 2: one-cell pieces on the top row, each under its own top door: red at x = 0 under the
// door under test, blue at x = 2 and, when asked, green at x = 1. Each can leave at once when
// its door lets it.
LevelSketch TopRow(SketchDoor red, bool green) {
  LevelSketch s;
  s.width = 3;
  s.height = 2;
  red.side = kUp;
  red.first = 0;
  red.length = 1;
  red.colour = 1;
  s.doors = {red, {kUp, 2, 1, 2, false}};
  s.pieces = {Piece(1, 1, {0, 1}), Piece(1, 2, {2, 1})};
  if (green) {
    s.doors.push_back({kUp, 1, 1, 3, false});
    s.pieces.push_back(Piece(1, 3, {1, 1}));
  }
  return s;
}

// The pieces in the order the solution takes them out, or nothing when unsolved.
std::vector<int> Departures(const LevelSketch& s, bool greedy) {
  const SolveResult r = Solve(Read(s), {}, greedy);
  std::vector<int> out;
  if (r.status != SolveStatus::Solved) return out;
  for (const SolutionMove& m : r.moves)
    if (m.door >= 0) out.push_back(m.piece);
  return out;
}

struct DoorCase {
  const char* name;
  SketchDoor red;
  bool green;
  int redLeavesAt;  // departures before the red piece's; -1: unsolvable
};
void PrintTo(const DoorCase& c, std::ostream* out) { *out << c.name; }

SketchDoor Mechanical(bool open, int freeze = 0) {
  SketchDoor d;
  d.mechanical = true;
  d.open = open;
  d.freeze = freeze;
  return d;
}

SketchDoor Iced(int freeze) {
  SketchDoor d;
  d.freeze = freeze;
  return d;
}

class DoorStates : public ::testing::TestWithParam<DoorCase> {};

INSTANTIATE_TEST_SUITE_P(
    Rules, DoorStates,
    ::testing::Values(DoorCase{"AClosedMechanicalDoorOpensAtTheFirstDeparture", Mechanical(false), false, 1},
                      DoorCase{"ItClosesAgainAtTheNext", Mechanical(false), true, 1},
                      DoorCase{"AnOpenOneMustBeUsedFirst", Mechanical(true), false, 0},
                      DoorCase{"AnIcedOneNeverSwitches", Mechanical(false, 2), false, -1},
                      DoorCase{"TheDepartureThatMeltsItsLastIceSwitchesIt", Mechanical(false, 1), false, 1},
                      DoorCase{"SoAnOpenIcedDoorShutsAsItThaws", Mechanical(true, 1), false, -1},
                      DoorCase{"AndOpensAgainOneDepartureLater", Mechanical(true, 1), true, 2},
                      DoorCase{"IceOnAPlainDoorMeltsOneStepPerDeparture", Iced(2), true, 2},
                      DoorCase{"AndHoldsItShutWhileAnyIsLeft", Iced(2), false, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(DoorStates, DecideWhenTheRedPieceCanLeave) {
  const LevelSketch s = TopRow(GetParam().red, GetParam().green);
  for (bool greedy : {true, false}) {
    const std::vector<int> order = Departures(s, greedy);
    if (GetParam().redLeavesAt < 0) {
      EXPECT_TRUE(order.empty()) << "greedy " << greedy;
      continue;
    }
    ASSERT_EQ(order.size(), s.pieces.size()) << "greedy " << greedy;
    const auto red = std::find(order.begin(), order.end(), 0) - order.begin();
    EXPECT_EQ(red, GetParam().redLeavesAt) << "greedy " << greedy;
  }
}

// 3 x 3. Top doors: yellow at x = 0 with a right-hand lock, red at x = 2; right door: blue at
// y = 1. The red piece carries one ice. Blue alone can leave first; the lock then moves onto
// red's door, which frees yellow; yellow's departure moves it on around the corner to the right
// side, and only then is red free. The lock has to step twice before red leaves.
TEST(TravellingLocks, AWaitingPieceLeavesOnceTheLockHasPassedItsDoor) {
  LevelSketch s;
  s.width = 3;
  s.height = 3;
  SketchDoor yellow{kUp, 0, 1, 4, false};
  yellow.lock = 1;
  s.doors = {yellow, {kUp, 2, 1, 1, false}, {kRight, 1, 1, 2, false}};
  s.pieces = {Piece(1, 4, {0, 2}), Piece(1, 1, {2, 2}), Piece(1, 2, {2, 1})};
  s.pieces[1].freeze = 1;
  EXPECT_EQ(Departures(s, true), (std::vector<int>{2, 0, 1}));
  // A lock that never moved would keep yellow in for good.
  s.doors[2] = {kUp, 1, 1, 2, false};
  s.pieces[2].anchor = {1, 2};
  EXPECT_TRUE(Departures(s, true).empty()) << "doors on one side only: the lock stays on yellow's door";
}

// One lock step on a 4 x 4 board, read off the rule: where each lock is afterwards.
struct Door {
  int side, at;
};
bool operator==(Door a, Door b) { return a.side == b.side && a.at == b.at; }
std::ostream& operator<<(std::ostream& o, Door d) { return o << "side " << d.side << " at " << d.at; }

struct StepCase {
  const char* name;
  std::vector<SketchDoor> doors;
  std::vector<Door> after;
};
void PrintTo(const StepCase& c, std::ostream* out) { *out << c.name; }

SketchDoor At(int side, int at, int lock = 0, bool mechanical = false) {
  SketchDoor d{side, at, 1, 1, false};
  d.lock = lock;
  d.mechanical = mechanical;
  return d;
}

class LockStep : public ::testing::TestWithParam<StepCase> {};

const DoorRule* DoorRuleOf(const RuleSet& rules) {
  for (const auto& r : rules.Rules())
    if (auto* d = dynamic_cast<const DoorRule*>(r.get())) return d;
  return nullptr;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, LockStep,
    ::testing::Values(
        StepCase{"ARightHandLockGoesToTheNearestDoorAhead", {At(kUp, 0, 1), At(kUp, 3), At(kUp, 2), At(kDown, 1)},
                 {{kUp, 2}}},
        StepCase{"ALeftHandLockGoesTheOtherWay", {At(kUp, 3, 2), At(kUp, 0), At(kUp, 1), At(kDown, 1)}, {{kUp, 1}}},
        StepCase{"PastTheLastTopDoorItTurnsToTheTopOfTheRightSide",
                 {At(kUp, 0), At(kUp, 3, 1), At(kRight, 0), At(kRight, 2)},
                 {{kRight, 2}}},
        StepCase{"WithNoRightDoorItGoesOnToTheBottomFromTheRight",
                 {At(kUp, 0), At(kUp, 3, 1), At(kDown, 1), At(kDown, 2), At(kLeft, 1)},
                 {{kDown, 2}}},
        StepCase{"ThenToTheLeftSideFromTheBottom", {At(kUp, 0), At(kUp, 3, 1), At(kLeft, 2), At(kLeft, 1)}, {{kLeft, 1}}},
        StepCase{"MechanicalDoorsArePassedOver", {At(kUp, 0, 1), At(kUp, 1, 0, true), At(kUp, 3), At(kDown, 0)},
                 {{kUp, 3}}},
        StepCase{"DoorsOnOneSideOnlyNeverMoveTheirLocks", {At(kUp, 0, 1), At(kUp, 2)}, {{kUp, 0}}},
        StepCase{"ALockWithNoOtherDoorToTakeItIsDropped", {At(kUp, 0, 1), At(kRight, 1, 0, true)}, {}},
        // The right-hand lock looks first and makes the left-hand one at x = 2 a right-hand
        // lock too, which then goes round to the right side instead of back to x = 1.
        StepCase{"ALockLookingAtADoorGivesItsLockItsOwnKind",
                 {At(kUp, 0, 1), At(kUp, 1), At(kUp, 2, 2), At(kRight, 0)},
                 {{kUp, 1}, {kRight, 0}}},
        // The right-hand lock on the top goes on to x = 2; the left-hand one on the right side
        // goes up round the corner and takes the first top door from the right: x = 2 as well.
        StepCase{"TwoLocksMayGoToTheSameDoorAndBothStay", {At(kUp, 0, 1), At(kUp, 2), At(kRight, 0, 2)},
                 {{kUp, 2}, {kUp, 2}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(LockStep, MovesEachLockOnce) {
  LevelSketch s;
  s.width = 4;
  s.height = 4;
  s.doors = GetParam().doors;
  s.pieces = {Piece(1, 5, {1, 1})};
  const Puzzle p = Read(s);
  const RuleSet rules = RuleSet::For(p);
  const DoorRule* rule = DoorRuleOf(rules);
  ASSERT_NE(rule, nullptr);
  BoardState state = rules.InitialState(p);
  rule->AfterLeave(p, state, 0, 0);
  std::vector<Door> after;
  for (int d : rule->Locks(state)) after.push_back({p.Doors()[d].side, p.Doors()[d].spanMin});
  EXPECT_EQ(after, GetParam().after);
}

// The model against the game: on random boards with locks of both kinds, mechanical doors open
// and shut, star doors and ice on doors on every side, the board's own departure steps and the
// model's leave the same doors open and put the locks on the same doors, step after step.
TEST(DoorRules, StepAsTheBoardStepsThem) {
  std::mt19937 rng(20261230);
  auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int layout = 0; layout < 40; ++layout) {
    LevelSketch s;
    s.width = between(3, 6);
    s.height = between(3, 6);
    for (int side = kUp; side <= kRight; ++side) {
      const int length = side <= kDown ? s.width : s.height;
      for (int at = 0; at < length; at += between(1, 3)) {
        if (between(0, 2) == 0) continue;
        SketchDoor d{side, at, 1, between(1, 5), false};
        const int kind = between(0, 5);
        d.mechanical = kind == 0;
        d.star = kind == 1;
        d.lock = d.mechanical || between(0, 2) != 0 ? 0 : between(1, 2);
        d.open = between(0, 1) == 1;
        d.freeze = between(0, 3) == 0 ? between(1, 3) : 0;
        s.doors.push_back(d);
        ++at;  // doors never touch
      }
    }
    s.pieces = {Piece(1, 9, {s.width / 2, s.height / 2})};
    if (s.doors.empty()) continue;
    const Puzzle p = Read(s);
    const RuleSet rules = RuleSet::For(p);
    const DoorRule* rule = DoorRuleOf(rules);
    ASSERT_NE(rule, nullptr);
    BoardState state = rules.InitialState(p);

    play::Playthrough game(LevelJson(ToLevelConfig(s)));
    LevelsEntity* board = game.Board();
    ASSERT_NE(board, nullptr) << "layout " << layout;
    std::map<const Node*, int> index;  // the model keeps doors by side, in file order, as the board does
    std::vector<const WallEntity*> doors;
    for (int side = kUp; side <= kRight; ++side)
      if (auto it = board->cDoorObject.find(side); it != board->cDoorObject.end())
        for (const Ref<Node>& n : it->second) {
          index.emplace(n.get(), static_cast<int>(index.size()));
          doors.push_back(n->GetComponent<WallEntity>());
        }
    ASSERT_EQ(index.size(), p.Doors().size());
    for (int step = 0; step < 6; ++step) {
      for (std::size_t d = 0; d < doors.size(); ++d) {
        const WallEntity& w = *doors[d];
        const bool open = w.bFreeze <= 0 && !w.bLock && !w.bLockState &&
                          (!IsMechanicalDoor(w.cWall->WallType) || (w.bOpenDoor && !w.bOpenState));
        ASSERT_EQ(rule->DoorOpen(p, state, static_cast<int>(d)), open)
            << "layout " << layout << ", step " << step << ", door " << d;
      }
      std::vector<int> game_locks, model_locks = rule->Locks(state);
      for (const Ref<Node>& n : board->cLockObject) game_locks.push_back(index.at(n.get()));
      std::sort(game_locks.begin(), game_locks.end());
      std::sort(model_locks.begin(), model_locks.end());
      ASSERT_EQ(model_locks, game_locks) << "layout " << layout << ", step " << step;
      // A departure as the leave step runs it, from the start of the slide to its end.
      board->ReflushMechanicalDoorState(1);
      board->ReflushFreezeState();
      board->ReflushJumpUnLockDoorState(0);
      board->ReflushJumpUnLockDoor();
      board->ReflushMechanicalDoorState(0);
      rule->AfterLeave(p, state, 0, 0);
    }
  }
}

TEST(DoorRecords, OutOfRangeCountsAreRefusedWithTheField) {
  for (void (*set)(CWallData&) : {+[](CWallData& w) { w.bFreeze = -1; }, +[](CWallData& w) { w.bLock = -5; }}) {
    LevelSketch s = TopRow(SketchDoor{}, false);
    LevelConfig level = ToLevelConfig(s);
    int door = -1;
    for (std::size_t i = 0; i < level.wallDatas.size() && door < 0; ++i)
      if (!level.wallDatas[i].DoorPoint.empty()) door = static_cast<int>(i);
    set(level.wallDatas[static_cast<std::size_t>(door)]);
    std::string error;
    EXPECT_FALSE(Puzzle::FromLevel(level, error));
    EXPECT_NE(error.find("wallDatas[" + std::to_string(door) + "]"), std::string::npos) << error;
    EXPECT_NE(error.find("cannot be negative"), std::string::npos) << error;
  }
}

TEST(DoorRecords, ALockOnAMechanicalDoorIsIgnoredAsTheBoardIgnoresIt) {
  LevelConfig level = ToLevelConfig(TopRow(Mechanical(false), false));
  for (CWallData& w : level.wallDatas)
    if (IsMechanicalDoor(w.WallType)) w.bLock = 1;
  std::string error;
  const auto p = Puzzle::FromLevel(level, error);
  ASSERT_TRUE(p) << error;
  EXPECT_EQ(Solve(*p).status, SolveStatus::Solved);
}

}  // namespace
}  // namespace sg::levels::test

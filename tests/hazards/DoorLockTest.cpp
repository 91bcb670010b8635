// Door locks travelling round the board, on boards built from their records: the next door on a
// side, the corner turns, mechanical doors passed over, locks dropped or doubled up, one step
// announced then shown, and several steps at once.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "board/LevelsEntity.h"
#include "board/WallEntity.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/SpriteRenderer.h"
#include "playthrough/LevelJson.h"
#include "playthrough/Playthrough.h"

namespace sg::play {
namespace {

using Side = LevelJson::Side;
using Kind = LevelJson::DoorKind;

constexpr int kRightHand = 1;
constexpr int kLeftHand = 2;
constexpr int kSize = 5;

/// A one-cell door at `along` (x on the top and bottom, y on the left and right) of a 5 x 5 board.
struct DoorPlan {
  Side side;
  int along;
  int lock = 0;
  Kind kind = Kind::Plain;
};

const char* SideName(int side) {
  static const char* kNames[] = {"?", "up", "down", "left", "right"};
  return side >= 1 && side <= 4 ? kNames[side] : "?";
}

Vec2i CellOf(Side side, int along) {
  switch (side) {
    case LevelJson::Up: return {along, kSize - 1};
    case LevelJson::Down: return {along, 0};
    case LevelJson::Left: return {0, along};
    case LevelJson::Right: return {kSize - 1, along};
  }
  return {};
}

class DoorLocks : public ::testing::Test {
 protected:
  void Build(const std::vector<DoorPlan>& doors) {
    Log::SetEcho(false);
    LevelJson level(kSize, kSize);
    for (const DoorPlan& d : doors) {
      nlohmann::ordered_json extra = nlohmann::ordered_json::object();
      if (d.lock != 0) extra["bLock"] = d.lock;
      if (d.kind == Kind::Mechanical) extra["bOpen"] = 1;
      level.Door(d.side, {CellOf(d.side, d.along)}, 1, d.kind, extra);
    }
    level.Piece(1, 2, {2, 2});
    play_ = std::make_unique<Playthrough>(level.Text());
    ASSERT_NE(Board(), nullptr);
  }
  LevelsEntity* Board() const { return play_->Board(); }

  /// "up 3" for the top door at x 3.
  std::string Name(const Node* door) const {
    const int side = Board()->ChackDoorDirection(door);
    const WallEntity* w = door->GetComponent<WallEntity>();
    const Vec2i c = w->pointVer3s.front();
    return std::string(SideName(side)) + " " + std::to_string(side <= 2 ? c.x : c.y);
  }
  std::vector<std::string> Locks() const {
    std::vector<std::string> out;
    for (const Ref<Node>& n : Board()->cLockObject) out.push_back(Name(n.get()));
    return out;
  }
  /// The doors that carry a lock and show it.
  std::vector<std::string> Shown() const {
    std::vector<std::string> out;
    for (int side = 1; side <= 4; ++side) {
      auto it = Board()->cDoorObject.find(side);
      if (it == Board()->cDoorObject.end()) continue;
      for (const Ref<Node>& n : it->second) {
        const WallEntity* w = n->GetComponent<WallEntity>();
        if (w->bLock && w->uiSpecialOff->ActiveSelf()) out.push_back(Name(n.get()));
      }
    }
    return out;
  }
  WallEntity& DoorNamed(const std::string& name) const {
    for (const auto& [side, doors] : Board()->cDoorObject)
      for (const Ref<Node>& n : doors)
        if (Name(n.get()) == name) return *n->GetComponent<WallEntity>();
    ADD_FAILURE() << "no door " << name;
    return *Board()->cDoorObject.begin()->second.front()->GetComponent<WallEntity>();
  }
  void OneStep() {
    Board()->ReflushJumpUnLockDoorState(1.0f);
    Board()->ReflushJumpUnLockDoor();
  }

  std::unique_ptr<Playthrough> play_;
};

using L = LevelJson;

TEST_F(DoorLocks, OneStepMovesEachLockToItsNextPlainOrStarDoor) {
  struct Case {
    const char* name;
    std::vector<DoorPlan> doors;
    std::vector<std::string> after;  // cLockObject after one step
  };
  const Case cases[] = {
      {"right-hand: the nearest top door ahead", {{L::Up, 0, kRightHand}, {L::Up, 3}, {L::Up, 2}, {L::Left, 2}}, {"up 2"}},
      {"right-hand off the top's right end: the topmost right door",
       {{L::Up, 3, kRightHand}, {L::Up, 1}, {L::Right, 1}, {L::Right, 3}},
       {"right 3"}},
      {"no right door: on to the bottom, its largest x", {{L::Up, 3, kRightHand}, {L::Down, 1}, {L::Down, 3}}, {"down 3"}},
      {"no right or bottom door: on to the left, its smallest y",
       {{L::Up, 3, kRightHand}, {L::Left, 1}, {L::Left, 3}},
       {"left 1"}},
      {"left-hand goes the other way: from the top to the left, its largest y",
       {{L::Up, 1, kLeftHand}, {L::Up, 3}, {L::Left, 1}, {L::Left, 3}},
       {"left 3"}},
      {"left-hand on the left side goes down, then onto the bottom from its left",
       {{L::Left, 1, kLeftHand}, {L::Left, 3}, {L::Down, 3}, {L::Down, 2}},
       {"down 2"}},
      {"mechanical doors are passed over", {{L::Up, 1, kRightHand}, {L::Up, 2, 0, Kind::Mechanical}, {L::Up, 3}, {L::Left, 2}},
       {"up 3"}},
      {"star doors take a lock", {{L::Up, 1, kRightHand}, {L::Up, 2, 0, Kind::Star}, {L::Left, 2}}, {"up 2"}},
      {"all the way round to its own side's first door",
       {{L::Up, 3, kRightHand}, {L::Up, 1}, {L::Right, 2, 0, Kind::Mechanical}},
       {"up 1"}},
      {"doors on one side only: locks stay", {{L::Up, 1, kRightHand}, {L::Up, 3}}, {"up 1"}},
      {"two locks may head for one door and both stay listed",
       {{L::Up, 1, kRightHand}, {L::Right, 3, kLeftHand}, {L::Up, 3}},
       {"up 3", "up 3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(c.doors);
    OneStep();
    EXPECT_EQ(Locks(), c.after);
    std::vector<std::string> shown = c.after;
    shown.erase(std::unique(shown.begin(), shown.end()), shown.end());
    std::sort(shown.begin(), shown.end());
    std::vector<std::string> actual = Shown();
    std::sort(actual.begin(), actual.end());
    EXPECT_EQ(actual, shown) << "the pictures follow the lock list";
  }
}

TEST_F(DoorLocks, TheStepIsAnnouncedFirstAndShownWhenTheSlideEnds) {
  Build({{L::Up, 1, kRightHand}, {L::Up, 3}, {L::Left, 2}});
  WallEntity& from = DoorNamed("up 1");
  WallEntity& to = DoorNamed("up 3");
  Board()->ReflushJumpUnLockDoorState(1.0f);
  EXPECT_TRUE(to.bLock && to.bLockState) << "the target is closed to shapes at once";
  EXPECT_FALSE(to.uiSpecialOff->ActiveSelf()) << "but shows no lock yet";
  EXPECT_TRUE(from.bLock && from.uiSpecialOff->ActiveSelf()) << "the old door still shows its lock";

  Board()->ReflushJumpUnLockDoor();
  EXPECT_FALSE(from.bLock || from.bLockState || from.uiSpecialOff->ActiveSelf());
  EXPECT_TRUE(to.bLock && to.bLockRight);
  EXPECT_FALSE(to.bLockState);
  const Material& arriving = to.uiSpecialOff->GetComponent<SpriteRenderer>()->GetMaterial();
  EXPECT_EQ(arriving.name, "Materi/DisJumpOn");
  EXPECT_EQ(arriving.GetInt("_Direction"), 2) << "a right-hand lock dissolves in from its own side";
}

TEST_F(DoorLocks, ALockThatFindsNoDoorIsDroppedButShownUntilTheStepIsShown) {
  Build({{L::Up, 1, kRightHand}, {L::Left, 2, 0, Kind::Mechanical}});
  WallEntity& door = DoorNamed("up 1");
  Board()->ReflushJumpUnLockDoorState(1.0f);
  EXPECT_TRUE(Board()->cLockObject.empty());
  EXPECT_TRUE(door.bLock && door.uiSpecialOff->ActiveSelf());
  Board()->ReflushJumpUnLockDoor();
  EXPECT_FALSE(door.bLock || door.uiSpecialOff->ActiveSelf());
}

// Two locks on neighbouring doors: the first moves onto the second's door as the second moves
// on. That door must keep a lock, in one step and in several.
TEST_F(DoorLocks, ADoorOneLockLeavesAndAnotherReachesKeepsALock) {
  Build({{L::Up, 1, kRightHand}, {L::Up, 2, kRightHand}, {L::Up, 3}, {L::Left, 2}});
  OneStep();
  EXPECT_EQ(Locks(), (std::vector<std::string>{"up 2", "up 3"}));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"up 2", "up 3"}));

  Build({{L::Up, 1, kRightHand}, {L::Up, 2, kRightHand}, {L::Up, 3}, {L::Left, 2}});
  Board()->ReflushMaxJumpUnLockDoor(1);
  EXPECT_EQ(Locks(), (std::vector<std::string>{"up 2", "up 3"}));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"up 2", "up 3"}));
}

TEST_F(DoorLocks, SeveralStepsAtOnceWalkEachLockThatManyDoors) {
  struct Case {
    const char* name;
    int steps;
    std::vector<std::string> after;
  };
  // Clockwise: up 1 -> up 3 -> right 2 -> down 2 -> left 1 -> up 1.
  const Case cases[] = {
      {"one", 1, {"up 3"}},
      {"three, round two corners", 3, {"down 2"}},
      {"five, back home", 5, {"up 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build({{L::Up, 1, kRightHand}, {L::Up, 3}, {L::Right, 2}, {L::Down, 2}, {L::Left, 1}});
    Board()->ReflushMaxJumpUnLockDoor(c.steps);
    EXPECT_EQ(Locks(), c.after);
    EXPECT_EQ(Shown(), c.after);
    for (const Ref<Node>& n : Board()->cLockObject) {
      EXPECT_FALSE(n->GetComponent<WallEntity>()->bLockState) << "arrived at once";
      EXPECT_EQ(n->GetComponent<WallEntity>()->oldParent.get(), nullptr);
    }
  }
}

// The lock moves once per departure, as the departing piece starts its slide; the door it
// reaches refuses a piece at once and the door it leaves takes one once the slide is over.
TEST_F(DoorLocks, EachDepartureMovesTheLocksOneDoorOn) {
  Log::SetEcho(false);
  LevelJson level(kSize, kSize);
  level.Door(L::Up, {{1, 4}}, 1, Kind::Plain, {{"bLock", kRightHand}})
      .Door(L::Up, {{3, 4}}, 1)
      .Door(L::Left, {{0, 0}}, 2)
      .Piece(1, 1, {3, 4})   // under the door the lock is heading for
      .Piece(1, 1, {1, 4})   // under the locked door
      .Piece(1, 2, {0, 0});  // beside its open left door
  Playthrough play(level.Text());
  play.Press({0, 0});
  play.Release();  // piece 2 starts leaving: the lock is announced for up 3
  EXPECT_EQ(play.Play({0, {{3, 4}}}).outcome, MoveOutcome::Stayed) << "the announced door refuses at once";
  play.Seconds(Playthrough::kLeaveSeconds);
  EXPECT_TRUE(play.Play({1, {{1, 4}}}).LeftBoard()) << "the door the lock left takes a piece";
  // That departure moved the lock on, off the top's right end and round to the left door.
  EXPECT_FALSE(play.Board()->cDoorObject.at(L::Up).back()->GetComponent<WallEntity>()->bLock);
  EXPECT_TRUE(play.Board()->cDoorObject.at(L::Left).front()->GetComponent<WallEntity>()->bLock);
  EXPECT_TRUE(play.Play({0, {{3, 4}}}).LeftBoard());
}

}  // namespace
}  // namespace sg::play

// Hazards played with the finger on levels built from their records: ice, locks and ropes hold a
// piece until enough departures (of any piece, of keys, of scissors of the rope's colour) have
// happened, and mechanical doors switch once per departure unless iced.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/LevelsEntity.h"
#include "board/WallEntity.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Ui.h"
#include "playthrough/LevelJson.h"
#include "playthrough/Playthrough.h"

namespace sg::play {
namespace {

using nlohmann::ordered_json;

constexpr int kSingle = 1;
constexpr int kHeld = 1;    // colour of the piece under test
constexpr int kHelper = 2;  // colour of the pieces whose departures act on it

bool Shown(const Ref<Node>& n) { return n && n->ActiveInHierarchy(); }

/// A 5 x 3 board: the held piece on (0, 0) beside its left door, and up to three helpers on the
/// top row under one 3-cell top door of their colour, so each leaves with a tap.
LevelJson HelperBoard(const ordered_json& hazard, const std::vector<ordered_json>& helpers) {
  LevelJson level(5, 3);
  level.Door(LevelJson::Left, {{0, 0}}, kHeld).Door(LevelJson::Up, {{1, 2}, {2, 2}, {3, 2}}, kHelper);
  level.Piece(kSingle, kHeld, {0, 0}, hazard);
  for (std::size_t i = 0; i < helpers.size(); ++i) level.Piece(kSingle, kHelper, {static_cast<int>(i) + 1, 2}, helpers[i]);
  return level;
}

TEST(Hazards, APieceIsHeldUntilEnoughDeparturesOfTheRightKindHaveHappened) {
  Log::SetEcho(false);
  struct Case {
    const char* name;
    ordered_json hazard;
    std::vector<ordered_json> helpers;  // they leave in this order
    int ShapeEntity::*counter;
    std::vector<int> after;  // the counter after each departure
  };
  const Case cases[] = {
      {"ice 3 melts one step per departure of any piece", {{"Freeze", 3}}, {{}, {}, {}}, &ShapeEntity::bFreeze, {2, 1, 0}},
      {"lock 2 opens only as keys leave", {{"Lock", 2}}, {{}, {{"Key", 1}}, {{"Key", 1}}}, &ShapeEntity::bLock, {2, 1, 0}},
      {"ropes 2 and 5: scissors 3 cut nothing, then 2, then 5",
       {{"eRope", {2, 5}}},
       {{{"Scissors", 3}}, {{"Scissors", 2}}, {{"Scissors", 5}}},
       &ShapeEntity::bRope,
       {2, 1, 0}},
      {"ropes 2 and 5 cut in the other order", {{"eRope", {2, 5}}}, {{{"Scissors", 5}}, {{"Scissors", 2}}},
       &ShapeEntity::bRope, {1, 0}},
      {"a key opens the lock but the ice still holds", {{"Freeze", 2}, {"Lock", 1}}, {{{"Key", 1}}, {}},
       &ShapeEntity::bFreeze, {1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Playthrough play(HelperBoard(c.hazard, c.helpers).Text());
    ShapeEntity* held = play.Piece(0);
    ASSERT_NE(held, nullptr);
    for (std::size_t i = 0; i < c.helpers.size(); ++i) {
      SCOPED_TRACE("departure " + std::to_string(i + 1));
      EXPECT_EQ(play.Play({0, {{0, 0}}}).outcome, MoveOutcome::NotPicked) << "held before its hazards are gone";
      const Vec2i cell{static_cast<int>(i) + 1, 2};
      ASSERT_TRUE(play.Play({static_cast<int>(i) + 1, {cell}}).LeftBoard());
      EXPECT_EQ(held->*c.counter, c.after[i]);
    }
    EXPECT_TRUE(held->bMoveShape);
    EXPECT_FALSE(Shown(held->uFreeze) || Shown(held->uLockRoot) || Shown(held->uRopeRoot));
    const MoveResult free = play.Play({0, {{0, 0}}});
    EXPECT_TRUE(free.LeftBoard()) << OutcomeName(free.outcome) << " " << free.why;
    EXPECT_TRUE(play.Won());
  }
}

TEST(Hazards, CountsShowOnTheirLabelsAndEveryStepSparks) {
  Log::SetEcho(false);
  Playthrough play(HelperBoard({{"Freeze", 12}, {"Lock", 3}, {"eRope", {4, 2}}}, {{{"Key", 1}}, {{"Scissors", 4}}}).Text());
  ShapeEntity* held = play.Piece(0);
  const auto label = [](const Ref<Node>& n) { return n->GetComponent<Text>()->text; };
  // Sparks that have gone wait hidden for the next one.
  const auto sparks = [&] {
    const auto& all = held->uEffect->Children();
    return static_cast<std::size_t>(std::count_if(all.begin(), all.end(), [](const auto& n) { return n->ActiveSelf(); }));
  };
  const auto depart = [&](float x) {
    play.Press({x, 2});
    play.Release();
  };

  depart(1);  // the key: one ice step and one lock step
  EXPECT_EQ(sparks(), 2u);
  EXPECT_EQ(label(held->uFreezeCount), "<sprite=1><sprite=1>");
  EXPECT_EQ(label(held->uLockCount), "2");
  EXPECT_TRUE(Shown(held->uRope[0]) && Shown(held->uRope[1]));
  play.Seconds(Playthrough::kLeaveSeconds);
  EXPECT_EQ(sparks(), 0u) << "sparks go by themselves";

  depart(2);  // scissors 4: one ice step and rope 4 cut
  EXPECT_EQ(sparks(), 2u);
  EXPECT_EQ(label(held->uFreezeCount), "<sprite=1><sprite=0>");
  EXPECT_FALSE(Shown(held->uRope[0])) << "the rope of colour 4 is cut";
  EXPECT_TRUE(Shown(held->uRope[1]) && Shown(held->uRopeRoot));
  EXPECT_EQ(held->mRopeDic.count(4), 0u);
  EXPECT_EQ(held->bRope, 1);
}

// A mechanical door switches once per departure, at the end of the slide; while a piece slides
// out it admits nobody; ice keeps it from switching until the ice is gone.
TEST(MechanicalDoors, SwitchOncePerDepartureRefuseDuringASlideAndWaitForTheirIceToMelt) {
  Log::SetEcho(false);
  struct Case {
    const char* name;
    int open;
    int ice;
    std::vector<bool> openAfter;  // bOpenDoor after each helper departure
  };
  const Case cases[] = {
      {"closed door opens after one departure, closes after the next", 0, 0, {true, false, true}},
      {"open door closes first", 1, 0, {false, true, false}},
      {"ice 2 on a closed door: no switch until its ice is gone", 0, 2, {false, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LevelJson level(5, 3);
    level.Door(LevelJson::Left, {{0, 0}}, kHeld, LevelJson::DoorKind::Mechanical, {{"bOpen", c.open}, {"bFreeze", c.ice}})
        .Door(LevelJson::Up, {{1, 2}, {2, 2}, {3, 2}}, kHelper)
        .Piece(kSingle, kHeld, {0, 0});
    for (int i = 0; i < 3; ++i) level.Piece(kSingle, kHelper, {i + 1, 2});
    Playthrough play(level.Text());
    const WallEntity& door = *play.Board()->cDoorObject.at(LevelJson::Left).front()->GetComponent<WallEntity>();
    for (std::size_t i = 0; i < c.openAfter.size(); ++i) {
      SCOPED_TRACE("departure " + std::to_string(i + 1));
      // Start the departure and, while the helper slides out, try the held piece.
      play.Press({static_cast<float>(i) + 1, 2});
      play.Release();
      EXPECT_TRUE(door.bOpenState) << "about to switch while a piece slides out";
      EXPECT_EQ(play.Play({0, {{0, 0}}}).outcome, MoveOutcome::Stayed) << "refused during the slide";
      play.Seconds(Playthrough::kLeaveSeconds);
      // An iced door stays marked until the switch it finally makes once its ice is gone.
      if (door.bFreeze == 0) {
        EXPECT_FALSE(door.bOpenState);
      }
      EXPECT_EQ(door.bOpenDoor, c.openAfter[i]);
    }
    // The held piece leaves exactly when its door stands open.
    EXPECT_EQ(play.Play({0, {{0, 0}}}).LeftBoard(), c.openAfter.back());
  }
}

}  // namespace
}  // namespace sg::play

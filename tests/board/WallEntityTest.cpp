/*
 * Checks doors as they are set up and then driven by hand: ice that counts down, mechanical doors
 * that open and close, locks that move between doors, and the effects shown when a shape leaves.
 * State flags change as soon as a method is called, while the pictures dissolve over later frames,
 * so many checks come in pairs, one before and one after running frames. Doors are built through a
 * whole board, so they carry their level record; one test makes a door without a record to see it
 * refuse.
 */
#include <gtest/gtest.h>

#include "board/BoardFixture.h"
#include "board/EffectDoorXiaochu.h"
#include "board/WallEntity.h"
#include "platform/Ui.h"

namespace sg::test {
namespace {

class Doors : public BoardTest {
 protected:
  // A 5x5 board whose extra pieces are the given doors; answers their WallEntity in order.
  std::vector<WallEntity*> BuildDoors(const std::vector<json>& doors) {
    json level = Level(5, 5);
    for (const json& d : doors) level["wallDatas"].push_back(d);
    board_ = &Build(level);
    std::vector<WallEntity*> out;
    Node* walls = board_->GetNode()->Find("Wall");
    // The ring from Level() takes children 0 to 7, so the added doors start at 8 and keep the
    // order in which they were given.
    for (std::size_t i = 8; i < walls->ChildCount(); ++i) out.push_back(walls->Child(i)->GetComponent<WallEntity>());
    return out;
  }
  // The dissolve is driven by a material value on the part's own renderer, so reading it shows how
  // far the picture has gone: for a mechanical door 0 is shut and 0.85 is open.
  static float Offset(const Ref<Node>& part) {
    return part->GetComponent<SpriteRenderer>()->GetMaterial().GetFloat("_DisappearOffset");
  }
  static int Direction(const Ref<Node>& part) {
    return part->GetComponent<SpriteRenderer>()->GetMaterial().GetInt("_Direction");
  }
  static std::string Label(const Ref<Node>& n) { return n->GetComponent<Text>()->text; }
  // Finished ice-break effects stay as hidden children, so ChildCount() cannot tell how many are
  // visible.
  static std::size_t Shown(const Ref<Node>& parent) {
    std::size_t n = 0;
    for (const auto& child : parent->Children()) n += child->ActiveSelf() ? 1 : 0;
    return n;
  }
  LevelsEntity* board_ = nullptr;
};

TEST_F(Doors, SetUpShowsColourCellsAndKindParts) {
  json plain = Door("left", 9, 3, -0.82f, 2, {{0, 1}, {0, 2}, {0, 3}});
  json mech = Door("up", 15, 4, 2, 4.82f, {{2, 4}});
  mech["bOpen"] = 1;
  json star = Door("down", 20, 13, 1, -0.82f, {{1, 0}, {2, 0}});
  auto d = BuildDoors({plain, mech, star});
  // The sprite follows the record's ColorID: 3 gives door/3 and 13 gives door/13.
  EXPECT_EQ(d[0]->spriteRenderer->sprite.name, "door/3");
  EXPECT_EQ(d[2]->spriteRenderer->sprite.name, "door/13");
  EXPECT_EQ(d[0]->pointVer3s, (std::vector<Vec2i>{{0, 1}, {0, 2}, {0, 3}}));
  EXPECT_TRUE(d[0]->uiDoor->ActiveSelf());
  EXPECT_FALSE(d[0]->uiStar->ActiveSelf());
  EXPECT_FALSE(d[0]->uiSpecialOn->ActiveSelf());
  EXPECT_FALSE(d[0]->uiBing->ActiveSelf());
  EXPECT_TRUE(d[1]->uiSpecialOn->ActiveSelf());
  EXPECT_TRUE(d[1]->bOpenDoor);
  // A door recorded with bOpen starts at the end value of the dissolve, with no frames needed.
  EXPECT_FLOAT_EQ(Offset(d[1]->uiSpecialOn), 0.85f);
  EXPECT_EQ(Direction(d[1]->uiSpecialOn), 1);
  EXPECT_TRUE(d[2]->uiStar->ActiveSelf());
  // Plain walls have no door parts, and keep their own sprite.
  auto* wall = board_->GetNode()->Find("Wall")->Child(4)->GetComponent<WallEntity>();
  EXPECT_EQ(wall->spriteRenderer->sprite.name, "wall/side");
  EXPECT_TRUE(wall->pointVer3s.empty());
}

TEST_F(Doors, AnIcedMechanicalDoorIgnoresSwitchesUntilItsIceIsGone) {
  json mech = Door("right", 14, 2, 4.18f, 2, {{4, 2}});
  mech["bFreeze"] = 2;
  WallEntity* door = BuildDoors({mech})[0];
  EXPECT_FALSE(door->bOpenDoor);
  EXPECT_EQ(Label(door->uishuliang), "<sprite=2>");
  // Opening takes two steps: this call only notes the request in bOpenState, and
  // ReflushDoorState() acts on it. With ice on the door the request is kept, not dropped, so it
  // can still be served once the ice is gone.
  door->ReflushDoorOpenState();
  EXPECT_TRUE(door->bOpenState);
  door->ReflushDoorState();
  EXPECT_FALSE(door->bOpenDoor) << "ice holds the door";
  EXPECT_TRUE(door->bOpenState);

  door->DecreaseFreeze();
  EXPECT_EQ(Label(door->uishuliang), "<sprite=1>");
  EXPECT_EQ(door->uEffect->ChildCount(), 1u) << "an ice-break effect";
  door->DecreaseFreeze();
  EXPECT_EQ(door->bFreeze, 0);
  EXPECT_FALSE(door->uiBing->ActiveSelf());
  door->DecreaseFreeze();
  // The two breaks ran with no frame between them, so neither effect was done and each needed its
  // own node. The third call finds bFreeze at 0 and adds nothing.
  EXPECT_EQ(door->uEffect->ChildCount(), 2u) << "no ice left, no effect";

  // From here each call flips the door: the first opens it and clears the request, the second
  // closes it although no new request was made.
  door->ReflushDoorState();
  EXPECT_TRUE(door->bOpenDoor);
  EXPECT_FALSE(door->bOpenState);
  EXPECT_FLOAT_EQ(Offset(door->uiSpecialOn), 0.f);
  // Six frames are enough to cover the 0.05 s dissolve.
  host_.Frames(6);
  EXPECT_FLOAT_EQ(Offset(door->uiSpecialOn), 0.85f) << "dissolved open after 0.05 s";
  door->ReflushDoorState();
  EXPECT_FALSE(door->bOpenDoor);
  host_.Frames(6);
  EXPECT_FLOAT_EQ(Offset(door->uiSpecialOn), 0.f);
  host_.Frames(60);
  EXPECT_EQ(Shown(door->uEffect), 0u) << "ice-break effects go by themselves";
}

// Ice-break effects are kept hidden once done and shown again by the next break at that door,
// so a door that melts again and again builds no more of them than ever show at once.
TEST_F(Doors, AnIceBreakEffectThatHasGoneIsShownAgainByTheNextBreak) {
  json plain = Door("left", 9, 1, -0.82f, 1, {{0, 1}});
  plain["bFreeze"] = 5;
  WallEntity* door = BuildDoors({plain})[0];
  door->DecreaseFreeze();
  door->DecreaseFreeze();
  // No frame has run since the first break, so its effect is still showing and cannot be reused.
  ASSERT_EQ(door->uEffect->ChildCount(), 2u) << "two at once: two effects";
  const Ref<Node> first = door->uEffect->Child(0);
  host_.Frames(60);
  ASSERT_EQ(Shown(door->uEffect), 0u);
  door->DecreaseFreeze();
  EXPECT_EQ(door->uEffect->ChildCount(), 2u) << "no new effect while one waits hidden";
  EXPECT_EQ(Shown(door->uEffect), 1u);
  // Either hidden effect may be picked, so the test accepts both.
  EXPECT_TRUE(first->ActiveSelf() || door->uEffect->Child(1)->ActiveSelf());
  host_.Frames(60);
  EXPECT_EQ(Shown(door->uEffect), 0u) << "a reused effect goes by itself too";
}

TEST_F(Doors, IceCountsOfTenAndMoreUseOneSpritePerDigit) {
  json d = Door("left", 9, 1, -0.82f, 1, {{0, 1}});
  d["bFreeze"] = 10;
  WallEntity* door = BuildDoors({d})[0];
  // The label is built digit by digit, 10 giving sprite 1 and then sprite 0. One break later 9
  // must leave a single sprite, with no leading zero.
  EXPECT_EQ(Label(door->uishuliang), "<sprite=1><sprite=0>");
  door->DecreaseFreeze();
  EXPECT_EQ(Label(door->uishuliang), "<sprite=9>");
}

TEST_F(Doors, RightAndLeftLocksShowTheirOwnPictureAndDissolveOppositeWays) {
  json right = Door("up", 11, 1, 1, 4.82f, {{1, 4}});
  right["bLock"] = 1;
  json left = Door("up", 19, 1, 3, 4.82f, {{3, 4}});
  left["bLock"] = 5;
  auto d = BuildDoors({right, left});
  auto picture = [](WallEntity* w) { return w->uiSpecialOff->GetComponent<SpriteRenderer>()->sprite.name; };
  EXPECT_TRUE(d[0]->bLock && d[0]->bLockRight);
  EXPECT_TRUE(d[1]->bLock && !d[1]->bLockRight);
  EXPECT_EQ(picture(d[0]), "icon/lock-right");
  EXPECT_EQ(picture(d[1]), "icon/lock-left");

  // Both locks appear in place here. The right one dissolves in direction 2 with its offset going
  // from 1 to 0, the left one in direction 1.
  d[0]->ReflushDoorLock(true);
  d[1]->ReflushDoorLock(true);
  EXPECT_EQ(Direction(d[0]->uiSpecialOff), 2);
  EXPECT_EQ(Direction(d[1]->uiSpecialOff), 1);
  EXPECT_FLOAT_EQ(Offset(d[0]->uiSpecialOff), 1.f);
  host_.Frames(6);
  EXPECT_FLOAT_EQ(Offset(d[0]->uiSpecialOff), 0.f);

  // When a lock leaves, the directions swap: right now uses 1 and left uses 2. No frame runs
  // before the checks, so bLock and the picture must go at once, while the material values are set
  // on the part even though it is hidden.
  d[0]->PlayJumpAnim();
  d[1]->PlayJumpAnim();
  EXPECT_FALSE(d[0]->bLock);
  EXPECT_FALSE(d[0]->uiSpecialOff->ActiveSelf());
  EXPECT_EQ(Direction(d[0]->uiSpecialOff), 1);
  EXPECT_FLOAT_EQ(Offset(d[0]->uiSpecialOff), 1.f);
  EXPECT_EQ(Direction(d[1]->uiSpecialOff), 2);
  EXPECT_FLOAT_EQ(Offset(d[1]->uiSpecialOff), 0.f);
}

TEST_F(Doors, ALockTravelsFromTheOldDoorUnlessABoosterMovedIt) {
  json from = Door("left", 9, 1, -0.82f, 1, {{0, 1}});
  from["bLock"] = 1;
  json to = Door("left", 17, 1, -0.82f, 3, {{0, 3}});
  json mech = Door("right", 13, 1, 4.18f, 3, {{4, 3}});
  auto d = BuildDoors({from, to, mech});

  // A move takes two steps. This one marks the new door as locked and remembers the old door in
  // oldParent; ReflushDoorLock() then shows the picture, and only then does the old door lose its
  // lock.
  d[1]->ReflushDoorLockState(1, d[0]->GetNode());
  EXPECT_TRUE(d[1]->bLock && d[1]->bLockState);
  EXPECT_EQ(d[1]->oldParent, d[0]->GetNode());
  d[1]->bLockRight = true;
  d[1]->ReflushDoorLock(false);
  EXPECT_FALSE(d[1]->bLockState);
  EXPECT_TRUE(d[1]->bLock);
  EXPECT_TRUE(d[1]->uiSpecialOff->ActiveSelf());
  EXPECT_FALSE(d[1]->oldParent);
  EXPECT_FALSE(d[0]->bLock) << "the old door's lock left";
  EXPECT_FALSE(d[0]->uiSpecialOff->ActiveSelf());

  // With the booster the old door is left alone.
  d[0]->ReflushDoorLockState(1, d[1]->GetNode());
  // The argument true means a booster moved the lock. The old door keeps its picture and oldParent
  // stays set, unlike the plain move above, which cleared both.
  d[0]->ReflushDoorLock(true);
  EXPECT_TRUE(d[1]->uiSpecialOff->ActiveSelf());
  EXPECT_EQ(d[0]->oldParent, d[1]->GetNode());

  // Mechanical doors never show a lock.
  d[2]->ReflushDoorLock(false);
  EXPECT_FALSE(d[2]->uiSpecialOff->ActiveSelf());
  EXPECT_TRUE(Errors().empty());
}

TEST_F(Doors, OperationsWithoutARecordSayCWallDataIsNull) {
  // Instantiated straight from the template, the door never goes through a board build and so has
  // no cWall. Both calls must log and return without changing its state.
  Node* piece = Resources::Instantiate(*scene().Resources().LoadTemplate("door/door-up_1"), nullptr);
  auto* door = piece->GetComponent<WallEntity>();
  door->ReflushDoorState();
  door->ReflushDoorLock(false);
  EXPECT_EQ(Errors(), (std::vector<std::string>{"CWallData is null !", "CWallData is null !"}));
  EXPECT_FALSE(door->bOpenDoor);
  EXPECT_FALSE(door->uiSpecialOff->ActiveSelf() && door->bLock);
}

// EffectPath takes side, size and colour. Sides 1 to 4 are up, down, left and right, and sizes 1
// to 3 are spelt out as words. A side of 0 or a size of 0 or 4 gives an empty path.
TEST(DoorEffectPath, NamesDirectionSizeAndColour) {
  EXPECT_EQ(WallEntity::EffectPath(1, 1, 3), "effect/upone3");
  EXPECT_EQ(WallEntity::EffectPath(2, 2, 11), "effect/downtwo11");
  EXPECT_EQ(WallEntity::EffectPath(3, 3, 1), "effect/leftthree1");
  EXPECT_EQ(WallEntity::EffectPath(4, 1, 13), "effect/rightone13");
  EXPECT_EQ(WallEntity::EffectPath(0, 1, 1), "");
  EXPECT_EQ(WallEntity::EffectPath(1, 4, 1), "");
  EXPECT_EQ(WallEntity::EffectPath(1, 0, 1), "");
}

TEST_F(Doors, TheExitEffectShowsOnlyThePartsInFrontOfANarrowShape) {
  // The cells are listed out of order on purpose of the check below: (0, 2) is last in the record
  // but lies in the middle, and the middle part must be the one that shows.
  WallEntity* door = BuildDoors({Door("left", 9, 6, -0.82f, 2, {{0, 3}, {0, 1}, {0, 2}})})[0];
  door->ShowEffect(3, 1, 1, {{0, 2}}, nullptr);
  door->ShowEffect(3, 2, 3, {{0, 1}, {1, 1}, {0, 2}, {0, 3}}, nullptr);
  // Side 0 has no effect path, so this call adds no node and the count stays at two.
  door->ShowEffect(0, 1, 1, {{0, 2}}, nullptr);
  ASSERT_EQ(door->uEffect->ChildCount(), 2u);
  auto parts = [&](std::size_t i) {
    std::vector<bool> on;
    for (const Ref<Node>& p : door->uEffect->Child(i)->GetComponent<EffectDoorXiaochu>()->uEffect)
      on.push_back(p->ActiveSelf());
    return on;
  };
  EXPECT_EQ(parts(0), (std::vector<bool>{false, true, false})) << "the middle cell only";
  EXPECT_EQ(parts(1), (std::vector<bool>{true, true, true}));
  // Lengh takes the second argument of ShowEffect, 1 and then 2, and the longer shape's effect
  // also lives longer.
  EXPECT_FLOAT_EQ(door->uEffect->Child(0)->GetComponent<EffectDoorXiaochu>()->Lengh, 1.f);
  EXPECT_FLOAT_EQ(door->uEffect->Child(1)->GetComponent<EffectDoorXiaochu>()->Lengh, 2.f);
  // The refs are taken now because destroying the first effect would shift the child indexes.
  Ref<Node> shortOne = door->uEffect->Child(0), longOne = door->uEffect->Child(1);
  // 0.7 s is past the 0.6 s life of the short effect while the long one still runs; by 0.7 + 0.2 =
  // 0.9 s that one is gone too.
  host_.RunSeconds(0.7);
  EXPECT_FALSE(shortOne) << "a one-cell shape's effect lives 0.6 s";
  EXPECT_TRUE(longOne);
  host_.RunSeconds(0.2);
  EXPECT_FALSE(longOne);
}

TEST_F(Doors, AnExitEffectTheArtDoesNotHaveIsLoggedAndSkipped) {
  // No level reads with a door of colour 14; the door's record is changed after the build.
  WallEntity* door = BuildDoors({Door("up", 11, 13, 2, 4.82f, {{2, 4}})})[0];
  // ShowEffect reads the colour from the record when it is called, so the change shows in the
  // path: side 1, one cell and colour 14 make effect/upone14.
  door->cWall->ColorID = 14;
  door->ShowEffect(1, 1, 1, {{2, 4}}, nullptr);
  EXPECT_EQ(Errors(), std::vector<std::string>{"load effect path effect/upone14 is null"});
  EXPECT_EQ(door->uEffect->ChildCount(), 0u);
}

}  // namespace
}  // namespace sg::test

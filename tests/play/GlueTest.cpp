// Glued groups played with the finger: the group moves as one from a press on any member, stops
// when any member meets something, members leave by their own doors, and the rest regroup.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/LevelsEntity.h"
#include "playthrough/LevelJson.h"
#include "playthrough/Playthrough.h"
#include "screens/GameOverSystem.h"

namespace sg::play {
namespace {

constexpr int kSingle = 1;
constexpr int kNeutral = 11;

using Member = LevelJson::Member;

std::vector<Vec2i> RowPath(int fromX, int toX, int y) {
  std::vector<Vec2i> path;
  const int step = toX >= fromX ? 1 : -1;
  for (int x = fromX;; x += step) {
    path.push_back({x, y});
    if (x == toX) break;
  }
  return path;
}

/// The glued members of a group main, as its member list holds them.
std::vector<ShapeEntity*> MembersOf(const ShapeEntity& main) {
  std::vector<ShapeEntity*> out;
  for (const Ref<Node>& n : main.bChildEmbedded)
    if (ShapeEntity* s = n ? n->GetComponent<ShapeEntity>() : nullptr) out.push_back(s);
  return out;
}

Vec3 At(Vec2i cell) { return {static_cast<float>(cell.x), static_cast<float>(cell.y), 0}; }

TEST(Glue, AGroupIsDraggedAsOneFromAnyMemberAndStopsWhenAnyMemberMeetsSomething) {
  Log::SetEcho(false);
  // A 6 x 3 board; the main (colour 1) at (1, 1) with a member (colour 2) glued on its right at
  // (2, 1). Each case drags the group along row 1 by a press on the main or on the member.
  struct Case {
    const char* name;
    Vec2 grab;  // press point relative to the main's cell
    std::function<void(LevelJson&)> put;
    std::vector<Vec2i> path;  // the main's cells
    Vec2i mainStops;
  };
  const Case cases[] = {
      {"pressed on the main, the member meets the right wall", {0, 0}, [](LevelJson&) {}, RowPath(1, 6, 1), {4, 1}},
      {"pressed on the member, the member meets the right wall", {1, 0}, [](LevelJson&) {}, RowPath(1, 6, 1), {4, 1}},
      {"the member meets an obstacle", {1, 0}, [](LevelJson& l) { l.Obstacle(1, {4, 1}); }, RowPath(1, 6, 1), {2, 1}},
      {"the member meets another piece", {0, 0}, [](LevelJson& l) { l.Piece(kSingle, 3, {5, 1}); }, RowPath(1, 6, 1),
       {3, 1}},
      {"the main meets the left wall, pressed on the member", {1, 0}, [](LevelJson&) {}, RowPath(1, -2, 1), {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LevelJson level(6, 3);
    level.Glued({kSingle, 1, {1, 1}}, {{kSingle, 2, {2, 1}}});
    c.put(level);
    Playthrough play(level.Text());
    ShapeEntity* main = play.Piece(0);
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(MembersOf(*main).size(), 1u);
    ShapeEntity* member = MembersOf(*main).front();

    const MoveResult r = play.Play({0, c.path}, c.grab);
    EXPECT_EQ(r.outcome, MoveOutcome::Blocked) << r.why;
    EXPECT_EQ(r.cell, c.mainStops);
    EXPECT_EQ(main->GetNode()->Position(), At(c.mainStops));
    EXPECT_EQ(member->GetNode()->Position(), At({c.mainStops.x + 1, c.mainStops.y})) << "the member moved with it";
    EXPECT_EQ(MembersOf(*main), (std::vector<ShapeEntity*>{member})) << "still one group";
    EXPECT_EQ(play.Board()->cShapeObject.size(), play.PieceCount()) << "the member stays off the board's list";
    EXPECT_EQ(play.Board()->uiTouchShape.get(), nullptr);
  }
}

TEST(Glue, AGroupStaysDraggableAfterADragAndCarriesItsMemberAcrossTheBoard) {
  Log::SetEcho(false);
  // An L of three: the main at (0, 0), a member above it and one to its right. Three drags in
  // turn, pressed on different members; the group must hold together and keep its shape.
  LevelJson level(4, 4);
  level.Glued({kSingle, 1, {0, 0}}, {{kSingle, 2, {0, 1}}, {kSingle, 3, {1, 0}}});
  Playthrough play(level.Text());
  ShapeEntity* main = play.Piece(0);
  const std::vector<ShapeEntity*> members = MembersOf(*main);
  ASSERT_EQ(members.size(), 2u);

  const auto expectShape = [&](Vec2i mainCell) {
    EXPECT_EQ(main->GetNode()->Position(), At(mainCell));
    EXPECT_EQ(members[0]->GetNode()->Position(), At({mainCell.x, mainCell.y + 1}));
    EXPECT_EQ(members[1]->GetNode()->Position(), At({mainCell.x + 1, mainCell.y}));
    EXPECT_EQ(MembersOf(*main), members);
  };
  MoveResult r = play.Play({0, {{0, 0}, {1, 0}, {2, 0}}}, {0, 1});  // pressed on the upper member
  EXPECT_EQ(r.outcome, MoveOutcome::Stayed) << r.why;
  expectShape({2, 0});
  r = play.Play({0, {{2, 0}, {2, 1}, {2, 2}, {2, 3}}}, {1, 0});  // on the right member; the upper meets the wall
  EXPECT_EQ(r.outcome, MoveOutcome::Blocked) << r.why;
  expectShape({2, 2});
  r = play.Play({0, {{2, 2}, {1, 2}, {0, 2}}});  // on the main
  EXPECT_EQ(r.outcome, MoveOutcome::Stayed) << r.why;
  expectShape({0, 2});
}

TEST(Glue, TwoMembersLeavingInTheSameFrameWinOnceAndShowTheResultOnce) {
  Log::SetEcho(false);
  // A glued pair of colours 1 and 2 under 1-cell up doors of their colours. Either it is pushed
  // up into both doors, or it stands where both fit from the start and is only pressed and let go.
  struct Case {
    const char* name;
    int startRow;
  };
  for (const Case c : {Case{"pushed up into both doors", 0}, Case{"released where both fit", 2}}) {
    SCOPED_TRACE(c.name);
    LevelJson level(4, 3);
    level.Door(LevelJson::Up, {{1, 2}}, 1)
        .Door(LevelJson::Up, {{2, 2}}, 2)
        .Glued({kSingle, 1, {1, c.startRow}}, {{kSingle, 2, {2, c.startRow}}});
    Playthrough play(level.Text());
    ShapeEntity* main = play.Piece(0);
    const Ref<Node> mainNode = main->GetNode();
    const Ref<Node> memberNode = main->bChildEmbedded.at(0);
    const int levelBefore = play.Config().GameLevelID();
    Log::TakeLines();

    play.Press({1, static_cast<float>(c.startRow)});
    ASSERT_EQ(play.Board()->uiTouchShape.get(), main);
    HeadlessHost& host = play.Host();
    if (c.startRow == 2) {
      play.Release();  // no drag frame: the release step finds both fitting
    } else {
      for (int i = 1; i <= 20 && play.Board()->uiTouchShape; ++i) {
        host.MoveWorld({1, std::min(2.f, 0.25f * static_cast<float>(i))});
        host.Frame();
      }
    }
    EXPECT_EQ(play.Board()->uiTouchShape.get(), nullptr) << "the fit ended the drag";
    ASSERT_TRUE(mainNode && memberNode);
    EXPECT_TRUE(main->bOverTouch);
    EXPECT_TRUE(memberNode->GetComponent<ShapeEntity>()->bOverTouch) << "both leave in the same frame";
    EXPECT_TRUE(play.Board()->cShapeObject.empty());
    EXPECT_TRUE(play.Won());
    if (host.Held()) play.Release();

    play.Seconds(2);
    EXPECT_FALSE(mainNode);
    EXPECT_FALSE(memberNode);
    EXPECT_TRUE(GameOverSystem::IsShowing());
    // Each showing of the won result advances the stored level; once means by one.
    EXPECT_EQ(play.Config().GameLevelID(), levelBefore + 1);
    EXPECT_TRUE(play.Won());
  }
}

TEST(Glue, AMemberThatFitsItsDoorLeavesAloneAndTheRestRegroupAndStayDraggable) {
  Log::SetEcho(false);
  // Three in a row on a 3 x 3 board: the main (colour 1) at (0, 0) and members of colours 2 and
  // 3 at (1, 0) and (2, 0); the door of colour 2 is over one of them. The group is pushed up to
  // row 2, where that member fits its door.
  struct Case {
    const char* name;
    int doorColumn;            // the colour-2 member's column, where its door is
    bool restSplits;           // the main and the colour-3 member are no longer adjacent
  };
  for (const Case c : {Case{"the member in the middle leaves, the ends part", 1, true},
                       Case{"the member at the end leaves, the others stay glued", 2, false}}) {
    SCOPED_TRACE(c.name);
    LevelJson level(3, 3);
    const int otherColumn = c.doorColumn == 1 ? 2 : 1;
    level.Door(LevelJson::Up, {{c.doorColumn, 2}}, 2)
        .Glued({kSingle, 1, {0, 0}}, {{kSingle, 2, {c.doorColumn, 0}}, {kSingle, 3, {otherColumn, 0}}});
    Playthrough play(level.Text());
    ShapeEntity* main = play.Piece(0);
    const std::vector<ShapeEntity*> members = MembersOf(*main);
    ASSERT_EQ(members.size(), 2u);
    const Ref<Node> leaver = members[0]->GetNode();
    ShapeEntity* rest = members[1];

    const MoveResult r = play.Play({0, {{0, 0}, {0, 1}, {0, 2}}});
    EXPECT_EQ(r.outcome, MoveOutcome::Stayed) << r.why;
    ASSERT_TRUE(leaver);
    EXPECT_TRUE(leaver->GetComponent<ShapeEntity>()->bOverTouch) << "the colour-2 member is on its way out";
    EXPECT_FALSE(play.OnBoard(leaver->GetComponent<ShapeEntity>()));
    play.Seconds(Playthrough::kLeaveSeconds);
    EXPECT_FALSE(leaver) << "the colour-2 member went out through its door";
    EXPECT_FALSE(play.Won());
    EXPECT_FALSE(main->bOverTouch) << "the main stays and can be picked up again";
    EXPECT_EQ(main->GetNode()->Position(), At({0, 2}));
    EXPECT_EQ(rest->GetNode()->Position(), At({otherColumn, 2}));

    if (c.restSplits) {
      EXPECT_TRUE(MembersOf(*main).empty());
      EXPECT_EQ(rest->bMainAdhesion, 1) << "alone, it is the main of its own group";
      EXPECT_TRUE(play.OnBoard(rest));
      // The two are separate pieces now: each moves on its own.
      MoveResult m = play.Play({-1, {{2, 2}, {2, 1}, {2, 0}}});
      EXPECT_EQ(m.outcome, MoveOutcome::Stayed) << m.why;
      EXPECT_EQ(main->GetNode()->Position(), At({0, 2})) << "the old main stayed behind";
      m = play.Play({0, {{0, 2}, {1, 2}, {2, 2}}});
      EXPECT_EQ(m.outcome, MoveOutcome::Stayed) << m.why;
      EXPECT_EQ(rest->GetNode()->Position(), At({2, 0}));
    } else {
      EXPECT_EQ(MembersOf(*main), (std::vector<ShapeEntity*>{rest}));
      EXPECT_FALSE(play.OnBoard(rest));
      // Still glued: a press on the member drags both down.
      const MoveResult m = play.Play({0, {{0, 2}, {0, 1}, {0, 0}}}, {1, 0});
      EXPECT_EQ(m.outcome, MoveOutcome::Stayed) << m.why;
      EXPECT_EQ(rest->GetNode()->Position(), At({1, 0}));
    }
    EXPECT_EQ(play.Board()->cShapeObject.size(), c.restSplits ? 2u : 1u);
  }
}

TEST(Glue, AGroupStopsWhereAMemberFitsItsDoorAndTheMemberLeavesFromThatDoor) {
  Log::SetEcho(false);
  // The main (colour 1) at (1, 0) with a member (colour 2) glued on its left; the member's door
  // is on the left side at row 2. The finger sweeps up column 1 past row 2, slow or fast.
  for (const float pace : {0.25f, 0.6f, 0.9f}) {
    SCOPED_TRACE("cells per frame " + std::to_string(pace));
    LevelJson level(3, 6);
    level.Door(LevelJson::Left, {{0, 2}}, 2).Glued({kSingle, 1, {1, 0}}, {{kSingle, 2, {0, 0}}});
    Playthrough play(level.Text());
    ShapeEntity* main = play.Piece(0);
    ShapeEntity* member = MembersOf(*main).at(0);
    const Ref<Node> memberNode = member->GetNode();
    play.Press({1, 0});
    ASSERT_EQ(play.Board()->uiTouchShape.get(), main);
    HeadlessHost& host = play.Host();
    std::optional<Vec3> leftFrom;
    for (int i = 1; i <= 40 && memberNode && !leftFrom; ++i) {
      host.MoveWorld({1, std::min(5.f, pace * static_cast<float>(i))});
      host.Frame();
      if (member->bOverTouch) leftFrom = memberNode->Position();
    }
    ASSERT_TRUE(leftFrom.has_value()) << "the member never left";
    // Seen a frame into its slide out to the left: on row 2, a little left of column 0.
    EXPECT_EQ(leftFrom->y, 2) << "it leaves from the cell beside its door";
    EXPECT_GT(leftFrom->x, -0.5f);
    EXPECT_LE(leftFrom->x, 0);
    EXPECT_EQ(main->GetNode()->Position(), At({1, 2})) << "the group stopped where the member fitted";
    EXPECT_EQ(play.Board()->uiTouchShape.get(), nullptr);
    play.Release();
    play.Seconds(Playthrough::kLeaveSeconds);
    EXPECT_FALSE(memberNode);
    EXPECT_EQ(main->GetNode()->Position(), At({1, 2}));
    EXPECT_FALSE(main->bOverTouch);
  }
}

TEST(Glue, ARestingGroupBlocksOtherPiecesWithEveryMemberBeforeAndAfterItFirstMoved) {
  Log::SetEcho(false);
  // A 5 x 3 board: the group's main at (0, 2) with a member glued below it at (0, 1); a plain
  // piece is dragged left along row 1 into the member.
  for (const bool movedFirst : {false, true}) {
    SCOPED_TRACE(movedFirst ? "after the group was dragged" : "before the group was ever pressed");
    LevelJson level(5, 3);
    level.Glued({kSingle, 1, {0, 2}}, {{kSingle, 2, {0, 1}}}).Piece(kSingle, 3, {4, 1});
    Playthrough play(level.Text());
    if (movedFirst) {
      // Over and back: the member has lost its own body to the main's by now.
      ASSERT_EQ(play.Play({0, {{0, 2}, {1, 2}}}).outcome, MoveOutcome::Stayed);
      ASSERT_EQ(play.Play({0, {{1, 2}, {0, 2}}}, {0, -1}).outcome, MoveOutcome::Stayed);
    }
    const MoveResult r = play.Play({1, RowPath(4, -1, 1)});
    EXPECT_EQ(r.outcome, MoveOutcome::Blocked) << r.why;
    EXPECT_EQ(r.cell, (Vec2i{1, 1}));
  }
}

TEST(Glue, AMainLeavingAloneLeavesItsUnjoinedMembersAsSeparatePieces) {
  Log::SetEcho(false);
  // A 1 x 2 main (colour 1) at (1, 0) with single members of colours 2 and 3 on either side; its
  // door is over column 1. Pushed up, the main leaves and the members no longer touch.
  constexpr int kTall = 3;  // 1 wide, 2 high
  LevelJson level(3, 4);
  level.Door(LevelJson::Up, {{1, 3}}, 1).Glued({kTall, 1, {1, 0}}, {{kSingle, 2, {0, 0}}, {kSingle, 3, {2, 0}}});
  Playthrough play(level.Text());
  ShapeEntity* main = play.Piece(0);
  const std::vector<ShapeEntity*> members = MembersOf(*main);
  ASSERT_EQ(members.size(), 2u);

  const MoveResult r = play.Play({0, {{1, 0}, {1, 1}, {1, 2}}});
  ASSERT_EQ(r.outcome, MoveOutcome::Left) << r.why;
  EXPECT_FALSE(play.Won());
  for (ShapeEntity* m : members) {
    ASSERT_TRUE(play.OnBoard(m));
    EXPECT_EQ(m->bMainAdhesion, 1);
    EXPECT_TRUE(m->bChildEmbedded.empty());
  }
  EXPECT_EQ(members[0]->GetNode()->Position(), At({0, 2}));
  EXPECT_EQ(members[1]->GetNode()->Position(), At({2, 2}));
  // Each is a piece of its own: the right one, dragged left, stops against the left one.
  const MoveResult m = play.Play({-1, RowPath(2, -1, 2)});
  EXPECT_EQ(m.outcome, MoveOutcome::Blocked) << m.why;
  EXPECT_EQ(m.cell, (Vec2i{1, 2}));
  EXPECT_EQ(members[0]->GetNode()->Position(), At({0, 2}));
}

TEST(Glue, AColouredMemberKeepsTheLevelGoingUnderANeutralMainUntilItLeaves) {
  Log::SetEcho(false);
  // A neutral main at (0, 0) with a colour-1 member at (1, 0), and a plain colour-2 piece at
  // (3, 0); each coloured piece has an up door over its column.
  LevelJson level(4, 3);
  level.Door(LevelJson::Up, {{1, 2}}, 1)
      .Door(LevelJson::Up, {{3, 2}}, 2)
      .Glued({kSingle, kNeutral, {0, 0}}, {{kSingle, 1, {1, 0}}})
      .Piece(kSingle, 2, {3, 0});
  Playthrough play(level.Text());
  ASSERT_EQ(play.Play({1, {{3, 0}, {3, 1}, {3, 2}}}).outcome, MoveOutcome::Left);
  EXPECT_FALSE(play.Won()) << "the glued colour-1 member is still on the board";

  const MoveResult r = play.Play({0, {{0, 0}, {0, 1}, {0, 2}}});
  EXPECT_EQ(r.outcome, MoveOutcome::Stayed) << "the neutral main stays: " << r.why;
  EXPECT_TRUE(play.Won());
}

TEST(Glue, AGluedMemberInTheNotchOfAnLBlocksItsWayOutWhicheverGroupItBelongsTo) {
  Log::SetEcho(false);
  // A 3 x 4 board with a 2-cell up door of colour 1 over columns 0 and 1. An L (id 21: cells
  // (0, 0), (1, 0), (0, 1)) of colour 1 stands at (0, 2) with its edge on the door, so a press
  // and release there tries it. Its notch (1, 3) is on its way out.
  constexpr int kL = 21;
  struct Case {
    const char* name;
    std::function<void(LevelJson&)> put;
    MoveOutcome outcome;
  };
  const Case cases[] = {
      {"nothing in the notch: it leaves", [](LevelJson& l) { l.Piece(kL, 1, {0, 2}); }, MoveOutcome::Left},
      {"a resting group's member in the notch",
       [](LevelJson& l) { l.Piece(kL, 1, {0, 2}).Glued({kSingle, 3, {2, 3}}, {{kSingle, 2, {1, 3}}}); },
       MoveOutcome::Stayed},
      {"its own glued member in the notch", [](LevelJson& l) { l.Glued({kL, 1, {0, 2}}, {{kSingle, 2, {1, 3}}}); },
       MoveOutcome::Stayed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LevelJson level(3, 4);
    level.Door(LevelJson::Up, {{0, 3}, {1, 3}}, 1);
    c.put(level);
    Playthrough play(level.Text());
    const MoveResult r = play.Play({0, {{0, 2}}});
    EXPECT_EQ(r.outcome, c.outcome) << r.why;
    EXPECT_EQ(play.Won(), c.outcome == MoveOutcome::Left);
  }
}

TEST(Glue, RegroupingIsOneGreedyPassThatNeverMergesGroups) {
  Log::SetEcho(false);
  // A 1 x 2 main (colour 1) on (1, 0) and (1, 1) over its down door, with members in this
  // order: A on (0, 1), B on (2, 1) and a 3 x 1 bar C on row 2, which touches A, B and the main.
  // When the main leaves, A opens group 1 and B, apart from A, group 2; C touches both and
  // joins group 1, and B stays a piece of its own.
  constexpr int kTall = 3, kBar = 6;
  LevelJson level(3, 4);
  level.Door(LevelJson::Down, {{1, 0}}, 1)
      .Glued({kTall, 1, {1, 0}}, {{kSingle, 2, {0, 1}}, {kSingle, 3, {2, 1}}, {kBar, 4, {0, 2}}});
  Playthrough play(level.Text());
  const std::vector<ShapeEntity*> m = MembersOf(*play.Piece(0));
  ASSERT_EQ(m.size(), 3u);
  ShapeEntity *a = m[0], *b = m[1], *c = m[2];

  ASSERT_EQ(play.Play({0, {{1, 0}}}).outcome, MoveOutcome::Left);
  EXPECT_EQ(MembersOf(*a), (std::vector<ShapeEntity*>{c}));
  EXPECT_EQ(c->uMainAdhesionObject.get(), a->GetNode());
  EXPECT_TRUE(MembersOf(*b).empty());
  EXPECT_EQ(b->bMainAdhesion, 1);
  EXPECT_TRUE(play.OnBoard(a) && play.OnBoard(b) && !play.OnBoard(c));
  const auto shownMarkers = [](const ShapeEntity& s) {
    return std::count_if(s.uAdhesionList.begin(), s.uAdhesionList.end(), [](const Ref<Node>& n) { return n->ActiveSelf(); });
  };
  EXPECT_EQ(shownMarkers(*a), 1) << "A's one joint, with C above it";

  // B goes down alone; A takes C with it.
  EXPECT_EQ(play.Play({-1, {{2, 1}, {2, 0}}}).outcome, MoveOutcome::Stayed);
  EXPECT_EQ(c->GetNode()->Position(), At({0, 2}));
  const MoveResult r = play.Play({-1, {{0, 1}, {0, 0}}});
  EXPECT_EQ(r.outcome, MoveOutcome::Stayed) << r.why;
  EXPECT_EQ(c->GetNode()->Position(), At({0, 1}));
  EXPECT_EQ(b->GetNode()->Position(), At({2, 0}));
}

TEST(Glue, DeletingAMemberPutsItOnTheBoardAndRegroupsTheRestAroundTheMain) {
  Log::SetEcho(false);
  // Three in a row: the main on (0, 0), members on (1, 0) and (2, 0). Taking the middle one off
  // leaves the last one apart from the main, a group of its own.
  LevelJson level(4, 3);
  level.Glued({kSingle, 1, {0, 0}}, {{kSingle, 2, {1, 0}}, {kSingle, 3, {2, 0}}});
  Playthrough play(level.Text());
  ShapeEntity* main = play.Piece(0);
  const std::vector<ShapeEntity*> m = MembersOf(*main);
  ASSERT_EQ(m.size(), 2u);
  main->DeleteChildShape(m[0]->GetNode());
  EXPECT_TRUE(MembersOf(*main).empty());
  EXPECT_TRUE(play.OnBoard(m[0])) << "on the board for whoever removes it";
  EXPECT_TRUE(play.OnBoard(m[1]));
  EXPECT_EQ(m[1]->bMainAdhesion, 1);
  EXPECT_EQ(m[1]->uMainAdhesionObject.get(), nullptr);
  EXPECT_TRUE(std::none_of(main->uAdhesionList.begin(), main->uAdhesionList.end(),
                           [](const Ref<Node>& n) { return n->ActiveSelf(); }))
      << "no joints left to draw";
  const MoveResult r = play.Play({0, {{0, 0}, {0, 1}}});
  EXPECT_EQ(r.outcome, MoveOutcome::Stayed) << r.why;
  EXPECT_EQ(m[1]->GetNode()->Position(), At({2, 0})) << "the main moves alone";
}

}  // namespace
}  // namespace sg::play

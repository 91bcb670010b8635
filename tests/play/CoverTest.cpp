// Covers played with the finger: a covered piece is hidden and takes no press, every departure
// lowers every cover's count 0.06 s later, and a used-up cover reveals what lay under it.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/LevelsEntity.h"
#include "platform/Node.h"
#include "platform/Ui.h"
#include "playthrough/LevelJson.h"
#include "playthrough/Playthrough.h"

namespace sg::play {
namespace {

constexpr int kSingle = 1;
constexpr int kCover1x1 = 24;
constexpr int kCover2x1 = 27;
constexpr int kWide = 4;  // 2 x 1
constexpr int kNeutral = 11;

nlohmann::ordered_json Count(int n) { return {{"CoverCount", n}}; }

bool Visible(const ShapeEntity& s) { return s.spriteRenderer && s.spriteRenderer->GetNode()->ActiveInHierarchy(); }

std::string Label(const Ref<Node>& n) {
  const Text* t = n ? n->GetComponent<Text>() : nullptr;
  return t ? t->text : "<none>";
}

/// A 5 x 4 board whose top row has an up door of colour 2 over column 4; `leavers` singles of
/// colour 2 stand in column 4 from the bottom, each ready to leave by one drag up the column.
LevelJson Board(int leavers) {
  LevelJson level(5, 4);
  level.Door(LevelJson::Up, {{4, 3}}, 2);
  for (int i = 0; i < leavers; ++i) level.Piece(kSingle, 2, {4, 3 - i});
  return level;
}

/// Sends the top leaver in column 4 out through its door and lets the cover steps run.
void OneDeparture(Playthrough& play, int leaverRow) {
  std::vector<Vec2i> path;
  for (int y = leaverRow; y <= 3; ++y) path.push_back({4, y});
  const MoveResult r = play.Play({-1, path});
  ASSERT_EQ(r.outcome, MoveOutcome::Left) << r.why;
  play.Seconds(0.1);
}

TEST(Cover, AHiddenPieceListedBeforeItsCoverTakesNoPressUntilTheCoverGoes) {
  Log::SetEcho(false);
  // The covered single (colour 1) comes first in the file, so its press boxes would be found
  // before the cover's. A left door of colour 1 beside it: once picked it could leave at once.
  LevelJson level = Board(1);
  level.Door(LevelJson::Left, {{0, 1}}, 1);
  level.Piece(kSingle, 1, {0, 1}).Piece(kCover1x1, kNeutral, {0, 1}, Count(1));
  Playthrough play(level.Text());
  ShapeEntity* hidden = play.Piece(1);
  const Ref<ShapeEntity> cover = play.Piece(2);  // goes when used up
  ASSERT_TRUE(hidden && cover);
  EXPECT_FALSE(Visible(*hidden));

  for (const Vec2 grab : {Vec2{0, 0}, Vec2{0.45f, 0.45f}}) {  // the centre and a cell corner
    SCOPED_TRACE(grab.x);
    const MoveResult r = play.Play({1, {{0, 1}, {0, 2}}}, grab);
    EXPECT_EQ(r.outcome, MoveOutcome::NotPicked) << r.why;
    EXPECT_EQ(Playthrough::CellOf(*hidden), (Vec2i{0, 1}));
    EXPECT_TRUE(play.OnBoard(hidden));
  }
  // A press on the lid picks nothing either, and the lid stays put.
  EXPECT_EQ(play.Play({2, {{0, 1}, {1, 1}, {2, 1}}}).outcome, MoveOutcome::NotPicked);
  EXPECT_EQ(Playthrough::CellOf(*cover.get()), (Vec2i{0, 1}));

  OneDeparture(play, 3);
  EXPECT_FALSE(play.OnBoard(cover.get()));
  EXPECT_TRUE(Visible(*hidden));
  const MoveResult out = play.Play({1, {{0, 1}, {-1, 1}}});
  EXPECT_EQ(out.outcome, MoveOutcome::Left) << out.why;
  EXPECT_TRUE(play.Won());
}

TEST(Cover, CountsGoDownOnePerDepartureAndAPieceUnderTwoCoversWaitsForBoth) {
  Log::SetEcho(false);
  // A wide piece (colour 1) on (0, 0) and (1, 0) under a 1x1 cover of count 1 on (0, 0) and a
  // 2x1 cover of count 3 on both cells. Three leavers go out one after the other.
  LevelJson level = Board(3);
  level.Piece(kWide, 1, {0, 0}).Piece(kCover1x1, kNeutral, {0, 0}, Count(1)).Piece(kCover2x1, kNeutral, {0, 0}, Count(3));
  Playthrough play(level.Text());
  ShapeEntity* wide = play.Piece(3);
  const Ref<ShapeEntity> small = play.Piece(4);  // the covers go when used up
  const Ref<ShapeEntity> big = play.Piece(5);
  ASSERT_TRUE(wide && small && big);
  EXPECT_EQ(Label(big->uCoverCount), "<sprite=3>");

  OneDeparture(play, 3);
  EXPECT_FALSE(play.OnBoard(small.get())) << "count 1 goes at the first departure";
  EXPECT_EQ(big->mCoverCount, 2);
  EXPECT_EQ(Label(big->uCoverCount), "<sprite=2>");
  EXPECT_FALSE(Visible(*wide)) << "still under the other cover";
  EXPECT_EQ(play.Play({3, {{0, 0}, {0, 1}}}).outcome, MoveOutcome::NotPicked);

  OneDeparture(play, 2);
  EXPECT_EQ(big->mCoverCount, 1);
  EXPECT_FALSE(Visible(*wide));

  OneDeparture(play, 1);
  EXPECT_FALSE(play.OnBoard(big.get()));
  EXPECT_TRUE(Visible(*wide));
  EXPECT_TRUE(wide->mCoverParent.empty());
  const MoveResult r = play.Play({3, {{0, 0}, {0, 1}, {0, 2}}});
  EXPECT_EQ(r.outcome, MoveOutcome::Stayed) << r.why;
}

TEST(Cover, ARevealedPieceShowsItsHazardsAsTheyStand) {
  Log::SetEcho(false);
  // One covered single (colour 1) on (1, 1) with a hazard; its cover goes with one count step
  // of `cost` layers: 1 for a departure, more for a hairdryer pass that removed that many.
  struct Case {
    const char* name;
    nlohmann::ordered_json hazard;
    int coverCount;
    int cost;
    std::function<void(ShapeEntity&)> check;
  };
  const Case cases[] = {
      {"ice, the count landing on 0: no melt", {{"Freeze", 2}}, 1, 1,
       [](ShapeEntity& s) {
         EXPECT_EQ(s.bFreeze, 2);
         EXPECT_TRUE(s.uFreeze->ActiveSelf());
         EXPECT_EQ(Label(s.uFreezeCount), "<sprite=2>");
         EXPECT_FALSE(s.bMoveShape);
       }},
      {"ice, count 2 after five removed (-3): one step only", {{"Freeze", 2}}, 2, 5,
       [](ShapeEntity& s) {
         EXPECT_EQ(s.bFreeze, 1);
         EXPECT_EQ(Label(s.uFreezeCount), "<sprite=1>");
         EXPECT_FALSE(s.bMoveShape);
       }},
      {"ice of one, overshot: melted and free", {{"Freeze", 1}}, 1, 2,
       [](ShapeEntity& s) {
         EXPECT_EQ(s.bFreeze, 0);
         EXPECT_FALSE(s.uFreeze->ActiveSelf());
         EXPECT_TRUE(s.bMoveShape);
       }},
      {"a lock", {{"Lock", 2}}, 1, 1,
       [](ShapeEntity& s) {
         EXPECT_TRUE(s.uLockRoot->ActiveSelf());
         EXPECT_EQ(Label(s.uLockCount), "2");
         EXPECT_FALSE(s.bMoveShape);
       }},
      {"an arrow, a star and a key", {{"Arrow", 1}, {"Starsign", 1}, {"Key", 1}}, 1, 1,
       [](ShapeEntity& s) {
         EXPECT_TRUE(s.uArrow->ActiveSelf());
         EXPECT_TRUE(s.uStarsign->ActiveSelf());
         EXPECT_TRUE(s.uKey->ActiveSelf());
         EXPECT_TRUE(s.bMoveShape);
       }},
      {"a rope", {{"eRope", {3}}}, 1, 1,
       [](ShapeEntity& s) {
         EXPECT_TRUE(s.uRopeRoot->ActiveSelf());
         EXPECT_FALSE(s.bMoveShape);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LevelJson level = Board(1);
    level.Piece(kSingle, 1, {1, 1}, c.hazard).Piece(kCover1x1, kNeutral, {1, 1}, Count(c.coverCount));
    Playthrough play(level.Text());
    ShapeEntity* under = play.Piece(1);
    ASSERT_NE(under, nullptr);
    for (const Ref<Node>* icon : {&under->uFreeze, &under->uLockRoot, &under->uArrow, &under->uStarsign, &under->uKey,
                                  &under->uRopeRoot})
      EXPECT_FALSE(*icon && (*icon)->ActiveSelf()) << "an icon shows while covered";
    play.Press({2, 3});  // the first touch, on an empty cell, starts the level
    play.Release();
    play.Board()->ReflushCoverShape(c.cost);
    play.Frames(2);
    EXPECT_TRUE(under->Covered()) << "the step waits 0.06 s";
    play.Seconds(0.1);
    ASSERT_FALSE(under->Covered());
    EXPECT_TRUE(Visible(*under));
    c.check(*under);
  }
}

TEST(Cover, ACoveredGroupAndACoveredCarrierComeBackWhole) {
  Log::SetEcho(false);
  // A 2x1 cover over a glued pair on (0, 0) and (1, 0), and a 1x1 cover over a carrier on
  // (2, 0); both go with the first departure.
  LevelJson level = Board(1);
  level.Glued({kSingle, 1, {0, 0}}, {{kSingle, 3, {1, 0}}}).Piece(kCover2x1, kNeutral, {0, 0}, Count(1));
  nlohmann::ordered_json carried = {{"Embedded", 1},
                                    {"Children",
                                     {{{"point", {{"x", "0"}, {"y", "0"}, {"z", "0"}}},
                                       {"ColorID", 3},
                                       {"ShapeID", kSingle},
                                       {"ShapeScale", {{"x", "1"}, {"y", "1"}, {"z", "1"}}}}}}};
  level.Piece(kSingle, 2, {2, 0}, carried).Piece(kCover1x1, kNeutral, {2, 0}, Count(1));
  Playthrough play(level.Text());
  ShapeEntity* main = play.Piece(1);
  ShapeEntity* carrier = play.Piece(3);
  ASSERT_TRUE(main && carrier && main->bChildEmbedded.size() == 1);
  ShapeEntity* member = main->bChildEmbedded.front()->GetComponent<ShapeEntity>();
  EXPECT_FALSE(Visible(*main) || Visible(*member));
  EXPECT_FALSE(main->uAdhesionRoot->ActiveSelf());
  EXPECT_FALSE(carrier->childroot->ActiveSelf());
  EXPECT_EQ(play.Play({1, {{0, 0}, {0, 1}}}, {1, 0}).outcome, MoveOutcome::NotPicked) << "not through the member";

  OneDeparture(play, 3);
  EXPECT_TRUE(Visible(*main) && Visible(*member));
  EXPECT_TRUE(main->uAdhesionRoot->ActiveSelf());
  EXPECT_TRUE(carrier->childroot->ActiveSelf());
  const MoveResult r = play.Play({1, {{0, 0}, {0, 1}, {0, 2}}}, {1, 0});
  EXPECT_EQ(r.outcome, MoveOutcome::Stayed) << r.why;
  EXPECT_EQ(Playthrough::CellOf(*member), (Vec2i{1, 2})) << "the pair moves as one again";
}

TEST(Cover, ALockCountedOutUnderACoverStaysGoneAndABombStartsOnlyAtTheReveal) {
  Log::SetEcho(false);
  // A covered single (colour 1) on (1, 1) with a lock of 1 and a 30 s bomb; the cover (count 1)
  // goes with the first departure, a leaver carrying a key.
  LevelJson level(5, 4);
  level.Door(LevelJson::Up, {{4, 3}}, 2)
      .Piece(kSingle, 2, {4, 2}, {{"Key", 1}})
      .Piece(kSingle, 1, {1, 1}, {{"Lock", 1}, {"Boom", 30}})
      .Piece(kCover1x1, kNeutral, {1, 1}, Count(1));
  Playthrough play(level.Text());
  ShapeEntity* under = play.Piece(1);
  ASSERT_NE(under, nullptr);
  play.Press({2, 3});  // the first touch starts the clock and the bombs
  play.Release();
  play.Seconds(2);
  EXPECT_FALSE(play.GetScene().IsRoutineRunning(under->boomCoro)) << "no countdown under a cover";
  EXPECT_EQ(under->bBoom, 30);

  OneDeparture(play, 2);
  ASSERT_FALSE(under->Covered());
  EXPECT_EQ(under->bLock, 0);
  EXPECT_FALSE(under->uLockRoot->ActiveSelf()) << "the key opened it while it was covered";
  EXPECT_TRUE(under->uBoom->ActiveSelf());
  EXPECT_TRUE(play.GetScene().IsRoutineRunning(under->boomCoro));
  play.Seconds(2.05);
  EXPECT_EQ(under->bBoom, 28) << "counting from the reveal";
  EXPECT_TRUE(under->bMoveShape);
}

}  // namespace
}  // namespace sg::play

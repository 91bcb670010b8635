// Hazard counts out of range in a level record: the record is refused with one error naming the
// field, or, where the game has a sound reading of it, played that way.

#include <gtest/gtest.h>

#include <string>

#include "board/LevelsEntity.h"
#include "board/WallEntity.h"
#include "data/LevelConfigReader.h"
#include "platform/Log.h"
#include "playthrough/LevelJson.h"
#include "playthrough/Playthrough.h"

namespace sg::play {
namespace {

using nlohmann::ordered_json;

/// A 3 x 3 level with one piece carrying `piece` and its top door carrying `door`.
std::string Level(const ordered_json& piece, const ordered_json& door = {}) {
  LevelJson level(3, 3);
  // The piece has colour 1 like the door, and both are valid until an extra field is merged in, so
  // a refusal can only come from that field. As the sole piece it is reported as shapeDatas[0];
  // the door is wallDatas[9], after nine other wall entries.
  level.Door(LevelJson::Up, {{1, 2}}, 1, LevelJson::DoorKind::Plain, door).Piece(1, 1, {1, 1}, piece);
  return level.Text();
}

TEST(HazardInput, CountsOutOfRangeAreRefusedNamingTheField) {
  struct Case {
    const char* name;
    std::string text;
    std::string error;
  };
  // Each record breaks one rule. A bad rope is named by its own index: {2, 0} fails at eRope[1],
  // and {3, 3} at the second 3, not the first. The seven ropes are distinct valid colours, so only
  // their number is wrong and the error names the whole field.
  const Case cases[] = {
      {"negative ice", Level({{"Freeze", -1}}), "shapeDatas[0].Freeze: is negative"},
      {"a million ice", Level({{"Freeze", 1000000}}), "shapeDatas[0].Freeze: is above 999"},
      {"negative lock", Level({{"Lock", -2}}), "shapeDatas[0].Lock: is negative"},
      {"bomb of -5 seconds", Level({{"Boom", -5}}), "shapeDatas[0].Boom: is negative"},
      {"rope colour 0", Level({{"eRope", {2, 0}}}), "shapeDatas[0].eRope[1]: is not a colour (1..13)"},
      {"rope colour 99", Level({{"eRope", {99}}}), "shapeDatas[0].eRope[0]: is not a colour (1..13)"},
      {"a rope colour twice", Level({{"eRope", {3, 3}}}), "shapeDatas[0].eRope[1]: repeats colour 3"},
      {"seven ropes", Level({{"eRope", {1, 2, 3, 4, 5, 6, 7}}}), "shapeDatas[0].eRope: has more than 6 ropes"},
      {"scissors colour 14", Level({{"Scissors", 14}}), "shapeDatas[0].Scissors: is not a colour (1..13)"},
      {"negative door ice", Level({}, {{"bFreeze", -3}}), "wallDatas[9].bFreeze: is negative"},
      {"negative door lock", Level({}, {{"bLock", -1}}), "wallDatas[9].bLock: is negative"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(ParseLevelConfig(c.text, error).has_value());
    // Compared whole, so a second error or extra text would fail the case too.
    EXPECT_EQ(error, c.error);
  }
  // The largest counts the labels show are accepted.
  std::string error;
  // Each value sits exactly on its limit: 999 for the counts, six for the ropes.
  EXPECT_TRUE(ParseLevelConfig(Level({{"Freeze", 999}, {"Lock", 999}, {"Boom", 999}, {"eRope", {1, 2, 3, 4, 5, 6}}}), error))
      << error;
}

TEST(HazardInput, ABombOfZeroIsNoBombAndALockOnAMechanicalDoorIsIgnored) {
  Log::SetEcho(false);
  LevelJson level(3, 3);
  // Both doors ask for a lock, so the plain one shows that bLock 1 works and only the door kind
  // makes the difference. The mechanical door starts open and shares the piece's colour; the left
  // door has another colour.
  level.Door(LevelJson::Up, {{1, 2}}, 1, LevelJson::DoorKind::Mechanical, {{"bOpen", 1}, {"bLock", 1}})
      .Door(LevelJson::Left, {{0, 0}}, 2, LevelJson::DoorKind::Plain, {{"bLock", 1}})
      .Piece(1, 1, {1, 1}, {{"Boom", 0}});
  Playthrough play(level.Text());
  // Fatal, because the lines below dereference the board.
  ASSERT_NE(play.Board(), nullptr);
  const WallEntity& mechanical = *play.Board()->cDoorObject.at(LevelJson::Up).front()->GetComponent<WallEntity>();
  EXPECT_FALSE(mechanical.bLock);
  EXPECT_EQ(play.Board()->cLockObject.size(), 1u) << "only the plain door's lock travels";
  ShapeEntity* piece = play.Piece(0);
  EXPECT_EQ(piece->bBoom, 0);
  EXPECT_FALSE(piece->uBoom->ActiveSelf());
  // The piece goes from its own cell (1, 1) up to (1, 2), the cell at the top door. A lock kept
  // there would hold it back.
  EXPECT_TRUE(play.Play({0, {{1, 1}, {1, 2}}}).LeftBoard()) << "the open mechanical door takes the piece";
}

}  // namespace
}  // namespace sg::play

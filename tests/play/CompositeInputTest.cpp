// Level files with broken glued groups, carriers or covers: the level is refused with one error
// line naming the field, and the game goes on; nothing crashes or hangs.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/LevelsEntity.h"
#include "playthrough/LevelJson.h"
#include "playthrough/Playthrough.h"

namespace sg::play {
namespace {

constexpr int kSingle = 1;
constexpr int kTall = 3;  // 1 x 2
constexpr int kCover = 24;

using Json = nlohmann::ordered_json;

// Builds the JSON of one child shape. Coordinates and scale are written as strings, while the
// colour and shape ids are numbers.
Json Record(int id, int colour, Vec2i at) {
  return {{"point", {{"x", std::to_string(at.x)}, {"y", std::to_string(at.y)}, {"z", "0"}}},
          {"ColorID", colour},
          {"ShapeID", id},
          {"ShapeScale", {{"x", "1"}, {"y", "1"}, {"z", "1"}}}};
}

// Takes the collected log lines and keeps the errors' text; lines of other levels are dropped, so
// a second call sees only what was logged since.
std::vector<std::string> ErrorLines() {
  std::vector<std::string> out;
  for (const LogLine& line : Log::TakeLines())
    if (line.level == LogLine::Level::Error) out.push_back(line.text);
  return out;
}

TEST(CompositeInput, BrokenGroupsCarriersAndCoversAreRefusedWithOneLineNamingTheField) {
  Log::SetEcho(false);
  // A 5 x 5 board; piece 0 is the one spoilt, piece 1 a plain single on (4, 4).
  struct Case {
    const char* name;
    // Adds the spoilt piece to an empty level, which makes it shapeDatas[0] in the expected line.
    std::function<void(LevelJson&)> put;
    const char* line;  // after "level 1 build stopped: "
  };
  // Embedded 2 marks a piece whose children are glued to it as members of a group.
  const auto glued = [](std::vector<Json> children) {
    return Json{{"Embedded", 2}, {"Children", std::move(children)}};
  };
  // Embedded 1 marks a carrier; Json::array keeps its single child wrapped in an array.
  const auto carried = [](Json child) { return Json{{"Embedded", 1}, {"Children", Json::array({std::move(child)})}}; };
  // Each case breaks one rule, and the index in its line names the culprit. In the first, the
  // member on (1, 0) touches the main on (0, 0) but the one on (3, 0) touches neither, so
  // Children[1] is named. In the second, the 1 x 2 main fills (0, 0) and (0, 1), so a member on
  // (0, 1) overlaps it.
  const Case cases[] = {
      {"a member apart from its group",
       [&](LevelJson& l) { l.Piece(kSingle, 1, {0, 0}, glued({Record(kSingle, 2, {1, 0}), Record(kSingle, 3, {3, 0})})); },
       "shapeDatas[0].Children[1].point: does not touch its group"},
      {"a member on its main's cell",
       [&](LevelJson& l) { l.Piece(kTall, 1, {0, 0}, glued({Record(kSingle, 2, {0, 1})})); },
       "shapeDatas[0].Children[0].point: overlaps its group's main"},
      {"a member on another member",
       [&](LevelJson& l) { l.Piece(kSingle, 1, {0, 0}, glued({Record(kSingle, 2, {1, 0}), Record(kSingle, 3, {1, 0})})); },
       "shapeDatas[0].Children[1].point: overlaps member 0 of its group"},
      {"a member on another piece",
       [&](LevelJson& l) { l.Piece(kSingle, 1, {3, 4}, glued({Record(kSingle, 2, {4, 4})})); },
       "shapeDatas[0].Children[0].point: overlaps shapeDatas[1]"},
      {"a member with children of its own",
       [&](LevelJson& l) {
         // The member itself is placed properly, touching its main, so that its own children are
         // the only thing to refuse.
         Json child = Record(kSingle, 2, {1, 0});
         child["Embedded"] = 2;
         child["Children"] = Json::array({Record(kSingle, 3, {2, 0})});
         l.Piece(kSingle, 1, {0, 0}, glued({child}));
       },
       "shapeDatas[0].Children[0].Embedded: is set: a glued member holds no children of its own"},
      {"a carrier inside a carrier",
       [&](LevelJson& l) {
         // The child has no Children list: setting Embedded is enough to have it refused.
         Json child = Record(kSingle, 2, {0, 0});
         child["Embedded"] = 1;
         l.Piece(kSingle, 1, {0, 0}, carried(child));
       },
       "shapeDatas[0].Children[0].Embedded: is set: an embedded child carries nothing itself"},
      {"a cover inside a carrier", [&](LevelJson& l) { l.Piece(kSingle, 1, {0, 0}, carried(Record(kCover, 2, {0, 0}))); },
       "shapeDatas[0].Children[0].ShapeID: is a cover shape, which no carrier holds"},
      {"a glued cover", [&](LevelJson& l) { l.Piece(kSingle, 1, {0, 0}, glued({Record(kCover, 2, {1, 0})})); },
       "shapeDatas[0].Children[0].ShapeID: is a cover shape, which cannot be glued"},
      {"a cover count of 0", [](LevelJson& l) { l.Piece(kCover, 11, {0, 0}, {{"CoverCount", 0}}); },
       "shapeDatas[0].CoverCount: is below 1 on a cover shape"},
      {"a cover count of -3", [](LevelJson& l) { l.Piece(kCover, 11, {0, 0}, {{"CoverCount", -3}}); },
       "shapeDatas[0].CoverCount: is below 1 on a cover shape"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LevelJson level(5, 5);
    c.put(level);
    // Added after the spoilt piece to become shapeDatas[1]. One case glues a member onto this
    // cell, so the overlap check must also see pieces listed later.
    level.Piece(kSingle, 4, {4, 4});
    // Empties the log, so that the lines read below come from this level alone.
    Log::TakeLines();
    Playthrough play(level.Text());
    // Each build of the level says the one line (the harness builds a refused level twice).
    const std::vector<std::string> lines = ErrorLines();
    // The loop below would pass on an empty list, so at least one line is required first.
    ASSERT_FALSE(lines.empty());
    for (const std::string& line : lines) EXPECT_EQ(line, std::string("level 1 build stopped: ") + c.line);
    EXPECT_FALSE(play.Map().bStart) << "a refused level is never played";
    // A press and release on the middle cell must do no harm when the level was refused.
    play.Press({2, 2});
    play.Release();
    play.Seconds(0.5);  // the game runs on without a board in play
  }
}

TEST(CompositeInput, ACoverOverNothingCountsDownAndGoesLikeAnyOther) {
  Log::SetEcho(false);
  LevelJson level(3, 3);
  // The cover is piece 0 and lies over an empty cell; the single is piece 1 and already stands in
  // the door's cell. Count 1 means that its departure alone uses the cover up.
  level.Door(LevelJson::Up, {{2, 2}}, 1).Piece(kCover, 11, {0, 0}, {{"CoverCount", 1}}).Piece(kSingle, 1, {2, 2});
  Log::TakeLines();
  Playthrough play(level.Text());
  EXPECT_TRUE(ErrorLines().empty());
  // The path is only the piece's own cell: it is picked up and leaves without having to travel.
  ASSERT_EQ(play.Play({1, {{2, 2}}}).outcome, MoveOutcome::Left);
  // Zero means that the cover has left the list as well as the single; a cover left behind would
  // still be counted.
  EXPECT_EQ(play.Board()->cShapeObject.size(), 0u);
  EXPECT_TRUE(play.Won());
}

}  // namespace
}  // namespace sg::play

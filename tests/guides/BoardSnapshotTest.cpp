// The hint reads the board through its snapshot: at a level's start the snapshot must be the
// level file itself, as the solver reads it, for every shipped level.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "Puzzle.h"
#include "data/LevelConfigReader.h"
#include "guides/BoardSnapshot.h"
#include "platform/Log.h"
#include "playthrough/Playthrough.h"

namespace sg::testing {
namespace {

// Each level's text takes two roads that must meet: parsed and turned straight into a Puzzle, and
// played into a live board whose snapshot goes through the same FromLevel. The pieces and doors of
// both puzzles are then rendered as text and compared index by index, so a changed order fails
// just as a changed field does.
std::string LevelText(int level) {
  std::ifstream in(std::string(SLIDEGATE_RESOURCES) + "/Config/level" + std::to_string(level) + ".json");
  std::stringstream text;
  // A file that could not be opened inserts nothing here, so the caller gets an empty string and
  // no error.
  text << in.rdbuf();
  return text.str();
}

/// What the solver sees of a piece.
std::string Seen(const levels::PuzzlePiece& p) {
  // Sorted in a copy, so the same ropes listed in another order give the same text.
  std::vector<int> ropes = p.ropes;
  std::sort(ropes.begin(), ropes.end());
  std::string out = std::to_string(p.record) + "/" + std::to_string(p.child) + " shape " + std::to_string(p.shapeId) +
                    " colour " + std::to_string(p.colour) + " at " + std::to_string(p.start.x) + "," + std::to_string(p.start.y) +
                    " arrow " + std::to_string(p.arrow) + " star " + std::to_string(p.star) + " ice " + std::to_string(p.freeze) +
                    " lock " + std::to_string(p.lock) + " key " + std::to_string(p.key) + " scissors " + std::to_string(p.scissors) +
                    " bomb " + std::to_string(p.boom) + " cover " + std::to_string(p.coverCount) + " glue " + std::to_string(p.glue) +
                    " carrier " + std::to_string(p.carrier) + " ropes";
  for (int r : ropes) out += " " + std::to_string(r);
  return out;
}

std::string Seen(const levels::PuzzleDoor& d) {
  return std::to_string(d.side) + ":" + std::to_string(d.sideIndex) + " colour " + std::to_string(d.colour) + " open " +
         std::to_string(d.open) + " ice " + std::to_string(d.freeze) + " lock " + std::to_string(d.lock);
}

TEST(BoardSnapshot, AtTheStartOfEveryShippedLevelItIsTheLevelAsTheSolverReadsIt) {
  Log::SetEcho(false);
  for (int level = 1; level <= 300; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    const std::string text = LevelText(level);
    std::string error;
    const std::optional<LevelConfig> file = ParseLevelConfig(text, error);
    ASSERT_TRUE(file) << error;
    const std::optional<levels::Puzzle> expected = levels::Puzzle::FromLevel(*file, error);
    ASSERT_TRUE(expected) << error;
    // Built from the same text, with no move made before the snapshot, so both sides describe the
    // start.
    play::Playthrough play(text, {.level = level});
    ASSERT_NE(play.Board(), nullptr);
    std::string why;
    const std::optional<BoardSnapshot> snap = SnapshotBoard(*play.Board(), why);
    ASSERT_TRUE(snap) << why;
    const std::optional<levels::Puzzle> seen = levels::Puzzle::FromLevel(snap->level, error);
    ASSERT_TRUE(seen) << error;
    // The sizes must match before the loop, which indexes both lists by the length of one.
    ASSERT_EQ(seen->Pieces().size(), expected->Pieces().size());
    for (std::size_t i = 0; i < seen->Pieces().size(); ++i) EXPECT_EQ(Seen(seen->Pieces()[i]), Seen(expected->Pieces()[i]));
    ASSERT_EQ(seen->Doors().size(), expected->Doors().size());
    for (std::size_t i = 0; i < seen->Doors().size(); ++i) EXPECT_EQ(Seen(seen->Doors()[i]), Seen(expected->Doors()[i]));
    // The EXPECTs above let a level report all its differences; stopping here keeps later levels
    // from burying them.
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace sg::testing

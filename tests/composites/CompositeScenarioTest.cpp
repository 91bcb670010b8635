// Carriers and covers played by the real binary on the scenario files in scenarios/: a whole
// level won where the carrier must leave first to free its child, and one where a cover is
// counted down departure by departure before the piece under it can go.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

#include "support/ScenarioBinary.h"

namespace sg::testing {
namespace {

using nlohmann::json;

const std::filesystem::path kScenarios = std::filesystem::path(SLIDEGATE_TESTS_DIR) / "composites" / "scenarios";

class CompositeScenarios : public ::testing::Test {
 protected:
  ScenarioBinary::Dumps PlayFile(const std::string& name) const {
    return binary_.Play(ScenarioBinary::Load(kScenarios / (name + ".json")));
  }

  ScenarioBinary binary_{"composites"};
};

/// The board's shape of `colour`, or null when none is left.
json Piece(const json& dump, int colour) {
  for (const json& s : dump["board"]["shapes"])
    if (s["ColorID"] == colour) return s;
  return nullptr;
}

bool Won(const json& dump) { return dump["run"]["gameRunState"] == 1 && dump["board"]["chackWin"] == true; }

TEST_F(CompositeScenarios, TheCarrierLeavesFirstAndItsChildGoesFromTheCellItLeftFrom) {
  auto d = PlayFile("carrier_frees_child_win");
  ASSERT_EQ(d.size(), 4u);
  const json carrier = Piece(d["start"], 1);
  EXPECT_EQ(carrier["bEmbedded"], 1);
  EXPECT_TRUE(Piece(d["start"], 2).is_null()) << "the child waits hidden, off the board's list";

  // Two frames after the carrier's release it is still sliding out; its child already lies on
  // the cell it left from, and is picked and sent out at once.
  const json& freed = d["carrier gone"];
  EXPECT_TRUE(Piece(freed, 1).is_null());
  ASSERT_FALSE(Piece(freed, 2).is_null());
  EXPECT_EQ(Piece(freed, 2)["cells"], json::parse("[[1, 2]]"));
  EXPECT_EQ(Piece(freed, 2)["bMoveShape"], true);
  EXPECT_FALSE(Won(freed));

  EXPECT_TRUE(Piece(d["child out"], 2).is_null());
  EXPECT_TRUE(Won(d["child out"]));
  EXPECT_EQ(d["result"]["screens"], json::array({"GameLevelSystem", "GameOverSystem"}));
}

TEST_F(CompositeScenarios, ACoverCountsDownByDeparturesBeforeThePieceUnderItGoes) {
  auto d = PlayFile("cover_counted_down_win");
  ASSERT_EQ(d.size(), 6u);
  auto cover = [](const json& dump) { return Piece(dump, 11); };
  EXPECT_EQ(cover(d["start"])["mCoverCount"], 2);
  EXPECT_EQ(Piece(d["start"], 1)["covered"], true);

  const json& tried = d["covered piece tried"];
  EXPECT_EQ(Piece(tried, 1)["cells"], json::parse("[[0, 0]]")) << "a covered piece answers no press";
  EXPECT_EQ(Piece(tried, 1)["covered"], true);
  EXPECT_EQ(cover(tried)["cells"], json::parse("[[0, 0]]")) << "the lid never moves";

  const json& one = d["one down"];
  EXPECT_EQ(cover(one)["mCoverCount"], 1);
  EXPECT_EQ(Piece(one, 1)["covered"], true);

  const json& revealed = d["revealed"];
  EXPECT_TRUE(cover(revealed).is_null()) << "used up with the second departure";
  EXPECT_EQ(Piece(revealed, 1)["covered"], false);
  EXPECT_FALSE(Won(revealed));

  EXPECT_TRUE(Piece(d["last out"], 1).is_null());
  EXPECT_TRUE(Won(d["last out"]));
  EXPECT_EQ(d["result"]["screens"], json::array({"GameLevelSystem", "GameOverSystem"}));
}

}  // namespace
}  // namespace sg::testing

/*
 * Checks the built-in shape and obstacle catalogues against hand-written tables, and checks that
 * each entry's cell list can be worked out again from its mask. The expected cell lists are kept
 * as text and parsed by one helper, then compared as vectors where order matters and as sets where
 * only the occupied cells do. The two table tests run the same path: compare the sizes, look up
 * each id, compare the stored fields, then derive the cells from the mask. The remaining tests
 * cover geometries shared between ids, one shape whose origin is not at the left edge, and lookups
 * or masks that have no answer.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "data/GameLevelConfigVorn.h"
#include "data/LevelEnums.h"

namespace sg {
namespace {

// The catalogue tables as published for level designers, cell lists in stored order.
struct ShapeRow {
  // Width is also the row length of the mask, so the mask holds width * height characters.
  int id, width, height;
  // Read row by row, '1' for an occupied cell: "1101" at width 2 fills both cells of the first row
  // and only the right one of the second.
  const char* mask;
  // Offsets from the first occupied cell of the mask, so x turns negative when a later row reaches
  // further left.
  const char* cells;
};
// The order of cells within a row is part of the expectation. It need not be mask order: shape 2
// lists (0,1) before (1,0).
constexpr ShapeRow kShapeTable[] = {
    {1, 1, 1, "1", "(0,0)"},
    {2, 2, 2, "1111", "(0,0) (0,1) (1,0) (1,1)"},
    {3, 1, 2, "11", "(0,0) (0,1)"},
    {4, 2, 1, "11", "(0,0) (1,0)"},
    {5, 1, 3, "111", "(0,0) (0,1) (0,2)"},
    {6, 3, 1, "111", "(0,0) (1,0) (2,0)"},
    {7, 3, 3, "010111010", "(0,0) (-1,1) (0,1) (1,1) (0,2)"},
    {8, 3, 2, "111100", "(0,0) (1,0) (2,0) (0,1)"},
    {9, 2, 3, "110101", "(0,0) (1,0) (1,1) (1,2)"},
    {10, 3, 2, "001111", "(0,0) (0,1) (-1,1) (-2,1)"},
    {11, 2, 3, "101011", "(0,0) (0,1) (0,2) (1,2)"},
    {12, 3, 2, "111001", "(0,0) (1,0) (2,0) (2,1)"},
    {13, 2, 3, "111010", "(0,0) (1,0) (0,1) (0,2)"},
    {14, 3, 2, "100111", "(0,0) (0,1) (1,1) (2,1)"},
    {15, 2, 3, "010111", "(0,0) (0,1) (0,2) (-1,2)"},
    {16, 3, 2, "111010", "(0,0) (1,0) (2,0) (1,1)"},
    {17, 2, 3, "101110", "(0,0) (0,1) (1,1) (0,2)"},
    {18, 2, 3, "011101", "(0,0) (-1,1) (0,1) (0,2)"},
    {19, 3, 2, "010111", "(0,0) (-1,1) (0,1) (1,1)"},
    {20, 2, 2, "1011", "(0,0) (0,1) (1,1)"},
    {21, 2, 2, "1110", "(0,0) (1,0) (0,1)"},
    {22, 2, 2, "0111", "(0,0) (0,1) (-1,1)"},
    {23, 2, 2, "1101", "(0,0) (1,0) (1,1)"},
    {24, 1, 1, "1", "(0,0)"},
    {25, 2, 2, "1111", "(0,0) (0,1) (1,0) (1,1)"},
    {26, 1, 2, "11", "(0,0) (0,1)"},
    {27, 2, 1, "11", "(0,0) (1,0)"},
    {28, 1, 3, "111", "(0,0) (0,1) (0,2)"},
    {29, 3, 1, "111", "(0,0) (1,0) (2,0)"},
    {30, 3, 3, "010111010", "(0,0) (-1,1) (0,1) (1,1) (0,2)"},
    {31, 3, 2, "111100", "(0,0) (1,0) (2,0) (0,1)"},
    {32, 2, 3, "101011", "(0,0) (0,1) (0,2) (1,2)"},
    {33, 3, 2, "001111", "(0,0) (0,1) (-1,1) (-2,1)"},
    {34, 2, 3, "110101", "(0,0) (1,0) (1,1) (1,2)"},
    {35, 3, 2, "100111", "(0,0) (0,1) (1,1) (2,1)"},
    {36, 3, 2, "100111", "(0,0) (0,1) (1,1) (2,1)"},
    {37, 3, 2, "111001", "(0,0) (1,0) (2,0) (2,1)"},
    {38, 2, 3, "010111", "(0,0) (0,1) (0,2) (-1,2)"},
    {39, 3, 2, "111010", "(0,0) (1,0) (2,0) (1,1)"},
    {40, 2, 3, "101110", "(0,0) (0,1) (1,1) (0,2)"},
    {41, 3, 2, "010111", "(0,0) (-1,1) (0,1) (1,1)"},
    {42, 2, 3, "011101", "(0,0) (-1,1) (0,1) (0,2)"},
    {43, 2, 2, "1011", "(0,0) (0,1) (1,1)"},
    {44, 2, 2, "1110", "(0,0) (1,0) (0,1)"},
    {45, 2, 2, "1101", "(0,0) (1,0) (1,1)"},
    {46, 2, 2, "0111", "(0,0) (0,1) (-1,1)"},
    {47, 3, 2, "111111", "(0,0) (1,0) (2,0) (0,1) (1,1) (2,1)"},
    {48, 2, 3, "111111", "(0,0) (1,0) (0,1) (1,1) (0,2) (1,2)"},
    {49, 3, 3, "111111111", "(0,0) (1,0) (2,0) (0,1) (1,1) (2,1) (0,2) (1,2) (2,2)"},
    {50, 4, 2, "11111000", "(0,0) (1,0) (2,0) (3,0) (0,1)"},
    {51, 2, 4, "10101011", "(0,0) (0,1) (0,2) (0,3) (1,3)"},
    {52, 2, 4, "11010101", "(0,0) (1,0) (1,1) (1,2) (1,3)"},
    {53, 4, 2, "00011111", "(0,0) (0,1) (-1,1) (-2,1) (-3,1)"},
    {54, 4, 2, "11110001", "(0,0) (1,0) (2,0) (3,0) (3,1)"},
    {55, 4, 2, "10001111", "(0,0) (0,1) (1,1) (2,1) (3,1)"},
    {56, 2, 4, "11101010", "(0,0) (1,0) (0,1) (0,2) (0,3)"},
    {57, 2, 4, "01010111", "(0,0) (0,1) (0,2) (0,3) (-1,3)"},
    {58, 2, 4, "11111111", "(0,0) (1,0) (0,1) (1,1) (0,2) (1,2) (0,3) (1,3)"},
    {59, 4, 2, "11111111", "(0,0) (1,0) (2,0) (3,0) (0,1) (1,1) (2,1) (3,1)"},
    {60, 3, 4, "111111111111", "(0,0) (1,0) (2,0) (0,1) (1,1) (2,1) (0,2) (1,2) (2,2) (0,3) (1,3) (2,3)"},
    {61, 4, 3, "111111111111", "(0,0) (1,0) (2,0) (3,0) (0,1) (1,1) (2,1) (3,1) (0,2) (1,2) (2,2) (3,2)"},
    {62, 3, 3, "100111100", "(0,0) (0,1) (1,1) (2,1) (0,2)"},
    {63, 3, 3, "111010010", "(0,0) (1,0) (2,0) (1,1) (1,2)"},
    {64, 3, 3, "010010111", "(0,0) (0,1) (-1,2) (0,2) (1,2)"},
    {65, 3, 3, "001111001", "(0,0) (0,1) (-2,1) (-1,1) (0,2)"},
};

// Has no height of its own; the test ties the entry's height to the mask length and rowLength
// instead.
struct ObsRow {
  int id, rowLength;
  const char* mask;
  const char* cells;
};
// Unlike some shapes, these rows list their cells in mask order, and the obstacle test relies on
// that.
constexpr ObsRow kObsTable[] = {
    {1, 1, "1", "(0,0)"},
    {2, 1, "11", "(0,0) (0,1)"},
    {3, 2, "11", "(0,0) (1,0)"},
    {4, 1, "111", "(0,0) (0,1) (0,2)"},
    {5, 3, "111", "(0,0) (1,0) (2,0)"},
    {6, 1, "1111", "(0,0) (0,1) (0,2) (0,3)"},
    {7, 4, "1111", "(0,0) (1,0) (2,0) (3,0)"},
    {8, 4, "1001100110011111", "(0,0) (3,0) (0,1) (3,1) (0,2) (3,2) (0,3) (1,3) (2,3) (3,3)"},
    {9, 4, "1111100110011001", "(0,0) (1,0) (2,0) (3,0) (0,1) (3,1) (0,2) (3,2) (0,3) (3,3)"},
    {10, 3, "010111010010010010010010", "(0,0) (-1,1) (0,1) (1,1) (0,2) (0,3) (0,4) (0,5) (0,6) (0,7)"},
    {11, 2, "101011", "(0,0) (0,1) (0,2) (1,2)"},
    {12, 2, "010111", "(0,0) (0,1) (-1,2) (0,2)"},
    {13, 2, "111010", "(0,0) (1,0) (0,1) (0,2)"},
    {14, 2, "110101", "(0,0) (1,0) (1,1) (1,2)"},
};

// "(0,0) (-1,1)" -> {{0,0},{-1,1}}
std::vector<Vec2i> Cells(std::string_view text) {
  // An empty text gives an empty list.
  std::vector<Vec2i> out;
  int x = 0, y = 0, n = 0;
  // sscanf needs a terminated string, which a string_view does not promise, hence the copy.
  std::string s(text);
  const char* p = s.c_str();
  // %n stores the characters consumed and is not counted in the result, so a full match returns 2.
  // It is reached only after the closing parenthesis, which each pair must therefore have. For
  // "(0,0) (-1,1)" n is 5, then 7 with the leading blank, and at the end of the text the result is
  // no longer 2.
  while (std::sscanf(p, " (%d,%d)%n", &x, &y, &n) == 2) {
    out.push_back({x, y});
    p += n;
  }
  return out;
}

// Drops order and also duplicates, so a comparison of sets alone would not notice a repeated cell.
std::set<Vec2i> AsSet(const std::vector<Vec2i>& cells) { return {cells.begin(), cells.end()}; }

TEST(ShapeCatalogue, EveryEntryEqualsTheTableAndFollowsFromItsMask) {
  const auto& map = GameLevelConfigVorn::ShapeMap();
  // With equal sizes and distinct ids in the table, finding every row's id below also proves that
  // the map has no extra entries.
  ASSERT_EQ(map.size(), std::size(kShapeTable));
  for (const ShapeRow& row : kShapeTable) {
    SCOPED_TRACE("ShapeID " + std::to_string(row.id));
    const BlockShapeMapVorn* entry = GameLevelConfigVorn::FindShape(row.id);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->width, row.width);
    EXPECT_EQ(entry->height, row.height);
    EXPECT_EQ(entry->cellentity, row.mask);
    // Compared as vectors, so a reordered list fails even when it covers the same cells.
    EXPECT_EQ(entry->lisPos, Cells(row.cells));
    ASSERT_FALSE(entry->lisPos.empty());
    EXPECT_EQ(entry->lisPos.front(), (Vec2i{0, 0}));
    // For shape 22, "0111" at width 2, the first '1' is in column 1 and becomes (0,0); the next
    // row then gives (-1,1) and (0,1). The table stores those two the other way round, so only the
    // sets can be compared.
    const auto derived = GameLevelConfigVorn::CellsFromMask(row.mask, row.width);
    // Catches a duplicate cell that the set comparison below would hide.
    EXPECT_EQ(derived.size(), entry->lisPos.size());
    EXPECT_EQ(AsSet(derived), AsSet(entry->lisPos));
  }
}

TEST(ObstacleCatalogue, EveryEntryEqualsTheTableAndFollowsFromItsMask) {
  const auto& map = GameLevelConfigVorn::ObsMap();
  ASSERT_EQ(map.size(), std::size(kObsTable));
  for (const ObsRow& row : kObsTable) {
    SCOPED_TRACE("ObstacleID " + std::to_string(row.id));
    const BlockShapeMapVorn* entry = GameLevelConfigVorn::FindObstacle(row.id);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->cellentity, row.mask);
    EXPECT_EQ(entry->width, row.rowLength);
    // Pins the height without a table column: obstacle 10 has 24 characters at row length 3, so
    // its height must be 8.
    EXPECT_EQ(entry->width * entry->height, static_cast<int>(std::string_view(row.mask).size()));
    EXPECT_EQ(entry->lisPos, Cells(row.cells));
    // Every obstacle mask lists its cells in the rule's own order.
    EXPECT_EQ(GameLevelConfigVorn::CellsFromMask(row.mask, row.rowLength), entry->lisPos);
  }
}

TEST(ShapeCatalogue, CoverShapesRepeatPlainGeometries) {
  // Ignores the listing order, so two ids match when their size and occupied cells agree. The id
  // must exist, because the entry is read without a null check.
  auto geometry = [](int id) {
    const auto* e = GameLevelConfigVorn::FindShape(id);
    return std::make_tuple(e->width, e->height, AsSet(e->lisPos));
  };
  EXPECT_EQ(geometry(35), geometry(14));
  EXPECT_EQ(geometry(36), geometry(14));
  EXPECT_EQ(geometry(32), geometry(11));
  EXPECT_EQ(geometry(34), geometry(9));
  // Shape 13 is the exception: no id in the cover range may share its geometry.
  for (int cover = kFirstCoverShape; cover <= kLastCoverShape; ++cover) {
    EXPECT_NE(geometry(cover), geometry(13)) << "cover " << cover;
  }
}

// The first row of "001111" is filled only in column 2, so that cell is the origin and the second
// row runs to x -2. The stored list walks that row right to left and the derived one left to
// right; both orders are pinned.
TEST(ShapeCatalogue, ShapeTenIsPositionedAtItsTopRightCell) {
  const auto* ten = GameLevelConfigVorn::FindShape(10);
  ASSERT_NE(ten, nullptr);
  EXPECT_EQ(ten->lisPos, (std::vector<Vec2i>{{0, 0}, {0, 1}, {-1, 1}, {-2, 1}}));
  EXPECT_EQ(GameLevelConfigVorn::CellsFromMask("001111", 3),
            (std::vector<Vec2i>{{0, 0}, {-2, 1}, {-1, 1}, {0, 1}}));
}

TEST(Catalogues, UnknownIdsAnswerNull) {
  // 66 is the first id past the end of the shape table, as 15 is for obstacles below.
  for (int id : {0, -1, 66, 1000}) EXPECT_EQ(GameLevelConfigVorn::FindShape(id), nullptr) << id;
  for (int id : {0, 15, -3}) EXPECT_EQ(GameLevelConfigVorn::FindObstacle(id), nullptr) << id;
  // A row length of 0 cannot split the mask into rows, and a mask without a '1' has no cell to
  // measure from; both give an empty list.
  EXPECT_TRUE(GameLevelConfigVorn::CellsFromMask("111", 0).empty());
  EXPECT_TRUE(GameLevelConfigVorn::CellsFromMask("000", 3).empty());
}

}  // namespace
}  // namespace sg

// The game's look, read back from real screenshots of small levels built through the level
// reader and the board: piece colours at cell centres, holes, doors, the lift of a held piece,
// the colour-blind glyphs and the counts on pieces.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>

#include "board/BoardFixture.h"
#include "board/WallEntity.h"
#include "platform/Camera.h"
#include "platform/UiSystem.h"
#include "platform/sdl/PictureBook.h"
#include "platform/sdl/Pictures.h"
#include "platform/sdl/SdlPainter.h"
#include "platform/sdl/Screenshot.h"
#include "run/MapMgr.h"
#include "support/Ciede2000.h"

namespace sg::test {
namespace {

struct Rgb {
  int r, g, b;
};

Rgb ToRgb(Color c) { return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f), static_cast<int>(c.b * 255 + 0.5f)}; }

::testing::AssertionResult Near(Rgb a, Rgb b, int tolerance = 3) {
  if (std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel (" << a.r << ", " << a.g << ", " << a.b << "), wanted (" << b.r << ", "
                                       << b.g << ", " << b.b << ")";
}

// Screenshots of a board drawn at 540 x 960, read back pixel by pixel.
class LookTest : public BoardTest {
 protected:
  void SetUp() override {
    scene().Camera().screenWidth = 540;
    scene().Camera().screenHeight = 960;
    file = std::filesystem::temp_directory_path() /
           ("slidegate_look_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".png");
  }
  void TearDown() override {
    if (image) SDL_FreeSurface(image);
    std::filesystem::remove(file);
  }
  void Shoot() {
    if (image) SDL_FreeSurface(image);
    std::string error;
    ASSERT_TRUE(SaveScreenshot(scene(), file.string(), error)) << error;
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(image, nullptr);
  }
  Rgb At(Vec2 world) {
    const Vec2 px = scene().Camera().WorldToScreen({world.x, world.y, 0});
    const auto* row = static_cast<const Uint8*>(image->pixels) + static_cast<int>(px.y) * image->pitch;
    const Uint8* p = row + static_cast<int>(px.x) * 4;
    return {p[0], p[1], p[2]};
  }
  Node* ShapeNodeAt(int x, int y) const {
    for (const Ref<Node>& s : board->cShapeObject)
      if (s && s->Position().xy() == Vec2{static_cast<float>(x), static_cast<float>(y)}) return s.get();
    return nullptr;
  }

  LevelsEntity* board = nullptr;
  std::filesystem::path file;
  SDL_Surface* image = nullptr;
};

// A 5 x 5 board: cell (4, 4) is a hole; a colour-5 door on the left at row 2; pieces of colour 3
// at (1, 1), colour 11 at (3, 1), colour 12 at (1, 3) with a lock of 2.
class LevelLook : public LookTest {
 protected:
  void SetUp() override {
    LookTest::SetUp();
    json level = Level(5, 5);
    level["MapData"] = std::string(24, '1') + "0";  // column-major: the last cell is (4, 4)
    level["wallDatas"].push_back(Door("left", 9, 5, -0.82f, 2, {{0, 2}}));
    json locked = ShapeAt(1, 12, 1, 3);
    locked["Lock"] = 2;
    level["shapeDatas"] = json::array({ShapeAt(1, 3, 1, 1), ShapeAt(1, 11, 3, 1), locked});
    board = &Build(level);
    host_.Frame();
  }
};

TEST_F(LevelLook, CellCentresShowPiecesTilesHolesAndDoors) {
  Shoot();
  EXPECT_TRUE(Near(At({1, 1}), ToRgb(PictureBook::PaletteColour(3))));
  EXPECT_TRUE(Near(At({3, 1}), ToRgb(PictureBook::PaletteColour(11))));
  EXPECT_TRUE(Near(At({2, 2}), ToRgb(pic::look::kCellTile)));
  // A hole is filled in the walls' colour, never a window onto the backdrop.
  EXPECT_TRUE(Near(At({4, 4}), ToRgb(pic::look::kWall)));
  EXPECT_TRUE(Near(At({-0.82f, 2}), ToRgb(PictureBook::PaletteColour(5))));
  EXPECT_TRUE(Near(At({-0.82f, 0}), ToRgb(pic::look::kWall)));
  // Between two tiles the faint grid shows, not the background.
  EXPECT_TRUE(Near(At({2.5f, 2}), ToRgb(pic::look::kCellGround)));
}

TEST(LookPalette, GameColoursAreTheLevelRunTintsAndTwelveAndThirteenStandApart) {
  const MapMgr map;
  for (int id = 1; id <= 11; ++id) {
    SCOPED_TRACE(id);
    EXPECT_EQ(PictureBook::PaletteColour(id), map.wallColors.at(id));
  }
  auto distance = [](Color a, Color b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); };
  for (int extra : {12, 13})
    for (int id = 1; id <= 13; ++id)
      if (id != extra) {
        EXPECT_GT(distance(PictureBook::PaletteColour(extra), PictureBook::PaletteColour(id)), 0.3f) << extra << " vs " << id;
      }
}

TEST(Ciede2000, MatchesPublishedReferencePairs) {
  struct Pair {
    Lab p, q;
    double expected;
  };
  // Reference pairs that exercise the hue wrap, the blue rotation term and near-greys.
  const Pair pairs[] = {
      {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},    {{50, 0, 0}, {50, -1, 2}, 2.3669},
      {{50, 2.49, -0.001}, {50, -2.49, 0.0011}, 7.2195},       {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
      {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
      {{2.0776, 0.0795, -1.135}, {0.9033, -0.0636, -0.5514}, 0.9082},
  };
  for (const Pair& pair : pairs) EXPECT_NEAR(Ciede2000(pair.p, pair.q), pair.expected, 1e-4);
}

// Thirteen one-cell pieces along the bottom row, colours 1 to 13, each under a top door of its
// colour: every two colours a piece or a door can take must read as different colours.
class PaletteAsDrawn : public LookTest {
 protected:
  static constexpr int kColours = 13;
  void SetUp() override {
    LookTest::SetUp();
    json level = Level(kColours, 2);
    level["shapeDatas"] = json::array();
    for (int c = 1; c <= kColours; ++c) {
      const float x = static_cast<float>(c - 1);
      level["shapeDatas"].push_back(ShapeAt(1, c, x, 0));
      level["wallDatas"].push_back(Door("up", 11, c, x, 1.82f, {{c - 1, 1}}));
    }
    board = &Build(level);
    host_.Frame();
  }
  static Lab LabOf(Rgb c) { return SrgbToLab(c.r, c.g, c.b); }
};

TEST_F(PaletteAsDrawn, EveryTwoPieceAndDoorColoursDifferByAtLeastTwentyCiede2000) {
  Shoot();
  std::vector<Rgb> pieces, doors;
  for (int c = 1; c <= kColours; ++c) {
    pieces.push_back(At({static_cast<float>(c - 1), 0}));
    doors.push_back(At({static_cast<float>(c - 1), 1.82f}));
    // A piece and the door that takes it are one colour.
    EXPECT_LT(Ciede2000(LabOf(pieces.back()), LabOf(doors.back())), 3) << "colour " << c;
  }
  for (int a = 0; a < kColours; ++a)
    for (int b = a + 1; b < kColours; ++b) {
      EXPECT_GE(Ciede2000(LabOf(pieces[a]), LabOf(pieces[b])), 20) << "pieces " << a + 1 << " and " << b + 1;
      EXPECT_GE(Ciede2000(LabOf(doors[a]), LabOf(doors[b])), 20) << "doors " << a + 1 << " and " << b + 1;
    }
}

TEST_F(LevelLook, AHeldPieceRisesOffALongerShadow) {
  const Vec2 belowRight{1.25f, 0.42f};  // just under the piece at (1, 1), inside the next tile
  Shoot();
  const Rgb atRest = At(belowRight);
  EXPECT_TRUE(Near(atRest, ToRgb(pic::look::kCellTile)));
  Node* piece = ShapeNodeAt(1, 1);
  ASSERT_NE(piece, nullptr);
  piece->SetPosition({1, 1, -0.1f});  // what a drag does to the piece it holds
  Shoot();
  EXPECT_TRUE(Near(At(belowRight), ToRgb(pic::look::kShadow)));
  EXPECT_TRUE(Near(At({1, 1.02f}), ToRgb(PictureBook::PaletteColour(3))));
}

TEST_F(LevelLook, ColourBlindGlyphsMarkPiecesAndDoorsOnlyWhenAsked) {
  const Vec2 pieceGlyph{1 - 0.24f, 1 + 0.15f};  // the top-left of the piece's top cell, below its gloss
  const Vec2 doorGlyph{-0.82f, 2};
  Shoot();
  EXPECT_TRUE(Near(At(pieceGlyph), ToRgb(PictureBook::PaletteColour(3))));
  EXPECT_TRUE(Near(At(doorGlyph), ToRgb(PictureBook::PaletteColour(5))));
  scene().Ui().colorBlind = true;
  Shoot();
  // Colour 3 is light, so its glyph is dark; so is colour 5's on the door.
  const Rgb glyph = At(pieceGlyph), door = At(doorGlyph);
  EXPECT_LT(glyph.r + glyph.g + glyph.b, 200);
  // About a third of a cell across: still the glyph a tenth of a cell from its centre.
  const Rgb edge = At(pieceGlyph + Vec2{0.1f, 0});
  EXPECT_LT(edge.r + edge.g + edge.b, 200);
  EXPECT_LT(door.r + door.g + door.b, 300);
  EXPECT_TRUE(Near(At({1, 0.85f}), ToRgb(PictureBook::PaletteColour(3))));  // the rest of the body keeps its colour
}

TEST_F(LevelLook, EdgesAreAntiAliased) {
  // Along the row through the piece at (1, 1), from the tile beside it into the piece: the last
  // pixel before the piece's colour is a blend of the two, not one or the other.
  Shoot();
  const Rgb piece = ToRgb(PictureBook::PaletteColour(3));
  const int y = static_cast<int>(scene().Camera().WorldToScreen({1, 1, 0}).y);
  const int from = static_cast<int>(scene().Camera().WorldToScreen({0.4f, 1, 0}).x);
  const int to = static_cast<int>(scene().Camera().WorldToScreen({1, 1, 0}).x);
  auto pixel = [&](int x) {
    const Uint8* p = static_cast<const Uint8*>(image->pixels) + y * image->pitch + x * 4;
    return Rgb{p[0], p[1], p[2]};
  };
  int first = from;
  while (first < to && !Near(pixel(first), piece, 6)) ++first;
  ASSERT_LT(first, to);
  ASSERT_GT(first - 2, from);
  const Rgb outside = pixel(first - 2), edge = pixel(first - 1);
  EXPECT_FALSE(Near(edge, outside, 6));
  EXPECT_FALSE(Near(edge, piece, 6));
}

TEST_F(LevelLook, CountsOnPiecesAreDrawnAtTheirIcons) {
  // The lock count of the piece at (1, 3) is white text with a dark ring in the padlock's body,
  // under a shackle that stays in sight.
  auto whiteAround = [&](Vec2 c) {
    int n = 0;
    for (float dx = -0.25f; dx <= 0.25f; dx += 0.02f)
      for (float dy = -0.25f; dy <= 0.25f; dy += 0.02f) {
        const Rgb p = At({c.x + dx, c.y + dy});
        if (p.r > 235 && p.g > 235 && p.b > 235) ++n;
      }
    return n;
  };
  Shoot();
  EXPECT_GT(whiteAround({1, 3}), 3);
  EXPECT_EQ(whiteAround({1, 1}), 0);
  EXPECT_TRUE(Near(At({1, 3.16f}), ToRgb(pic::look::kSteelDark), 12)) << "the shackle's arch";
}

// A colour-5 piece on (0, 2), at the left door of its colour, leaves: on screen it slides out
// under the wall, cut off at the board's edge, and still shows late in its half-second slide.
TEST_F(LookTest, ALeavingPieceIsCutOffAtTheBoardsEdgeAndShowsForItsWholeSlide) {
  json level = Level(3, 5);
  level["wallDatas"].push_back(Door("left", 9, 5, -0.82f, 2, {{0, 2}}));
  level["shapeDatas"] = json::array({ShapeAt(1, 5, 0, 2)});
  board = &Build(level);
  host_.Frame();
  ShapeEntity* piece = ShapeNodeAt(0, 2)->GetComponent<ShapeEntity>();
  piece->ChackTakeAway();
  ASSERT_TRUE(piece->bOverTouch);
  const Rgb colour = ToRgb(PictureBook::PaletteColour(5));
  host_.Frames(6);  // 0.1 s: a third of it is under the wall
  Shoot();
  EXPECT_TRUE(Near(At({-0.2f, 2}), colour)) << "the part still on the board";
  host_.Frames(12);  // 0.3 s: a sliver is left
  Shoot();
  EXPECT_TRUE(Near(At({-0.43f, 2}), colour)) << "the last of it, just inside the edge";
  // Uncut, it would reach past the wall a little later (the door's sparks put away, which
  // would hide it).
  piece->uDoor->GetComponent<WallEntity>()->uEffect->SetActive(false);
  host_.Frames(6);
  Shoot();
  EXPECT_TRUE(Near(At({-1.3f, 2}), ToRgb(SdlPainter::kDefaultBackground))) << "nothing beyond the wall";
}

}  // namespace
}  // namespace sg::test

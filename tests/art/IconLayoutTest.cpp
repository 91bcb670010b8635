// Icons and counts on pieces: where the icon spot lies, that whatever set of them shows never
// overlaps and stays on the piece, that ropes are centred on the spot's column, and that pieces
// built from a level record lay out what the game shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "art/IconLayout.h"
#include "board/BoardFixture.h"
#include "data/GameLevelConfigVorn.h"
#include "platform/SpriteRenderer.h"
#include "platform/Ui.h"

namespace sg::test {
namespace {

using Cells = std::vector<Vec2i>;

Vec2 BoxCentre(const Cells& cells) {
  int minX = 0, maxX = 0, minY = 0, maxY = 0;
  for (Vec2i c : cells) {
    minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
  }
  return {static_cast<float>(minX + maxX) * 0.5f, static_cast<float>(minY + maxY) * 0.5f};
}

TEST(IconSpot, MiddleOfTheBoxWhenThePieceCoversItElseTheNearestCell) {
  struct Case {
    const char* name;
    Cells cells;
    Vec2 spot;
    float ropeCentre, ropeLength;
  };
  const Case cases[] = {
      {"single", {{0, 0}}, {0, 0}, 0, 1},
      {"upright bar of three", {{0, 0}, {0, 1}, {0, 2}}, {0, 1}, 1, 3},
      {"square", {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, {0.5f, 0.5f}, 0.5f, 2},
      {"flat bar of two", {{0, 0}, {1, 0}}, {0.5f, 0}, 0, 1},
      {"small L: the box's middle is a corner of the missing cell", {{0, 0}, {1, 0}, {0, 1}}, {0, 0}, 0.5f, 2},
      {"tall L", {{0, 0}, {0, 1}, {0, 2}, {1, 0}}, {0, 1}, 1, 3},
      {"plus", {{0, 0}, {-1, 1}, {0, 1}, {1, 1}, {0, 2}}, {0, 1}, 1, 3},
      {"U: the middle is the gap", {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}}, {1, 0}, 0, 1},
      {"T hanging from its bar", {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, -2}}, {0, -1}, -1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Vec2 spot = IconLayout::Spot(c.cells, BoxCentre(c.cells));
    EXPECT_EQ(spot, c.spot);
    const IconLayout::Run run = IconLayout::Column(c.cells, spot);
    EXPECT_FLOAT_EQ(run.centreY, c.ropeCentre);
    EXPECT_FLOAT_EQ(run.length, c.ropeLength);
  }
}

bool OnPiece(const Cells& cells, Vec2 p) {
  return std::any_of(cells.begin(), cells.end(), [&](Vec2i c) {
    return std::fabs(p.x - static_cast<float>(c.x)) <= 0.5f && std::fabs(p.y - static_cast<float>(c.y)) <= 0.5f;
  });
}

// The square an item covers, from its sprite (icons) or as a short count (labels).
float Footprint(const Node& node) {
  constexpr float kLabel = 0.4f;
  if (const auto* r = node.GetComponent<SpriteRenderer>()) return std::max(r->sprite.size.x, r->sprite.size.y);
  for (const auto& child : node.Children())  // the arrows' holder
    if (const auto* r = child->GetComponent<SpriteRenderer>()) return std::max(r->sprite.size.x, r->sprite.size.y);
  return kLabel;
}

class PieceIcons : public BoardTest {
 protected:
  Node* Make(int id) {
    const Template* t = scene().Resources().LoadTemplate("shapebf/Shape" + std::to_string(id));
    return t ? Resources::Instantiate(*t, nullptr) : nullptr;
  }
};

// Every shape, with the first k, the last k and every other one of its icons showing: the ones
// showing keep apart and stay on the piece's cells; a change of what shows is laid out anew at
// the next frame.
TEST_F(PieceIcons, WhateverShowsKeepsApartAndOnThePiece) {
  for (int id = 1; id <= 65; ++id) {
    SCOPED_TRACE(id);
    Node* root = Make(id);
    ASSERT_NE(root, nullptr);
    auto* layout = root->GetComponent<IconLayout>();
    ASSERT_NE(layout, nullptr);
    const Cells& cells = GameLevelConfigVorn::FindShape(id)->lisPos;
    const std::size_t n = layout->items.size();
    ASSERT_EQ(n, 9u);
    std::vector<std::vector<bool>> patterns;
    for (std::size_t k = 1; k <= n; ++k) {
      std::vector<bool> first(n), last(n);
      for (std::size_t i = 0; i < n; ++i) first[i] = i < k, last[i] = i >= n - k;
      patterns.push_back(first);
      patterns.push_back(last);
    }
    std::vector<bool> alternate(n);
    for (std::size_t i = 0; i < n; ++i) alternate[i] = i % 2 == 1;
    patterns.push_back(alternate);

    for (const std::vector<bool>& showing : patterns) {
      for (std::size_t i = 0; i < n; ++i) layout->items[i].node->SetActive(showing[i]);
      host_.Frame();
      struct Box {
        Vec2 at;
        float half;
      };
      std::vector<Box> boxes;
      for (std::size_t i = 0; i < n; ++i) {
        if (!showing[i]) continue;
        const Node& node = *layout->items[i].node;
        const Vec3 p = node.Position();
        const float half = 0.5f * Footprint(node) * node.LocalScale().x - 1e-4f;
        for (float sx : {-1.f, 1.f})
          for (float sy : {-1.f, 1.f}) EXPECT_TRUE(OnPiece(cells, {p.x + sx * half, p.y + sy * half})) << node.name;
        for (const Box& other : boxes)
          EXPECT_TRUE(std::fabs(p.x - other.at.x) >= half + other.half ||
                      std::fabs(p.y - other.at.y) >= half + other.half)
              << node.name << " overlaps another of " << boxes.size() + 1;
        boxes.push_back({{p.x, p.y}, half});
      }
      if (boxes.size() == 1) {
        EXPECT_EQ(boxes[0].at, layout->spot) << "a lone icon sits in the spot's middle";
      }
      if (HasFailure()) return;  // one broken layout tells enough
    }
    scene().Destroy(root);
  }
}

// Any number of ropes showing is centred on the spot and runs along the piece's cells only.
TEST_F(PieceIcons, RopesShowingAreCentredOnTheSpotsColumn) {
  for (int id : {1, 3, 7, 12, 17, 22}) {
    SCOPED_TRACE(id);
    Node* root = Make(id);
    auto* layout = root->GetComponent<IconLayout>();
    const Cells& cells = GameLevelConfigVorn::FindShape(id)->lisPos;
    ASSERT_EQ(layout->ropes.size(), 6u);
    for (std::size_t count = 1; count <= 6; ++count) {
      for (std::size_t i = 0; i < 6; ++i) layout->ropes[i]->SetActive(i < count);
      host_.Frame();
      float sum = 0, previous = -INFINITY;
      for (std::size_t i = 0; i < count; ++i) {
        const Node& rope = *layout->ropes[i];
        const Vec3 p = rope.Position();
        sum += p.x;
        EXPECT_GE(p.x - previous, IconLayout::kRopeSpacing - 1e-4f);
        previous = p.x;
        const float half = rope.GetComponent<SpriteRenderer>()->sprite.size.y * 0.5f;
        for (float y = p.y - half; y <= p.y + half; y += 0.1f) EXPECT_TRUE(OnPiece(cells, {p.x, y})) << y;
      }
      EXPECT_NEAR(sum / static_cast<float>(count), layout->spot.x, 1e-4f) << count << " ropes";
    }
    scene().Destroy(root);
  }
}

// Pieces from a level record: a crate with a bomb shows its count and its bomb apart; a piece
// with a star and an arrow shows both; a lone star sits in the middle at full size, and so does
// the arrow once the star is gone; one rope runs through the middle of its piece.
TEST_F(PieceIcons, PiecesFromALevelShowTheirIconsApart) {
  json level = Level(6, 6);
  json crate = ShapeAt(25, 11, 0, 0);
  crate["Boom"] = 45;
  crate["CoverCount"] = 2;
  json starArrow = ShapeAt(1, 3, 4, 0);
  starArrow["Starsign"] = 1;
  starArrow["Arrow"] = 1;
  json star = ShapeAt(1, 4, 4, 2);
  star["Starsign"] = 1;
  json roped = ShapeAt(1, 5, 4, 4);
  roped["eRope"] = json::array({2});
  level["shapeDatas"] = json::array({crate, starArrow, star, roped});
  LevelsEntity& board = Build(level);
  ASSERT_TRUE(Errors().empty());
  host_.Frame();
  ShapeEntity* c = ShapeOf(board.cShapeObject[0]);
  ShapeEntity* sa = ShapeOf(board.cShapeObject[1]);
  ShapeEntity* s = ShapeOf(board.cShapeObject[2]);
  ShapeEntity* r = ShapeOf(board.cShapeObject[3]);
  ASSERT_TRUE(c && sa && s && r);

  auto apart = [](const Ref<Node>& a, const Ref<Node>& b) {
    const Vec3 d = a->Position() - b->Position();
    return std::max(std::fabs(d.x), std::fabs(d.y));
  };
  ASSERT_TRUE(c->uBoom->ActiveInHierarchy() && c->uCoverCount->ActiveInHierarchy());
  EXPECT_GT(apart(c->uBoom, c->uCoverCount), 0.35f);
  EXPECT_GT(apart(sa->uStarsign, sa->uArrow), 0.35f);
  EXPECT_EQ(s->uStarsign->Position(), Vec3(4, 2, 0));
  EXPECT_EQ(s->uStarsign->LocalScale().x, 1.f);

  sa->uStarsign->SetActive(false);  // as when the piece leaves by its star door
  host_.Frame();
  EXPECT_EQ(sa->uArrow->Position().xy(), (Vec2{4, 0}));
  EXPECT_EQ(sa->uArrow->LocalScale().x, 1.f);

  ASSERT_TRUE(r->uRope[0]->ActiveInHierarchy());
  EXPECT_NEAR(r->uRope[0]->Position().x, 4.f, 1e-4f);
}

}  // namespace
}  // namespace sg::test

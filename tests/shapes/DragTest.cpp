/*
 * Checks how a shape answers being held, dragged and let go on a 6x6 board. The arrow test drives
 * the whole path through the headless pointer, frame by frame, while the other two call the
 * shape's own input methods directly. The level run is created first, already started and with
 * time left, and each test then builds its board.
 */
#include <gtest/gtest.h>

#include "board/BoardFixture.h"
#include "run/MapMgr.h"

namespace sg::test {
namespace {

/// An open 6x6 board in a running level, played through the headless pointer.
class Drag : public BoardTest {
 protected:
  Drag() {
    run_ = scene().CreateNode("MapMgr")->AddComponent<MapMgr>();
    run_->bStart = true;
    run_->bPlay = true;
    run_->GameRunTime = 60;
  }
  // Steps one frame after the build before handing out the shape. The reference points into the
  // current board, so it must not be used once that board is destroyed.
  ShapeEntity& One(json record) {
    json level = Level(6, 6);
    level["shapeDatas"] = json::array({std::move(record)});
    board_ = &Build(level);
    host_.Frame();
    return *ShapeOf(board_->cShapeObject.at(0));
  }

  MapMgr* run_ = nullptr;
  LevelsEntity* board_ = nullptr;
};

TEST_F(Drag, ArrowShapesFollowTheFingerOnlyAlongTheirAxis) {
  struct Case {
    int arrow;
    bool movesX, movesY;
  };
  for (const Case c : {Case{0, true, true}, Case{1, true, false}, Case{2, false, true}}) {
    SCOPED_TRACE(c.arrow);
    json r = ShapeAt(1, 1, 2, 2);
    r["Arrow"] = c.arrow;
    ShapeEntity& s = One(r);
    host_.PressWorld({2, 2});
    host_.Frame();
    ASSERT_EQ(board_->uiTouchShape.get(), &s);
    EXPECT_EQ(s.rigidbody2D->GetBodyType(), BodyType::Dynamic);
    // From 2 to 3.6 a free axis passes the 3.3 mark and then settles on 4, while a locked axis
    // stays at 2.
    host_.DragWorld({3.6f, 3.6f}, 20);
    const Vec3 held = s.GetNode()->Position();
    EXPECT_EQ(held.x > 3.3f, c.movesX) << held.x;
    EXPECT_EQ(held.y > 3.3f, c.movesY) << held.y;
    if (!c.movesX) {
      EXPECT_NEAR(held.x, 2, 1e-4);
    }
    if (!c.movesY) {
      EXPECT_NEAR(held.y, 2, 1e-4);
    }
    host_.Release();
    host_.Frame();
    EXPECT_FALSE(board_->uiTouchShape);
    EXPECT_EQ(s.rigidbody2D->GetBodyType(), BodyType::Kinematic);
    const Vec3 rest = s.GetNode()->LocalPosition();
    EXPECT_EQ(rest, Vec3(c.movesX ? 4.f : 2.f, c.movesY ? 4.f : 2.f, 0));
    board_->GetNode()->name = "done";
    // Each case builds its own board, so the old one goes before the next.
    scene().Destroy(board_->GetNode());
    host_.Frame();
  }
}

TEST_F(Drag, ReleasedShapesSettleOnTheNearestCellWithHalvesToEven) {
  ShapeEntity& s = One(ShapeAt(1, 1, 2, 2));
  struct Case {
    float x, y;
    Vec3 expected;
  };
  // Rounding halves up would fail here: 2.5 would give 3 and 0.5 would give 1, where 2 and 0 are
  // expected.
  for (const Case c : {Case{2.5f, 1.5f, {2, 2, 0}}, Case{3.5f, 0.5f, {4, 0, 0}}, Case{2.49f, 2.51f, {2, 3, 0}},
                       Case{4.6f, 3.4f, {5, 3, 0}}}) {
    SCOPED_TRACE(c.x);
    s.InputDown(false);
    EXPECT_FLOAT_EQ(s.GetNode()->LocalPosition().z, -0.1f) << "held shapes are lifted";
    s.GetNode()->SetLocalPosition({c.x, c.y, -0.1f});
    s.MouseUp(false);
    EXPECT_EQ(s.GetNode()->LocalPosition(), c.expected);
  }
  // Minus zero compares equal to 0, so either sign passes.
  EXPECT_EQ(ShapeEntity::SettledPosition({-0.5f, 0, 0}).x, 0.f);
}

TEST_F(Drag, CoveredAndCoverShapesIgnoreAPress) {
  // A 1x1 cover (id 24) over a plain 1x1.
  json level = Level(6, 6);
  json cover = ShapeAt(24, 1, 2, 2);
  cover["CoverCount"] = 2;
  level["shapeDatas"] = {ShapeAt(1, 1, 2, 2), cover};
  board_ = &Build(level);
  for (const Ref<Node>& n : board_->cShapeObject) {
    ShapeEntity& s = *ShapeOf(n);
    // Calling the shape directly skips the pointer's picking, so the refusal must come from the
    // shape itself.
    s.InputDown(true);
    EXPECT_EQ(s.rigidbody2D->GetBodyType(), BodyType::Kinematic) << s.cTree->ShapeID;
    EXPECT_FLOAT_EQ(s.GetNode()->LocalPosition().z, 0.f);
  }
}

}  // namespace
}  // namespace sg::test

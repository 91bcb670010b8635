#pragma once
// A scene with helpers to lay out boxes and bodies, and to drag a body for some frames.

#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <string>

#include "platform/BoxCollider2D.h"
#include "platform/Physics2D.h"
#include "platform/Rigidbody2D.h"
#include "platform/Scene.h"

namespace sg::test {

constexpr float kFrame = 1.f / 60.f;
constexpr float kPieceSize = 0.96f;  // pieces leave a few hundredths of a cell between them

class PhysicsTest : public ::testing::Test {
 protected:
  Scene scene;

  Physics2D& Physics() { return scene.Physics(); }

  /// A node at `at` carrying one box collider; static unless a body is added.
  BoxCollider2D* Box(Vec2 at, Vec2 size = {kPieceSize, kPieceSize}, Node* parent = nullptr,
                     std::string name = "box") {
    Node* n = scene.CreateNode(std::move(name), parent);
    n->SetPosition({at.x, at.y, 0});
    auto* c = n->AddComponent<BoxCollider2D>();
    c->SetSize(size);
    return c;
  }

  static Rigidbody2D* AddBody(BoxCollider2D* c, BodyType type) {
    auto* rb = c->GetNode()->AddComponent<Rigidbody2D>();
    rb->SetBodyType(type);
    rb->SetConstraints(false, false, true);
    return rb;
  }

  Rigidbody2D* Piece(Vec2 at, BodyType type = BodyType::Kinematic, Vec2 size = {kPieceSize, kPieceSize}) {
    return AddBody(Box(at, size), type);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Frame(kFrame);
  }

  /// Every frame, moves `rb` toward its position plus `step` (as a finger leading the piece).
  void Push(Rigidbody2D* rb, Vec2 step, int frames) {
    for (int i = 0; i < frames; ++i) {
      rb->MovePosition(rb->Position() + step);
      scene.Frame(kFrame);
    }
  }

  /// Every frame, moves `rb` toward a fixed target.
  void DragTo(Rigidbody2D* rb, Vec2 target, int frames) {
    for (int i = 0; i < frames; ++i) {
      rb->MovePosition(target);
      scene.Frame(kFrame);
    }
  }

  static bool FixtureContains(const BoxCollider2D* c, Vec2 p) {
    return c->Fixture() && c->Fixture()->TestPoint(b2Vec2(p.x, p.y));
  }
};

}  // namespace sg::test

// One engine frame on a busy board: 30 kinematic pieces of 1 to 3 cells on a 9 x 12 layout and
// one dynamic piece dragged toward a moving finger, against a bare Box2D step of the same bodies.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/BoxCollider2D.h"
#include "platform/Physics2D.h"
#include "platform/Rigidbody2D.h"
#include "platform/Scene.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr float kCell = 0.96f;
constexpr int kRows = 10;
// Per row: pieces of 1, 2 and 3 cells starting at these columns; columns 1, 4 and 8 stay free.
constexpr int kStarts[] = {0, 2, 5};
constexpr int kWidths[] = {1, 2, 3};
constexpr float kDragColumn = 8;

// The finger: up and down the free column, pressing the piece into the row ends beside it.
sg::Vec2 Finger(int frame) {
  const float t = frame * kFrame;
  return {kDragColumn - 0.4f + 0.3f * std::sin(t * 3.f), 5.5f + 5.f * std::sin(t * 0.7f)};
}

class Drag final : public sg::Component {
 public:
  sg::Ref<sg::Rigidbody2D> body;
  int frame = 0;
  void Update(float) override {
    const sg::Vec2 p = body->Position();
    body->MovePosition(p + (Finger(frame++) - p) * 1.1f);
  }
};

void BuildEngineBoard(sg::Scene& scene) {
  for (int row = 0; row < kRows; ++row)
    for (int i = 0; i < 3; ++i) {
      sg::Node* piece = scene.CreateNode("Shape");
      piece->SetPosition({float(kStarts[i]), float(row), 0});
      auto* rb = piece->AddComponent<sg::Rigidbody2D>();
      rb->SetBodyType(sg::BodyType::Kinematic);
      rb->SetConstraints(false, false, true);
      sg::Node* sprite = piece->CreateChild("sprite");
      for (int c = 0; c < kWidths[i]; ++c) {
        sg::Node* cell = sprite->CreateChild("cell");
        cell->SetLocalPosition({float(c), 0, 0});
        cell->AddComponent<sg::BoxCollider2D>()->SetSize({kCell, kCell});
      }
    }
  sg::Node* held = scene.CreateNode("Held");
  held->SetPosition({kDragColumn, 11, -0.1f});
  auto* rb = held->AddComponent<sg::Rigidbody2D>();
  rb->SetConstraints(false, false, true);
  rb->SetContinuous(true);
  held->CreateChild("sprite")->AddComponent<sg::BoxCollider2D>()->SetSize({kCell, kCell});
  held->AddComponent<Drag>()->body = rb;
}

void BM_EngineFrame(benchmark::State& state) {
  sg::Scene scene;
  BuildEngineBoard(scene);
  for (int i = 0; i < 60; ++i) scene.Frame(kFrame);  // settle: first contacts, sleeping pieces
  for (auto _ : state) scene.Frame(kFrame);
  state.counters["bodies"] = double(scene.Physics().World().GetBodyCount());
}
BENCHMARK(BM_EngineFrame);

// The engine's cell: a 0.96 box with its seam bevels (long along x on the dragged piece, along y
// on the others), so both worlds collide the same polygons.
void SetCell(b2PolygonShape& shape, b2Vec2 center, bool dynamic, bool bevelled) {
  if (!bevelled) {
    shape.SetAsBox(kCell / 2, kCell / 2, center, 0);
    return;
  }
  constexpr float h = kCell / 2, longLeg = 0.1f, shortLeg = 0.02f;
  const float bx = dynamic ? longLeg : shortLeg, by = dynamic ? shortLeg : longLeg;
  b2Vec2 v[8] = {{-h + bx, -h}, {h - bx, -h}, {h, -h + by}, {h, h - by}, {h - bx, h}, {-h + bx, h}, {-h, h - by}, {-h, -h + by}};
  for (b2Vec2& p : v) p += center;
  shape.Set(v, 8);
}

void BareBox2DStep(benchmark::State& state, bool bevelled) {
  b2World world(b2Vec2(0, 0));
  b2PolygonShape cellShape;
  b2FixtureDef fixture;
  fixture.shape = &cellShape;
  fixture.density = 1;
  fixture.friction = 0;
  for (int row = 0; row < kRows; ++row)
    for (int i = 0; i < 3; ++i) {
      b2BodyDef def;
      def.type = b2_kinematicBody;
      def.fixedRotation = true;
      def.position.Set(float(kStarts[i]), float(row));
      b2Body* body = world.CreateBody(&def);
      for (int c = 0; c < kWidths[i]; ++c) {
        SetCell(cellShape, b2Vec2(float(c), 0), false, bevelled);
        body->CreateFixture(&fixture);
      }
    }
  b2BodyDef def;
  def.type = b2_dynamicBody;
  def.fixedRotation = true;
  def.bullet = true;
  def.position.Set(kDragColumn, 11);
  b2Body* held = world.CreateBody(&def);
  SetCell(cellShape, b2Vec2(0, 0), true, bevelled);
  held->CreateFixture(&fixture);
  int frame = 0;
  auto step = [&] {
    const b2Vec2 p = held->GetPosition();
    const sg::Vec2 f = Finger(frame++);
    held->SetLinearVelocity((1.1f / kFrame) * (b2Vec2(f.x, f.y) - p));
    world.Step(kFrame, sg::Physics2D::kVelocityIterations, sg::Physics2D::kPositionIterations);
    held->SetLinearVelocity(b2Vec2(0, 0));
  };
  for (int i = 0; i < 60; ++i) step();
  for (auto _ : state) step();
  state.counters["bodies"] = double(world.GetBodyCount());
}
void BM_BareBox2DStep(benchmark::State& state) { BareBox2DStep(state, true); }
BENCHMARK(BM_BareBox2DStep);
// For reference: the same world with plain boxes, as Box2D would build them without bevels.
void BM_BareBox2DStepPlainBoxes(benchmark::State& state) { BareBox2DStep(state, false); }
BENCHMARK(BM_BareBox2DStepPlainBoxes);

}  // namespace

BENCHMARK_MAIN();

/*
 * Lays out a playground of 6 by 8 unit cells whose centres sit on whole coordinates, (0, 0) to (5,
 * 7). Small helpers make the coloured sprites, the walls with colliders and the canvas nodes;
 * BuildDemoScene places them, gives the box a body and a DemoDrag, and passes that drag to BuildUi
 * so the reset button can reach it.
 */
#include "app/DemoScene.h"

#include "app/DemoDrag.h"
#include "platform/BoxCollider2D.h"
#include "platform/Camera.h"
#include "platform/Node.h"
#include "platform/Ref.h"
#include "platform/Rigidbody2D.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/Ui.h"

namespace sg {

namespace {
constexpr int kBoardW = 6;
constexpr int kBoardH = 8;
constexpr float kWallThickness = 0.64f;
constexpr Color kFloor = Color::FromRgb8(52, 60, 78);
constexpr Color kWall = Color::FromRgb8(120, 130, 150);
constexpr Color kBox = Color::FromRgb8(64, 156, 232);

Node* SpriteNode(Scene& scene, const char* name, const char* picture, Vec2 at, Vec2 size, Color color, int order) {
  Node* n = scene.CreateNode(name);
  n->SetPosition({at.x, at.y, 0});
  auto* r = n->AddComponent<SpriteRenderer>();
  r->sprite = {picture, size};
  r->color = color;
  r->sortingOrder = order;
  return n;
}

void Wall(Scene& scene, Vec2 at, Vec2 size) {
  // One size serves picture and collider, so the box stops where the wall is drawn.
  Node* n = SpriteNode(scene, "wall", "box", at, size, kWall, 1);
  n->AddComponent<BoxCollider2D>()->SetSize(size);
}

Node* UiNode(Scene& scene, Node* parent, const char* name, Vec2 at) {
  Node* n = scene.CreateNode(name, parent);
  n->SetLocalPosition({at.x, at.y, 0});
  return n;
}

void BuildUi(Scene& scene, DemoDrag& drag) {
  Node* canvas = scene.CreateNode("Canvas");
  canvas->AddComponent<Canvas>();
  auto* title = UiNode(scene, canvas, "title", {0, 800})->AddComponent<Text>();
  title->size = {1000, 120};
  title->fontSize = 64;
  title->text = "Slidegate 滑门";
  auto* hint = UiNode(scene, canvas, "hint", {0, 700})->AddComponent<Text>();
  hint->size = {1000, 80};
  hint->fontSize = 36;
  hint->text = "Drag the blue box against the walls · 拖动方块";
  hint->color = {0.8f, 0.85f, 0.95f, 1};

  Node* button = UiNode(scene, canvas, "btnReset", {0, -800});
  auto* image = button->AddComponent<Image>();
  image->sprite = {"box", {1, 1}};
  image->size = {360, 120};
  image->color = Color::FromRgb8(90, 190, 90);
  // The button keeps this callback, so it holds a Ref and tests it at each click instead of
  // relying on a bare pointer to the box's component.
  Ref<DemoDrag> target = &drag;
  button->AddComponent<Button>()->onClick = [target] {
    if (target) target->ResetHome();
  };
  auto* label = UiNode(scene, button, "label", {0, 0})->AddComponent<Text>();
  label->size = {360, 120};
  label->fontSize = 48;
  label->text = "Reset 重置";
}
}  // namespace

void BuildDemoScene(Scene& scene) {
  Camera& cam = scene.Camera();
  // Halfway between the first and last cell centres: (6 - 1) * 0.5 = 2.5 across and 3.5 up.
  cam.position = {(kBoardW - 1) * 0.5f, (kBoardH - 1) * 0.5f, -10};
  cam.size = 8.f;

  const Vec2 centre{(kBoardW - 1) * 0.5f, (kBoardH - 1) * 0.5f};
  SpriteNode(scene, "floor", "rect", centre, {kBoardW, kBoardH}, kFloor, 0);
  // 0.5 + 0.32 = 0.82: the left wall, centred at x = -0.82, reaches from -1.14 to -0.5, flush with
  // the floor's edge.
  const float side = 0.5f + kWallThickness * 0.5f;  // a wall's centre beyond the last cell's centre
  // The side walls are two thicknesses taller than the board, 9.28, and so close the corners that
  // the top and bottom walls leave open.
  Wall(scene, {-side, centre.y}, {kWallThickness, kBoardH + 2 * kWallThickness});
  Wall(scene, {kBoardW - 1 + side, centre.y}, {kWallThickness, kBoardH + 2 * kWallThickness});
  Wall(scene, {centre.x, -side}, {kBoardW, kWallThickness});
  Wall(scene, {centre.x, kBoardH - 1 + side}, {kBoardW, kWallThickness});
  Wall(scene, {3.5f, 4}, {2, 1});  // an inner block to push against

  Node* box = SpriteNode(scene, "box", "cell", {1, 1}, {1, 1}, kBox, 2);
  // Smaller than its cell by 0.05 on each side, so the box can slip through a gap one cell wide.
  box->AddComponent<BoxCollider2D>()->SetSize({0.9f, 0.9f});
  auto* body = box->AddComponent<Rigidbody2D>();
  body->SetBodyType(BodyType::Kinematic);
  body->SetConstraints(false, false, true);
  body->SetContinuous(true);
  auto* drag = box->AddComponent<DemoDrag>();
  drag->home = box->Position();
  BuildUi(scene, *drag);
}

}  // namespace sg

/*
 * Runs the prototype board: it reads the map digits into a grid, turns pointer input into drags of
 * one shape, keeps the time limit and decides win or loss. Update ticks the clock first, then
 * passes a press to Press and a held pointer to Drag, and lets a released shape settle. These
 * steps are linked by uiTouchShape, the shape under the finger, which ChackOtherShape tests
 * against the others. Removing the last shape wins, and the run's bStart going false stops input.
 */
#include "prototype/LevelEntity.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "prototype/HandMove.h"
#include "platform/BoxCollider2D.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/Physics2D.h"
#include "platform/Scene.h"
#include "prototype/Shapegraph.h"
#include "run/MapMgr.h"
#include "screens/GameOverSystem.h"

namespace sg {
namespace {

constexpr int kBlockedDigit = 1;  // what a missing or non-digit map character counts as

Shapegraph* ShapeOf(const Ref<Node>& node) { return node ? node->GetComponent<Shapegraph>() : nullptr; }

}  // namespace

void LevelEntity::InitEntity() {
  if (Node* hand = uHand.get()) {
    HideHand = false;
    OverHand = false;
    if (auto* move = hand->GetComponent<HandMove>()) move->StartHand();
  }
  uiTouchShape = nullptr;
  iMapArray.clear();
  if (MapWidth < 1 || MapHeight < 1 || mapArray.empty()) return;
  iMapArray.assign(static_cast<std::size_t>(MapWidth), std::vector<int>(static_cast<std::size_t>(MapHeight), 0));
  for (int x = 0; x < MapWidth; ++x) {
    for (int y = 0; y < MapHeight; ++y) {
      // The map text runs column by column: with MapHeight 5, cell (2, 3) is character 13.
      const std::size_t at = static_cast<std::size_t>(x) * static_cast<std::size_t>(MapHeight) + static_cast<std::size_t>(y);
      const char c = at < mapArray.size() ? mapArray[at] : '\0';
      iMapArray[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = c >= '0' && c <= '9' ? c - '0' : kBlockedDigit;
    }
  }
}

int LevelEntity::ChackMapArray(int x, int y) const {
  if (iMapArray.empty() || x < 0 || y < 0 || x >= static_cast<int>(iMapArray.size())) return kOffGrid;
  const auto& column = iMapArray[static_cast<std::size_t>(x)];
  if (y >= static_cast<int>(column.size())) return kOffGrid;
  return column[static_cast<std::size_t>(y)];
}

bool LevelEntity::ChackOtherShape(const std::vector<Vec2i>& newPoint) const {
  const Shapegraph* dragged = uiTouchShape.get();
  if (!dragged) return false;
  if (uiShape.size() <= 1) return true;
  for (const Ref<Node>& node : uiShape) {
    const Shapegraph* other = ShapeOf(node);
    if (!other || other == dragged) continue;
    // One shared cell is enough to refuse the move; the dragged shape itself was skipped, since
    // its old cells may overlap the new ones.
    for (Vec2i p : newPoint)
      if (std::find(other->vector2s.begin(), other->vector2s.end(), p) != other->vector2s.end()) return false;
  }
  return true;
}

void LevelEntity::ChackChildShape() {
  if (!uiShape.empty()) return;
  if (MapMgr* run = MapMgr::Instance()) {
    run->bStart = false;
    run->gameRunState = GameRunState::Win;
  }
  GameOverSystem::Instance().ShowView();
}

void LevelEntity::DestroyShape(Node* uShape) {
  const auto it = std::find_if(uiShape.begin(), uiShape.end(), [uShape](const Ref<Node>& n) { return n.get() == uShape; });
  if (it == uiShape.end() || !uShape) return;
  // The entry must leave the list before ChackChildShape looks, as an empty list is what counts as
  // a win.
  uiShape.erase(it);
  if (Scene* scene = GetScene()) scene->Destroy(uShape);
  ChackChildShape();
}

void LevelEntity::Update(float dt) {
  MapMgr* run = MapMgr::Instance();
  if (!run) return;
  // Ticking comes before the checks so that time running out in this frame already blocks its
  // input.
  if (clockRunning_) Tick(*run, dt);
  if (!run->bStart || run->GameRunTime <= 0) return;
  Scene* scene = GetScene();
  const Input& input = scene->Input();
  const Vec2 world = scene->Camera().ScreenToWorld(input.PointerPixels()).xy();
  if (input.PressedThisFrame()) {
    // The board's own clock, not the level run's: that one would offer the game's revive.
    if (!clockRunning_) {
      clockRunning_ = true;
      run->bPlay = true;
    }
    Press(world);
  } else if (input.Held()) {
    if (uiTouchShape) Drag(world);
  } else if (Shapegraph* shape = uiTouchShape.get()) {
    shape->MoveToEndPoint();
    uiTouchShape = nullptr;
  }
}

void LevelEntity::Tick(MapMgr& run, float dt) {
  if (run.gameRunState != GameRunState::None) {
    clockRunning_ = false;  // won
    return;
  }
  clockSeconds_ += dt;
  // A long frame pays for every whole second and the rest is carried over: 2.5 seconds from zero
  // take 2 off GameRunTime and leave 0.5.
  while (clockSeconds_ >= 1.f && run.GameRunTime > 0) {
    clockSeconds_ -= 1.f;
    --run.GameRunTime;
  }
  if (run.GameRunTime > 0) return;
  // Out of time: the board takes no more input, and a piece under the finger settles.
  clockRunning_ = false;
  run.bStart = false;
  run.gameRunState = GameRunState::Lose;
  if (Shapegraph* shape = uiTouchShape.get()) shape->MoveToEndPoint();
  uiTouchShape = nullptr;
}

void LevelEntity::Press(Vec2 world) {
  uiTouchShape = nullptr;
  if (BoxCollider2D* hit = GetScene()->Physics().OverlapPoint(world)) {
    Node* node = hit->GetNode();
    // The collider sits on a child whose name must contain "shape"; the Shapegraph is on its
    // parent.
    if (node->name.find("shape") != std::string::npos && node->Parent())
      uiTouchShape = node->Parent()->GetComponent<Shapegraph>();
  }
  if (!uiTouchShape) return;
  previousPos = world;
  // The first grab ends the drag hint until InitEntity resets it; HandMove sees OverHand and
  // switches itself off.
  if (uHand && !OverHand) {
    HideHand = false;
    OverHand = true;
  }
}

void LevelEntity::Drag(Vec2 world) {
  currentPos = world;
  const Vec2 delta = currentPos - previousPos;
  // A fast move is cut into steps no longer than kMaxDragStep on either axis, so each stretch of
  // the path is tested and not just its end: 2.5 times that length makes 3 steps.
  const int steps = std::max(1, static_cast<int>(std::ceil(std::max(std::abs(delta.x), std::abs(delta.y)) / kMaxDragStep)));
  const Vec2 step = delta * (1.f / static_cast<float>(steps));
  for (int i = 0; i < steps; ++i) {
    Shapegraph* shape = uiTouchShape.get();
    if (!shape) break;
    if (shape->ChackMoveTotarget(step)) shape->ReflushPoint(step);
  }
  previousPos = currentPos;
}

}  // namespace sg

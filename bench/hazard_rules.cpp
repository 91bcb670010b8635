// The board-wide rules of one departure on the largest board (9 x 12, 30 shapes, 12 doors): ice
// melting on shapes and doors, locks opened by a key, ropes cut by scissors, covers counted down,
// mechanical doors announced and switched, and one lock step announced and shown. Also the frame
// of that board while three bombs count down, against the same board without bombs.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "playthrough/LevelJson.h"
#include "playthrough/Playthrough.h"
#include "board/LevelsEntity.h"
#include "board/WallEntity.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Scene.h"

namespace {

using sg::play::LevelJson;
using sg::play::Playthrough;
using Kind = LevelJson::DoorKind;

constexpr int kWidth = 9;
constexpr int kHeight = 12;
constexpr int kPieces = 28;  // and two covers: 30 shapes
constexpr int kMany = 999;   // counts that do not run out during a run
constexpr int kEndlessClock = 1'000'000'000;

/// Twelve doors, three a side: three locked, four mechanical, three iced, two star.
void AddDoors(LevelJson& level) {
  const auto lock = [](int kind) { return nlohmann::ordered_json{{"bLock", kind}}; };
  const nlohmann::ordered_json ice = {{"bFreeze", kMany}};
  const nlohmann::ordered_json open = {{"bOpen", 1}};
  level.Door(LevelJson::Up, {{1, kHeight - 1}}, 1, Kind::Plain, lock(1))
      .Door(LevelJson::Up, {{4, kHeight - 1}}, 2, Kind::Star)
      .Door(LevelJson::Up, {{7, kHeight - 1}}, 3, Kind::Mechanical, open)
      .Door(LevelJson::Down, {{1, 0}}, 4, Kind::Plain, ice)
      .Door(LevelJson::Down, {{4, 0}}, 5, Kind::Mechanical)
      .Door(LevelJson::Down, {{7, 0}}, 6, Kind::Plain, lock(2))
      .Door(LevelJson::Left, {{0, 2}}, 1)
      .Door(LevelJson::Left, {{0, 6}}, 2, Kind::Mechanical, {{"bFreeze", kMany}, {"bOpen", 1}})
      .Door(LevelJson::Left, {{0, 9}}, 3, Kind::Star, lock(1))
      .Door(LevelJson::Right, {{kWidth - 1, 2}}, 4)
      .Door(LevelJson::Right, {{kWidth - 1, 6}}, 5, Kind::Mechanical, open)
      .Door(LevelJson::Right, {{kWidth - 1, 9}}, 6, Kind::Plain, ice);
}

/// 28 single pieces in rows and two covers. Typical: about one piece in nine iced, one in nine
/// locked and one in nine tied with two ropes, as the largest shipped-style levels carry. Dense:
/// a third iced, a fifth locked, a quarter tied with six ropes. `bombs` of them carry a bomb.
std::string BoardText(int bombs, bool dense) {
  LevelJson level(kWidth, kHeight, 300);
  AddDoors(level);
  for (int i = 0; i < kPieces; ++i) {
    nlohmann::ordered_json hazards = nlohmann::ordered_json::object();
    if (dense ? i % 3 == 0 : i % 9 == 0) hazards["Freeze"] = kMany;
    if (dense ? i % 5 == 0 : i % 9 == 4) hazards["Lock"] = kMany;
    if (dense ? i % 4 == 1 : i % 9 == 6) hazards["eRope"] = dense ? std::vector<int>{1, 2, 3, 4, 5, 6} : std::vector<int>{1, 2};
    if (i % 9 == 2 && bombs-- > 0) hazards["Boom"] = kMany;
    level.Piece(1, 1 + i % 6, {1 + i % 7, 1 + (i / 7) * 2}, hazards);
  }
  constexpr int kCover = 24;  // one cell
  level.Piece(kCover, 1, {2, 1}, {{"CoverCount", kMany}}).Piece(kCover, 1, {4, 3}, {{"CoverCount", kMany}});
  return level.Text();
}

/// Puts every count back where the run started, so each pass does the same work.
void Refill(sg::LevelsEntity& board) {
  for (const sg::Ref<sg::Node>& n : board.cShapeObject) {
    sg::ShapeEntity* s = n->GetComponent<sg::ShapeEntity>();
    if (!s->cTree) continue;
    s->bFreeze = s->cTree->Freeze;
    s->bLock = s->cTree->Lock;
    if (s->IsCoverShape()) s->mCoverCount = s->cTree->CoverCount;
    if (!s->cTree->eRope.empty()) {
      for (std::size_t i = 0; i < s->cTree->eRope.size(); ++i) s->mRopeDic[s->cTree->eRope[i]] = s->uRope[i];
      s->bRope = static_cast<int>(s->mRopeDic.size());
    }
  }
  for (const auto& [side, doors] : board.cDoorObject)
    for (const sg::Ref<sg::Node>& n : doors) {
      sg::WallEntity* door = n->GetComponent<sg::WallEntity>();
      if (door->cWall && door->cWall->bFreeze != 0) door->bFreeze = door->cWall->bFreeze;
    }
}

void BM_DepartureRulePass(benchmark::State& state) {
  sg::Log::SetEcho(false);
  Playthrough play(BoardText(0, state.range(0) != 0), {.level = 300});
  sg::LevelsEntity& board = *play.Board();
  if (board.cShapeObject.size() != 30 || board.cLockObject.size() != 3) {
    state.SkipWithError("the board did not build as planned");
    return;
  }
  int colour = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    // A key with scissors does not exist; the pass runs both steps to show the worst case.
    board.ReflushMechanicalDoorState(1);
    board.ReflushFreezeState();
    board.ReflushUnLockDoorState();
    board.ReflushDecreaseRopeState(1 + colour++ % 2);
    board.ReflushCoverShapeCount();
    board.ReflushJumpUnLockDoorState(1.0f);
    board.ReflushJumpUnLockDoor();
    board.ReflushMechanicalDoorState(0);
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    // Untimed: the frame that follows (sparks, tweens, cover routines) and the counts put back.
    play.Frames(1);
    Refill(board);
    sg::Log::TakeLines();
  }
}
// 0: typical hazards, 1: dense hazards.
BENCHMARK(BM_DepartureRulePass)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_BoardFrameWithBombs(benchmark::State& state) {
  sg::Log::SetEcho(false);
  const int bombs = static_cast<int>(state.range(0));
  Playthrough play(BoardText(bombs, false), {.level = 300});
  play.Map().GameRunTime = kEndlessClock;
  play.Press({0.5f, 0.5f});  // the first touch, on no piece: clock and bombs start
  play.Release();
  std::vector<sg::ShapeEntity*> counting;
  for (const sg::Ref<sg::Node>& n : play.Board()->cShapeObject)
    if (sg::ShapeEntity* s = n->GetComponent<sg::ShapeEntity>(); s->bBoom > 0) counting.push_back(s);
  if (static_cast<int>(counting.size()) != bombs) {
    state.SkipWithError("the bombs did not build as planned");
    return;
  }
  for (auto _ : state) {
    play.Host().Frame();
    for (sg::ShapeEntity* s : counting)
      if (s->bBoom < 100) s->bBoom = kMany;  // never runs out during a run
    sg::Log::TakeLines();
  }
  for (sg::ShapeEntity* s : counting)
    if (!play.GetScene().IsRoutineRunning(s->boomCoro)) state.SkipWithError("a bomb stopped counting");
}
BENCHMARK(BM_BoardFrameWithBombs)->Arg(0)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

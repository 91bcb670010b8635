// The rules of one hairdryer pass on the largest board (9 x 12, 30 shapes, 10 of the tapped
// colour): every shape of the list, from the last to the first, takes the hairdryer (a hazard
// step or a removal with its board-wide steps), then the end of the pass lowers the covers,
// switches the mechanical doors and moves the locks by the removals. The animations it starts
// run outside the timing; the board is built anew before every pass.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "playthrough/LevelJson.h"
#include "playthrough/Playthrough.h"
#include "board/LevelsEntity.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "shapes/ShapeEntity.h"

namespace {

using sg::play::LevelJson;
using sg::play::Playthrough;
using Kind = LevelJson::DoorKind;

constexpr int kWidth = 9;
constexpr int kHeight = 12;
constexpr int kPieces = 28;  // and two covers: 30 shapes
constexpr int kTapped = 2;
constexpr int kMany = 99;

/// Ten of the 28 pieces are of the tapped colour: five plain, two iced, one locked, one tied,
/// one key (whose removal opens a lock step on every piece). The rest are of five other colours
/// with ice, locks and ropes of their own; two covers; three door locks and three mechanical
/// doors.
std::string BoardText() {
  LevelJson level(kWidth, kHeight, 300);
  const auto lock = [](int kind) { return nlohmann::ordered_json{{"bLock", kind}}; };
  const nlohmann::ordered_json open = {{"bOpen", 1}};
  level.Door(LevelJson::Up, {{1, kHeight - 1}}, 1, Kind::Plain, lock(1))
      .Door(LevelJson::Up, {{7, kHeight - 1}}, 3, Kind::Mechanical, open)
      .Door(LevelJson::Down, {{4, 0}}, 5, Kind::Mechanical)
      .Door(LevelJson::Down, {{7, 0}}, 6, Kind::Plain, lock(2))
      .Door(LevelJson::Left, {{0, 2}}, 1)
      .Door(LevelJson::Left, {{0, 9}}, 3, Kind::Plain, lock(1))
      .Door(LevelJson::Right, {{kWidth - 1, 6}}, 5, Kind::Mechanical, open)
      .Door(LevelJson::Right, {{kWidth - 1, 9}}, 6);
  const nlohmann::ordered_json tapped[] = {{},
                                           {},
                                           {},
                                           {},
                                           {},
                                           {{"Freeze", 2}},
                                           {{"Freeze", 1}},
                                           {{"Lock", 3}},
                                           {{"eRope", {1, 3}}},
                                           {{"Key", 1}}};
  int nextTapped = 0;
  for (int i = 0; i < kPieces; ++i) {
    const sg::Vec2i at{1 + i % 7, 1 + (i / 7) * 2};
    if (i % 3 == 0 && nextTapped < 10) {
      level.Piece(1, kTapped, at, tapped[nextTapped++]);
      continue;
    }
    nlohmann::ordered_json hazards = nlohmann::ordered_json::object();
    if (i % 4 == 1) hazards["Freeze"] = kMany;
    if (i % 5 == 2) hazards["Lock"] = kMany;
    if (i % 6 == 4) hazards["eRope"] = std::vector<int>{1, 4};
    level.Piece(1, i % 2 == 0 ? 1 : 3 + i % 4, at, hazards);
  }
  while (nextTapped < 10) level.Piece(1, kTapped, {nextTapped % 7 + 1, 9 + nextTapped / 7}, tapped[nextTapped++]);
  constexpr int kCover = 24;  // one cell
  level.Piece(kCover, 7, {2, 1}, {{"CoverCount", kMany}}).Piece(kCover, 7, {5, 3}, {{"CoverCount", kMany}});
  return level.Text();
}

int Tapped(const sg::LevelsEntity& board) {
  int n = 0;
  for (const sg::Ref<sg::Node>& s : board.cShapeObject)
    if (const auto* shape = s->GetComponent<sg::ShapeEntity>(); shape->cTree && shape->cTree->ColorID == kTapped) ++n;
  return n;
}

void BM_HairdryerPass(benchmark::State& state) {
  sg::Log::SetEcho(false);
  Playthrough play(BoardText(), {.level = 300});
  for (auto _ : state) {
    // Untimed (the time is taken by hand): a fresh board.
    play.Map().InitMap();
    play.Frames(1);
    sg::LevelsEntity* board = play.Board();
    if (!board || board->cShapeObject.size() != 30 || Tapped(*board) != 10) {
      state.SkipWithError(("the board did not build as planned: " + std::to_string(board ? board->cShapeObject.size() : 0) + " shapes").c_str());
      break;
    }
    board->delectcount = 0;
    const auto start = std::chrono::steady_clock::now();
    const std::vector<sg::Ref<sg::Node>> shapes = board->cShapeObject;
    for (auto it = shapes.rbegin(); it != shapes.rend(); ++it)
      if (sg::ShapeEntity* shape = (*it)->GetComponent<sg::ShapeEntity>()) shape->TakeOutDebuffHairdrye(kTapped);
    const int removed = board->delectcount;
    if (removed > 0) {
      board->ReflushCoverShape(removed);
      if (removed % 2 == 1) board->ReflushMechanicalDoorState(0);
      board->ReflushMaxJumpUnLockDoor(removed);
    }
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    // The five plain pieces, the key, and the piece with one ice step that the key's removal
    // melted before the hairdryer came to it.
    if (removed != 7) {
      state.SkipWithError(("the pass removed " + std::to_string(removed) + " pieces, not seven").c_str());
      break;
    }
    sg::Log::TakeLines();
  }
}
BENCHMARK(BM_HairdryerPass)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

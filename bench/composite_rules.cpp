// Glued groups and covers: regrouping a main's six members after one of them left, and the rule
// pass of one departure on a board where 5 covers lie over 10 pieces (the board-wide steps the
// leave step runs, plus the count step each cover takes 0.06 s later). A plain departure's pass on
// the same board without covers runs alongside as the baseline.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "playthrough/LevelJson.h"
#include "playthrough/Playthrough.h"

namespace {

using sg::play::LevelJson;
using sg::play::Playthrough;

constexpr int kSingle = 1;
constexpr int kCover2x1 = 27;

/// A 2 x 3 block of singles on a 5 x 5 board: the main on (0, 0) and six members, the last on
/// (1, 3) hanging off the block's top so that the rest stay one group when it goes.
std::string GroupLevel() {
  LevelJson level(5, 5);
  level.Glued({kSingle, 1, {0, 0}}, {{kSingle, 2, {1, 0}},
                                     {kSingle, 3, {0, 1}},
                                     {kSingle, 4, {1, 1}},
                                     {kSingle, 5, {0, 2}},
                                     {kSingle, 6, {1, 2}},
                                     {kSingle, 7, {1, 3}}});
  return level.Text();
}

sg::ShapeEntity* ShapeOf(const sg::Ref<sg::Node>& n) { return n ? n->GetComponent<sg::ShapeEntity>() : nullptr; }

void BM_RegroupSixMembersAfterOneLeft(benchmark::State& state) {
  sg::Log::SetEcho(false);
  Playthrough play(GroupLevel());
  sg::ShapeEntity* main = play.Piece(0);
  if (!main || main->bChildEmbedded.size() != 6) {
    state.SkipWithError("the group did not build");
    return;
  }
  const sg::Ref<sg::Node> leaver = main->bChildEmbedded.back();
  sg::Node* layer = play.Board()->GetNode()->Find("Shape");
  for (auto _ : state) {
    state.PauseTiming();
    // Back in the group, then off to the shape layer as its leave step takes it.
    if (std::find(main->bChildEmbedded.begin(), main->bChildEmbedded.end(), leaver) == main->bChildEmbedded.end())
      main->bChildEmbedded.push_back(leaver);
    main->ReflushChildAdhesionShape();
    leaver->SetParent(layer, true);
    sg::Log::TakeLines();
    state.ResumeTiming();

    std::erase(main->bChildEmbedded, leaver);
    main->ReflushChildAdhesionShape();
  }
  if (main->bChildEmbedded.size() != 5) state.SkipWithError("the five did not stay one group");
}
BENCHMARK(BM_RegroupSixMembersAfterOneLeft);

/// 10 x 6: five 2 x 1 covers over ten singles on row 0, five free singles on row 3 and the
/// leaver on (9, 5) under its door. Without covers, the same ten singles lie open.
std::string CoverLevel(bool covers) {
  LevelJson level(10, 6);
  level.Door(LevelJson::Up, {{9, 5}}, 1).Piece(kSingle, 1, {9, 5});
  for (int i = 0; i < 10; ++i) level.Piece(kSingle, 2 + i % 9, {i, 0});
  for (int i = 0; i < 5; ++i) level.Piece(kSingle, 3, {2 * i, 3});
  if (covers)
    for (int i = 0; i < 5; ++i) level.Piece(kCover2x1, 11, {2 * i, 0}, {{"CoverCount", 1000000000}});
  return level.Text();
}

/// Everything a departure of `leaver` makes the board do, in the leave step's order, with each
/// cover's count step run at once instead of 0.06 s later.
void DeparturePass(sg::LevelsEntity& board, sg::ShapeEntity& leaver, const std::vector<sg::ShapeEntity*>& covers) {
  board.ReflushMechanicalDoorState(1);
  board.ChackChildShape();
  board.ReflushFreezeState();
  if (leaver.bKey != 0)
    board.ReflushUnLockDoorState();
  else if (leaver.bScissors != 0)
    board.ReflushDecreaseRopeState(leaver.bScissors);
  for (sg::ShapeEntity* cover : covers) cover->CoverStepNow(1);
}

void RunDeparturePass(benchmark::State& state, bool withCovers) {
  sg::Log::SetEcho(false);
  Playthrough play(CoverLevel(withCovers));
  sg::LevelsEntity* board = play.Board();
  sg::ShapeEntity* leaver = play.Piece(0);
  std::vector<sg::ShapeEntity*> covers;
  int covered = 0;
  if (board)
    for (const sg::Ref<sg::Node>& n : board->cShapeObject)
      if (sg::ShapeEntity* s = ShapeOf(n)) {
        if (s->IsCoverShape()) covers.push_back(s);
        if (s->Covered()) ++covered;
      }
  if (!leaver || covers.size() != (withCovers ? 5u : 0u) || covered != (withCovers ? 10 : 0)) {
    state.SkipWithError("the board is not as described");
    return;
  }
  std::int64_t runs = 0;
  for (auto _ : state) {
    DeparturePass(*board, *leaver, covers);
    if (++runs % 256 == 0) {
      // The count steps' sparks would pile up; the game's go by themselves after a moment.
      state.PauseTiming();
      for (sg::ShapeEntity* cover : covers) {
        std::vector<sg::Node*> sparks;
        for (const auto& spark : cover->uEffect->Children()) sparks.push_back(spark.get());
        for (sg::Node* n : sparks) play.GetScene().Destroy(n);
      }
      play.Frames(1);
      sg::Log::TakeLines();
      state.ResumeTiming();
    }
  }
}

void BM_DeparturePassFiveCoversOverTenPieces(benchmark::State& state) { RunDeparturePass(state, true); }
void BM_DeparturePassNoCoversBaseline(benchmark::State& state) { RunDeparturePass(state, false); }
BENCHMARK(BM_DeparturePassFiveCoversOverTenPieces);
BENCHMARK(BM_DeparturePassNoCoversBaseline);

}  // namespace

BENCHMARK_MAIN();

// Cost of one tween Tick with a board's worth of slides and pulses running.
#include <benchmark/benchmark.h>

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Tween.h"

namespace sg {
namespace {

void BM_TickMovesAndPulses(benchmark::State& state) {
  Log::SetEcho(false);
  Scene scene;
  TweenManager& tweens = scene.Tweens();
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    Node* node = scene.CreateNode("n");
    tweens.Move(node, {1, 1, 0}, 1e6f);  // never ends during the run
    tweens.CreateSequence()
        .Append(tweens.Scale(node, {1.2f, 1.2f, 1.2f}, 0.4f))
        .AppendInterval(0.1f)
        .Append(tweens.Scale(node, {1, 1, 1}, 0.4f))
        .AppendInterval(0.1f)
        .SetLoops(-1);
  }
  for (auto _ : state) tweens.Tick(1.f / 60.f);
  state.SetItemsProcessed(state.iterations() * count * 2);
}
BENCHMARK(BM_TickMovesAndPulses)->Arg(50)->Arg(500);

}  // namespace
}  // namespace sg

BENCHMARK_MAIN();

// Cost of the frame loop itself: one frame with many components that have a frame and a physics-step
// hook, and one frame that resumes many suspended routines.
#include <benchmark/benchmark.h>

#include "engine/core/routine_scheduler.h"
#include "engine/core/runtime.h"

using namespace engine;

namespace {

class Ticker : public Component {
 public:
  float accumulated = 0;

 protected:
  void OnFrame() override { accumulated += 1; }
  void OnPhysicsStep() override { accumulated += 0.5f; }
};

class Waiter : public Component {
 public:
  int resumes = 0;
  Routine Loop() {
    for (;;) {
      co_await NextFrame();
      ++resumes;
    }
  }
};

void FrameWithHookedComponents(benchmark::State& state) {
  Runtime runtime;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) runtime.CreateObject("Ticker").AddComponent<Ticker>();
  runtime.Frame(0.02f);                       // first frames out of the way
  for (auto _ : state) runtime.Frame(0.02f);  // exactly one physics step per frame
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(FrameWithHookedComponents)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void FrameResumingRoutines(benchmark::State& state) {
  Runtime runtime;
  const int count = static_cast<int>(state.range(0));
  Waiter& host = runtime.CreateObject("Host").AddComponent<Waiter>();
  for (int i = 0; i < count; ++i) host.StartRoutine(host.Loop());
  for (auto _ : state) runtime.Frame(0.0f);  // no physics step: routines only
  state.SetItemsProcessed(state.iterations() * count);
  benchmark::DoNotOptimize(host.resumes);
}
BENCHMARK(FrameResumingRoutines)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

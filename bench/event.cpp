// The cost of raising an event and of subscribing to one: the game raises its input events every
// frame and subscribes a handful of times per level load.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/event.h"

namespace {

void RaiseToSubscribers(benchmark::State& state) {
  engine::Event<int> event;
  std::vector<engine::Connection> connections;
  int sum = 0;
  for (int i = 0; i < state.range(0); ++i) connections.push_back(event.Subscribe([&sum](int v) { sum += v; }));
  for (auto _ : state) {
    event.Raise(1);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(RaiseToSubscribers)->Arg(1)->Arg(8)->Arg(64);

void SubscribeAndDrop(benchmark::State& state) {
  engine::Event<int> event;
  std::vector<engine::Connection> connections;
  int sum = 0;
  for (int i = 0; i < state.range(0); ++i) connections.push_back(event.Subscribe([&sum](int v) { sum += v; }));
  for (auto _ : state) {
    engine::Connection connection = event.Subscribe([&sum](int v) { sum += v; });
    benchmark::DoNotOptimize(connection);
  }
}
BENCHMARK(SubscribeAndDrop)->Arg(1)->Arg(64);

}  // namespace

BENCHMARK_MAIN();

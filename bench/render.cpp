// CPU time per rendered frame of each shipped level, loaded from the content as the game plays it and
// caught five seconds into a run (the runner on long legs among the track's walls, gates, pickups
// and enemies, the screen's widgets over them): once through the recording device, timing the
// render system's own work alone (culling, sorting, batching, text, particles and the screen's
// drawing), and once on the offscreen GLES 3 context, timing the whole frame (with Mesa's software
// rasteriser where there is no GPU).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/shipped_level.h"
#include "engine/core/time.h"
#include "engine/platform/platform.h"
#include "engine/render/recording_device.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"

using namespace engine;
using bench::ShippedLevel;

namespace {

constexpr int kScreenWidth = 540;
constexpr int kScreenHeight = 960;
/// Frames of the run before the timed ones: five seconds in, the track is full of things.
constexpr int kRunUpFrames = 300;

/// Two frame systems around the render system: the time between them is the drawing's.
class Stopwatch {
 public:
  class Start final : public FrameSystem {
   public:
    explicit Start(Stopwatch& watch) : watch_(watch) {}
    void Render() override { watch_.from_ = Clock::now(); }
    void EndOfFrame() override { watch_.from_ = Clock::now(); }

   private:
    Stopwatch& watch_;
  };
  class Stop final : public FrameSystem {
   public:
    explicit Stop(Stopwatch& watch) : watch_(watch) {}
    void Render() override { watch_.Add(); }
    void EndOfFrame() override { watch_.Add(); }

   private:
    Stopwatch& watch_;
  };

  /// Seconds measured since the last Take(), and a fresh count.
  double Take() {
    const double seconds = seconds_;
    seconds_ = 0;
    return seconds;
  }

 private:
  using Clock = std::chrono::steady_clock;
  void Add() { seconds_ += std::chrono::duration<double>(Clock::now() - from_).count(); }
  Clock::time_point from_;
  double seconds_ = 0;
};

/// Loads level `level` and runs it up to the timed frames; empty, or what went wrong.
std::string RunUp(ShippedLevel& level) {
  std::string fault = level.Load([](double) {});
  if (fault.empty()) fault = level.StartLongLeggedRun(kRunUpFrames);
  return fault;
}

void ReportStats(benchmark::State& state, const RenderStats& stats) {
  state.counters["drawCalls"] = stats.drawCalls;
  state.counters["meshDraws"] = stats.meshDraws;
  state.counters["instances"] = stats.instances;
  state.counters["culled"] = stats.culled;
  state.counters["triangles"] = stats.triangles;
  state.SetLabel(ShippedLevel::SceneName());
}

void ShippedLevelRenderRecording(benchmark::State& state) {
  Screen::width = kScreenWidth;
  Screen::height = kScreenHeight;
  ShippedLevel level(static_cast<int>(state.range(0)));
  Input::touchSupported = true;
  if (std::string fault = RunUp(level); !fault.empty()) {
    Input::touchSupported = false;
    state.SkipWithError(fault.c_str());
    return;
  }
  RecordingDevice device;
  RenderSystem renderer(device);
  Stopwatch watch;
  Stopwatch::Start start(watch);
  Stopwatch::Stop stop(watch);
  Runtime& runtime = level.Runtime();
  runtime.AddSystem(start);
  renderer.Attach(runtime);
  runtime.AddSystem(stop);
  // The level's frames go on (the runner runs, the camera follows); only the drawing is timed.
  for (auto _ : state) {
    runtime.Frame(bench::kFrame);
    state.SetIterationTime(watch.Take());
  }
  ReportStats(state, renderer.Stats());
  runtime.RemoveSystem(stop);
  renderer.Detach();
  runtime.RemoveSystem(start);
  RenderSettings::Reset();
  Input::touchSupported = false;
}
// Ten seconds of the run: the frames drawn are those of a level under way, not of its end screen.
BENCHMARK(ShippedLevelRenderRecording)
    ->Apply(bench::EveryShippedLevel)
    ->Iterations(600)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void ShippedLevelFrameGles(benchmark::State& state) {
  HeadlessOptions options;
  options.width = kScreenWidth;
  options.height = kScreenHeight;
  options.samples = static_cast<int>(state.range(1));
  auto platform = Platform::CreateHeadless(options);
  if (!platform) {
    state.SkipWithError(platform.Error().c_str());
    return;
  }
  {
    ShippedLevel level(static_cast<int>(state.range(0)));
    Input::touchSupported = true;
    if (std::string fault = RunUp(level); !fault.empty()) {
      state.SkipWithError(fault.c_str());
    } else {
      for (auto _ : state) {
        platform.Value()->RunFrame(level.Runtime());
        // Reading the frame back waits for the rasteriser, so the time is the whole frame's.
        benchmark::DoNotOptimize(platform.Value()->CaptureFrame());
      }
      ReportStats(state, platform.Value()->Renderer()->Stats());
    }
    Input::touchSupported = false;
  }
  RenderSettings::Reset();
}
BENCHMARK(ShippedLevelFrameGles)
    ->ArgsProduct({{0, 1, 2}, {0, 4}})
    ->Iterations(120)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

// Simulation cost of one frame of each shipped level while the runner is on its way: the run manager,
// the runner's legs and animation, the track objects' triggers and routines, flames, ragdolls, the
// cameras and the screen's widgets. Drawing is left out (bench_render measures it). Each level starts
// from a save that points at it, the first touch starts the run on long legs (so it lives through
// the walls of its lane), and the timed frames begin five seconds in and cover the next ten seconds.
// Besides the mean, each level reports the median, 99th percentile and worst of the timed frames,
// and apart from them the load frame: the dearest frame before the first touch, the one in which the
// level is built.
//
// A second benchmark plays each shipped level whole, from the load to the win screen, with the bot
// as the player (its looking and planning timed with the game's frames), and reports the game's real
// time over the time taken ("x real time"), the median, 99th percentile and worst of the frames
// after the load, and the load frame apart.
//
// A third times the load frame alone, a level built again and again.
//
// A fourth plays every shipped level in a row in one runtime, as `longstride --headless --bot` does:
// the bot wins a level, presses continue, and the next one loads. Its "x real time" is the whole
// run's, level changes included.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/shipped_level.h"
#include "game/bot/bot_player.h"

using namespace engine;
using bench::kFrame;
using bench::ShippedLevel;
using bench::TimedFrame;

namespace {

constexpr int kTimedFrames = 600;
/// Frames of game a bot's level may take before the benchmark gives up on it (three minutes).
constexpr int kMostFramesOfLevel = 180 * 60;

/// The value below which `share` of the frames fall (nearest rank), of frames sorted in place.
double Percentile(std::vector<double>& frames, double share) {
  std::sort(frames.begin(), frames.end());
  const auto rank = static_cast<size_t>(share * static_cast<double>(frames.size()));
  return frames[std::min(rank, frames.size() - 1)];
}

void LevelFrameWhileRunning(benchmark::State& state) {
  ShippedLevel level(static_cast<int>(state.range(0)));
  Input::touchSupported = true;
  double loadFrame = 0;
  std::string fault = level.Load([&](double us) { loadFrame = std::max(loadFrame, us); });
  if (fault.empty()) fault = level.StartLongLeggedRun(300);
  if (!fault.empty()) {
    Input::touchSupported = false;
    state.SkipWithError(fault.c_str());
    return;
  }
  PlayerController* runner = GameManager::Instance()->GetPlayerController();
  const float from = runner->GetTransform().Position().z;
  std::vector<double> frames;
  frames.reserve(kTimedFrames);
  for (auto _ : state) frames.push_back(TimedFrame(level.Runtime()));
  state.counters["load frame us"] = loadFrame;
  state.counters["median us"] = Percentile(frames, 0.5);
  state.counters["p99 us"] = Percentile(frames, 0.99);
  state.counters["worst us"] = frames.back();
  // How far the timed frames carried the runner: a run that died early would be cheap.
  state.counters["metres"] = runner->GetTransform().Position().z - from;
  state.SetLabel(ShippedLevel::SceneName());
  Input::touchSupported = false;
}
BENCHMARK(LevelFrameWhileRunning)
    ->Apply(bench::EveryShippedLevel)
    ->Iterations(kTimedFrames)
    ->Unit(benchmark::kMicrosecond);

// The load frame alone, many times over: each iteration starts the game afresh from a save that
// points at the level and times only the dearest frame before the first touch, the one that builds
// the level. Apart from the played levels, so that a profile of it sees little else.
void LevelLoadFrame(benchmark::State& state) {
  std::string fault;
  for (auto _ : state) {
    ShippedLevel level(static_cast<int>(state.range(0)));
    double loadFrame = 0;
    fault = level.Load([&](double us) { loadFrame = std::max(loadFrame, us); });
    if (!fault.empty()) break;
    state.SetIterationTime(loadFrame * 1e-6);
  }
  if (!fault.empty()) state.SkipWithError(fault.c_str());
  state.SetLabel(ShippedLevel::SceneName());
}
BENCHMARK(LevelLoadFrame)->Apply(bench::EveryShippedLevel)->UseManualTime()->Unit(benchmark::kMicrosecond);

/// How a run of the bot went: what stopped it early (empty when nothing did), the bot's account of
/// each level it played, and the scene on show at the end.
struct BotRun {
  std::string fault;
  std::vector<bot::LevelSummary> levels;
  std::string scene;
};

/// Plays from level `first` (0 is the first) with the bot, as the game's executable does, until it
/// has ended `levels` levels or `mostFrames` frames have run. `onLoadFrame` hears the microseconds of
/// each frame of the first load, `onFrame` those of every frame after it.
template <class OnLoadFrame, class OnFrame>
BotRun PlayWithBot(int first, int levels, int mostFrames, OnLoadFrame&& onLoadFrame, OnFrame&& onFrame) {
  ShippedLevel level(first);
  // The bot is one more frame system, as in the game's executable: its looking and planning are part
  // of each timed frame.
  bot::BotPlayer player(level.Runtime(), bot::BotStyle::Planner);
  level.Runtime().AddSystem(player);
  int played = 0;
  BotRun run;
  run.fault = level.Load([&](double us) {
    onLoadFrame(us);
    ++played;
  });
  const auto over = [&player, levels] {
    const auto& summaries = player.Levels();
    return static_cast<int>(summaries.size()) >= levels &&
           summaries.back().outcome != bot::LevelSummary::Outcome::Unfinished;
  };
  for (; run.fault.empty() && played < mostFrames && !over(); ++played) onFrame(TimedFrame(level.Runtime()));
  run.levels = player.Levels();
  run.scene = ShippedLevel::SceneName();
  level.Runtime().RemoveSystem(player);
  return run;
}

void LevelPlayedByBot(benchmark::State& state) {
  std::vector<double> frames;
  frames.reserve(kMostFramesOfLevel);
  double loadFrame = 0;
  double seconds = 0;
  int played = 0;
  BotRun run;
  for (auto _ : state) {
    frames.clear();
    loadFrame = 0;
    seconds = 0;
    played = 0;
    run = PlayWithBot(
        static_cast<int>(state.range(0)), 1, kMostFramesOfLevel,
        [&](double us) {
          loadFrame = std::max(loadFrame, us);
          seconds += us * 1e-6;
          ++played;
        },
        [&](double us) {
          frames.push_back(us);
          seconds += us * 1e-6;
          ++played;
        });
  }
  if (!run.fault.empty() || frames.empty()) {
    state.SkipWithError(run.fault.empty() ? "the level ended before it was played" : run.fault.c_str());
    return;
  }
  // Headless frames are 1/60 s of real time each, whatever the game's time scale.
  const double real = played * static_cast<double>(kFrame);
  state.counters["x real time"] = seconds > 0 ? real / seconds : 0;
  state.counters["real s"] = real;
  state.counters["load frame us"] = loadFrame;
  state.counters["median us"] = Percentile(frames, 0.5);
  state.counters["p99 us"] = Percentile(frames, 0.99);
  state.counters["worst us"] = frames.back();
  state.SetLabel(run.scene + " " + (run.levels.empty() ? "unstarted" : bot::OutcomeName(run.levels.back().outcome)));
}
BENCHMARK(LevelPlayedByBot)->Apply(bench::EveryShippedLevel)->Iterations(1)->Unit(benchmark::kMillisecond);

void ShippedLevelsPlayedByBot(benchmark::State& state) {
  const int levels = bench::ShippedLevelCount();
  double seconds = 0;
  double worst = 0;
  int played = 0;
  BotRun run;
  for (auto _ : state) {
    seconds = 0;
    worst = 0;
    played = 0;
    const auto frame = [&](double us) {
      seconds += us * 1e-6;
      worst = std::max(worst, us);
      ++played;
    };
    run = PlayWithBot(0, levels, levels * kMostFramesOfLevel, frame, frame);
  }
  if (!run.fault.empty() || played == 0) {
    state.SkipWithError(run.fault.empty() ? "nothing was played" : run.fault.c_str());
    return;
  }
  const auto won = std::count_if(run.levels.begin(), run.levels.end(), [](const bot::LevelSummary& summary) {
    return summary.outcome == bot::LevelSummary::Outcome::Won;
  });
  const double real = played * static_cast<double>(kFrame);
  state.counters["x real time"] = seconds > 0 ? real / seconds : 0;
  state.counters["real s"] = real;
  state.counters["worst us"] = worst;
  state.SetLabel(std::to_string(won) + " of " + std::to_string(levels) + " levels won");
}
BENCHMARK(ShippedLevelsPlayedByBot)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

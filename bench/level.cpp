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
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/build_list.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/device/haptics.h"
#include "engine/device/preference_store.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_system.h"
#include "engine/vcam/vcam_system.h"
#include "game/bot/bot_player.h"
#include "game/core/game_manager.h"
#include "game/feel/game_sounds.h"
#include "game/player/input_system.h"
#include "game/player/player_controller.h"
#include "game/shipped_game.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kTimedFrames = 600;

std::filesystem::path ContentDir() {
  if (const char* dir = std::getenv("LONGSTRIDE_CONTENT"); dir && *dir) return dir;
  return LONGSTRIDE_CONTENT_DIR;
}

/// The save text of a player who has finished `level` levels.
std::string SaveAtLevel(int level) {
  return R"({"Game":{"Level":{"Value":)" + std::to_string(level) +
         R"(},"Coins":{"Value":0},"TutorialShown":{"Value":true}},"Settings":{"SoundEnabled":{"Value":true},)"
         R"("VibrationEnabled":{"Value":true}},"TutorialData":{"Passed":{"Value":[]}}})";
}

/// Microseconds one frame of the runtime takes.
double TimedFrame(Runtime& runtime) {
  const auto start = std::chrono::steady_clock::now();
  runtime.Frame(kFrame);
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

/// The value below which `share` of the frames fall (nearest rank), of frames sorted in place.
double Percentile(std::vector<double>& frames, double share) {
  std::sort(frames.begin(), frames.end());
  const auto rank = static_cast<size_t>(share * static_cast<double>(frames.size()));
  return frames[std::min(rank, frames.size() - 1)];
}

void Tap(Runtime& runtime, Vector2 pixels) {
  Input::Push({InputEvent::Type::TouchDown, 0, pixels, Key::None});
  runtime.Frame(kFrame);
  Input::Push({InputEvent::Type::TouchUp, 0, pixels, Key::None});
  runtime.Frame(kFrame);
}

void LevelFrameWhileRunning(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  Log::SetEcho(false);
  Haptics::Main().SetLogging(false);
  Input::Reset();
  Input::touchSupported = true;
  RegisterShippedGame();

  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("longstride-bench-level-" + std::to_string(level));
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  {
    PreferenceStore store(data / "prefs.json");
    store.SetString("Data", SaveAtLevel(level));
    PreferenceStore::SetCurrent(&store);
    Runtime runtime;
    UiSystem::Install(runtime);
    VcamSystem::Install(runtime);
    TweenSystem::Install(runtime);
    auto build = MakeBuildEntries(ContentFolder(ContentDir()));
    if (!build) {
      state.SkipWithError(build.Error().c_str());
    } else {
      runtime.Scenes().SetBuildList(std::move(build).Value());
      runtime.Scenes().LoadScene(0);
      bool ready = false;
      double loadFrame = 0;
      for (int frame = 0; frame < 240 && !ready; ++frame) {
        loadFrame = std::max(loadFrame, TimedFrame(runtime));
        ready = GameManager::Instance() && InputSystem::Instance() &&
                InputSystem::Instance()->OnTouch.SubscriberCount() > 0;
      }
      if (!ready) {
        state.SkipWithError("the level never waited for its first touch");
      } else {
        Tap(runtime, {270, 480});
        // Long legs from the start, so that the runner lives through the walls in its lane and the
        // timed frames are those of a run, not of a runner lying dead at the first wall.
        if (PlayerController* runner = GameManager::Instance()->GetPlayerController())
          runner->CallIncrementLegsValuePercent(100);
        for (int frame = 0; frame < 300; ++frame) runtime.Frame(kFrame);
        GameManager* run = GameManager::Instance();
        PlayerController* runner = run ? run->GetPlayerController() : nullptr;
        if (!run || !run->isStartGame() || !runner) {
          state.SkipWithError("the first touch did not start the run");
        } else {
          const float from = runner->GetTransform().Position().z;
          std::vector<double> frames;
          frames.reserve(kTimedFrames);
          for (auto _ : state) frames.push_back(TimedFrame(runtime));
          state.counters["load frame us"] = loadFrame;
          state.counters["median us"] = Percentile(frames, 0.5);
          state.counters["p99 us"] = Percentile(frames, 0.99);
          state.counters["worst us"] = frames.back();
          // How far the timed frames carried the runner: a run that died early would be cheap.
          state.counters["metres"] = runner->GetTransform().Position().z - from;
          state.SetLabel(run->Owner().GetScene().Name());
        }
      }
    }
    PreferenceStore::SetCurrent(nullptr);
  }
  std::filesystem::remove_all(data);
  Input::Reset();
  Input::touchSupported = false;
  Log::SetEcho(true);
}
BENCHMARK(LevelFrameWhileRunning)->DenseRange(0, 2)->Iterations(kTimedFrames)->Unit(benchmark::kMicrosecond);

/// Frames of game a bot's level may take before the benchmark gives up on it (three minutes).
constexpr int kMostFramesOfLevel = 180 * 60;

void LevelPlayedByBot(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  Log::SetEcho(false);
  Haptics::Main().SetLogging(false);
  Input::Reset();
  RegisterShippedGame();
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("longstride-bench-bot-" + std::to_string(level));
  std::vector<double> frames;
  frames.reserve(kMostFramesOfLevel);
  double loadFrame = 0;
  double seconds = 0;
  int played = 0;
  std::string fault;
  std::string scene;
  const char* outcome = "";
  for (auto _ : state) {
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    PreferenceStore store(data / "prefs.json");
    store.SetString("Data", SaveAtLevel(level));
    PreferenceStore::SetCurrent(&store);
    {
      // The runtime as the game's executable makes it, the bot added as its own frame system.
      Runtime runtime;
      UiSystem::Install(runtime);
      VcamSystem::Install(runtime);
      TweenSystem::Install(runtime);
      GameAudioSystem::Install(runtime);
      bot::BotPlayer player(runtime, bot::BotStyle::Planner);
      runtime.AddSystem(player);
      auto build = MakeBuildEntries(ContentFolder(ContentDir()));
      if (!build) {
        fault = build.Error();
      } else {
        runtime.Scenes().SetBuildList(std::move(build).Value());
        runtime.Scenes().LoadScene(0);
        frames.clear();
        loadFrame = 0;
        seconds = 0;
        played = 0;
        bool loaded = false;
        for (; played < kMostFramesOfLevel;) {
          const double us = TimedFrame(runtime);
          ++played;
          seconds += us * 1e-6;
          // The level is built in the dearest frame before the runner waits for its first touch.
          if (!loaded) {
            loadFrame = std::max(loadFrame, us);
            loaded = InputSystem::Instance() && InputSystem::Instance()->OnTouch.SubscriberCount() > 0;
          } else {
            frames.push_back(us);
          }
          const auto& levels = player.Levels();
          if (!levels.empty() && levels.back().outcome != bot::LevelSummary::Outcome::Unfinished) break;
        }
        const auto& levels = player.Levels();
        outcome = levels.empty() ? "unstarted" : bot::OutcomeName(levels.back().outcome);
        if (GameManager* run = GameManager::Instance()) scene = run->Owner().GetScene().Name();
      }
      runtime.RemoveSystem(player);
    }
    PreferenceStore::SetCurrent(nullptr);
  }
  std::filesystem::remove_all(data);
  Input::Reset();
  Log::SetEcho(true);
  if (!fault.empty()) {
    state.SkipWithError(fault.c_str());
    return;
  }
  if (frames.empty()) {
    state.SkipWithError("the level never waited for its first touch");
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
  state.SetLabel(scene + " " + outcome);
}
BENCHMARK(LevelPlayedByBot)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

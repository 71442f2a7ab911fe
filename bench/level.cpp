// Simulation cost of one frame of each shipped level while the runner is on its way: the run manager,
// the runner's legs and animation, the track objects' triggers and routines, flames, ragdolls, the
// cameras and the screen's widgets. Drawing is left out (bench_render measures it). Each level starts
// from a save that points at it, the first touch starts the run on long legs (so it lives through
// the walls of its lane), and the timed frames begin five seconds in and cover the next ten seconds.
// Besides the mean, each level reports the median, 99th percentile and worst of the timed frames,
// and apart from them the load frame: the dearest frame before the first touch, the one in which the
// level is built.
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
#include "game/core/game_manager.h"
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

}  // namespace

BENCHMARK_MAIN();

// Simulation cost of one frame of each shipped level while the runner is on its way: the run manager,
// the runner's legs and animation, the track objects' triggers and routines, flames, ragdolls, the
// cameras and the screen's widgets. Drawing is left out (bench_render measures it). Each level starts
// from a save that points at it, the first touch starts the run on long legs (so it lives through
// the walls of its lane), and the timed frames begin five seconds in and cover the next ten seconds.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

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
      for (int frame = 0; frame < 240 && !ready; ++frame) {
        runtime.Frame(kFrame);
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
          for (auto _ : state) runtime.Frame(kFrame);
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

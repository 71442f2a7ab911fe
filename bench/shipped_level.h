// A shipped level as the game's executable plays it, for the benchmarks: the content of the source
// tree (or $LONGSTRIDE_CONTENT), a save that points at the level, a temporary data folder, and a
// runtime with the game's frame systems. Load() runs the frames that build the level.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "engine/content/build_list.h"
#include "engine/core/heap_reserve.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/device/haptics.h"
#include "engine/device/preference_store.h"
#include "game/art/environments.h"
#include "game/core/game_manager.h"
#include "game/player/input_system.h"
#include "game/player/player_controller.h"
#include "game/shipped_game.h"

namespace bench {

/// One frame of the headless backend: 1/60 s of real time.
constexpr float kFrame = 1.0f / 60.0f;

inline std::filesystem::path ContentDir() {
  if (const char* dir = std::getenv("LONGSTRIDE_CONTENT"); dir && *dir) return dir;
  return LONGSTRIDE_CONTENT_DIR;
}

/// The levels of the shipped build (every scene of its list but the main one); 0 when the list
/// cannot be read.
inline int ShippedLevelCount() {
  auto scenes = engine::ReadBuildList(engine::ContentFolder(ContentDir()));
  return scenes ? std::max(0, static_cast<int>(scenes.Value().size()) - 1) : 0;
}

/// Registers one run of a level benchmark for every level of the shipped build (0 is the first).
inline void EveryShippedLevel(benchmark::internal::Benchmark* benchmark) {
  for (int level = 0; level < ShippedLevelCount(); ++level) benchmark->Arg(level);
}

/// The save text of a player who has finished `level` levels.
inline std::string SaveAtLevel(int level) {
  return R"({"Game":{"Level":{"Value":)" + std::to_string(level) +
         R"(},"Coins":{"Value":0},"TutorialShown":{"Value":true}},"Settings":{"SoundEnabled":{"Value":true},)"
         R"("VibrationEnabled":{"Value":true}},"TutorialData":{"Passed":{"Value":[]}}})";
}

/// Microseconds one frame of the runtime takes.
inline double TimedFrame(engine::Runtime& runtime) {
  const auto start = std::chrono::steady_clock::now();
  runtime.Frame(kFrame);
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

/// The runner waits for the first touch: the level is built and shown.
inline bool WaitsForFirstTouch() {
  return GameManager::Instance() && InputSystem::Instance() && InputSystem::Instance()->OnTouch.SubscriberCount() > 0;
}

/// Level `level` (0 is the first) of the shipped content, ready to load. Quiet while it lives.
class ShippedLevel {
 public:
  explicit ShippedLevel(int level)
      // The process id keeps two benchmark runs at once out of each other's data folder.
      : data_(std::filesystem::temp_directory_path() /
              ("longstride-bench-" + std::to_string(getpid()) + "-" + std::to_string(level))) {
    engine::Log::SetEcho(false);
    engine::Haptics::Main().SetLogging(false);
    engine::Input::Reset();
    // The game's own seed, as `longstride` starts with: a level plays the same whatever the process
    // ran before it.
    engine::Random::InitState(0);
    RegisterShippedGame();
    // As the game does before its first frame: the levels name their skies, and every content text
    // is read and parsed.
    if (art::EnvironmentLooks().empty()) {
      (void)art::LoadSkies(engine::ContentFolder(ContentDir()));
      engine::ReadContentAhead(engine::ContentFolder(ContentDir()));
      engine::ReserveHeap(kLevelHeapRoom);
    }
    std::filesystem::remove_all(data_);
    std::filesystem::create_directories(data_);
    store_.emplace(data_ / "prefs.json");
    store_->SetString("Data", SaveAtLevel(level));
    engine::PreferenceStore::SetCurrent(&*store_);
    runtime_.emplace();
    InstallGameSystems(*runtime_);
  }
  ~ShippedLevel() {
    runtime_.reset();
    engine::PreferenceStore::SetCurrent(nullptr);
    store_.reset();
    std::filesystem::remove_all(data_);
    engine::Input::Reset();
    engine::Log::SetEcho(true);
  }
  ShippedLevel(const ShippedLevel&) = delete;
  ShippedLevel& operator=(const ShippedLevel&) = delete;

  engine::Runtime& Runtime() { return *runtime_; }

  /// Loads the main scene and runs frames until the level waits for its first touch, at most
  /// `maxFrames`; each frame's microseconds go to `frame`. Empty, or what went wrong.
  template <class OnFrame>
  std::string Load(OnFrame&& frame, int maxFrames = 240) {
    auto build = engine::MakeBuildEntries(engine::ContentFolder(ContentDir()));
    if (!build) return build.Error();
    runtime_->Scenes().SetBuildList(std::move(build).Value());
    runtime_->Scenes().LoadScene(0);
    for (int i = 0; i < maxFrames; ++i) {
      frame(TimedFrame(*runtime_));
      if (WaitsForFirstTouch()) return {};
    }
    return "the level never waited for its first touch";
  }

  /// A tap in the middle of the screen starts the run; the runner gets long legs at once, so that
  /// it lives through the walls of its lane, and runs `frames` frames. Empty, or what went wrong.
  std::string StartLongLeggedRun(int frames) {
    Tap({270, 480});
    if (PlayerController* runner = GameManager::Instance()->GetPlayerController())
      runner->CallIncrementLegsValuePercent(100);
    for (int i = 0; i < frames; ++i) runtime_->Frame(kFrame);
    GameManager* run = GameManager::Instance();
    if (!run || !run->isStartGame() || !run->GetPlayerController()) return "the first touch did not start the run";
    return {};
  }

  void Tap(engine::Vector2 pixels) {
    engine::Input::Push({engine::InputEvent::Type::TouchDown, 0, pixels, engine::Key::None});
    runtime_->Frame(kFrame);
    engine::Input::Push({engine::InputEvent::Type::TouchUp, 0, pixels, engine::Key::None});
    runtime_->Frame(kFrame);
  }

  /// The level's scene name, once it is loaded.
  static std::string SceneName() {
    GameManager* run = GameManager::Instance();
    return run ? run->Owner().GetScene().Name() : std::string();
  }

 private:
  std::filesystem::path data_;
  std::optional<engine::PreferenceStore> store_;
  std::optional<engine::Runtime> runtime_;
};

}  // namespace bench

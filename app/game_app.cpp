#include "app/game_app.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "app/bake_tiles.h"
#include "app/game_folders.h"
#include "app/level_map.h"
#include "app/level_watcher.h"
#include "app/playtest.h"
#include "engine/content/build_list.h"
#include "engine/content/json_fields.h"
#include "engine/core/heap_reserve.h"
#include "engine/core/input_recording.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/state_dump.h"
#include "engine/core/time.h"
#include "engine/device/analytics.h"
#include "engine/device/audio.h"
#include "engine/device/log_window.h"
#include "engine/device/preference_store.h"
#include "engine/device/preference_store_saver.h"
#include "engine/device/process_memory.h"
#include "engine/platform/platform.h"
#include "engine/platform/sdl_audio.h"
#include "game/art/environments.h"
#include "game/bot/bot_player.h"
#include "game/core/game_c.h"
#include "game/core/save_load_system.h"
#include "game/shipped_game.h"

namespace {

// SIGINT and SIGTERM only raise this flag, which the frame loop checks: saving inside the handler
// could meet the store half-way through a change.
volatile std::sig_atomic_t interrupted = 0;
void OnInterrupt(int) { interrupted = 1; }

/// Sends events on to the data folder's file and counts the level ends for --levels; with
/// `reportMemory`, each level end logs the process's resident memory (the bot's soak reads the curve).
class CountingAnalyticsBackend final : public engine::AnalyticsBackend {
 public:
  CountingAnalyticsBackend(std::filesystem::path file, bool reportMemory)
      : file_(std::move(file)), reportMemory_(reportMemory) {}
  engine::Status Send(const engine::AnalyticsEvent& event) override {
    if (event.status != engine::ProgressionStatus::Start) {
      ++levelEnds;
      if (reportMemory_) LogMemory();
    }
    return file_.Send(event);
  }
  int levelEnds = 0;

 private:
  void LogMemory() const {
    const std::optional<std::size_t> resident = engine::ResidentBytes();
    if (!resident) return;
    const std::optional<std::size_t> heap = engine::LiveHeapBytes();
    engine::Log::Info("memory: " + std::to_string(*resident / 1024) + " KB resident" +
                      (heap ? ", " + std::to_string(*heap / 1024) + " KB live heap" : std::string()) +
                      " after level end " + std::to_string(levelEnds));
  }

  engine::JsonLinesAnalyticsBackend file_;
  bool reportMemory_;
};

// Returns the exit code 1 so that a caller can print and leave in one statement, or store the code
// and carry on with the clean-up.
int Fail(const std::string& message) {
  std::fprintf(stderr, "longstride: %s\n", message.c_str());
  return 1;
}

engine::Result<std::filesystem::path> DataFolder(const Options& options) {
  auto path = DataFolderPath(options.dataDir, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  if (!path) return path;
  const std::filesystem::path& folder = path.Value();
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error || !std::filesystem::is_directory(folder))
    return engine::Result<std::filesystem::path>::Fail("cannot use the data folder " + folder.string() + ": " +
                                                       (error ? error.message() : "not a folder") +
                                                       "; pass --data-dir DIR");
  return path;
}

/// A window, or the headless backend for --headless, for screenshots and when no display is there.
engine::Result<std::unique_ptr<engine::Platform>> MakePlatform(const Options& options) {
  // A screenshot goes to the headless backend even without --headless, but with rendering switched
  // on. A plain headless run draws nothing.
  const bool screenshot = !options.screenshot.empty();
  if (!options.headless && !screenshot) {
    engine::WindowOptions window;
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    window.samples = options.msaa;
    auto created = engine::Platform::CreateWindow(window);
    if (created) return created;
    // A run without a window would go on unseen and never end: say what works without a display.
    return engine::Result<std::unique_ptr<engine::Platform>>::Fail(
        created.Error() + "; without a display, write a picture with --screenshot FILE --at S or play with " +
        "--headless --seconds S");
  }
  engine::HeadlessOptions headless;
  headless.width = options.windowWidth;
  headless.height = options.windowHeight;
  headless.rendering = screenshot;
  headless.samples = options.msaa;
  auto created = engine::Platform::CreateHeadless(headless);
  if (!created && screenshot)
    return engine::Result<std::unique_ptr<engine::Platform>>::Fail("cannot render the screenshot: " + created.Error());
  return created;
}

/// The game's sound for the length of a run: the speakers in a window; headless runs (and a desktop
/// without a sound device) play through the silent backend, whose record keeps runs deterministic and
/// visible in dumps. At the end the backend says how playback went and the device closes.
class AudioSession {
 public:
  explicit AudioSession(const engine::Platform& platform) {
    engine::Audio::Main().SetBackend(nullptr);
    if (platform.IsHeadless()) return;
    auto opened = engine::OpenSdlAudio();
    if (!opened) {
      engine::Log::Info(opened.Error() + "; the game plays without sound");
      return;
    }
    engine::Audio::Main().SetBackend(std::move(opened).Value());
  }
  ~AudioSession() {
    const std::string summary = engine::Audio::Main().Backend().Summary();
    if (!summary.empty()) engine::Log::Info(summary);
    engine::Audio::Main().SetBackend(nullptr);
  }
  AudioSession(const AudioSession&) = delete;
  AudioSession& operator=(const AudioSession&) = delete;
};

}  // namespace

int RunGame(const Options& options, const std::filesystem::path& executableDir) {
  auto data = DataFolder(options);
  if (!data) return Fail(data.Error());
  auto content = FindContentFolder(options, executableDir);
  if (!content) return Fail(content.Error());
  engine::Log::SetEchoLevel(options.logLevel);
  if (engine::Status logged = engine::Log::OpenFile(data.Value() / "longstride.log"); !logged)
    engine::Log::Warning(logged.Error() + "; the log goes to the terminal only");
  RegisterShippedGame();
  // A level whose sky is missing still plays (under the camera's clear colour), so a broken skies file
  // is reported and the run goes on.
  if (engine::Status skies = art::LoadSkies(engine::ContentFolder(content.Value())); !skies)
    engine::Log::Error(skies.Error() + "\n(run `longstride check` for every fault of the content)");
  // Every content text read and parsed now, so that no level's load frame waits on the disk, and
  // room on the heap for the largest level, so that none waits on the system for memory.
  engine::ReadContentAhead(engine::ContentFolder(content.Value()));
  engine::ReserveHeap(kLevelHeapRoom);
  engine::Random::InitState(options.seed.value_or(0));
  engine::LogWindow::Main().SetEcho(true);
  auto analytics = std::make_unique<CountingAnalyticsBackend>(data.Value() / "analytics.jsonl", options.bot);
  CountingAnalyticsBackend& levelEnds = *analytics;
  engine::Analytics::Main().SetBackend(std::move(analytics));

  auto madePlatform = MakePlatform(options);
  if (!madePlatform) return Fail(madePlatform.Error());
  std::unique_ptr<engine::Platform> platform = std::move(madePlatform).Value();
  const AudioSession audio(*platform);

  engine::PreferenceStore store(data.Value() / "prefs.json");
  engine::PreferenceStore::SetCurrent(&store);
  int exitCode = 0;
  std::string mainSceneFault;  // outlives the build list that reports into it
  {
    engine::Runtime runtime;
    engine::PreferenceStoreSaver saver(store);
    runtime.AddSystem(saver);
    InstallGameSystems(runtime);
    engine::InputRecorder recorder;
    if (!options.record.empty()) runtime.AddSystem(recorder);
    std::unique_ptr<engine::InputReplayer> replayer;
    if (!options.replay.empty()) {
      auto recording = engine::LoadInputRecording(options.replay.string());
      if (!recording) return Fail(recording.Error());
      replayer = std::make_unique<engine::InputReplayer>(std::move(recording).Value());
    }
    std::unique_ptr<bot::BotPlayer> player;
    if (options.bot) {
      player = std::make_unique<bot::BotPlayer>(runtime,
                                                options.botStraight ? bot::BotStyle::Straight : bot::BotStyle::Planner);
      runtime.AddSystem(*player);
    }
    auto build = engine::MakeBuildEntries(engine::ContentFolder(content.Value()));
    if (!build) {
      exitCode = Fail(build.Error() + "\n(run `longstride check` for every fault of the content)");
    } else if (build.Value().empty()) {
      exitCode = Fail("the build list of " + content.Value().string() + " names no scene");
    } else if (auto start = options.startLevel.empty()
                                ? engine::Result<int>::Ok(-1)
                                : ParseStartLevel(options.startLevel, static_cast<int>(build.Value().size()) - 1);
               !start) {
      exitCode = Fail(start.Error());
    } else {
      GameC::SetStartLevel(start.Value() >= 0 ? std::optional<int>(start.Value()) : std::nullopt);
      // Without its main scene the game has nothing to run: a main scene that is refused (a fault of
      // the file, or a class the game looks up that it does not hold) ends the run with the reason.
      engine::SceneManager::Builder buildMain = std::move(build.Value().front().build);
      build.Value().front().build = [&mainSceneFault, buildMain = std::move(buildMain)](engine::Scene& scene) {
        engine::Status built = buildMain(scene);
        if (!built) mainSceneFault = built.Error();
        return built;
      };
      runtime.Scenes().SetBuildList(std::move(build.Value()));
      if (options.watch) {
        const engine::ContentFolder folder(content.Value());
        auto files = engine::ReadBuildList(folder);
        std::error_code ignored;
        const std::filesystem::path self = std::filesystem::canonical("/proc/self/exe", ignored);
        runtime.AdoptSystem(std::make_unique<LevelWatcher>(
            runtime, folder, files ? std::move(files).Value() : std::vector<std::string>{},
            [self, dir = content.Value()] { return CheckInOwnProcess(self, dir); },
            [] {
              if (GameC* game = GameC::Instance()) game->RestartLevel();
            }));
      }
      runtime.Scenes().LoadScene(0);
      std::signal(SIGINT, OnInterrupt);
      std::signal(SIGTERM, OnInterrupt);
      if (!mainSceneFault.empty()) {
        exitCode = Fail("the main scene cannot run:\n" + mainSceneFault +
                        "\n(run `longstride check` for every fault of the content)");
      } else if (!options.screenshot.empty()) {
        // The frame at that game time, drawn alone: the frames before it run without the renderer.
        engine::Status shot = platform->RunUntil(runtime, static_cast<float>(options.screenshotAt));
        if (shot) shot = platform->SavePng(options.screenshot.string());
        if (!shot) {
          exitCode = Fail(shot.Error());
        } else {
          std::printf("longstride: wrote %s (game time %.3f s)\n", options.screenshot.string().c_str(),
                      engine::Time::time);
        }
      } else {
        double clock = 0;
        while (!interrupted && !platform->QuitRequested()) {
          if (options.seconds && clock >= *options.seconds - 1e-9) break;
          if (options.levels && levelEnds.levelEnds >= *options.levels) break;
          if (player && player->HandsOff()) break;
          // A hidden window runs no frame, and its time does not count.
          if (platform->RunFrame(runtime)) clock += engine::Time::unscaledDeltaTime;
        }
      }
    }
    // However the frames ended, what the game still holds back (a save waiting for its cool-down)
    // reaches the store, and the store's system writes it to the disk.
    runtime.NotifyApplicationQuit();
    if (!options.record.empty()) {
      runtime.RemoveSystem(recorder);
      if (engine::Status saved = recorder.Save(options.record.string()); !saved) exitCode = Fail(saved.Error());
    }
    if (!options.dumpState.empty()) {
      // The tree as it is now, even when a cool-down still holds its last changes back from the store.
      const SaveLoadSystem* save = SaveLoadSystem::Instance();
      const std::string saveText = save && save->Data() ? engine::ToJsonText(*save->Data()) : store.GetString("Data");
      const std::vector<engine::StateDumpSection> devices = {{"audio", engine::Audio::Main().StateJson()}};
      if (engine::Status dumped = engine::WriteStateDump(runtime, options.dumpState.string(), saveText, devices);
          !dumped)
        exitCode = Fail(dumped.Error());
    }
    if (player) {
      runtime.RemoveSystem(*player);
      if (!options.botSummary.empty())
        if (engine::Status written = WriteBotSummary(player->Levels(), options.botSummary); !written)
          exitCode = Fail(written.Error());
    }
    runtime.RemoveSystem(saver);
  }
  if (engine::Status saved = store.Save(); !saved) exitCode = Fail(saved.Error());
  engine::PreferenceStore::SetCurrent(nullptr);
  engine::Analytics::Main().SetBackend(nullptr);
  engine::Log::CloseFile();
  return exitCode;
}

namespace {

/// Every .json file under the content's prefabs/, as content paths, in a fixed order.
std::vector<std::string> PrefabFiles(const engine::ContentFolder& folder) {
  std::vector<std::string> files;
  std::error_code error;
  const std::filesystem::path prefabs = folder.Root() / "prefabs";
  for (std::filesystem::recursive_directory_iterator it(prefabs, error), end; !error && it != end; it.increment(error))
    if (it->is_regular_file(error) && it->path().extension() == ".json")
      files.push_back(std::filesystem::relative(it->path(), folder.Root(), error).generic_string());
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

int RunCheck(const Options& options, const std::filesystem::path& executableDir) {
  auto content = FindContentFolder(options, executableDir);
  if (!content) return Fail(content.Error());
  RegisterShippedGame();
  const engine::ContentFolder folder(content.Value());
  std::vector<std::string> faults;
  if (engine::Status skies = art::LoadSkies(folder); !skies) faults.push_back(skies.Error());
  // What loading only warns about becomes a fault in the list below; the echo would say it twice.
  engine::Log::SetEchoLevel(engine::LogLevel::Error);
  for (std::string& fault : engine::CheckBuild(content.Value())) faults.push_back(std::move(fault));
  if (auto files = engine::ReadBuildList(folder); files) {
    // A level may place its bonus row from a prefab (the shared frame's row): the prefabs are looked at too.
    std::vector<std::string> withRows = files.Value();
    for (std::string& prefab : PrefabFiles(folder)) withRows.push_back(std::move(prefab));
    for (std::string& fault : UnbakedRowFaults(folder, withRows)) faults.push_back(std::move(fault));
  }
  for (const std::string& fault : faults) std::fprintf(stderr, "%s\n", fault.c_str());
  if (!faults.empty()) {
    std::fprintf(stderr, "longstride check: %zu fault(s) in %s\n", faults.size(), content.Value().string().c_str());
    return 1;
  }
  std::printf("longstride check: the content in %s is sound\n", content.Value().string().c_str());
  return 0;
}

int RunBakeTiles(const Options& options, const std::filesystem::path& executableDir) {
  auto content = FindContentFolder(options, executableDir);
  if (!content) return Fail(content.Error());
  RegisterShippedGame();
  // The level is loaded to be baked; its sky is not what the bake is about, so a fault there waits
  // for the check.
  (void)art::LoadSkies(engine::ContentFolder(content.Value()));
  auto baked = BakeTilesFile(engine::ContentFolder(content.Value()), options.bakeLevel);
  if (!baked) {
    std::fprintf(stderr, "%s\n", baked.Error().c_str());
    std::fprintf(stderr, "longstride bake-tiles: %s was left as it was\n", options.bakeLevel.c_str());
    return 1;
  }
  for (const BakedRow& row : baked.Value().rows) {
    std::string texts;
    for (const std::string& text : row.texts) texts += (texts.empty() ? "" : " ") + text;
    std::printf("longstride bake-tiles: %s: \"%s\" baked %zu tile(s): %s\n", options.bakeLevel.c_str(),
                row.controller.c_str(), row.tiles, texts.c_str());
  }
  return 0;
}

engine::Result<std::filesystem::path> FindContentFolder(const Options& options,
                                                        const std::filesystem::path& executableDir) {
  return FindContentFolder(options.contentDir, ThisBuildsContentSearch(executableDir));
}

int RunMap(const Options& options, const std::filesystem::path& executableDir) {
  auto content = FindContentFolder(options, executableDir);
  if (!content) return Fail(content.Error());
  RegisterShippedGame();
  const engine::ContentFolder folder(content.Value());
  auto file = MapLevelFile(folder, options.mapLevel);
  if (!file) return Fail(file.Error());
  // The picture draws no sky, but the level names one: without the skies it would warn.
  (void)art::LoadSkies(folder);
  auto layout = ReadLevelLayout(folder, file.Value());
  if (!layout) return Fail(layout.Error());
  const engine::Image picture = DrawLevelMap(layout.Value());
  if (engine::Status saved = picture.SavePng(options.mapOut.string()); !saved) return Fail(saved.Error());
  std::printf("longstride map: wrote %s (%s, %d x %d)\n", options.mapOut.string().c_str(), file.Value().c_str(),
              picture.width, picture.height);
  return 0;
}

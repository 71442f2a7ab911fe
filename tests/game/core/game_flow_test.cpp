// Game start-up, advancing and restarting, the level sources and the analytics progression reports.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/device/log_window.h"
#include "game/core/analytics_helper.h"
#include "game/core/custom_levels_provider.h"
#include "game/core/game_c.h"
#include "game/core/levels_controller.h"
#include "game/core/prefab_levels_provider.h"
#include "game/core/save_load_system.h"
#include "game/core/scene_levels_provider.h"
#include "tests/game/game_fixture.h"

using namespace engine;
using ::testing::ElementsAre;
using testing_support::kFrame;
using testing_support::RunFrames;

namespace {

/// Lives in each level scene; counts how often a level was built afresh.
class LevelMarker : public Component {
 public:
  // One count for the whole program, so it outlives scenes and runtimes; Build sets it back to 0
  // for each test that uses it.
  static inline int created = 0;
  // Belongs to one instance: a test writes a value here, and a level that was really rebuilt shows
  // 0 again.
  int hits = 0;

 protected:
  void OnCreate() override { ++created; }
};

// Picks the levels provider that BuildMain puts next to the LevelsController; None leaves the
// controller without one.
enum class Source { Scenes, Prefabs, Custom, None };

// A test calls Build to describe the scenes, then StartGame to load them, then drives GameC and
// compares events, loaded scenes and analytics with what it expects.
class GameFlowTest : public GameTest {
 protected:
  /// The main scene plus `levelScenes` level scenes, each holding one LevelMarker.
  void Build(Source source, int levelScenes = 3, bool activateNewScene = false) {
    std::vector<SceneManager::BuildEntry> build;
    // The main scene is entry 0, so the level scenes have build indexes from 1 up. The callback
    // runs only when the scene is loaded, after Build has returned, hence the copies of source and
    // activateNewScene.
    build.push_back({"Main", [=, this](Scene& scene) { return BuildMain(scene, source, activateNewScene); }});
    for (int i = 0; i < levelScenes; ++i) {
      build.push_back({"Level" + std::to_string(i + 1), [](Scene& scene) {
                         SceneObject& root = Runtime::Current()->CreateObject(scene.Name(), &scene);
                         root.AddComponent<LevelMarker>();
                         return Status::Ok();
                       }});
    }
    runtime.Scenes().SetBuildList(std::move(build));
    LevelMarker::created = 0;
  }

  // The provider goes onto the Levels object before the LevelsController does. activateNewScene
  // has an effect for Source::Scenes alone.
  Status BuildMain(Scene& scene, Source source, bool activateNewScene) {
    runtime.CreateObject("SaveLoad", &scene).AddComponent<SaveLoadSystem>();
    runtime.CreateObject("Game", &scene).AddComponent<GameC>();
    SceneObject& levels = runtime.CreateObject("Levels", &scene);
    switch (source) {
      case Source::Scenes: levels.AddComponent<SceneLevelsProvider>().activateNewScene = activateNewScene; break;
      case Source::Prefabs: {
        auto& prefabs = levels.AddComponent<PrefabLevelsProvider>();
        for (int i = 0; i < 3; ++i) {
          SceneObject& level = runtime.CreateObject("Template" + std::to_string(i), &scene);
          // The templates stand at z 0, 100 and 200, so a copy's position tells which template it
          // was made from.
          level.GetTransform().SetPosition(Vector3(0, 0, 100.0f * i));
          level.AddComponent<LevelMarker>();
          // Templates stay inactive, so that a search for live markers finds the copy and not
          // these.
          level.SetActive(false);
          prefabs.levels.emplace_back(level);
        }
        break;
      }
      case Source::Custom: levels.AddComponent<CustomLevelsProvider>(); break;
      case Source::None: break;
    }
    levels.AddComponent<LevelsController>();
    return Status::Ok();
  }

  /// Starts the game as the executable does and runs until the first level is in.
  void StartGame(int frames = 10) {
    // Only loads the main scene; Subscribe then plays the first frame, and the first level start
    // falls in the frames after it. With the default this makes 11 frames in all.
    runtime.Scenes().LoadScene(0);
    Subscribe();
    RunFrames(runtime, frames);
  }

  // The frame played here brings up GameC and LevelsController, whose instances are needed below.
  // The start is deferred to the next frame, so the handlers still hear the first level being
  // announced.
  void Subscribe() {
    // Subscribers added after the controllers' own, as the UI subscribes.
    RunFrames(runtime, 1);
    connections.push_back(
        GameC::Instance()->OnLevelStart.Subscribe([this](int n) { events.push_back("start " + std::to_string(n)); }));
    connections.push_back(
        LevelsController::Instance()->OnLevelLoadingStart.Subscribe([this] { events.push_back("loading"); }));
    connections.push_back(
        LevelsController::Instance()->OnLevelLoaded.Subscribe([this] { events.push_back("loaded"); }));
  }

  // Lists the loaded scenes in the scene manager's order. {0, 1} means the main scene and the
  // first level, and a level left loaded by mistake would show as an extra entry.
  std::vector<int> LoadedBuildIndexes() {
    std::vector<int> indexes;
    for (int i = 0; i < runtime.Scenes().SceneCount(); ++i)
      indexes.push_back(runtime.Scenes().GetSceneAt(i).BuildIndex());
    return indexes;
  }

  // Joins status and level name, as in "start Level_1", so that one ElementsAre checks the order,
  // the kind and the number of reports.
  std::vector<std::string> AnalyticsNames() {
    std::vector<std::string> names;
    for (const AnalyticsEvent& e : analytics->events)
      names.push_back(std::string(ProgressionStatusName(e.status)) + " " + e.progression02);
    return names;
  }

  // Declared before events and connections, and therefore destroyed after them.
  Runtime runtime;
  std::vector<std::string> events;
  std::vector<Connection> connections;
};

TEST_F(GameFlowTest, StartUpAnnouncesInitOnceThenStartsTheStoredLevel) {
  Build(Source::Scenes);
  runtime.Scenes().LoadScene(0);
  std::vector<std::string> order;
  // A single frame, unlike StartGame, because the test has to stand between the subscribing frame
  // and the one that announces the start.
  runtime.Frame(kFrame);  // first frames: GameC subscribes analytics and defers the start
  Connection init = GameC::Instance()->OnInitComplite.Subscribe([&] { order.push_back("init"); });
  Connection start =
      GameC::Instance()->OnLevelStart.Subscribe([&](int n) { order.push_back("start " + std::to_string(n)); });
  EXPECT_TRUE(order.empty());
  runtime.Frame(kFrame);
  EXPECT_THAT(order, ElementsAre("init", "start 0"));
  EXPECT_EQ(Application::targetFrameRate, 60);
  // Ten more frames would show a repeated init or a second start.
  RunFrames(runtime, 10);
  EXPECT_THAT(order, ElementsAre("init", "start 0"));
  EXPECT_THAT(AnalyticsNames(), ElementsAre("start Level_1"));

  std::vector<std::string> lines;
  for (const LogWindowLine& line : LogWindow::Main().Lines())
    if (line.category == "Analytics") lines.push_back(line.key + " " + line.value);
  // "Init " ends in a space because its value is empty and the key is joined to it with one. Other
  // analytics lines may be present as well.
  EXPECT_THAT(lines, testing::IsSupersetOf({"Init ", "StartLevel Level_1"}));
  EXPECT_FALSE(store->HasKey("Data")) << "nothing changed, nothing saved";
}

TEST_F(GameFlowTest, LevelNumbersWrapOverTheBuildList) {
  Build(Source::Scenes, 10);  // 11 scenes in all
  StartGame();
  EXPECT_THAT(LoadedBuildIndexes(), ElementsAre(0, 1));
  // A number below zero (set by hand or by the QA console) still names one of the levels.
  for (auto [stored, buildIndex] :
       {std::pair{9, 10}, {10, 1}, {23, 4}, {-1, 10}, {-2, 9}, {-4, 7}, {INT_MIN, 3}, {INT_MAX, 8}}) {
    // Set on the live data, so the start-up check of the save text, which turns a negative level
    // into 0, does not come into play here.
    SLS::Data().Game.Level.SetValue(stored);
    GameC::Instance()->RestartLevel();
    RunFrames(runtime, 10);
    EXPECT_THAT(LoadedBuildIndexes(), ElementsAre(0, buildIndex)) << "stored level " << stored;
  }
  // The main scene is not counted among the 11.
  EXPECT_EQ(LevelsController::Instance()->LevelsCount(), 10);
}

/// A level number as the save text holds it at start-up, and what the game makes of it.
struct StoredLevelCase {
  int stored;
  int started;  // the level number announced at the start
  int buildIndex;
  // The stored level after NextLevel: one more than the started one, except that INT_MAX stays, as
  // adding 1 would overflow.
  int afterWin;
  // Whether the start-up logs the bad number and copies the whole save text to "Data.unreadable".
  bool keptAside;
};

void PrintTo(const StoredLevelCase& c, std::ostream* out) { *out << "stored level " << c.stored; }

class StoredLevelTest : public GameFlowTest, public ::testing::WithParamInterface<StoredLevelCase> {};

TEST_P(StoredLevelTest, ALevelNoPlayCanReachStartsAtTheFirstAndTheLastIntIsNeverPassed) {
  const StoredLevelCase& c = GetParam();
  const std::string text = R"({"Game":{"Level":{"Value":)" + std::to_string(c.stored) + "}}}";
  // The text must be in the store before the main scene loads, since the level number is taken
  // from it at start-up.
  store->SetString("Data", text);
  Build(Source::Scenes, 10);
  LogCapture log;
  StartGame();
  EXPECT_THAT(events, testing::Contains("start " + std::to_string(c.started)));
  EXPECT_THAT(LoadedBuildIndexes(), ElementsAre(0, c.buildIndex));
  // Compared with keptAside, not just expected true, so a valid number that raised the complaint
  // would fail too.
  EXPECT_EQ(log.Contains("Game.Level.Value: " + std::to_string(c.stored) + " is below 0"), c.keptAside);

  GameC::Instance()->NextLevel();
  RunFrames(runtime, 10);
  EXPECT_EQ(SLS::Data().Game.Level.Value(), c.afterWin);
  EXPECT_EQ(store->GetString("Data.unreadable", "<none>"), c.keptAside ? text : "<none>");
}

// Every negative number starts at level 0 and is at 1 after a win. INT_MAX is kept as valid:
// 2147483647 modulo 10 is 7, hence build index 8.
INSTANTIATE_TEST_SUITE_P(OutOfPlay, StoredLevelTest,
                         ::testing::Values(StoredLevelCase{-1, 0, 1, 1, true}, StoredLevelCase{-2, 0, 1, 1, true},
                                           StoredLevelCase{-4, 0, 1, 1, true}, StoredLevelCase{INT_MIN, 0, 1, 1, true},
                                           StoredLevelCase{INT_MAX, INT_MAX, 8, INT_MAX, false}));

TEST_F(GameFlowTest, NextLevelStoresTheNumberBeforeAnnouncingIt) {
  Build(Source::Scenes);
  StartGame();
  // -1 is no level the game would store here, so it would reveal that the start was never
  // announced.
  int storedAtStart = -1;
  Connection start =
      GameC::Instance()->OnLevelStart.Subscribe([&](int) { storedAtStart = SLS::Data().Game.Level.Value(); });
  events.clear();
  GameC::Instance()->NextLevel();
  EXPECT_EQ(storedAtStart, 1);
  // No frame has run since NextLevel, so "loaded" is still missing: a scene source finishes in
  // later frames.
  EXPECT_THAT(events, ElementsAre("loading", "start 1")) << "the loader subscribed first";
  RunFrames(runtime, 10);
  EXPECT_THAT(events, ElementsAre("loading", "start 1", "loaded"));
  EXPECT_THAT(LoadedBuildIndexes(), ElementsAre(0, 2));
  EXPECT_NE(store->GetString("Data", "").find(R"("Level":{"Value":1})"), std::string::npos);
}

TEST_F(GameFlowTest, RestartReloadsTheSameLevelFromScratch) {
  Build(Source::Scenes);
  StartGame();
  LevelMarker* marker = runtime.FindObjectOfType<LevelMarker>();
  ASSERT_NE(marker, nullptr);
  marker->hits = 5;
  // The Ref compares equal to nullptr once its component is destroyed; the raw marker pointer must
  // not be used after the restart.
  Ref<LevelMarker> before(marker);
  events.clear();
  GameC::Instance()->RestartLevel();
  RunFrames(runtime, 10);
  EXPECT_THAT(events, ElementsAre("loading", "start 0", "loaded"));
  EXPECT_EQ(before, nullptr);
  ASSERT_NE(runtime.FindObjectOfType<LevelMarker>(), nullptr);
  EXPECT_EQ(runtime.FindObjectOfType<LevelMarker>()->hits, 0);
  // One marker from the first load and one from the restart.
  EXPECT_EQ(LevelMarker::created, 2);
  EXPECT_EQ(SLS::Data().Game.Level.Value(), 0);
  EXPECT_THAT(AnalyticsNames(), ElementsAre("start Level_1", "start Level_1"));
}

TEST_F(GameFlowTest, FirstLoadUnloadsLevelScenesOpenedWithTheMainScene) {
  Build(Source::Scenes);
  runtime.Scenes().LoadScene(0);
  // Opened before any frame has run, so it is already there when the first level load begins;
  // index 3 must be gone afterwards.
  runtime.Scenes().LoadScene(3, LoadSceneMode::Additive);  // opened together with the main scene
  Subscribe();
  RunFrames(runtime, 10);
  EXPECT_THAT(LoadedBuildIndexes(), ElementsAre(0, 1));
}

TEST_F(GameFlowTest, ActiveSceneFollowsTheProviderSetting) {
  for (bool activate : {false, true}) {
    SCOPED_TRACE(activate);
    // Each pass has its own runtime, so the second setting does not begin with the scenes of the
    // first. It outlives the scene callbacks, which capture it by reference.
    Runtime scoped;
    std::vector<SceneManager::BuildEntry> build;
    build.push_back({"Main", [&](Scene& scene) {
                       scoped.CreateObject("SaveLoad", &scene).AddComponent<SaveLoadSystem>();
                       scoped.CreateObject("Game", &scene).AddComponent<GameC>();
                       SceneObject& levels = scoped.CreateObject("Levels", &scene);
                       levels.AddComponent<SceneLevelsProvider>().activateNewScene = activate;
                       levels.AddComponent<LevelsController>();
                       return Status::Ok();
                     }});
    build.push_back({"Level1", nullptr});
    scoped.Scenes().SetBuildList(std::move(build));
    scoped.Scenes().LoadScene(0);
    RunFrames(scoped, 10);
    EXPECT_EQ(scoped.Scenes().ActiveScene().BuildIndex(), activate ? 1 : 0);
  }
}

TEST_F(GameFlowTest, PrefabSourceCreatesTheTemplateCopyWithinTheStartEvent) {
  Build(Source::Prefabs, 0);
  StartGame();
  // Three templates: 4 modulo 3 is 1, so Template1 at z 100 is the one copied.
  SLS::Data().Game.Level.SetValue(4);
  events.clear();
  GameC::Instance()->RestartLevel();
  EXPECT_THAT(events, ElementsAre("loading", "loaded", "start 4"))
      << "the loader is the first subscriber and the source answers at once";
  // After this frame a single live marker is left, so the copy made by StartGame no longer counts.
  runtime.Frame(kFrame);
  std::vector<LevelMarker*> live = runtime.FindObjectsOfType<LevelMarker>();
  ASSERT_EQ(live.size(), 1u);
  EXPECT_EQ(live[0]->Owner().Name(), "Template1(Clone)");
  EXPECT_EQ(live[0]->GetTransform().Position(), Vector3(0, 0, 100));
}

TEST_F(GameFlowTest, CustomSourceReportsLoadedAtOnceAndChangesNothing) {
  Build(Source::Custom, 2);
  StartGame();
  events.clear();
  GameC::Instance()->RestartLevel();
  EXPECT_THAT(events, ElementsAre("loading", "loaded", "start 0"));
  RunFrames(runtime, 5);
  // The two level scenes in the build list stay unloaded, and they do not add to LevelsCount
  // either.
  EXPECT_THAT(LoadedBuildIndexes(), ElementsAre(0));
  EXPECT_EQ(LevelsController::Instance()->LevelsCount(), 0);
}

TEST_F(GameFlowTest, WithoutASourceOnlyTheLoadingStartIsRaised) {
  Build(Source::None);
  // Must exist before StartGame, as the message that no provider is chosen is logged during
  // start-up.
  LogCapture log;
  StartGame();
  EXPECT_EQ(log.Count("Провайдер не выбран! Так это не работает"), 1);
  events.clear();
  GameC::Instance()->RestartLevel();
  RunFrames(runtime, 5);
  // GameC still announces the start, but with no source to answer, "loaded" never follows.
  EXPECT_THAT(events, ElementsAre("loading", "start 0"));
  EXPECT_EQ(LevelsController::Instance()->LevelsCount(), 0);
}

TEST_F(GameFlowTest, AnalyticsCounterCountsCompletionsOnly) {
  Build(Source::Custom);
  StartGame();
  // Lose, restart, win on the first level.
  AnalyticsHelper::FailLevel();
  GameC::Instance()->RestartLevel();
  AnalyticsHelper::CompleteLevel();
  // The counter begins at 1. The failure left it there, and only the completion raised it to 2.
  EXPECT_EQ(store->GetInt(AnalyticsHelper::LevelKey, 1), 2);
  // A completion or failure without a start before it sends nothing.
  AnalyticsHelper::CompleteLevel();
  AnalyticsHelper::FailLevel();
  GameC::Instance()->NextLevel();
  EXPECT_THAT(AnalyticsNames(),
              ElementsAre("start Level_1", "fail Level_1", "start Level_1", "complete Level_1", "start Level_2"));
  EXPECT_EQ(store->GetInt(AnalyticsHelper::LevelKey, 1), 2);

  // The analytics number lives in the store under its own key, so wiping the store makes the next
  // start report Level_1 again.
  store->DeleteAll();
  analytics->events.clear();
  GameC::Instance()->RestartLevel();
  EXPECT_THAT(AnalyticsNames(), ElementsAre("start Level_1"));
}

TEST_F(GameFlowTest, LevelEndReportsAndAnnouncesTheResult) {
  Build(Source::Custom);
  StartGame();
  std::vector<bool> results;
  Connection recording = GameC::Instance()->OnLevelEnd.Subscribe([&](bool won) { results.push_back(won); });
  GameC::Instance()->LevelEnd(true);
  // A new start is needed between the two ends, since an end without one is not reported.
  // RestartLevel keeps the game's level, yet the report says Level_2, because the completion has
  // already raised the analytics counter.
  GameC::Instance()->RestartLevel();
  GameC::Instance()->LevelEnd(false);
  EXPECT_THAT(results, ElementsAre(true, false));
  EXPECT_THAT(AnalyticsNames(), ElementsAre("start Level_1", "complete Level_1", "start Level_2", "fail Level_2"));
}

}  // namespace

// --watch's side in the game: the files of a level (its prefabs however deep, each once), and what a
// change leads to: a sound edit restarts the level and clears the shown fault, a refused one shows its
// fault and leaves the level, and nothing is checked while nothing changed.
#include "app/level_watcher.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <utility>

#include "engine/core/scene_manager.h"
#include "tests/support/test_runtime.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

class LevelWatcherTest : public ::testing::Test {
 protected:
  LevelWatcherTest() {
    Write("levels/one.json", R"(// a level
      {"objects": [{"prefab": "prefabs/gate.json"}, {"name": "Row", "children": [{"prefab": "prefabs/row.json"}]},
                   {"prefab": "prefabs/./gate.json", "name": "Again"}]})");
    Write("prefabs/gate.json", R"({"name": "Gate", "children": [{"prefab": "prefabs/panel.json"}]})");
    Write("prefabs/row.json", R"({"name": "Row", "children": [{"prefab": "prefabs/panel.json"}]})");
    Write("prefabs/panel.json", R"({"name": "Panel"})");
    Write("prefabs/unused.json", R"({"name": "Unused"})");
  }
  void Write(const std::string& file, const std::string& text) {
    std::filesystem::create_directories((content.Path() / file).parent_path());
    std::ofstream(content.Path() / file, std::ios::binary) << text;
  }
  /// Marks a file as saved again, a second later than any time before.
  void Touch(const std::string& file) {
    static auto stamp = std::filesystem::file_time_type::clock::now();
    stamp += std::chrono::seconds(1);
    std::filesystem::last_write_time(content.Path() / file, stamp);
  }

  /// The main scene and level "one" on top of it, as the game plays a level.
  static void PlayLevelOne(Runtime& runtime) {
    std::vector<SceneManager::BuildEntry> build;
    for (const char* name : {"main", "one"}) build.push_back({name, [](Scene&) { return Status::Ok(); }});
    runtime.Scenes().SetBuildList(std::move(build));
    runtime.Scenes().LoadScene(0);
    runtime.Scenes().LoadScene(1, LoadSceneMode::Additive);
  }

  testing_support::TempDir content;
  ContentFolder folder{content.Path()};
};

TEST_F(LevelWatcherTest, ALevelsFilesAreItsOwnAndEveryPrefabItPlacesOnce) {
  EXPECT_THAT(SceneFilesOf(folder, "levels/one.json"),
              ElementsAre("levels/one.json", "prefabs/gate.json", "prefabs/panel.json", "prefabs/row.json"));
  // A prefab that is not JSON ends the search there; the check names its fault.
  Write("prefabs/gate.json", R"({"name": "Gate", "children": [)");
  EXPECT_THAT(SceneFilesOf(folder, "levels/one.json"),
              ElementsAre("levels/one.json", "prefabs/gate.json", "prefabs/row.json", "prefabs/panel.json"));
}

TEST_F(LevelWatcherTest, AChangeIsCheckedFirstAndOnlySoundContentRestartsTheLevel) {
  Runtime runtime;
  PlayLevelOne(runtime);

  int checks = 0, restarts = 0;
  std::string fault;
  LevelWatcher watcher(
      runtime, folder, {"main.json", "levels/one.json"},
      [&] {
        ++checks;
        return fault;
      },
      [&] { ++restarts; });
  runtime.AddSystem(watcher);
  const int pollFrames = static_cast<int>(LevelWatcher::kPollSeconds * 60) + 2;
  testing_support::RunFrames(runtime, pollFrames);
  EXPECT_EQ(checks, 0) << "nothing changed yet";

  fault = "prefabs/panel.json: not JSON";
  Touch("prefabs/panel.json");
  testing_support::RunFrames(runtime, pollFrames);
  EXPECT_EQ(checks, 1);
  EXPECT_EQ(restarts, 0) << "a refused edit keeps the last good level";
  EXPECT_EQ(watcher.Fault(), fault);
  testing_support::RunFrames(runtime, pollFrames * 2);
  EXPECT_EQ(checks, 1) << "the same edit is not checked again";

  fault.clear();
  Touch("prefabs/panel.json");
  testing_support::RunFrames(runtime, pollFrames);
  EXPECT_EQ(checks, 2);
  EXPECT_EQ(restarts, 1);
  EXPECT_EQ(watcher.Fault(), "") << "the mended edit clears the fault";

  Touch("prefabs/unused.json");
  testing_support::RunFrames(runtime, pollFrames);
  EXPECT_EQ(checks, 2) << "a file the level does not place is none of its business";
  runtime.RemoveSystem(watcher);
}

TEST_F(LevelWatcherTest, TheRestartedLevelIsBuiltFromTheCheckedTextsAndAnEditDuringTheCheckIsCheckedAgain) {
  Runtime runtime;
  PlayLevelOne(runtime);
  const std::string sound = R"({"name": "Panel", "position": [0, 0, 3]})";
  const std::string broken = R"({"name": "Panel", )";

  int checks = 0, restarts = 0;
  std::function<void()> duringCheck;
  std::string builtFrom;
  LevelWatcher watcher(
      runtime, folder, {"main.json", "levels/one.json"},
      [&] {
        ++checks;
        if (duringCheck) std::exchange(duringCheck, nullptr)();
        return std::string();
      },
      [&] {
        ++restarts;
        // The designer's next save lands before the level is built again: the build still reads
        // what was checked.
        Write("prefabs/panel.json", broken);
        Touch("prefabs/panel.json");
        builtFrom = ContentFolder(content.Path()).ReadText("prefabs/panel.json").Value();
        PlayLevelOne(runtime);
      });
  runtime.AddSystem(watcher);
  const int pollFrames = static_cast<int>(LevelWatcher::kPollSeconds * 60) + 2;

  testing_support::RunFrames(runtime, pollFrames);
  // Saved again while the check reads it: that check says nothing about the file as it is now.
  Write("prefabs/panel.json", sound);
  Touch("prefabs/panel.json");
  duringCheck = [&] { Touch("prefabs/gate.json"); };
  testing_support::RunFrames(runtime, pollFrames);
  EXPECT_EQ(checks, 1);
  EXPECT_EQ(restarts, 0) << "a verdict on files that changed meanwhile restarts nothing";
  testing_support::RunFrames(runtime, pollFrames);
  EXPECT_EQ(checks, 2) << "checked again";
  EXPECT_EQ(restarts, 1);
  EXPECT_EQ(builtFrom, sound);

  // Once the restarted level is on, the files are read as they are.
  testing_support::RunFrames(runtime, 2);
  EXPECT_EQ(ContentFolder(content.Path()).ReadText("prefabs/panel.json").Value(), broken);
  testing_support::RunFrames(runtime, pollFrames);
  EXPECT_EQ(checks, 3) << "the save after the check is the next edit";
  runtime.RemoveSystem(watcher);
}

}  // namespace

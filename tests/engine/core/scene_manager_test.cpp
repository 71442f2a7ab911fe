// Queued scene loads and unloads: each finishes at the end of a later frame than the one that asked
// for it, one operation per frame, so that routines see them as asynchronous.
#include "engine/core/scene_manager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "tests/support/test_runtime.h"

using namespace engine;
using testing_support::kFrame;

namespace {

struct Journal {
  std::vector<uint64_t> builtAt;  // the frame each build ran in
};

Journal journal;

class Asker : public Component {
 public:
  uint64_t atFrame = 0;
  bool unload = false;
  int times = 1;
  std::vector<AsyncOperation> operations;
  std::vector<int> scenesSeen;  // in each frame's hooks, from the asking frame on

 protected:
  void OnFrame() override {
    if (Time::frameCount > atFrame) scenesSeen.push_back(Owner().GetRuntime().Scenes().SceneCount());
    if (Time::frameCount != atFrame) return;
    SceneManager& scenes = Owner().GetRuntime().Scenes();
    for (int i = 0; i < times; ++i)
      operations.push_back(unload ? scenes.UnloadSceneAsync(1) : scenes.LoadSceneAsync(1 + i));
  }
};

std::vector<SceneManager::BuildEntry> BuildList() {
  auto record = [](Scene&) {
    journal.builtAt.push_back(Time::frameCount);
    return Status::Ok();
  };
  return {{"main", [](Scene&) { return Status::Ok(); }}, {"one", record}, {"two", record}};
}

}  // namespace

TEST(SceneManagerTest, QueuedOperationsEndAtTheEndOfTheNextFrameOnePerFrame) {
  struct Case {
    const char* name;
    bool unload;
    int times;
    std::vector<int> loadedAfterFrames;  // scenes loaded after the asking frame, and after each further one
    std::vector<uint64_t> builtAt;       // relative to the asking frame
  };
  const Case cases[] = {
      {"one load", false, 1, {1, 2, 2}, {1}},
      {"two loads asked in one frame", false, 2, {1, 2, 3}, {1, 2}},
      {"an unload", true, 1, {2, 1, 1}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    journal = {};
    Runtime runtime;
    runtime.Scenes().SetBuildList(BuildList());
    runtime.Scenes().LoadScene(0);
    if (c.unload) runtime.Scenes().LoadScene(1, LoadSceneMode::Additive);
    journal.builtAt.clear();
    Asker& asker = runtime.CreateObject("Asker", &runtime.Scenes().GetSceneAt(0)).AddComponent<Asker>();
    const uint64_t asking = 3;
    asker.atFrame = asking;
    asker.unload = c.unload;
    asker.times = c.times;
    while (runtime.FrameCount() < asking) runtime.Frame(kFrame);
    ASSERT_EQ(asker.operations.size(), static_cast<size_t>(c.times));
    for (size_t after = 0; after < c.loadedAfterFrames.size(); ++after) {
      SCOPED_TRACE("frames after the asking one: " + std::to_string(after));
      EXPECT_EQ(runtime.Scenes().SceneCount(), c.loadedAfterFrames[after]);
      for (int i = 0; i < c.times; ++i)
        EXPECT_EQ(asker.operations[static_cast<size_t>(i)].IsDone(), static_cast<size_t>(i) < after);
      runtime.Frame(kFrame);
    }
    std::vector<uint64_t> expected;
    for (uint64_t frame : c.builtAt) expected.push_back(asking + frame);
    EXPECT_EQ(journal.builtAt, expected);
    // The hooks of a frame see the scenes as the frame before left them: an operation ends after them.
    EXPECT_EQ(asker.scenesSeen, c.loadedAfterFrames);
  }
}

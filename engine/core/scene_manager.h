// SceneManager: the build list of scenes, additive loading and unloading by build index, the list of
// loaded scenes in load order, the active scene, and the preserved scene for objects that outlive
// loads. Loads and unloads are queued and finish at the end of a later frame, one at a time, so that
// routines observe them as asynchronous.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/result.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"

namespace engine {

class Runtime;

/// A queued load or unload: done once the scene manager has carried it out.
class AsyncOperation {
 public:
  AsyncOperation() = default;
  bool IsDone() const { return !state_ || state_->done; }
  /// 0 while queued, 1 when done.
  float Progress() const { return IsDone() ? 1.0f : 0.0f; }
  /// `co_await operation` waits until it is done (resumes on a frame after it finished).
  WaitAwaiter operator co_await() const {
    auto state = state_;
    return WaitUntil([state] { return !state || state->done; });
  }

 private:
  friend class SceneManager;
  struct State {
    bool done = false;
  };
  explicit AsyncOperation(std::shared_ptr<State> state) : state_(std::move(state)) {}
  std::shared_ptr<State> state_;
};

enum class LoadSceneMode { Single, Additive };

class SceneManager {
 public:
  /// Fills a new scene with its objects (runs inside a creation batch); a failure is reported and the
  /// scene stays loaded but holds what was built.
  using Builder = std::function<Status(Scene&)>;
  struct BuildEntry {
    std::string name;
    Builder build;
  };

  explicit SceneManager(Runtime& runtime);
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  void SetBuildList(std::vector<BuildEntry> entries);
  int SceneCountInBuildSettings() const { return static_cast<int>(buildList_.size()); }
  const std::string& BuildSceneName(int buildIndex) const;

  /// Loaded scenes (the preserved scene excluded), in load order.
  int SceneCount() const { return static_cast<int>(loaded_.size()); }
  Scene& GetSceneAt(int index) const;
  Scene* GetSceneByBuildIndex(int buildIndex) const;
  Scene* GetSceneByHandle(int handle) const;
  /// The scene new objects go into; made on demand ("Untitled") when nothing is loaded.
  Scene& ActiveScene();
  /// False (and nothing changes) when the scene is not loaded.
  bool SetActiveScene(Scene& scene);
  /// Where preserved objects live; not in the loaded list.
  Scene& PreservedScene();

  /// Loads at once (the first scene at start-up). Single mode unloads every other scene first.
  Scene& LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  /// Queues a load; it finishes at the end of a later frame.
  AsyncOperation LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Additive);
  /// Queues the unload of the loaded scene with this build index (the last one loaded).
  AsyncOperation UnloadSceneAsync(int buildIndex);
  AsyncOperation UnloadSceneAsync(Scene& scene);
  /// Makes an empty scene at run time and adds it to the loaded list.
  Scene& CreateScene(std::string name);

  /// Carries out the oldest queued operation that was requested before this frame (end of frame).
  void Advance(uint64_t frame);
  bool HasPendingOperations() const { return !queue_.empty(); }
  /// Unloads everything (runtime teardown).
  void UnloadAll();

 private:
  struct Operation {
    enum Kind { Load, Unload } kind;
    int buildIndex;
    int sceneHandle;
    LoadSceneMode mode;
    uint64_t requestFrame;
    std::shared_ptr<AsyncOperation::State> state;
  };
  Scene& DoLoad(int buildIndex);
  void DoUnload(Scene& scene);
  Scene& NewScene(std::string name, int buildIndex);

  Runtime& runtime_;
  std::vector<BuildEntry> buildList_;
  std::vector<std::unique_ptr<Scene>> loaded_;
  std::unique_ptr<Scene> preserved_;
  Scene* active_ = nullptr;
  std::vector<Operation> queue_;
  int nextHandle_ = 1;
};

}  // namespace engine

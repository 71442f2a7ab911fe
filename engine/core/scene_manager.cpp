/*
 * Keeps the loaded scenes and carries out loads and unloads. LoadScene acts at once, while the
 * Async calls queue an operation that Advance runs near the end of a later frame; both end in
 * DoLoad and DoUnload. Objects belong to the runtime and point at their scene, so an unload finds
 * them by that pointer.
 */
#include "engine/core/scene_manager.h"

#include <algorithm>

#include "engine/core/assert.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {

SceneManager::SceneManager(Runtime& runtime) : runtime_(runtime) {}

SceneManager::~SceneManager() = default;

void SceneManager::SetBuildList(std::vector<BuildEntry> entries) { buildList_ = std::move(entries); }

const std::string& SceneManager::BuildSceneName(int buildIndex) const {
  ENGINE_ASSERT(buildIndex >= 0 && buildIndex < SceneCountInBuildSettings(),
                "SceneManager::BuildSceneName(): build index out of range");
  return buildList_[static_cast<size_t>(buildIndex)].name;
}

Scene& SceneManager::GetSceneAt(int index) const {
  ENGINE_ASSERT(index >= 0 && index < SceneCount(), "SceneManager::GetSceneAt(): index out of range");
  return *loaded_[static_cast<size_t>(index)];
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const {
  for (const auto& scene : loaded_)
    if (scene->BuildIndex() == buildIndex) return scene.get();
  return nullptr;
}

Scene* SceneManager::GetSceneByHandle(int handle) const {
  for (const auto& scene : loaded_)
    if (scene->Handle() == handle) return scene.get();
  if (preserved_ && preserved_->Handle() == handle) return preserved_.get();
  return nullptr;
}

// Makes an empty scene when none is active, so an object can be created before the first load.
Scene& SceneManager::ActiveScene() {
  if (!active_) active_ = &CreateScene("Untitled");
  return *active_;
}

bool SceneManager::SetActiveScene(Scene& scene) {
  // The preserved scene is refused, as objects created by default would then outlive Single loads.
  if (!scene.IsLoaded() || &scene == preserved_.get()) return false;
  active_ = &scene;
  return true;
}

Scene& SceneManager::PreservedScene() {
  if (!preserved_) {
    // Made on first use and kept out of loaded_, so the unload loops do not reach it.
    preserved_.reset(new Scene(runtime_, "DontDestroyOnLoad", -1, nextHandle_++));
    preserved_->loaded_ = true;
  }
  return *preserved_;
}

Scene& SceneManager::NewScene(std::string name, int buildIndex) {
  loaded_.push_back(std::unique_ptr<Scene>(new Scene(runtime_, std::move(name), buildIndex, nextHandle_++)));
  // The scene stays put when loaded_ grows, because the list holds pointers.
  Scene& scene = *loaded_.back();
  scene.loaded_ = true;
  return scene;
}

Scene& SceneManager::CreateScene(std::string name) { return NewScene(std::move(name), -1); }

Scene& SceneManager::DoLoad(int buildIndex) {
  const BuildEntry& entry = buildList_[static_cast<size_t>(buildIndex)];
  Scene& scene = NewScene(entry.name, buildIndex);
  // Fills only an empty slot: an Additive load keeps the active scene, while a Single load has
  // cleared it.
  if (!active_) active_ = &scene;
  // Closes on return, after the build step, so no component wakes in a half-built scene.
  Runtime::CreationBatch batch(runtime_);
  if (entry.build) {
    Status status = entry.build(scene);
    // An error is only logged; the scene stays loaded with whatever was built.
    if (!status) Log::Error("Scene \"" + entry.name + "\" loaded with errors: " + status.Error());
  }
  return scene;
}

void SceneManager::DoUnload(Scene& scene) {
  // Cleared first, so teardown hooks see the scene as unloaded and cannot make it active again.
  scene.loaded_ = false;
  for (const auto& object : runtime_.Objects())
    if (&object->GetScene() == &scene) runtime_.Destroy(*object);
  // Must finish before the scene is erased below, because its objects still refer to it.
  runtime_.RemoveDestroyed();
  if (active_ == &scene) active_ = nullptr;
  std::erase_if(loaded_, [&scene](const std::unique_ptr<Scene>& s) { return s.get() == &scene; });
  // Falls back to the oldest scene left.
  if (!active_ && !loaded_.empty()) active_ = loaded_.front().get();
}

Scene& SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
  ENGINE_ASSERT(buildIndex >= 0 && buildIndex < SceneCountInBuildSettings(),
                "SceneManager::LoadScene(): build index out of range");
  if (mode == LoadSceneMode::Single) {
    while (!loaded_.empty()) DoUnload(*loaded_.back());
  }
  return DoLoad(buildIndex);
}

AsyncOperation SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  if (buildIndex < 0 || buildIndex >= SceneCountInBuildSettings()) {
    Log::Error("SceneManager::LoadSceneAsync(): no scene with build index " + std::to_string(buildIndex) +
               " in the build list");
    // Already marked done, so a caller that waits for it is not held up.
    return AsyncOperation(std::make_shared<AsyncOperation::State>(AsyncOperation::State{true}));
  }
  auto state = std::make_shared<AsyncOperation::State>();
  queue_.push_back({Operation::Load, buildIndex, 0, mode, runtime_.FrameCount(), state});
  return AsyncOperation(state);
}

AsyncOperation SceneManager::UnloadSceneAsync(int buildIndex) {
  // The loop does not stop at a match, so of two loads of the same index the later one is
  // unloaded.
  Scene* scene = nullptr;
  for (const auto& s : loaded_)
    if (s->BuildIndex() == buildIndex) scene = s.get();
  if (!scene) {
    Log::Warning("SceneManager::UnloadSceneAsync(): no loaded scene with build index " + std::to_string(buildIndex));
    return AsyncOperation(std::make_shared<AsyncOperation::State>(AsyncOperation::State{true}));
  }
  return UnloadSceneAsync(*scene);
}

AsyncOperation SceneManager::UnloadSceneAsync(Scene& scene) {
  auto state = std::make_shared<AsyncOperation::State>();
  // The handle is stored instead of a pointer, since the scene may be gone when the operation
  // runs; the lookup then finds nothing.
  queue_.push_back(
      {Operation::Unload, scene.BuildIndex(), scene.Handle(), LoadSceneMode::Additive, runtime_.FrameCount(), state});
  return AsyncOperation(state);
}

// Runs at most one operation per call, oldest first. One requested in frame 10 waits until frame
// 11 at the earliest, and a second one until frame 12.
void SceneManager::Advance(uint64_t frame) {
  if (queue_.empty() || queue_.front().requestFrame >= frame) return;
  // Taken off the queue before it runs, since woken hooks may queue more and move the storage.
  Operation operation = std::move(queue_.front());
  queue_.erase(queue_.begin());
  if (operation.kind == Operation::Load) {
    if (operation.mode == LoadSceneMode::Single) {
      while (!loaded_.empty()) DoUnload(*loaded_.back());
    }
    DoLoad(operation.buildIndex);
  } else if (Scene* scene = GetSceneByHandle(operation.sceneHandle); scene && scene != preserved_.get()) {
    DoUnload(*scene);
  }
  // Also set when the scene had already gone, so a waiting caller goes on.
  operation.state->done = true;
}

void SceneManager::UnloadAll() {
  queue_.clear();
  while (!loaded_.empty()) DoUnload(*loaded_.back());
  // Preserved objects go last, after those of the loaded scenes; the scene itself lives on until
  // the manager is destroyed.
  if (preserved_) {
    for (const auto& object : runtime_.Objects())
      if (&object->GetScene() == preserved_.get()) runtime_.Destroy(*object);
    runtime_.RemoveDestroyed();
  }
}

}  // namespace engine

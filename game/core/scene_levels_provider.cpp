/*
 * Loads levels as additive scenes in routines, so LoadLevel and Reload return before the level is
 * ready. Loading first unloads the scenes from position 1 up, while reloading unloads only
 * currentScene; both then load currentScene, wait one more frame and raise onLevelLoaded.
 */
#include "game/core/scene_levels_provider.h"

#include "engine/core/runtime.h"

using engine::Routine;

int SceneLevelsProvider::LevelsCount() const { return Owner().GetRuntime().Scenes().SceneCountInBuildSettings() - 1; }

void SceneLevelsProvider::LoadLevel(int number) { StartRoutine(LoadLevelCor(number)); }

void SceneLevelsProvider::Reload() { StartRoutine(ReloadLevelCor()); }

Routine SceneLevelsProvider::StartAndWait(Routine routine) {
  engine::RoutineHandle handle = StartRoutine(std::move(routine));
  // A routine that has already ended by now needs no wait.
  if (handle.IsRunning()) co_await engine::WaitForRoutine(handle);
}

Routine SceneLevelsProvider::LoadLevelCor(int number) {
  co_await engine::Run(UnloadScenes(1));
  // Build index 0 is the main scene, so level 0 is at index 1 and level 4 at index 5.
  currentScene = number + 1;
  co_await engine::Run(StartAndWait(Load()));
  co_await engine::NextFrame();
  onLevelLoaded.Raise();
}

Routine SceneLevelsProvider::ReloadLevelCor() {
  co_await engine::Run(StartAndWait(Unload()));
  co_await engine::Run(StartAndWait(Load()));
  co_await engine::NextFrame();
  onLevelLoaded.Raise();
}

Routine SceneLevelsProvider::Load() {
  engine::SceneManager& scenes = Owner().GetRuntime().Scenes();
  co_await scenes.LoadSceneAsync(currentScene, engine::LoadSceneMode::Additive);
  if (activateNewScene && scenes.SceneCount() > 1) scenes.SetActiveScene(scenes.GetSceneAt(1));
}

Routine SceneLevelsProvider::Unload() {
  if (currentScene > 0) co_await Owner().GetRuntime().Scenes().UnloadSceneAsync(currentScene);
}

// The count and the scene at startFrom are read anew on each pass: with 3 scenes loaded and
// startFrom 1, two are unloaded.
Routine SceneLevelsProvider::UnloadScenes(int startFrom) {
  engine::SceneManager& scenes = Owner().GetRuntime().Scenes();
  while (scenes.SceneCount() > startFrom) co_await scenes.UnloadSceneAsync(scenes.GetSceneAt(startFrom));
}

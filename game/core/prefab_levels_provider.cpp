#include "game/core/prefab_levels_provider.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"

void PrefabLevelsProvider::LoadLevel(int number) {
  currentLevelIndex = number;
  Load(number);
  onLevelLoaded.Raise();
}

void PrefabLevelsProvider::Reload() {
  Load(currentLevelIndex);
  onLevelLoaded.Raise();
}

void PrefabLevelsProvider::Load(int index) {
  if (engine::SceneObject* previous = currentLevel.Get()) engine::Destroy(*previous);
  currentLevel = nullptr;
  if (index < 0 || index >= LevelsCount() || !levels[static_cast<size_t>(index)]) {
    // An empty or broken template list: say so rather than crash on a missing template.
    engine::Log::Warning("PrefabLevelsProvider: no level template at index " + std::to_string(index), &Owner());
    return;
  }
  const engine::SceneObject& level = *levels[static_cast<size_t>(index)];
  engine::Runtime& runtime = Owner().GetRuntime();
  engine::SceneObject& copy =
      runtime.Instantiate(level, level.GetTransform().Position(), level.GetTransform().Rotation());
  // Templates are kept switched off in the scene; the played copy is live.
  copy.SetActive(true);
  currentLevel = engine::Ref<engine::SceneObject>(copy);
}

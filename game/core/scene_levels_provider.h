// SceneLevelsProvider: each level is a scene of its own (level k at build index k + 1), loaded beside
// the main scene after every other level scene has been unloaded.
#pragma once

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "game/core/level_provider.h"

class SceneLevelsProvider : public engine::Component, public ILevelProvider {
 public:
  /// After loading, make the level scene the active scene.
  bool activateNewScene = false;
  /// Build index of the level scene loaded last; -1 before the first load.
  int currentScene = -1;

  engine::Event<>& OnLevelLoaded() override { return onLevelLoaded; }
  /// Scenes in the build list, minus the main scene.
  int LevelsCount() const override;
  void LoadLevel(int number) override;
  void Reload() override;

  template <class F>
  void DeclareFields(F& f) {
    f("activateNewScene", activateNewScene);
  }

 private:
  engine::Routine LoadLevelCor(int number);
  engine::Routine ReloadLevelCor();
  engine::Routine Load();
  engine::Routine Unload();
  engine::Routine UnloadScenes(int startFrom);
  /// Starts a routine of its own on this component and waits until it has ended.
  engine::Routine StartAndWait(engine::Routine routine);

  engine::Event<> onLevelLoaded;
};

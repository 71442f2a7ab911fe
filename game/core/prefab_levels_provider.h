// PrefabLevelsProvider: each level is a copy of a level template (an inactive object tree kept as a
// template); loading replaces the previous copy within the same frame.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "game/core/level_provider.h"

class PrefabLevelsProvider : public engine::Component, public ILevelProvider {
 public:
  /// The level templates, in play order.
  std::vector<engine::Ref<engine::SceneObject>> levels;
  /// The level created last.
  engine::Ref<engine::SceneObject> currentLevel;
  /// Index in `levels` of the level loaded last.
  int currentLevelIndex = 0;

  engine::Event<>& OnLevelLoaded() override { return onLevelLoaded; }
  int LevelsCount() const override { return static_cast<int>(levels.size()); }
  void LoadLevel(int number) override;
  void Reload() override;
  /// Destroys the current copy and makes a new one of levels[index] at the template's own placement.
  void Load(int index);

  template <class F>
  void DeclareFields(F& f) {
    f("levels", levels);
  }

 private:
  engine::Event<> onLevelLoaded;
};

// CustomLevelsProvider: for a scene that already holds its level — loads nothing and reports the level
// as loaded at once.
#pragma once

#include "engine/core/component.h"
#include "game/core/level_provider.h"

class CustomLevelsProvider : public engine::Component, public ILevelProvider {
 public:
  engine::Event<>& OnLevelLoaded() override { return onLevelLoaded; }
  int LevelsCount() const override { return 0; }
  void LoadLevel(int) override { onLevelLoaded.Raise(); }
  void Reload() override { onLevelLoaded.Raise(); }

  template <class F>
  void DeclareFields(F&) {}

 private:
  engine::Event<> onLevelLoaded;
};

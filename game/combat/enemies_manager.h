// EnemiesManager: the level's list of enemies. It counts the dead ones when asked (an enemy kicked to
// death asks) and writes the count at the last asking to the debug log on every physics step.
#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "game/combat/character_enemy.h"
#include "game/core/singletons.h"

class EnemiesManager : public SingletonBehaviour<EnemiesManager> {
 public:
  /// The level's enemies.
  std::vector<engine::Ref<CharacterEnemy>> currentEnemies;
  /// The list's size at creation.
  int currentMaxCount = 0;
  /// Dead enemies at the last count; 0 until counted.
  int currentMaxKills = 0;

  /// Recounts the dead enemies of the list into currentMaxKills and returns it. An entry whose enemy
  /// has gone counts as alive (it can no longer be seen dead).
  int GetCountOfKills();

  template <class F>
  void DeclareFields(F& f) {
    f("currentEnemies", currentEnemies);
  }

 protected:
  void Init() override { currentMaxCount = static_cast<int>(currentEnemies.size()); }
  void OnPhysicsStep() override;
};

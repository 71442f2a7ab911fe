/*
 * Counts deaths by rescanning the whole list on each request, so repeated requests never add up
 * and the logged figure can lag behind.
 */
#include "game/combat/enemies_manager.h"

#include <string>

#include "engine/core/log.h"

int EnemiesManager::GetCountOfKills() {
  int dead = 0;
  for (const engine::Ref<CharacterEnemy>& enemy : currentEnemies)
    if (const CharacterEnemy* e = enemy.Get(); e && !e->IsInAlive()) ++dead;
  currentMaxKills = dead;
  return currentMaxKills;
}

void EnemiesManager::OnPhysicsStep() {
  engine::Log::Debug("EnemiesManager currentMaxKills = " + std::to_string(currentMaxKills));
}

/*
 * Makes the core component classes known to the component registry, so that scene files can name
 * them, and records that GameC depends on SaveLoadSystem.
 */
#include "game/core/core_components.h"

#include "engine/content/component_registry.h"
#include "game/core/custom_levels_provider.h"
#include "game/core/custom_utility.h"
#include "game/core/game_c.h"
#include "game/core/game_manager.h"
#include "game/core/levels_controller.h"
#include "game/core/lose_manager.h"
#include "game/core/prefab_levels_provider.h"
#include "game/core/save_load_system.h"
#include "game/core/scene_levels_provider.h"
#include "game/core/win_manager.h"

void RegisterCoreComponents() {
  ENGINE_REGISTER_COMPONENT(GameC);
  ENGINE_REGISTER_COMPONENT(LevelsController);
  // A scene picks its level source by putting one of these three on the LevelsController's object,
  // which looks it up there as an ILevelProvider; with none, level starts load nothing.
  ENGINE_REGISTER_COMPONENT(SceneLevelsProvider);
  ENGINE_REGISTER_COMPONENT(PrefabLevelsProvider);
  ENGINE_REGISTER_COMPONENT(CustomLevelsProvider);
  ENGINE_REGISTER_COMPONENT(SaveLoadSystem);
  // Has only static functions, so callers need no instance of it.
  ENGINE_REGISTER_COMPONENT(CustomUtility);
  ENGINE_REGISTER_COMPONENT(GameManager);
  ENGINE_REGISTER_COMPONENT(WinManager);
  ENGINE_REGISTER_COMPONENT(LoseManager);
  // The first level starts from the stored level number; without the save system there is none.
  engine::RegisterNeed<GameC, SaveLoadSystem>("GameC reads and advances the stored level through it");
}

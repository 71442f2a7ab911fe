/*
 * Makes the combat components known to the engine's component registry, one macro line per class.
 * Each class's header is included because the macro is given the class itself, so a new component
 * needs both its include and its line here.
 */
#include "game/combat/combat_components.h"

#include "engine/content/component_registry.h"
#include "game/combat/boss_fight.h"
#include "game/combat/boss_main.h"
#include "game/combat/character.h"
#include "game/combat/character_enemy.h"
#include "game/combat/clicking_success.h"
#include "game/combat/clicking_success_controller.h"
#include "game/combat/enemies_manager.h"
#include "game/combat/enemy_interact_obj.h"
#include "game/combat/fight_handler.h"
#include "game/combat/fighting_success.h"
#include "game/combat/moving_push_object.h"
#include "game/combat/point_of_target.h"
#include "game/combat/skin_random_manager.h"

void RegisterCombatComponents() {
  // The base class has an entry of its own; CharacterEnemy, which derives from it, is entered
  // separately further down.
  ENGINE_REGISTER_COMPONENT(Character);
  ENGINE_REGISTER_COMPONENT(BossMain);
  ENGINE_REGISTER_COMPONENT(BossFight);
  ENGINE_REGISTER_COMPONENT(FightHandler);
  ENGINE_REGISTER_COMPONENT(ClickingSuccess);
  ENGINE_REGISTER_COMPONENT(ClickingSuccessController);
  ENGINE_REGISTER_COMPONENT(FightingSuccess);
  ENGINE_REGISTER_COMPONENT(MovingPushObject);
  ENGINE_REGISTER_COMPONENT(PointOfTarget);
  ENGINE_REGISTER_COMPONENT(CharacterEnemy);
  ENGINE_REGISTER_COMPONENT(EnemyInteractObj);
  ENGINE_REGISTER_COMPONENT(EnemiesManager);
  ENGINE_REGISTER_COMPONENT(SkinRandomManager);
}

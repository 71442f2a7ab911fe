/*
 * Registers the coin counter, level score, bonus row and bonus tile with the engine's component
 * registry; the upgrade button classes are not registered here.
 */
#include "game/economy/economy_components.h"

#include "engine/content/component_registry.h"
#include "game/economy/bonus_tile_item.h"
#include "game/economy/bonuses_controller.h"
#include "game/economy/coins_form.h"
#include "game/economy/score_lvl_controller.h"

void RegisterEconomyComponents() {
  ENGINE_REGISTER_COMPONENT(CoinsForm);
  ENGINE_REGISTER_COMPONENT(ScoreLvlController);
  ENGINE_REGISTER_COMPONENT(BonusesController);
  ENGINE_REGISTER_COMPONENT(BonusTileItem);
}

/*
 * Hands each concrete economy component class to the engine's registry in one call; a class needs
 * both its header and its own line here.
 */
#include "game/economy/economy_components.h"

#include "engine/content/component_registry.h"
#include "game/economy/bonus_tile_item.h"
#include "game/economy/bonuses_controller.h"
#include "game/economy/coins_form.h"
#include "game/economy/score_lvl_controller.h"
#include "game/economy/upgrade_button_character.h"
#include "game/economy/upgrade_button_power_legs.h"
#include "game/economy/upgrade_button_shield.h"
#include "game/economy/upgrade_button_view.h"
#include "game/economy/upgrade_buttons_manager.h"

void RegisterEconomyComponents() {
  ENGINE_REGISTER_COMPONENT(CoinsForm);
  ENGINE_REGISTER_COMPONENT(ScoreLvlController);
  ENGINE_REGISTER_COMPONENT(BonusesController);
  ENGINE_REGISTER_COMPONENT(BonusTileItem);
  // The three concrete kinds are listed one by one; their base UpgradeButtonModel, the type the
  // manager's list refers to, gets no line.
  ENGINE_REGISTER_COMPONENT(UpgradeButtonPowerLegs);
  ENGINE_REGISTER_COMPONENT(UpgradeButtonShield);
  ENGINE_REGISTER_COMPONENT(UpgradeButtonCharacter);
  ENGINE_REGISTER_COMPONENT(UpgradeButtonView);
  ENGINE_REGISTER_COMPONENT(UpgradeButtonsManager);
}

// The three kinds of upgrade button: what each adds to the common refresh and purchase.
#include "game/core/game_manager.h"
#include "game/economy/upgrade_button_character.h"
#include "game/economy/upgrade_button_power_legs.h"
#include "game/economy/upgrade_button_shield.h"
#include "game/player/legs_shape_controller.h"
#include "game/player/player_controller.h"

LegsShapeController* UpgradeButtonPowerLegs::Legs() {
  GameManager* manager = GameManager::Instance();
  return manager ? manager->GetLegsShapeController() : nullptr;
}

void UpgradeButtonPowerLegs::OnSetButtonValue() {
  UpgradeButtonModel::OnSetButtonValue();
  coeffPowerLegs = coeffPowerValue;
  if (LegsShapeController* legs = Legs()) legs->CallChangeDefaultValue(false);
}

void UpgradeButtonPowerLegs::OnUpgradeButton() {
  UpgradeButtonModel::OnUpgradeButton();
  // Still the old level's coefficient: the refresh after the purchase sets the new one at once.
  if (LegsShapeController* legs = Legs()) legs->CallChangeDefaultValue(true);
}

void UpgradeButtonShield::OnSetButtonValue() {
  UpgradeButtonModel::OnSetButtonValue();
  coeffShield = coeffPowerValue;
}

void UpgradeButtonShield::OnUpgradeButton() {
  UpgradeButtonModel::OnUpgradeButton();
  GameManager* manager = GameManager::Instance();
  if (PlayerController* player = manager ? manager->GetPlayerController() : nullptr) player->CallToShieldUp();
}

void UpgradeButtonCharacter::OnUpgradeButton() {
  UpgradeButtonModel::OnUpgradeButton();
  SetCharacter();
}

void UpgradeButtonCharacter::SetCharacter() {
  GameManager* manager = GameManager::Instance();
  if (PlayerController* player = manager ? manager->GetPlayerController() : nullptr)
    player->CallToChangeCharacter(lvlCurrentValue % testCountOfCharacters);
}

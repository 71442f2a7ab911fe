// UpgradeButtonCharacter: the character upgrade button. Its level picks the runner's look, cycling
// with each purchase (level mod the number of looks).
#pragma once

#include "game/economy/upgrade_button_model.h"

class UpgradeButtonCharacter : public UpgradeButtonModel {
 public:
  /// The number of looks the level cycles through.
  static constexpr int testCountOfCharacters = 2;

  /// Shows the look of the stored level.
  void OnFirstInit() override { SetCharacter(); }

 protected:
  void OnUpgradeButton() override;

 private:
  /// The run manager's runner takes look lvlCurrentValue mod testCountOfCharacters.
  void SetCharacter();
};

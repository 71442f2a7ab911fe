// UpgradeButtonPowerLegs: the leg-power upgrade button, owner of the program-wide leg-power
// coefficient. Every refresh writes the coefficient from the curve and sets the present runner's legs
// to it at once; a purchase first eases the legs towards the old level's value with effects.
#pragma once

#include "game/economy/upgrade_button_model.h"

class LegsShapeController;

class UpgradeButtonPowerLegs : public UpgradeButtonModel {
 public:
  /// The legs model's default coefficient, written by this button from its response curve at every
  /// refresh and read by the legs model. 0 until the first refresh; lives for the whole run (level
  /// loads keep it) and is never stored.
  static inline float coeffPowerLegs = 0;

 protected:
  void OnSetButtonValue() override;
  void OnUpgradeButton() override;

 private:
  /// The legs of the run manager's present character, or nullptr.
  static LegsShapeController* Legs();
};

// UpgradeButtonPowerLegs: the leg-power upgrade button, owner of the program-wide leg-power
// coefficient. For now only the shell with its coefficient; the button logic comes with the buttons.
#pragma once

#include "game/economy/upgrade_button_model.h"

class UpgradeButtonPowerLegs : public UpgradeButtonModel {
 public:
  /// The legs model's default coefficient, written by this button from its response curve at every
  /// refresh and read by the legs model. 0 until the first refresh; lives for the whole run (level
  /// loads keep it) and is never stored.
  static inline float coeffPowerLegs = 0;
};

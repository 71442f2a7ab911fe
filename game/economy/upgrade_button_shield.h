// UpgradeButtonShield: the shield upgrade button, owner of the program-wide shield coefficient. Every
// refresh writes the coefficient from the curve; a purchase raises the runner's shield.
#pragma once

#include "game/economy/upgrade_button_model.h"

class UpgradeButtonShield : public UpgradeButtonModel {
 public:
  /// Share of incoming damage the shield cancels (applied damage = (1 - coeffShield) × damage; not
  /// clamped, so above 1 a hit heals and below 0 it hurts more). Written by this button at every
  /// refresh; 0 until the first; lives for the whole run and is never stored.
  static inline float coeffShield = 0;

 protected:
  void OnSetButtonValue() override;
  void OnUpgradeButton() override;
};

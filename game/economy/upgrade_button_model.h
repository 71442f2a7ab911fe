// UpgradeButtonModel: the base of the upgrade buttons (leg power, shield, character). For now only
// the shell the upgrade coefficients hang on; level, price, response curve and purchase come with
// the buttons themselves.
#pragma once

#include "engine/core/component.h"

class UpgradeButtonModel : public engine::Component {};

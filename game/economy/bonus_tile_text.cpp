#include "game/economy/bonus_tile_text.h"

#include <cmath>

#include "engine/core/text.h"

bool BonusCoeffIsWhole(float _bonusCoeff) {
  const float whole = std::trunc(_bonusCoeff);
  // fmod by zero is NaN, so the comparison fails as the rule asks; no division is made at all.
  if (whole == 0.0f) return false;
  return std::fmod(_bonusCoeff, whole) == 0.0f;
}

BonusTileBake BakeBonusTile(float _bonusCoeff, const std::string& _prefix) {
  BonusTileBake bake;
  const bool whole = BonusCoeffIsWhole(_bonusCoeff);
  // nearbyint rounds halves to the even neighbour in the default rounding mode (12.5 gives 12).
  bake.bonusCoeffValue = std::nearbyint(_bonusCoeff * 10.0f) / 10.0f;
  std::string number = engine::FormatFloat(bake.bonusCoeffValue);
  for (char& c : number) {
    if (c == ',') c = '.';
  }
  bake.text = _prefix + number + (whole ? ",0" : "");
  return bake;
}

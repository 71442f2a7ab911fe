// The multiplier text of a bonus tile and its stored value, as the tile bake writes them.
#pragma once

#include <string>

/// What the bake writes into one tile.
struct BonusTileBake {
  /// The multiplier rounded to one decimal (halves to even), in single precision.
  float bonusCoeffValue = 0;
  /// Prefix, the rounded number, and ",0" when the unrounded multiplier is a whole number.
  std::string text;
};

/// Whole-number test of the bake: the remainder of _bonusCoeff by its integer part is 0. Between −1
/// and 1 the integer part is 0 and the test fails (instead of dividing by zero).
bool BonusCoeffIsWhole(float _bonusCoeff);
/// The stored multiplier and the text of a tile baked with _bonusCoeff and _prefix.
BonusTileBake BakeBonusTile(float _bonusCoeff, const std::string& _prefix);

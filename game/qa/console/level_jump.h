// What the QA console's level jump makes of the text a tester typed: a level from 1 to the number of
// levels, or the reason it refuses the text, in words for the panel.
#pragma once

#include <string>
#include <string_view>

/// Why a level-jump text was refused; Accepted when it was not.
enum class LevelJumpRefusal { Accepted, Empty, NotAWholeNumber, Zero, Negative, TooLarge, Overflow };

struct LevelJump {
  LevelJumpRefusal refusal = LevelJumpRefusal::Accepted;
  /// The one-based level to show, which is also the build index of its scene; 0 when refused.
  int level = 0;
  /// For the panel: empty when accepted, otherwise what was wrong and what to type instead.
  std::string reason;

  bool Accepted() const { return refusal == LevelJumpRefusal::Accepted; }
};

/// Reads `text` as a decimal whole number (ASCII digits, an optional leading '-', nothing else, no
/// spaces) and accepts it when it lies from 1 to `levelCount`. Without levels (`levelCount` below 1)
/// every text is refused as too large.
LevelJump ParseLevelJump(std::string_view text, int levelCount);

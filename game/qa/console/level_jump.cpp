/*
 * Turns typed text into a level number or a worded refusal. The checks run from form to range:
 * empty, digits, int overflow, then zero, negative and past the last level, so each later check
 * can rely on the earlier ones.
 */
#include "game/qa/console/level_jump.h"

#include <charconv>

namespace {

bool IsWholeNumberText(std::string_view text) {
  // A lone "-" leaves no digits and is refused; "-5" passes here and is refused later as negative.
  const std::string_view digits = text.substr(!text.empty() && text[0] == '-' ? 1 : 0);
  if (digits.empty()) return false;
  for (char c : digits)
    if (c < '0' || c > '9') return false;
  return true;
}

LevelJump Refuse(LevelJumpRefusal refusal, std::string reason, int levelCount) {
  const std::string range =
      levelCount >= 1 ? "type a level from 1 to " + std::to_string(levelCount) : "this build has no levels to jump to";
  return {refusal, 0, reason + "; " + range + "."};
}

}  // namespace

LevelJump ParseLevelJump(std::string_view text, int levelCount) {
  if (text.empty()) return Refuse(LevelJumpRefusal::Empty, "No level number typed", levelCount);
  const std::string quoted = "\"" + std::string(text) + "\"";
  if (!IsWholeNumberText(text))
    return Refuse(LevelJumpRefusal::NotAWholeNumber, quoted + " is not a whole number", levelCount);
  int level = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), level);
  // The text is all digits by now, so from_chars fails only when the value does not fit an int, as
  // with 99999999999.
  if (error == std::errc::result_out_of_range || end != text.data() + text.size())
    return Refuse(LevelJumpRefusal::Overflow, quoted + " is far beyond any level", levelCount);
  // Also catches "-0" and "000", which parse to 0.
  if (level == 0) return Refuse(LevelJumpRefusal::Zero, "Levels count from 1, not 0", levelCount);
  if (level < 0) return Refuse(LevelJumpRefusal::Negative, quoted + " is below the first level", levelCount);
  if (level > levelCount)
    return Refuse(LevelJumpRefusal::TooLarge,
                  quoted + " is past the last level" +
                      (levelCount >= 1 ? " (there are " + std::to_string(levelCount) + ")" : std::string()),
                  levelCount);
  return {LevelJumpRefusal::Accepted, level, ""};
}

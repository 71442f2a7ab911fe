// What the level jump accepts from the tester's text, and the reason it gives for the rest.
#include "game/qa/console/level_jump.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::HasSubstr;

// Runs every text through ParseLevelJump with a level count of 3 and checks refusal, level and
// reason together, so a refused text must also come back with level 0.
TEST(LevelJumpTest, TakesOnlyAWholeNumberFromOneToTheLevelCount) {
  struct Case {
    const char* text;
    LevelJumpRefusal refusal;
    int level;
  };
  // The rows at the edges of int fix which refusal wins. 2147483647 still fits and is merely
  // TooLarge, while one more is Overflow; -2147483648 is Negative, while one less is Overflow.
  // Zero is judged by value, so "-0" counts as Zero and not as Negative, and leading zeros are
  // dropped, so "03" gives 3.
  const Case cases[] = {
      {"1", LevelJumpRefusal::Accepted, 1},
      {"3", LevelJumpRefusal::Accepted, 3},
      {"03", LevelJumpRefusal::Accepted, 3},
      {"", LevelJumpRefusal::Empty, 0},
      {"abc", LevelJumpRefusal::NotAWholeNumber, 0},
      {"2x", LevelJumpRefusal::NotAWholeNumber, 0},
      {"x2", LevelJumpRefusal::NotAWholeNumber, 0},
      {" 2", LevelJumpRefusal::NotAWholeNumber, 0},
      {"2 ", LevelJumpRefusal::NotAWholeNumber, 0},
      {"+2", LevelJumpRefusal::NotAWholeNumber, 0},
      {"-", LevelJumpRefusal::NotAWholeNumber, 0},
      {"1.0", LevelJumpRefusal::NotAWholeNumber, 0},
      {"1e1", LevelJumpRefusal::NotAWholeNumber, 0},
      {"\xd9\xa3", LevelJumpRefusal::NotAWholeNumber, 0},  // an Arabic-Indic three is no ASCII digit
      {"0", LevelJumpRefusal::Zero, 0},
      {"-0", LevelJumpRefusal::Zero, 0},
      {"000", LevelJumpRefusal::Zero, 0},
      {"-1", LevelJumpRefusal::Negative, 0},
      {"-2147483648", LevelJumpRefusal::Negative, 0},
      {"4", LevelJumpRefusal::TooLarge, 0},
      {"2147483647", LevelJumpRefusal::TooLarge, 0},
      {"2147483648", LevelJumpRefusal::Overflow, 0},
      {"-2147483649", LevelJumpRefusal::Overflow, 0},
      {"99999999999999999999999", LevelJumpRefusal::Overflow, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const LevelJump jump = ParseLevelJump(c.text, 3);
    EXPECT_EQ(jump.refusal, c.refusal);
    EXPECT_EQ(jump.level, c.level);
    // Checks both directions: an accepted jump that carries a reason fails here, and so does a
    // refusal without one.
    EXPECT_EQ(jump.Accepted(), jump.reason.empty());
    // Every refusal tells what to type instead.
    if (!jump.Accepted()) {
      EXPECT_THAT(jump.reason, HasSubstr("type a level from 1 to 3"));
    }
  }
}

TEST(LevelJumpTest, EachReasonNamesWhatWasWrongWithTheText) {
  struct Case {
    const char* text;
    const char* reason;
  };
  // Whole sentences are compared, so a change of wording or punctuation has to be made here too.
  // The replies to an empty text and to "0" are fixed, while the other four quote what was typed.
  for (const Case& c : {Case{"", "No level number typed; type a level from 1 to 3."},
                        Case{"abc", "\"abc\" is not a whole number; type a level from 1 to 3."},
                        Case{"0", "Levels count from 1, not 0; type a level from 1 to 3."},
                        Case{"-5", "\"-5\" is below the first level; type a level from 1 to 3."},
                        Case{"7", "\"7\" is past the last level (there are 3); type a level from 1 to 3."},
                        Case{"9999999999", "\"9999999999\" is far beyond any level; type a level from 1 to 3."}}) {
    EXPECT_EQ(ParseLevelJump(c.text, 3).reason, c.reason);
  }
}

TEST(LevelJumpTest, ABuildWithoutLevelsRefusesEveryNumber) {
  for (int count : {0, -1}) {
    const LevelJump jump = ParseLevelJump("1", count);
    // "1" is a well-formed number, but it exceeds a count of 0 or -1, hence TooLarge.
    EXPECT_EQ(jump.refusal, LevelJumpRefusal::TooLarge);
    // The usual hint would read "from 1 to 0" here, so the reason has its own wording.
    EXPECT_THAT(jump.reason, HasSubstr("this build has no levels to jump to"));
  }
}

}  // namespace

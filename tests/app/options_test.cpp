// The command line: every flag, and the messages for the mistakes people make.
#include "app/options.h"

#include <gtest/gtest.h>

// Pins down the command line from arguments to settings. ParseOptions gets the arguments without
// the program's name and gives either the filled options or one message, and the tables here run
// it over good and bad input. A start level takes two steps: ParseOptions keeps its text, and
// ParseStartLevel later checks that text against the number of levels in the build. The help text
// is searched for the same flags, so a new flag usually needs a row in more than one test.
TEST(OptionsTest, ReadsEveryFlag) {
  auto parsed = ParseOptions(
      {"--headless", "--seconds", "2.5", "--levels", "3", "--data-dir", "/tmp/d", "--content", "c", "--seed", "7"});
  ASSERT_TRUE(parsed) << parsed.Error();
  const Options& o = parsed.Value();
  EXPECT_EQ(o.command, Options::Command::Play);
  EXPECT_TRUE(o.headless);
  EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
  EXPECT_EQ(*o.levels, 3);
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.contentDir, "c");
  EXPECT_EQ(*o.seed, 7u);
  EXPECT_EQ(ParseOptions({"check", "--content", "c"}).Value().command, Options::Command::Check);
  EXPECT_EQ(ParseOptions({"--help"}).Value().command, Options::Command::Help);
  auto map = ParseOptions({"map", "levels/level_2.json", "--out", "m.png"});
  ASSERT_TRUE(map) << map.Error();
  EXPECT_EQ(map.Value().command, Options::Command::Map);
  EXPECT_EQ(map.Value().mapLevel, "levels/level_2.json");
  EXPECT_EQ(map.Value().mapOut, "m.png");
  // Quiet and light by default: warnings on the terminal, 2× multisampling.
  EXPECT_EQ(ParseOptions({}).Value().logLevel, engine::LogLevel::Warning);
  EXPECT_EQ(ParseOptions({}).Value().msaa, 2);
  auto tuned = ParseOptions({"--msaa", "0", "--log-level", "debug"});
  ASSERT_TRUE(tuned) << tuned.Error();
  EXPECT_EQ(tuned.Value().msaa, 0);
  EXPECT_EQ(tuned.Value().logLevel, engine::LogLevel::Debug);
}

// Each row is a whole command line and the exact message it must give, so rewording a message
// means changing it here too.
TEST(OptionsTest, MistakesAreNamedWithWhatToDo) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // The rows also fix some finer rules. A number must use up its whole text, so "2x" is refused
  // and not read as 2. A command such as check counts only as the first argument; after --headless
  // it is unknown. --levels answers differently after playtest, where it takes a range, and there
  // "3-2" is refused for running backwards.
  const Case cases[] = {
      {{"--seconds"}, "--seconds needs a number of seconds, 0 or more; see --help"},
      {{"--seconds", "soon"}, "--seconds needs a number of seconds, 0 or more; see --help"},
      {{"--seconds", "-1"}, "--seconds needs a number of seconds, 0 or more; see --help"},
      {{"--levels", "0"}, "--levels needs a whole number, 1 or more; see --help"},
      {{"--levels", "2x"}, "--levels needs a whole number, 1 or more; see --help"},
      {{"--data-dir"}, "--data-dir needs a folder; see --help"},
      {{"--seed", "-3"}, "--seed needs a whole number from 0 to 4294967295; see --help"},
      {{"--fullscreen"}, "unknown argument \"--fullscreen\"; see --help"},
      {{"--headless", "check"}, "unknown argument \"check\"; see --help"},
      {{"--msaa", "3"}, "--msaa needs 0, 2, 4 or 8 samples; see --help"},
      {{"--msaa"}, "--msaa needs 0, 2, 4 or 8 samples; see --help"},
      {{"map"}, "map needs the level to draw, a number from 1 or a path such as levels/level_1.json; see --help"},
      {{"map", "2"}, "map needs --out FILE.png, the picture to write; see --help"},
      {{"--out", "a.png"}, "--out belongs to the map command: longstride map LEVEL --out FILE.png; see --help"},
      {{"--log-level", "loud"}, "--log-level: log level 'loud': expected debug, info, warning or error; see --help"},
      {{"--straight"}, "--straight and --bot-summary go with --bot; see --help"},
      {{"--bot-summary", "s.json"}, "--straight and --bot-summary go with --bot; see --help"},
      {{"--bot", "--replay", "r.json"}, "--bot and --replay both play the input; give one of them"},
      {{"playtest", "--levels", "3-2"},
       "--levels needs a range of levels such as 1-3, or one level such as 2; see --help"},
      {{"playtest", "--levels", "0-2"},
       "--levels needs a range of levels such as 1-3, or one level such as 2; see --help"},
      {{"playtest", "--levels", "1-"},
       "--levels needs a range of levels such as 1-3, or one level such as 2; see --help"},
      {{"playtest", "--levels", "-2"},
       "--levels needs a range of levels such as 1-3, or one level such as 2; see --help"},
      {{"playtest", "--report"}, "--report needs a file; see --help"},
  };
  for (const Case& c : cases) {
    auto parsed = ParseOptions(c.args);
    // Printing the first argument on failure relies on each row having at least one.
    ASSERT_FALSE(parsed) << c.args[0];
    EXPECT_EQ(parsed.Error(), c.message);
  }
}

TEST(OptionsTest, PlaytestTakesARangeOfLevels) {
  struct Case {
    std::vector<std::string> args;
    // Both ends are included, and a single number sets both: "2" gives 2 and 2, while "2-3" gives
    // 2 and 3.
    int first, last;
  };
  // last 0 stands for "to the last level of the build".
  const Case cases[] = {
      {{"playtest"}, 1, 0},
      {{"playtest", "--levels", "2-3"}, 2, 3},
      {{"playtest", "--levels", "2"}, 2, 2},
      {{"playtest", "--report", "r.json", "--levels", "1-10"}, 1, 10},
  };
  // The last row puts --report before --levels, so the order of the flags after the command must
  // not matter.
  for (const Case& c : cases) {
    auto parsed = ParseOptions(c.args);
    ASSERT_TRUE(parsed) << parsed.Error();
    EXPECT_EQ(parsed.Value().command, Options::Command::Playtest);
    EXPECT_EQ(parsed.Value().playtestFirst, c.first) << c.args.size();
    EXPECT_EQ(parsed.Value().playtestLast, c.last) << c.args.size();
  }
  // Outside playtest, --levels keeps its meaning: a number of level ends.
  EXPECT_FALSE(ParseOptions({"--levels", "1-3"}));
  // The accepted side of the rule in the mistakes table: --straight and --bot-summary are refused
  // alone but pass once --bot is given.
  auto bot = ParseOptions({"--bot", "--straight", "--bot-summary", "s.json", "--headless"});
  ASSERT_TRUE(bot) << bot.Error();
  EXPECT_TRUE(bot.Value().bot && bot.Value().botStraight);
  EXPECT_EQ(bot.Value().botSummary, "s.json");
}

// --level counts from 1 and is bounded by the build, so a refusal says the range that build has.
TEST(OptionsTest, StartLevelIsOneBasedAndBoundedByTheBuild) {
  auto parsed = ParseOptions({"--level", "3"});
  ASSERT_TRUE(parsed) << parsed.Error();
  // Still text at this point, because the parser is not told how many levels the build has.
  EXPECT_EQ(parsed.Value().startLevel, "3");
  EXPECT_FALSE(parsed.Value().watch);
  EXPECT_TRUE(ParseOptions({"--watch"}).Value().watch);
  // A missing value is caught while parsing; a value that is there but wrong, such as "two", is
  // left to ParseStartLevel.
  EXPECT_EQ(ParseOptions({"--level"}).Error(), "--level needs a level number, 1 for the first; see --help");

  struct Case {
    const char* text;
    int levelCount;
    int level;  // zero-based; -1 for a refusal
    const char* message;
  };
  // The text counts from 1 and the result from 0, so with 3 levels "3" gives 2 and "4" is refused.
  // The messages tell two mistakes apart: a whole number out of range is shown bare, while text
  // that is no whole number, "2.5" and the empty text included, is shown in quotes. A build with
  // no levels has no range to name, so it gets wording of its own.
  const Case cases[] = {
      {"1", 3, 0, ""},
      {"3", 3, 2, ""},
      {"10", 10, 9, ""},
      {"0", 3, -1, "--level 0 names no level; this build has levels 1 to 3"},
      {"-2", 3, -1, "--level -2 names no level; this build has levels 1 to 3"},
      {"4", 3, -1, "--level 4 names no level; this build has levels 1 to 3"},
      {"two", 3, -1, "--level \"two\" is not a level number; this build has levels 1 to 3"},
      {"2.5", 3, -1, "--level \"2.5\" is not a level number; this build has levels 1 to 3"},
      {"", 3, -1, "--level \"\" is not a level number; this build has levels 1 to 3"},
      {"1", 0, -1, "--level 1 names no level; this build has no levels"},
  };
  for (const Case& c : cases) {
    auto level = ParseStartLevel(c.text, c.levelCount);
    // The sign of the expected level picks the branch; the message is compared only for refusals,
    // so the accepted rows leave it empty.
    if (c.level >= 0) {
      ASSERT_TRUE(level) << c.text << ": " << level.Error();
      EXPECT_EQ(level.Value(), c.level) << c.text;
    } else {
      ASSERT_FALSE(level) << c.text;
      EXPECT_EQ(level.Error(), c.message);
    }
  }
}

TEST(OptionsTest, HelpDocumentsEveryFlag) {
  const std::string usage = UsageText();
  // Most entries are bare flags, but "--level N" carries its operand: the shorter "--level" would
  // also be found inside "--levels" and prove nothing.
  for (const char* flag :
       {"--headless", "--seconds", "--levels", "--data-dir", "--content", "--seed", "--msaa", "--log-level", "--help",
        "check", "--bot", "--straight", "--bot-summary", "playtest", "--report", "--level N", "--watch",
        "map LEVEL --out"})
    EXPECT_NE(usage.find(flag), std::string::npos) << flag;
  // How a tester opens the console, and whether this very build has it.
#if LONGSTRIDE_QA_CONSOLE
  EXPECT_NE(usage.find("this build has it"), std::string::npos);
#else
  // Only one of the two branches is compiled, chosen by the same macro for the whole test, so a
  // build checks just the sentence that fits it. An undefined macro counts as 0 and lands here.
  EXPECT_NE(usage.find("this build leaves it out"), std::string::npos);
#endif
  // Outside the #if, so the help must name both settings whether or not the build has the console.
  for (const char* setting : {"QAConsole.codeStringForInput", "QAConsole.qaCodePasswordString"})
    EXPECT_NE(usage.find(setting), std::string::npos) << setting;
}

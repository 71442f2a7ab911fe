/*
 * Turns the command line into an Options value, or into an error text that the caller prints.
 * ParseOptions walks the arguments once, left to right, reading numbers through ParseNumber and
 * level ranges through ParseLevelRange, and then checks the combinations that only make sense once
 * every argument is known. The text of --level is kept as given, because judging it takes the
 * number of levels in the build; ParseStartLevel does that when it is handed the count. UsageText
 * is the help these errors point to.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>
#include <type_traits>

#include "engine/json/number_format.h"
#include "engine/platform/platform.h"

namespace {

#if LONGSTRIDE_QA_CONSOLE
// An undefined macro counts as 0 in #if, so a build that says nothing about the console gets
// false. In this file the value only picks the wording of the usage text.
constexpr bool kQaConsoleBuiltIn = true;
#else
constexpr bool kQaConsoleBuiltIn = false;
#endif

// Reads the whole of `text` as one number and reports whether that worked. Callers rely on the
// type of `out` for the range: a value that does not fit an int or a uint32_t is refused rather
// than wrapped.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  // The branch not taken is dropped when the template is instantiated, so a double never asks the
  // library for the missing overload. A plain `if` would compile both branches for each type.
  if constexpr (std::is_floating_point_v<T>) {
    // The browser build's library has no floating-point from_chars.
    return engine::ReadDouble(text, out);
  } else {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // Success needs both parts: "12x" parses as 12 without an error, but leaves ptr at the x,
    // short of the end. Empty text, a leading space and a leading plus sign give an error code.
    return ec == std::errc() && ptr == end;
  }
}

}  // namespace

// Accepts "A-B" or a single "A", with 1 <= A <= B, and writes `first` and `last` only on success,
// so a refused text leaves the caller's values alone. The upper end is not compared with the
// number of levels here.
bool ParseLevelRange(const std::string& text, int& first, int& last) {
  // The first dash splits the text: "2-5" gives "2" and "5". Without a dash, substr up to npos
  // takes the whole text and "3" becomes 3 to 3. "-3" fails on its empty first half, and "1-2-3"
  // fails because "2-3" is not one whole number.
  const size_t dash = text.find('-');
  const std::string from = text.substr(0, dash);
  const std::string to = dash == std::string::npos ? from : text.substr(dash + 1);
  int a = 0, b = 0;
  if (!ParseNumber(from, a) || !ParseNumber(to, b) || a < 1 || b < a) return false;
  first = a;
  last = b;
  return true;
}

// The first block of literals is wrapped in a std::string so that + can join it to the console
// wording chosen at compile time; two bare literals cannot be added.
std::string UsageText() {
  return std::string(
             "usage: longstride [options]          play from the stored level\n"
             "       longstride check [--content DIR]   validate every scene of the build\n"
             "       longstride bake-tiles LEVEL [--content DIR]\n"
             "                  bake the bonus tiles of LEVEL (e.g. levels/level_1.json) into its file\n"
             "       longstride playtest [--levels A-B] [--report FILE] [--content DIR]\n"
             "                  play each level headless with the bot and with a straight runner, print a table\n"
             "       longstride map LEVEL --out FILE.png [--content DIR]\n"
             "                  draw LEVEL (a number from 1, or a path such as levels/level_2.json) from above:\n"
             "                  lanes, z marks, gates with their numbers, hazards, pickups, the finish, the bonus row\n"
             "\n"
             "options:\n"
             "  --headless        run without a window (1/60 s per frame, as fast as the CPU allows)\n"
             "  --seconds S       end after S seconds of the game clock\n"
             "  --levels N        end after the N-th level end, won or lost\n"
             "  --level N         start at level N (1 = the first) whatever the save says; the save keeps its\n"
             "                    level unless you win on from this one\n"
             "  --watch           restart the level being played when its file or a prefab it places changes\n"
             "                    on disk; a broken edit shows its fault and the last good level plays on\n"
             "  --data-dir DIR    keep the save and preferences in DIR (default: $XDG_DATA_HOME/longstride)\n"
             "  --content DIR     read scenes and prefabs from DIR (default: ../share/longstride beside an installed\n"
             "                    executable, the source tree's content for the one in the build folder)\n"
             "  --seed N          seed of the random numbers (default: 0)\n"
             "  --window WxH      size of the window in points (default: 540x960, portrait)\n"
             "  --screenshot FILE render the frame at --at seconds to a PNG and exit (works without a display)\n"
             "  --at SECONDS      the game-clock time of the screenshot (default: 0)\n"
             "  --record FILE     write the run's pointer and key input to FILE (JSON, see README)\n"
             "  --replay FILE     play FILE's input instead of the device's (deterministic headless)\n"
             "  --bot             the game plays itself, through the same pointer input a player gives\n"
             "  --straight        with --bot: tap once to start, run straight ahead, and end once the level is over\n"
             "  --bot-summary FILE with --bot: at exit, write how each level went (JSON)\n"
             "  --dump-state FILE at exit, write every object, the time scale and the save data to FILE\n"
             "  --msaa N          multisampling of the frames: 0 (off), 2, 4 or 8 (default: 2)\n"
             "  --log-level LEVEL the least grave log lines shown: debug, info, warning or error (default: warning;\n"
             "                    longstride.log in the data folder keeps every line)\n"
             "  --help            show this text\n"
             "\n"
             "playtest options:\n"
             "  --levels A-B      play levels A to B (or one level A; default: every level of the build)\n"
             "  --report FILE     also write the results as JSON to FILE\n"
             "\n"
             "QA console (testers' builds: the debug, ci and asan-ubsan presets, CMake option LONGSTRIDE_QA_CONSOLE;\n"
             "this build ") +
         (kQaConsoleBuiltIn ? "has it" : "leaves it out") +
         "):\n"
         "  tap the hidden areas at the very top-left edge (0) and top-right edge (1) of the screen in the\n"
         "  order of QAConsole.codeStringForInput in content/main.json, type QAConsole.qaCodePasswordString\n"
         "  into the panel that opens and press OK (or Return); the menu offers a level jump, +coins, a wipe\n"
         "  of the preferences and the frame-rate display. Key M adds coins on a desktop. See README.md.\n";
}

// Converts the player's count from 1 into an index from 0: with three levels, "3" gives 2, while
// "0" and "4" are refused. With a count of 0 every number is refused, and the message says the
// build has no levels.
engine::Result<int> ParseStartLevel(const std::string& text, int levelCount) {
  using R = engine::Result<int>;
  // Built before parsing because both errors below end with it.
  const std::string range =
      levelCount >= 1 ? "this build has levels 1 to " + std::to_string(levelCount) : "this build has no levels";
  int level = 0;
  if (!ParseNumber(text, level)) return R::Fail("--level \"" + text + "\" is not a level number; " + range);
  if (level < 1 || level > levelCount) return R::Fail("--level " + text + " names no level; " + range);
  return R::Ok(level - 1);
}

// Each pass of the loop handles one argument, and a flag with a value moves `i` on by one more so
// that the value is not read as an argument itself. The first fault ends the parse. When one of
// the value flags is repeated, the later value replaces the earlier one.
engine::Result<Options> ParseOptions(const std::vector<std::string>& args) {
  Options options;
  // Remembers that --at was written at all: an explicit "--at 0" has the same value as the
  // default, so the number alone could not show it.
  bool atGiven = false;
  using R = engine::Result<Options>;
  // Serves for an absent value and for an unusable one alike, and the checks after the loop pass
  // it a command name in place of a flag.
  auto missing = [](const std::string& flag, const char* what) {
    return R::Fail(flag + " needs " + what + "; see --help");
  };
  for (size_t i = 0; i < args.size(); ++i) {
    // The reference is bound to this element, so `arg` still names the flag in an error message
    // after ++i has stepped to its value.
    const std::string& arg = args[i];
    // Tested first in each condition below, so that short-circuiting keeps args[i + 1] and
    // args[++i] inside the vector.
    const bool hasValue = i + 1 < args.size();
    // Command words count only as the first argument. Further on, the same word is taken as a
    // level name where a command still waits for one, or else is refused as unknown.
    if (arg == "check" && i == 0) {
      options.command = Options::Command::Check;
    } else if (arg == "bake-tiles" && i == 0) {
      options.command = Options::Command::BakeTiles;
    } else if (arg == "playtest" && i == 0) {
      // This has to stand before the general --levels branch: after playtest the flag takes a
      // range such as 1-3, elsewhere a single count of level ends.
      options.command = Options::Command::Playtest;
    } else if (options.command == Options::Command::Playtest && arg == "--levels") {
      if (!hasValue || !ParseLevelRange(args[++i], options.playtestFirst, options.playtestLast))
        return missing(arg, "a range of levels such as 1-3, or one level such as 2");
    } else if (options.command == Options::Command::Playtest && arg == "--report") {
      if (!hasValue || args[i + 1].empty()) return missing(arg, "a file");
      options.playtestReport = args[++i];
    } else if (arg == "--bot") {
      options.bot = true;
    } else if (arg == "--straight") {
      options.botStraight = true;
    } else if (arg == "--bot-summary") {
      if (!hasValue || args[i + 1].empty()) return missing(arg, "a file");
      options.botSummary = args[++i];
    } else if (arg == "map" && i == 0) {
      // The first word without a dash becomes the level. Once mapLevel is filled, a second such
      // word falls through to the unknown-argument error.
      options.command = Options::Command::Map;
    } else if (options.command == Options::Command::Map && options.mapLevel.empty() && !arg.empty() && arg[0] != '-') {
      options.mapLevel = arg;
    } else if (arg == "--out") {
      if (!hasValue || args[i + 1].empty()) return missing(arg, "a PNG file to write");
      options.mapOut = args[++i];
    } else if (options.command == Options::Command::BakeTiles && options.bakeLevel.empty() && !arg.empty() &&
               arg[0] != '-') {
      options.bakeLevel = arg;
    } else if (arg == "--help" || arg == "-h") {
      // Replaces the command chosen so far, so "map --help" shows the help instead of complaining
      // about a missing level. Parsing goes on, and a faulty argument after it still fails.
      options.command = Options::Command::Help;
    } else if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--watch") {
      options.watch = true;
    } else if (arg == "--seconds") {
      double seconds = 0;
      // The finite test is needed beside the sign test, since a NaN compares false with `< 0` and
      // would pass it.
      if (!hasValue || !ParseNumber(args[++i], seconds) || !std::isfinite(seconds) || seconds < 0)
        return missing(arg, "a number of seconds, 0 or more");
      options.seconds = seconds;
    } else if (arg == "--levels") {
      int levels = 0;
      if (!hasValue || !ParseNumber(args[++i], levels) || levels < 1) return missing(arg, "a whole number, 1 or more");
      options.levels = levels;
    } else if (arg == "--level") {
      if (!hasValue) return missing(arg, "a level number, 1 for the first");
      // Stored as text without any check, even for being a number.
      options.startLevel = args[++i];
    } else if (arg == "--data-dir") {
      if (!hasValue || args[i + 1].empty()) return missing(arg, "a folder");
      options.dataDir = args[++i];
    } else if (arg == "--content") {
      if (!hasValue || args[i + 1].empty()) return missing(arg, "a folder");
      options.contentDir = args[++i];
    } else if (arg == "--seed") {
      // The unsigned 32-bit type sets the limits: from_chars takes no minus sign for it and
      // reports 4294967296 as out of range.
      uint32_t seed = 0;
      if (!hasValue || !ParseNumber(args[++i], seed)) return missing(arg, "a whole number from 0 to 4294967295");
      options.seed = seed;
    } else if (arg == "--window") {
      if (!hasValue) return missing(arg, "a size such as 540x960");
      auto size = engine::ParseWindowSize(args[++i]);
      if (!size) return R::Fail("--window: " + size.Error() + "; see --help");
      options.windowWidth = size.Value().width;
      options.windowHeight = size.Value().height;
    } else if (arg == "--screenshot") {
      if (!hasValue || args[i + 1].empty()) return missing(arg, "a PNG file to write");
      options.screenshot = args[++i];
    } else if (arg == "--record" || arg == "--replay" || arg == "--dump-state") {
      if (!hasValue || args[i + 1].empty()) return missing(arg, "a file");
      // All three fields must be of the same path type for the conditional to yield a reference to
      // the chosen one; the assignment then writes straight into `options`.
      std::filesystem::path& target = arg == "--record"   ? options.record
                                      : arg == "--replay" ? options.replay
                                                          : options.dumpState;
      target = args[++i];
    } else if (arg == "--msaa") {
      int samples = 0;
      // Only the listed counts pass, so 1 is refused too; turning multisampling off is written as
      // 0.
      if (!hasValue || !ParseNumber(args[++i], samples) ||
          (samples != 0 && samples != 2 && samples != 4 && samples != 8))
        return missing(arg, "0, 2, 4 or 8 samples");
      options.msaa = samples;
    } else if (arg == "--log-level") {
      if (!hasValue) return missing(arg, "a level: debug, info, warning or error");
      auto level = engine::Log::ParseLevel(args[++i]);
      if (!level) return R::Fail("--log-level: " + level.Error() + "; see --help");
      options.logLevel = level.Value();
    } else if (arg == "--at") {
      double at = 0;
      if (!hasValue || !ParseNumber(args[++i], at) || !std::isfinite(at) || at < 0)
        return missing(arg, "a number of seconds, 0 or more");
      options.screenshotAt = at;
      atGiven = true;
    } else {
      return R::Fail("unknown argument \"" + arg + "\"; see --help");
    }
  }
  // These checks wait until the loop is done so that flags may come in any order: "--straight
  // --bot" is as good as "--bot --straight".
  if (options.command == Options::Command::BakeTiles && options.bakeLevel.empty())
    return missing("bake-tiles", "the level to bake, a path inside the content folder such as levels/level_1.json");
  if ((options.botStraight || !options.botSummary.empty()) && !options.bot)
    return R::Fail("--straight and --bot-summary go with --bot; see --help");
  if (options.bot && !options.replay.empty())
    return R::Fail("--bot and --replay both play the input; give one of them");
  if (options.command == Options::Command::Map && options.mapLevel.empty())
    return missing("map", "the level to draw, a number from 1 or a path such as levels/level_1.json");
  if (options.command == Options::Command::Map && options.mapOut.empty())
    return missing("map", "--out FILE.png, the picture to write");
  // Any other command is refused here, and so is plain play, instead of --out being silently
  // ignored.
  if (options.command != Options::Command::Map && !options.mapOut.empty())
    return R::Fail("--out belongs to the map command: longstride map LEVEL --out FILE.png; see --help");
  if (atGiven && options.screenshot.empty()) return R::Fail("--at needs --screenshot FILE; see --help");
  return R::Ok(options);
}

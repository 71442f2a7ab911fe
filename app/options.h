// The command line of the longstride executable: what to run and for how long.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/result.h"

struct Options {
  enum class Command { Play, Check, BakeTiles, Playtest, Map, Help };
  Command command = Command::Play;
  bool headless = false;
  /// Stop after this many seconds of the game clock (frames × frame time).
  std::optional<double> seconds;
  /// Stop after this many level ends, won or lost.
  std::optional<int> levels;
  std::filesystem::path dataDir;     // empty: the default data folder
  std::filesystem::path contentDir;  // empty: beside the executable or in the source tree
  std::optional<uint32_t> seed;
  /// Window size in points ("540x960").
  int windowWidth = 540;
  int windowHeight = 960;
  /// Render the frame at `screenshotAt` game-clock seconds to this PNG, then exit.
  std::filesystem::path screenshot;
  /// Input recording to write, to play back instead of the device, and the final-state dump.
  std::filesystem::path record;
  std::filesystem::path replay;
  std::filesystem::path dumpState;
  double screenshotAt = 0;
  /// The least grave log lines shown on the terminal (the log file in the data folder keeps all).
  engine::LogLevel logLevel = engine::LogLevel::Warning;
  /// Multisampling of the frames: 0 (none), 2, 4 or 8. 2 smooths the track's long edges on a phone-sized
  /// frame for about half the extra fill and memory that 4 costs, which a phone's GPU and battery feel.
  int msaa = 2;
  /// The game plays itself (the bot's pointer events instead of the device's).
  bool bot = false;
  /// With bot: only the start tap, then hands off (playtest's straight runner).
  bool botStraight = false;
  /// With bot: where to write how each level went (JSON).
  std::filesystem::path botSummary;
  /// playtest: the levels to play (1 is the first; 0 for the last: every level of the build).
  int playtestFirst = 1;
  int playtestLast = 0;
  /// playtest: where to write the JSON report; empty: none.
  std::filesystem::path playtestReport;
  /// Restart the played level when its file or one of its prefabs changes on disk.
  bool watch = false;
  /// --level: the level to start at as typed (1 = the first); empty plays the stored level. Its range
  /// depends on the build, so ParseStartLevel reads it once the content is known.
  std::string startLevel;
  /// map: the level to draw (a number from 1 or a content path) and the PNG to write.
  std::string mapLevel;
  std::filesystem::path mapOut;
  /// bake-tiles: the level to bake, a path inside the content folder ("levels/level_1.json").
  std::string bakeLevel;
};

/// Parses argv (without the program name). A failure says what was wrong and what to do.
engine::Result<Options> ParseOptions(const std::vector<std::string>& args);
/// Reads "A-B" or "A" (levels from 1, A <= B) into first and last; false for anything else.
bool ParseLevelRange(const std::string& text, int& first, int& last);
/// The zero-based level that `--level TEXT` names in a build of `levelCount` levels; a failure says
/// why and the range of levels the build has.
engine::Result<int> ParseStartLevel(const std::string& text, int levelCount);
/// The text of --help.
std::string UsageText();

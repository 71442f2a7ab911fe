/*
 * Measures levels by launching the game once per level and playing style, waiting for each process
 * to exit before the next one starts. Results come back through files: PlayLevel prepares a
 * temporary folder with a save, names it and a summary path on the child's command line, then
 * reads the summary back. WriteBotSummary and ReadBotSummary are the two ends of that exchange, so
 * their member names and outcome words must change together. RunPlaytest gathers the rows for the
 * table and the report; a failed run costs its row and the exit code, not the runs after it.
 */
#include "app/playtest.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/game_app.h"
#include "engine/content/build_list.h"
#include "engine/json/json_document.h"

// POSIX leaves this declaration to the program; RunChild passes it on so that the child inherits
// the environment.
extern char** environ;

namespace {

using Outcome = bot::LevelSummary::Outcome;

// ReadBotSummary searches this list to turn a word back into its outcome, so a summary with an
// outcome missing here is rejected.
constexpr Outcome kOutcomes[] = {Outcome::Unfinished, Outcome::Won, Outcome::Died, Outcome::StuckAtBoss};

/// Game seconds after which a run is cut short: well past the longest level and its fight.
constexpr const char* kRunSecondsCap = "180";

struct PlaytestRow {
  int level = 0;
  // Not owned: it points at a string literal, which outlives the row.
  const char* player = "";
  bot::LevelSummary summary;
};

std::string Fixed(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

/// Runs the game as a child process with `args`, its output into `log`; the exit code, or -1.
int RunChild(const std::filesystem::path& executable, const std::vector<std::string>& args,
             const std::filesystem::path& log) {
  // Owns the argument text that argv points into. It is filled completely before any pointer is
  // taken, since a later insertion could move the strings.
  std::vector<std::string> all = {executable.string()};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& arg : all) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The order of these two actions matters: stdout goes to the log first, then stderr becomes a
  // copy of it. Reversed, stderr would stay on the parent's stdout.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, executable.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  // A child ended by a signal has no exit code and gives -1, which stays distinct from the codes 0
  // to 255 of a normal exit.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file that cannot be opened gives empty text, not an error.
std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

/// One level with one player, from a data folder of its own whose save starts at that level.
engine::Result<bot::LevelSummary> PlayLevel(const std::filesystem::path& executable,
                                            const std::filesystem::path& content, int level, bool straight) {
  using R = engine::Result<bot::LevelSummary>;
  // mkdtemp replaces the six X in place, so the string must be writable and holds the folder's
  // real name afterwards.
  std::string pattern = (std::filesystem::temp_directory_path() / "longstride-playtest-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return R::Fail("cannot make a data folder in " + pattern);
  const std::filesystem::path data = pattern;
  {
    // The save's level counts from 0.
    std::ofstream prefs(data / "prefs.json");
    // The value of Data is itself JSON inside a string, hence the doubled escaping. Level 3 is
    // written with Value 2. The enclosing block closes the stream, so the save is on disk before
    // the child starts.
    prefs << "{\"Data\": \"{\\\"Game\\\":{\\\"Level\\\":{\\\"Value\\\":" << level - 1 << "}}}\"}";
  }
  // The fixed seed is the same for each run, and the run stops at the first level end or at the
  // time cap. The summary and the log share the data folder, so one removal clears them together.
  std::vector<std::string> args = {"--headless",    "--bot",
                                   "--levels",      "1",
                                   "--seconds",     kRunSecondsCap,
                                   "--seed",        "0",
                                   "--data-dir",    data.string(),
                                   "--content",     content.string(),
                                   "--bot-summary", (data / "summary.json").string()};
  if (straight) args.push_back("--straight");
  const int code = RunChild(executable, args, data / "run.log");
  // Summary and log are both read into memory here, before the folder is deleted.
  auto summary = ReadBotSummary(data / "summary.json");
  const std::string log = ReadText(data / "run.log");
  std::error_code ignored;
  std::filesystem::remove_all(data, ignored);
  // The exit code is judged before the summary, because a child that failed may not have written
  // one; its log then explains more.
  if (code != 0) return R::Fail("the run ended with exit code " + std::to_string(code) + ":\n" + log);
  if (!summary) return R::Fail(summary.Error());
  if (summary.Value().empty()) return R::Fail("the run played no level:\n" + log);
  return R::Ok(summary.Value().front());
}

std::string ReportJson(const std::vector<PlaytestRow>& rows) {
  std::string json = "{\"runs\": [\n";
  for (size_t i = 0; i < rows.size(); ++i) {
    const bot::LevelSummary& s = rows[i].summary;
    json += "  {\"level\": " + std::to_string(rows[i].level) + ", \"player\": \"" + rows[i].player +
            "\", \"result\": \"" + bot::OutcomeName(s.outcome) + "\", \"seconds\": " + Fixed(s.seconds, 2) +
            ", \"legs\": " + Fixed(s.legs, 3) + ", \"coins\": " + std::to_string(s.coins) +
            ", \"multiplier\": " + Fixed(s.multiplier, 1) + ", \"hits\": " + std::to_string(s.hits) + "}" +
            (i + 1 < rows.size() ? ",\n" : "\n");
  }
  return json + "]}\n";
}

}  // namespace

engine::Status WriteBotSummary(const std::vector<bot::LevelSummary>& levels, const std::filesystem::path& file) {
  std::string json = "{\"levels\": [\n";
  for (size_t i = 0; i < levels.size(); ++i) {
    const bot::LevelSummary& s = levels[i];
    // Nine digits keep a float exact, so the playtest reads back what the run saw.
    json += std::string("  {\"result\": \"") + bot::OutcomeName(s.outcome) + "\", \"seconds\": " + Fixed(s.seconds, 4) +
            ", \"legs\": " + Fixed(s.legs, 9) + ", \"coins\": " + std::to_string(s.coins) +
            ", \"multiplier\": " + Fixed(s.multiplier, 9) + ", \"hits\": " + std::to_string(s.hits) + "}" +
            (i + 1 < levels.size() ? ",\n" : "\n");
  }
  json += "]}\n";
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << json;
  // Closing flushes the buffered text, so the check below also catches a write that fails only at
  // that point.
  out.close();
  if (!out) return engine::Status::Fail("cannot write the bot's summary to " + file.string());
  return engine::Status::Ok();
}

engine::Result<std::vector<bot::LevelSummary>> ReadBotSummary(const std::filesystem::path& file) {
  using R = engine::Result<std::vector<bot::LevelSummary>>;
  const engine::JsonDocument document = engine::JsonDocument::Parse(ReadText(file));
  if (!document.Ok()) return R::Fail(file.string() + ": " + document.Error());
  const engine::JsonNode levels = document.Root().Member("levels");
  if (levels.Kind() != engine::JsonKind::Array) return R::Fail(file.string() + ": no \"levels\" list");
  std::vector<bot::LevelSummary> read;
  for (size_t i = 0; i < levels.Size(); ++i) {
    const engine::JsonNode level = levels.At(i);
    bot::LevelSummary summary;
    bool known = false;
    for (Outcome outcome : kOutcomes)
      if (level.Member("result").String() == bot::OutcomeName(outcome)) summary.outcome = outcome, known = true;
    // One unknown outcome rejects the whole file, whereas a count that cannot be read as an
    // integer below becomes 0.
    if (!known) return R::Fail(file.string() + ": levels[" + std::to_string(i) + "].result is not an outcome");
    int64_t whole = 0;
    summary.seconds = level.Member("seconds").Double();
    summary.legs = static_cast<float>(level.Member("legs").Double());
    summary.coins = level.Member("coins").Int64(whole) ? static_cast<int>(whole) : 0;
    summary.multiplier = static_cast<float>(level.Member("multiplier").Double());
    summary.hits = level.Member("hits").Int64(whole) ? static_cast<int>(whole) : 0;
    read.push_back(summary);
  }
  return R::Ok(std::move(read));
}

// Returns 0 when each run delivered a summary, even of a lost level, 1 when the content, a run or
// the report failed, and 2 for a range beyond the build.
int RunPlaytest(const Options& options, const std::filesystem::path& executableDir) {
  auto content = FindContentFolder(options, executableDir);
  if (!content) {
    std::fprintf(stderr, "longstride: %s\n", content.Error().c_str());
    return 1;
  }
  auto scenes = engine::ReadBuildList(engine::ContentFolder(content.Value()));
  if (!scenes) {
    std::fprintf(stderr, "longstride: %s\n", scenes.Error().c_str());
    return 1;
  }
  // One entry of the build list is not counted as a level: 11 scenes give levels 1 to 10.
  const int levelCount = static_cast<int>(scenes.Value().size()) - 1;
  const int first = options.playtestFirst;
  const int last = options.playtestLast == 0 ? levelCount : options.playtestLast;
  if (levelCount < 1 || last > levelCount) {
    std::fprintf(stderr, "longstride playtest: --levels %d-%d: the build has %d level(s); give a range within 1-%d\n",
                 first, last, levelCount, levelCount);
    return 2;
  }
  // The children are this very program, whatever its name.
  std::error_code unknown;
  // On Linux this link leads to the running binary. If it cannot be resolved, the path comes back
  // empty and the usual name beside the executable is used.
  std::filesystem::path executable = std::filesystem::canonical("/proc/self/exe", unknown);
  if (executable.empty()) executable = executableDir / "longstride";
  const bool terminal = isatty(STDERR_FILENO) != 0;
  std::vector<PlaytestRow> rows;
  int failures = 0;
  for (int level = first; level <= last; ++level) {
    for (bool straight : {false, true}) {
      const char* player = straight ? "straight" : "bot";
      // Two runs per level: with levels 2 to 4, the straight run of level 3 is 2 * 1 + 2 = 4 of 6.
      // The carriage return redraws the same line, which makes sense only on a terminal.
      if (terminal)
        std::fprintf(stderr, "\rplaytest: level %d, %s (run %d of %d)...   ", level, player,
                     2 * (level - first) + (straight ? 2 : 1), 2 * (last - first + 1));
      auto played = PlayLevel(executable, content.Value(), level, straight);
      if (!played) {
        // Clears the progress line so that the message does not land on its remains.
        if (terminal) std::fprintf(stderr, "\r\033[K");
        std::fprintf(stderr, "longstride playtest: level %d, %s: %s\n", level, player, played.Error().c_str());
        ++failures;
        continue;
      }
      rows.push_back({level, player, played.Value()});
    }
  }
  if (terminal) std::fprintf(stderr, "\r\033[K");
  std::printf("%-6s %-9s %-14s %8s %6s %6s %11s %5s\n", "level", "player", "result", "seconds", "legs", "coins",
              "multiplier", "hits");
  for (const PlaytestRow& row : rows) {
    const bot::LevelSummary& s = row.summary;
    // A multiplier is shown for won levels only. The temporary string behind c_str() lives until
    // the whole printf call ends.
    std::printf("%-6d %-9s %-14s %8.2f %6.2f %6d %11s %5d\n", row.level, row.player, bot::OutcomeName(s.outcome),
                s.seconds, s.legs, s.coins, s.outcome == Outcome::Won ? ("x" + Fixed(s.multiplier, 1)).c_str() : "-",
                s.hits);
  }
  // Written even after failed runs; it then holds just the rows that succeeded.
  if (!options.playtestReport.empty()) {
    std::ofstream out(options.playtestReport, std::ios::binary | std::ios::trunc);
    out << ReportJson(rows);
    out.close();
    if (!out) {
      std::fprintf(stderr, "longstride playtest: cannot write the report to %s\n",
                   options.playtestReport.string().c_str());
      return 1;
    }
  }
  return failures == 0 ? 0 : 1;
}

// longstride: the game. `longstride --help` lists what it can do.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/options.h"
#include "app/playtest.h"

// Hands the parsed options to the one command they name and returns its exit status; a refused
// command line ends with 2 before any command starts.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  auto options = ParseOptions(args);
  if (!options) {
    std::fprintf(stderr, "longstride: %s\n", options.Error().c_str());
    return 2;
  }
  std::error_code ignored;
  // The link leads to the running binary however it was started. When it cannot be resolved, this
  // overload yields an empty path instead of throwing, and the working folder stands in below.
  const std::filesystem::path executable = std::filesystem::canonical("/proc/self/exe", ignored);
  const std::filesystem::path executableDir =
      executable.empty() ? std::filesystem::path(".") : executable.parent_path();
  switch (options.Value().command) {
    case Options::Command::Help: std::fputs(UsageText().c_str(), stdout); return 0;
    case Options::Command::Check: return RunCheck(options.Value(), executableDir);
    case Options::Command::BakeTiles: return RunBakeTiles(options.Value(), executableDir);
    case Options::Command::Playtest: return RunPlaytest(options.Value(), executableDir);
    case Options::Command::Map: return RunMap(options.Value(), executableDir);
    // Playing leaves the switch for RunGame.
    case Options::Command::Play: break;
  }
  return RunGame(options.Value(), executableDir);
}

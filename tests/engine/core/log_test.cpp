// The engine log's levels: the terminal shows the chosen level and graver ones, the log file and the
// sinks get every line.
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/test_runtime.h"

using namespace engine;

namespace {

// Sends one line of each level, plus a printed one, to the terminal, the log file and a capturing
// sink at once, then compares what each received. The echo level and the open file belong to the
// process, so the test puts the level back and closes the file before it checks. A second test
// covers level names and a file that cannot be opened.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(LogTest, TheEchoLevelFiltersTheTerminalButNeitherTheFileNorTheSinks) {
  testing_support::TempDir dir;
  const std::filesystem::path file = dir.Path() / "longstride.log";
  ASSERT_TRUE(Log::OpenFile(file).IsOk());
  Log::SetEchoLevel(LogLevel::Warning);
  LogCapture capture;
  // Standard error is captured only around the log calls, so the comparison below can ask for the
  // exact text.
  testing::internal::CaptureStderr();
  Log::Debug("Haptic: LightImpact");
  Log::Info("Social: initialised");
  Log::Print(LogLevel::Info, "[Analytics] StartLevel: Level_2");
  Log::Warning("the save could not be read");
  Log::Error("no content folder");
  const std::string terminal = testing::internal::GetCapturedStderr();
  Log::SetEchoLevel(LogLevel::Debug);
  // Closed before it is read back, so that no line is still waiting in a buffer.
  Log::CloseFile();

  EXPECT_EQ(terminal, "warning: the save could not be read\nerror: no content folder\n");
  EXPECT_EQ(ReadFile(file),
            "Haptic: LightImpact\nSocial: initialised\n[Analytics] StartLevel: Level_2\n"
            "warning: the save could not be read\nerror: no content folder\n");
  // Five lines were sent; the one from Print reaches the file but not the capture.
  EXPECT_EQ(capture.Entries().size(), 4u) << "a printed line of another log is not an entry";
  EXPECT_EQ(capture.Entries()[1].level, LogLevel::Info);
  Log::Debug("after the file was closed");
  EXPECT_EQ(ReadFile(file).find("after the file"), std::string::npos);
}

TEST(LogTest, LevelsAreReadByName) {
  const std::pair<const char*, LogLevel> names[] = {
      {"debug", LogLevel::Debug}, {"info", LogLevel::Info}, {"warning", LogLevel::Warning}, {"error", LogLevel::Error}};
  for (auto [name, level] : names) {
    auto parsed = Log::ParseLevel(name);
    ASSERT_TRUE(parsed) << name;
    EXPECT_EQ(parsed.Value(), level);
  }
  // Names are matched by case, so a capital letter is enough to be refused.
  auto wrong = Log::ParseLevel("Warning");
  ASSERT_FALSE(wrong);
  EXPECT_EQ(wrong.Error(), "log level 'Warning': expected debug, info, warning or error");
  EXPECT_FALSE(Log::OpenFile("/nonexistent-folder/longstride.log").IsOk());
}

}  // namespace

// The log window, analytics and social services as the game's desktop and headless runs use them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/device/analytics.h"
#include "engine/device/log_window.h"
#include "engine/device/social.h"
#include "tests/support/fresh_process.h"
#include "tests/support/test_runtime.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

// Checks three services through what they leave behind: the lines held by a LogWindow, the events
// or file lines an Analytics backend receives, and the activation count of Social. An analytics
// event goes two ways, to the backend that was set and to LogWindow::Main(), and the tests look at
// both ends. Events take their time and frame from the static Time fields, so tests set those
// before sending. Warnings are read through a LogCapture, which has to exist before the call that
// logs.
std::vector<std::string> Values(const LogWindow& window) {
  std::vector<std::string> values;
  for (const LogWindowLine& line : window.Lines()) values.push_back(line.value);
  return values;
}

// Line ends are dropped, and a file that cannot be opened gives an empty list, so the size checks
// in the tests also catch a missing file.
std::vector<std::string> ReadLines(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(LogWindowTest, KeepsTheNewestLinesOldestFirst) {
  LogWindow window(3);
  // Five lines go into three slots, so "1" and "2" are pushed out.
  for (int i = 1; i <= 5; ++i) window.Log("Test", "n", std::to_string(i));
  EXPECT_THAT(Values(window), ElementsAre("3", "4", "5"));

  // Shrinking drops the oldest line, "3". Growing afterwards brings nothing back but keeps "4" and
  // "5", so two more lines fill the four slots exactly.
  window.SetCapacity(2);
  EXPECT_THAT(Values(window), ElementsAre("4", "5"));
  window.SetCapacity(4);
  window.Log("Test", "n", "6");
  window.Log("Test", "n", "7");
  EXPECT_THAT(Values(window), ElementsAre("4", "5", "6", "7"));
  EXPECT_EQ(LogWindow().Capacity(), 200);
}

TEST(LogWindowTest, RaisesEachLineWithItsColourAndEchoesOnlyWhenAsked) {
  // With a single slot, the line logged from inside the subscriber takes the place of the one
  // still being raised.
  LogWindow window(1);
  std::vector<LogWindowLine> seen;
  Connection recording = window.OnLine.Subscribe([&](const LogWindowLine& line) {
    // Copied before the nested Log call. The key test that follows ends the recursion: without it
    // each inner line would log another one without end.
    seen.push_back(line);
    // A subscriber that logs pushes the raised line out of a one-line ring; the raise must not mind.
    if (line.key != "again") window.Log("Inner", "again", "x");
  });

  ::testing::internal::CaptureStderr();
  window.Log("Analytics", "level", "3", Color(1, 0, 0));
  // Echo is off until SetEcho(true), so nothing reaches stderr here.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

  window.SetEcho(true);
  ::testing::internal::CaptureStderr();
  window.Log("Game", "coins", "120");
  // The outer line is echoed before its subscribers run; otherwise the inner line would come
  // first.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[Game] coins: 120\n[Inner] again: x\n");

  // Two outer lines, each followed by the inner line its subscriber logs, make four. The ring
  // holds only the last of them.
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0], (LogWindowLine{"Analytics", "level", "3", Color(1, 0, 0)}));
  EXPECT_EQ(seen[1].colour, Color::White());
  EXPECT_EQ(seen[2].category, "Game");
  EXPECT_THAT(Values(window), ElementsAre("x"));
}

class AnalyticsTest : public ::testing::Test, testing_support::FreshProcessState {
 protected:
  // The backend's ownership moves into analytics; the returned pointer is good only until another
  // backend is set.
  RecordingAnalyticsBackend* UseRecorder() {
    auto recorder = std::make_unique<RecordingAnalyticsBackend>();
    RecordingAnalyticsBackend* raw = recorder.get();
    analytics.SetBackend(std::move(recorder));
    return raw;
  }

  Analytics analytics;
  testing_support::TempDir temp;
};

TEST_F(AnalyticsTest, EventsReachTheBackendAndTheLogWindow) {
  RecordingAnalyticsBackend* recorder = UseRecorder();
  analytics.Initialize();
  EXPECT_TRUE(analytics.IsInitialized());
  // The event records this value as its frame, which is checked as 30 below.
  Time::frameCount = 30;
  LogCapture log;
  analytics.ProgressionEvent(ProgressionStatus::Start, "Game", "Level_1");
  analytics.ProgressionEvent(ProgressionStatus::Complete, "Game", "Level_1");
  analytics.ProgressionEvent(ProgressionStatus::Fail, "Game", "Level_2");

  ASSERT_EQ(recorder->events.size(), 3u);
  EXPECT_EQ(recorder->events[0].status, ProgressionStatus::Start);
  EXPECT_EQ(recorder->events[1].status, ProgressionStatus::Complete);
  EXPECT_EQ(recorder->events[2].status, ProgressionStatus::Fail);
  EXPECT_EQ(recorder->events[2].progression02, "Level_2");
  EXPECT_EQ(recorder->events[0].frame, 30u);
  EXPECT_THAT(Values(LogWindow::Main()),
              ElementsAre("start Game Level_1", "complete Game Level_1", "fail Game Level_2"));
  EXPECT_TRUE(log.Entries().empty()) << "no warnings once initialised";
}

TEST_F(AnalyticsTest, EventsBeforeInitializeAreKeptWithAWarning) {
  RecordingAnalyticsBackend* recorder = UseRecorder();
  LogCapture log;
  analytics.ProgressionEvent(ProgressionStatus::Start, "Game", "Level_1");
  // The warning does not hold the event back: it reaches both the backend and the log window.
  EXPECT_EQ(recorder->events.size(), 1u);
  EXPECT_TRUE(log.Contains("before Initialize"));
  EXPECT_EQ(LogWindow::Main().Lines().size(), 1u);
}

TEST_F(AnalyticsTest, TheFileBackendAppendsOneFlushedJsonObjectPerLine) {
  // The test does not create the "data" folder, so the backend has to do so before it can write.
  const std::filesystem::path file = temp.Path() / "data" / "analytics.jsonl";
  analytics.SetBackend(std::make_unique<JsonLinesAnalyticsBackend>(file));
  analytics.Initialize();
  Time::realtimeSinceStartup = 2.5f;
  analytics.ProgressionEvent(ProgressionStatus::Start, "Game", "Level_1");
  // Flushed per line: readable before the backend closes.
  std::vector<std::string> lines = ReadLines(file);
  ASSERT_EQ(lines.size(), 1u);
  // Expecting frame 0 needs the static frame count back at zero, although another test sets it to
  // 30.
  EXPECT_EQ(lines[0], R"({"event":"progression","status":"start","progression01":"Game","progression02":"Level_1",)"
                      R"("time":2.5,"frame":0})");

  // A later run appends to the same file.
  Time::realtimeSinceStartup = 0.1f;
  analytics.SetBackend(std::make_unique<JsonLinesAnalyticsBackend>(file));
  analytics.ProgressionEvent(ProgressionStatus::Fail, "Game", "Level_\"2\"");
  lines = ReadLines(file);
  ASSERT_EQ(lines.size(), 2u);
  // Quotes inside a name are escaped. The float 0.1f is written as 0.1, not with the extra digits
  // it would show once widened to double.
  EXPECT_EQ(lines[1], R"({"event":"progression","status":"fail","progression01":"Game","progression02":"Level_\"2\"",)"
                      R"("time":0.1,"frame":0})");
}

TEST_F(AnalyticsTest, TheFileBackendWritesWholeTimesWithAPointAndNamesAsValidUtf8) {
  const std::filesystem::path file = temp.Path() / "analytics.jsonl";
  analytics.SetBackend(std::make_unique<JsonLinesAnalyticsBackend>(file));
  analytics.Initialize();
  Time::realtimeSinceStartup = 3;
  // The control character and the line break must be escaped to keep the record on one line. 0xFF
  // never occurs in UTF-8 and 0xC3 lacks its second byte, so each becomes U+FFFD, the bytes EF BF
  // BD.
  analytics.ProgressionEvent(ProgressionStatus::Complete, "Game\x01\n", "Level_\xFF\xC3");
  Time::realtimeSinceStartup = 0;
  const std::vector<std::string> lines = ReadLines(file);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0],
            "{\"event\":\"progression\",\"status\":\"complete\",\"progression01\":\"Game\\u0001\\n\","
            "\"progression02\":\"Level_\xEF\xBF\xBD\xEF\xBF\xBD\",\"time\":3.0,\"frame\":0}");
}

TEST_F(AnalyticsTest, AFileThatCannotBeWrittenIsReportedAndTheGameGoesOn) {
  // A folder with the file's name makes opening it for writing fail.
  std::filesystem::create_directories(temp.Path() / "analytics.jsonl");
  analytics.SetBackend(std::make_unique<JsonLinesAnalyticsBackend>(temp.Path() / "analytics.jsonl"));
  analytics.Initialize();
  LogCapture log;
  analytics.ProgressionEvent(ProgressionStatus::Start, "Game", "Level_1");
  EXPECT_TRUE(log.Contains((temp.Path() / "analytics.jsonl").string()));
  // The failed write does not keep the event from the log window.
  EXPECT_EQ(LogWindow::Main().Lines().size(), 1u);
}

TEST(SocialTest, InitialisesAtOnceAndCountsActivations) {
  Social social;
  LogCapture log;
  // Warns but still counts, which is why the total below is three after two later calls.
  social.ActivateApp();
  EXPECT_TRUE(log.Contains("before Init"));
  EXPECT_FALSE(social.IsInitialized());

  int callbacks = 0;
  social.Init([&] {
    EXPECT_TRUE(social.IsInitialized()) << "initialised before the callback runs";
    ++callbacks;
  });
  // The callback has run by the time Init returns, so the count can be checked without a frame. A
  // second Init with a null callback is accepted too.
  EXPECT_EQ(callbacks, 1);
  social.Init(nullptr);
  social.ActivateApp();
  social.ActivateApp();
  EXPECT_EQ(social.ActivateAppCount(), 3);
  EXPECT_TRUE(log.Contains("app activated (3)"));
}

}  // namespace

// The store reaches the disk at the end of the frame that changed it, and a failing disk is retried.
#include "engine/device/preference_store_saver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "engine/core/log.h"
#include "tests/support/test_runtime.h"

using namespace engine;

TEST(PreferenceStoreSaverTest, ChangesReachTheDiskAtTheEndOfTheFrame) {
  testing_support::TempDir dir;
  Runtime runtime;
  PreferenceStore store(dir.Path() / "prefs.json");
  PreferenceStoreSaver saver(store);
  runtime.AddSystem(saver);
  runtime.Frame(testing_support::kFrame);
  EXPECT_FALSE(std::filesystem::exists(store.File())) << "nothing changed, nothing written";

  store.SetInt("AH_GA_Level", 2);
  runtime.Frame(testing_support::kFrame);
  EXPECT_FALSE(store.IsDirty());
  PreferenceStore reread(dir.Path() / "prefs.json");
  EXPECT_EQ(reread.GetInt("AH_GA_Level", 1), 2);
  runtime.RemoveSystem(saver);
}

TEST(PreferenceStoreSaverTest, APausedBlurredOrEndingAppWritesAtOnceWithoutAnotherFrame) {
  // The game writes into the store when it hears of the change; the saver, called after it, flushes.
  enum class Kind { Pause, FocusLoss, Quit };
  for (Kind kind : {Kind::Pause, Kind::FocusLoss, Kind::Quit}) {
    SCOPED_TRACE(static_cast<int>(kind));
    testing_support::TempDir dir;
    Runtime runtime;
    PreferenceStore store(dir.Path() / "prefs.json");
    PreferenceStoreSaver saver(store);
    runtime.AddSystem(saver);
    auto write = [&store] { store.SetInt("AH_GA_Level", 3); };
    Connection onPause = runtime.OnApplicationPause.Subscribe([&](bool paused) {
      if (paused) write();
    });
    Connection onFocus = runtime.OnApplicationFocus.Subscribe([&](bool focused) {
      if (!focused) write();
    });
    Connection onQuit = runtime.OnApplicationQuit.Subscribe(write);
    switch (kind) {
      case Kind::Pause: runtime.SetApplicationPaused(true); break;
      case Kind::FocusLoss: runtime.SetApplicationFocused(false); break;
      case Kind::Quit: runtime.NotifyApplicationQuit(); break;
    }
    EXPECT_FALSE(store.IsDirty());
    EXPECT_EQ(PreferenceStore(store.File()).GetInt("AH_GA_Level", 1), 3);
    runtime.RemoveSystem(saver);
  }
}

TEST(PreferenceStoreSaverTest, AFailingDiskIsWarnedOfOnceAndTheChangeLandsWhenItWorksAgain) {
  testing_support::TempDir dir;
  Runtime runtime;
  PreferenceStore store(dir.Path() / "prefs.json");
  PreferenceStoreSaver saver(store);
  runtime.AddSystem(saver);
  LogCapture log;
  auto warnings = [&log] {
    int count = 0;
    for (const LogEntry& entry : log.Entries())
      if (entry.level == LogLevel::Warning && entry.text.find("could not be saved") != std::string::npos) ++count;
    return count;
  };
  // A folder where the temporary file must go makes every write fail (also when running as root).
  const std::filesystem::path blocker = store.File().string() + ".tmp";
  std::filesystem::create_directory(blocker);
  store.SetInt("AH_GA_Level", 2);
  // Frames hand the failing write off and hear of it, however late it ends; losing the focus writes
  // at once and waits, so a failure is heard by then at the latest.
  for (int frame = 0; frame < 10; ++frame) runtime.Frame(testing_support::kFrame);
  runtime.SetApplicationFocused(false);
  EXPECT_EQ(warnings(), 1);
  runtime.SetApplicationFocused(true);
  for (int frame = 0; frame < 10; ++frame) runtime.Frame(testing_support::kFrame);
  runtime.SetApplicationFocused(false);
  EXPECT_EQ(warnings(), 1) << "once for the whole run of failures";
  EXPECT_FALSE(std::filesystem::exists(store.File()));

  std::filesystem::remove(blocker);
  runtime.SetApplicationFocused(true);
  runtime.Frame(testing_support::kFrame);
  runtime.SetApplicationFocused(false);
  EXPECT_FALSE(store.IsDirty());
  EXPECT_EQ(PreferenceStore(store.File()).GetInt("AH_GA_Level", 1), 2);
  EXPECT_EQ(warnings(), 1);
  runtime.RemoveSystem(saver);
}

TEST(PreferenceStoreSaverTest, AFrameNeverWaitsForTheWriteBeforeAndItsChangesGoOutTogetherAfterIt) {
  testing_support::TempDir dir;
  Runtime runtime;
  PreferenceStore store(dir.Path() / "prefs.json");
  PreferenceStoreSaver saver(store);
  runtime.AddSystem(saver);
  // A disk slow to answer: the first write is under way for as long as the test holds it.
  PreferenceStore::HoldBackgroundWrites(true);
  store.SetInt("Coins", 1);
  runtime.Frame(testing_support::kFrame);
  ASSERT_TRUE(store.IsWritingInBackground());

  // Two gems in the next frames: neither frame may wait for the held write. A frame that does is
  // let go after a while, so that the test fails rather than hangs.
  for (int coins : {2, 3}) {
    SCOPED_TRACE(coins);
    store.SetInt("Coins", coins);
    std::future<void> frame = std::async(std::launch::async, [&] { runtime.Frame(testing_support::kFrame); });
    const bool waited = frame.wait_for(std::chrono::seconds(10)) != std::future_status::ready;
    if (waited) PreferenceStore::HoldBackgroundWrites(false);
    frame.get();
    ASSERT_FALSE(waited) << "the frame waited for the write before";
    EXPECT_TRUE(store.IsDirty()) << "the change waits for a later frame";
  }

  PreferenceStore::HoldBackgroundWrites(false);
  for (int frame = 0; frame < 2000 && (store.IsDirty() || store.IsWritingInBackground()); ++frame) {
    runtime.Frame(testing_support::kFrame);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_FALSE(store.IsDirty());
  EXPECT_EQ(PreferenceStore(store.File()).GetInt("Coins", 0), 3) << "the last change landed";
  runtime.RemoveSystem(saver);
}

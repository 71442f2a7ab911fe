// The store reaches the disk at the end of the frame that changed it.
#include "engine/device/preference_store_saver.h"

#include <gtest/gtest.h>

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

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

TEST(PreferenceStoreSaverTest, APausedAppWritesAtOnceWithoutAnotherFrame) {
  testing_support::TempDir dir;
  Runtime runtime;
  PreferenceStore store(dir.Path() / "prefs.json");
  PreferenceStoreSaver saver(store);
  runtime.AddSystem(saver);
  // The game writes into the store when it hears of the pause; the saver, called after it, flushes.
  Connection onPause = runtime.OnApplicationPause.Subscribe([&store](bool paused) {
    if (paused) store.SetInt("AH_GA_Level", 3);
  });
  runtime.SetApplicationPaused(true);
  EXPECT_TRUE(runtime.ApplicationPaused());
  EXPECT_FALSE(store.IsDirty());
  EXPECT_EQ(PreferenceStore(store.File()).GetInt("AH_GA_Level", 1), 3);
  runtime.RemoveSystem(saver);
}

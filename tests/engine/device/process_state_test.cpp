// The device services the game reaches through Main() and the current preference store start each
// test as in a fresh process, whatever the test before them left.
#include "engine/core/process_state.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/device/analytics.h"
#include "engine/device/audio.h"
#include "engine/device/gyroscope.h"
#include "engine/device/haptics.h"
#include "engine/device/log_window.h"
#include "engine/device/preference_store.h"
#include "engine/device/social.h"
#include "tests/support/test_runtime.h"

using namespace engine;

namespace {

// Every service is first moved away from its starting state, so that a reset which skips one of
// them shows up in the checks below.
TEST(DeviceProcessStateTest, EveryServiceIsFreshAfterTheReset) {
  testing_support::TempDir temp;
  PreferenceStore store(temp.Path() / "prefs.json");
  // The store is a local registered by address, so the reset has to drop the pointer before this
  // test returns and the store is destroyed.
  PreferenceStore::SetCurrent(&store);
  Analytics::Main().SetBackend(std::make_unique<RecordingAnalyticsBackend>());
  Analytics::Main().Initialize();
  LogWindow::Main().SetCapacity(3);
  LogWindow::Main().SetEcho(true);
  LogWindow::Main().Log("Game", "level", "3");
  Haptics::Main().SetLogging(false);
  Haptics::Main().SetDeviceModel("iPhone8,1");
  Haptics::Main().Vibrate();
  Gyroscope::Main().enabled = true;
  Gyroscope::Main().SetRotationRate({1, 2, 3});
  Social::Main().Init(nullptr);
  Social::Main().ActivateApp();
  Audio::Main().AddSound("click", {0.5f});
  Audio::Main().Play("click");
  Audio::Main().SetMuted(true);

  ResetProcessState();

  EXPECT_EQ(PreferenceStore::Current(), nullptr);
  EXPECT_EQ(Analytics::Main().Backend(), nullptr);
  EXPECT_FALSE(Analytics::Main().IsInitialized());
  EXPECT_TRUE(LogWindow::Main().Lines().empty());
  // Compared with a newly built window instead of a number, so the default capacity can change
  // without touching this test.
  EXPECT_EQ(LogWindow::Main().Capacity(), LogWindow().Capacity());
  EXPECT_FALSE(LogWindow::Main().Echo());
  EXPECT_TRUE(Haptics::Main().Requests().empty());
  EXPECT_EQ(Haptics::Main().DeviceModel(), "desktop");
  EXPECT_FALSE(Gyroscope::Main().enabled);
  // Switched on again so that the zero rate read next cannot be put down to the gyroscope being
  // off.
  Gyroscope::Main().enabled = true;
  EXPECT_EQ(Gyroscope::Main().RotationRateUnbiased(), Vector3(0, 0, 0));
  EXPECT_FALSE(Social::Main().IsInitialized());
  EXPECT_EQ(Social::Main().ActivateAppCount(), 0);
  EXPECT_FALSE(Audio::Main().Muted());
  EXPECT_FALSE(Audio::Main().HasSound("click"));
  EXPECT_TRUE(Audio::Main().Played().empty());
  // The check above left the gyroscope enabled, so a second reset keeps that from reaching the
  // next test.
  ResetProcessState();
}

}  // namespace

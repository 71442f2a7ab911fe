// Fixture pieces for game tests: a runtime whose device services (preference store in a temporary data
// folder, recording analytics) are fresh for each test.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/runtime.h"
#include "engine/device/analytics.h"
#include "engine/device/log_window.h"
#include "engine/device/preference_store.h"
#include "game/core/analytics_helper.h"
#include "tests/support/test_runtime.h"

class GameTest : public ::testing::Test {
 protected:
  GameTest() {
    engine::PreferenceStore::SetCurrent(store.get());
    auto recording = std::make_unique<engine::RecordingAnalyticsBackend>();
    analytics = recording.get();
    engine::Analytics::Main().SetBackend(std::move(recording));
    engine::LogWindow::Main().Clear();
    AnalyticsHelper::ResetForNewRun();
  }
  ~GameTest() override {
    engine::Analytics::Main().SetBackend(nullptr);
    engine::PreferenceStore::SetCurrent(nullptr);
  }

  /// Replaces the store with one read afresh from the same file (a new run of the application).
  void ReopenStore() {
    (void)store->Save();
    store.reset();
    store = std::make_unique<engine::PreferenceStore>(dataDir.Path() / "prefs.json");
    engine::PreferenceStore::SetCurrent(store.get());
  }

  testing_support::TempDir dataDir;
  std::unique_ptr<engine::PreferenceStore> store =
      std::make_unique<engine::PreferenceStore>(dataDir.Path() / "prefs.json");
  engine::RecordingAnalyticsBackend* analytics = nullptr;
};

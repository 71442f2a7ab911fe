// Fixture pieces for game tests: the process-wide state of the game and the engine fresh for each test,
// with device services of its own (preference store in a temporary data folder, recording analytics).
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/runtime.h"
#include "engine/device/analytics.h"
#include "engine/device/preference_store.h"
#include "game/core/process_state.h"
#include "tests/support/fresh_process.h"
#include "tests/support/test_runtime.h"

/// The game's and the engine's process-wide state fresh around a test: a base of every game fixture.
class FreshGameState : testing_support::FreshProcessState {
 protected:
  FreshGameState() : FreshProcessState(ResetGameProcessState) {}
};

class GameTest : public ::testing::Test, protected FreshGameState {
 protected:
  GameTest() {
    engine::PreferenceStore::SetCurrent(store.get());
    auto recording = std::make_unique<engine::RecordingAnalyticsBackend>();
    analytics = recording.get();
    engine::Analytics::Main().SetBackend(std::move(recording));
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

#include "game/core/analytics_helper.h"

#include <functional>

#include "engine/core/log.h"
#include "engine/device/analytics.h"
#include "engine/device/log_window.h"
#include "engine/device/preference_store.h"
#include "engine/device/social.h"
#include "game/core/stored_numbers.h"

namespace {

const engine::Color kGreen(0, 1, 0, 1);
const engine::Color kRed(1, 0, 0, 1);
constexpr const char* kCategory = "Analytics";
constexpr const char* kGame = "Game";

void ReportActivation() { engine::Social::Main().ActivateApp(); }

/// The one completion callback given to the social SDK, made on first use.
const std::function<void()>& InitCallback() {
  static const std::function<void()> callback = ReportActivation;
  return callback;
}

}  // namespace

void AnalyticsHelper::Init() {
  engine::Analytics::Main().Initialize();
  engine::Social& social = engine::Social::Main();
  // Activation is reported directly when the SDK is already up; otherwise the init callback
  // reports it.
  if (social.IsInitialized()) {
    social.ActivateApp();
  } else {
    social.Init(InitCallback());
  }
  engine::LogWindow::Main().Log(kCategory, "Init", "", kGreen);
}

void AnalyticsHelper::StartLevel() {
  _levelWasStarted = true;
  engine::LogWindow::Main().Log(kCategory, "StartLevel", GetCurrentLevelName());
  engine::Analytics::Main().ProgressionEvent(engine::ProgressionStatus::Start, kGame, GetCurrentLevelName());
}

void AnalyticsHelper::CompleteLevel() {
  if (!_levelWasStarted) return;
  engine::LogWindow::Main().Log(kCategory, "CompleteLevel", GetCurrentLevelName(), kGreen);
  engine::Analytics::Main().ProgressionEvent(engine::ProgressionStatus::Complete, kGame, GetCurrentLevelName());
  // Must follow both reports, which read the name from the counter: at 3, this completion goes out
  // as Level_3 and the next start as Level_4.
  IncrementLevel();
  _levelWasStarted = false;
}

void AnalyticsHelper::FailLevel() {
  if (!_levelWasStarted) return;
  engine::LogWindow::Main().Log(kCategory, "FailLevel", GetCurrentLevelName(), kRed);
  engine::Analytics::Main().ProgressionEvent(engine::ProgressionStatus::Fail, kGame, GetCurrentLevelName());
  _levelWasStarted = false;
}

int AnalyticsHelper::GetCurrentLevelIndex() {
  engine::PreferenceStore* store = engine::PreferenceStore::Current();
  // The default of 1 applies before the first completion and without a store, so names begin at
  // Level_1.
  return store ? store->GetInt(LevelKey, 1) : 1;
}

std::string AnalyticsHelper::GetCurrentLevelName() { return "Level_" + std::to_string(GetCurrentLevelIndex()); }

void AnalyticsHelper::IncrementLevel() {
  engine::PreferenceStore* store = engine::PreferenceStore::Current();
  if (!store) {
    engine::Log::Warning("AnalyticsHelper: no preference store; the level counter is not kept");
    return;
  }
  // The store's saver writes the change at the end of this frame (or of the first one after a write
  // still under way) and reports a failing disk; handing it off here made the level's last frame
  // wait for that write.
  store->SetInt(LevelKey, SaturatingAdd(GetCurrentLevelIndex(), 1));
}

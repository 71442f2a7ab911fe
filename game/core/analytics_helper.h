// AnalyticsHelper: starts the analytics and social SDKs once per run and reports level progression
// (start, complete, fail) under the level name of its own counter, "Level_<n>", kept in the
// preference store apart from the save data.
#pragma once

#include <string>

class AnalyticsHelper {
 public:
  /// Preference key of the counter: 1 + the number of completions reported so far.
  static constexpr const char* LevelKey = "AH_GA_Level";

  /// Starts the SDKs and reports app activation to the social SDK.
  static void Init();
  /// Reports a level start (restarts included).
  static void StartLevel();
  /// Reports a completion and moves the counter on; ignored without a start before it.
  static void CompleteLevel();
  /// Reports a failure; ignored without a start before it.
  static void FailLevel();

  /// A start was reported and no completion or failure has followed yet.
  static bool LevelWasStarted() { return _levelWasStarted; }
  /// Back to the state of a fresh run of the application (tests).
  static void ResetForNewRun() { _levelWasStarted = false; }

 private:
  static int GetCurrentLevelIndex();
  static std::string GetCurrentLevelName();
  static void IncrementLevel();

  static inline bool _levelWasStarted = false;
};

// `--watch`: a designer edits a level (or a prefab it places) while the game runs and sees the change
// without restarting. Twice a second the watcher looks at the modification times of the played level's
// file and of every prefab it places, however deep; when one changes, the content is checked (as
// `longstride check` does, in a process of its own, so the running game's clock and input stay as
// they are). Sound content restarts the level from its beginning with the new files, built from the
// very texts that were checked; a fault is shown on screen and in the log, and the last good level
// plays on.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/content/content_folder.h"
#include "engine/core/runtime.h"

/// The scene file `file` and every prefab it places, directly or through other prefabs, as content
/// paths in their normal form (the file first). Files that cannot be read or parsed end the search
/// there: their faults are the check's to report.
std::vector<std::string> SceneFilesOf(const engine::ContentFolder& folder, const std::string& file);

class LevelWatcher final : public engine::FrameSystem {
 public:
  /// The faults of the content as `longstride check` prints them; empty when it is sound.
  using Checker = std::function<std::string()>;
  /// Restarts the level being played.
  using Restarter = std::function<void()>;

  /// Watches the level scenes of `runtime` (build index 1 and on), whose files `buildFiles` names in
  /// build order, inside `folder`. The checker and the restarter are the game's; tests give their own.
  LevelWatcher(engine::Runtime& runtime, engine::ContentFolder folder, std::vector<std::string> buildFiles,
               Checker checker, Restarter restarter);
  /// Lets go of the texts held for a restart.
  ~LevelWatcher() override;
  LevelWatcher(const LevelWatcher&) = delete;
  LevelWatcher& operator=(const LevelWatcher&) = delete;

  /// The fault of the last edit that was refused, as shown on screen; empty once an edit is taken.
  const std::string& Fault() const { return fault_; }
  /// The real seconds between two looks at the files.
  static constexpr double kPollSeconds = 0.5;

  void EndOfFrame() override;
  void Render() override;

 private:
  using Stamps = std::map<std::string, std::filesystem::file_time_type>;
  Stamps StampsOf(const std::vector<std::string>& files) const;
  void Watch(int buildIndex);

  engine::Runtime& runtime_;
  engine::ContentFolder folder_;
  std::vector<std::string> buildFiles_;
  Checker checker_;
  Restarter restarter_;
  int watched_ = -1;
  std::vector<std::string> files_;
  Stamps stamps_;
  double nextPoll_ = 0;
  std::string fault_;
  // Set while the checked texts are held for a restart, until the restarted level (a scene other
  // than restartedScene_) is on.
  bool holding_ = false;
  int restartedScene_ = 0;
};

/// Runs `executable check --content DIR` and returns what it printed when it fails; empty when the
/// content is sound.
std::string CheckInOwnProcess(const std::filesystem::path& executable, const std::filesystem::path& contentDir);

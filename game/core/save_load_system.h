// SaveLoadSystem: owns the save data tree. Reads it from the preference store at creation and writes it
// back as JSON after changes: the first request at once, then at most once per cool-down of
// `saveDelay` scaled seconds, the requests during a cool-down merged into one write at its end.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/core/save_load_data.h"
#include "game/core/singletons.h"

class SaveLoadSystem : public engine::Component {
 public:
  /// The preference-store key of the save text.
  static constexpr const char* DataKey = "Data";

  /// Length of the cool-down after each write, in scaled seconds.
  float saveDelay = 1.0f;

  static SaveLoadSystem* Instance() { return instance.Get(); }
  /// The save data tree; nullptr until this component's creation has read it.
  SaveLoadData* Data() const { return data.get(); }

  /// A save request: writes now when no cool-down runs, otherwise at its end.
  void Save();
  /// Writes now, whatever the cool-down, and starts a new cool-down. Nothing without a tree.
  void SaveData();

  /// Writes made by this system so far (diagnostics).
  int WriteCount() const { return writes; }

  template <class F>
  void DeclareFields(F& f) {
    f("saveDelay", saveDelay);
  }

 protected:
  void OnCreate() override;

 private:
  /// Puts the tree into the store (keeping an unreadable text aside first).
  void WriteToStore();
  /// A write that waits for the cool-down happens now: the app is paused, unfocused or ending, and
  /// may be gone before the cool-down is over.
  void FlushPendingWrite(const char* why);
  engine::Routine SaveTimer();
  /// Keeps a stored text that could not be read fully under a key of its own, before the first
  /// write replaces it.
  void KeepUnreadableTextAside();

  static inline FirstWinsInstance<SaveLoadSystem> instance;
  float delay = 0;
  bool needSave = false;
  int writes = 0;
  std::unique_ptr<SaveLoadData> data;
  std::optional<std::string> unreadableText;
  engine::Connection pauseConnection;
  engine::Connection focusConnection;
  engine::Connection quitConnection;
};

/// Shortcuts to the registered save system.
struct SLS {
  /// The save data tree of the registered save system (which must exist).
  static SaveLoadData& Data();
  /// Writes now, ignoring a running cool-down.
  static void Save();
};

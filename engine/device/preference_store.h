// PreferenceStore: the game's persistent key-value store of ints and strings, kept as a readable JSON
// file in the data folder. Writes replace the file atomically, so a crash leaves the old or the new file.
// A frame can hand its save to the store's writer thread, so that the wait for the disk is not the
// frame's.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/result.h"

namespace engine {

class PreferenceStore {
 public:
  /// Opens the store kept in `file` (the data folder's prefs.json) and reads it. A missing file starts
  /// empty. An unreadable one starts with the entries that could be read, logs a warning per problem
  /// and is kept aside under "<file>.corrupt-YYYYMMDD-HHMMSS[-N]" before any save replaces it. A write
  /// of the same file that another store of this process has under way is waited for first, so the
  /// file reads as this process last saved it.
  explicit PreferenceStore(std::filesystem::path file);
  /// A write under way is finished first; unsaved changes are dropped (the frame loop saves them);
  /// stops being Current() if it was.
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  /// The int under key; defaultValue when the key is absent or holds a string.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  /// Stores an int (replacing a string under the same key).
  void SetInt(std::string_view key, int value);
  /// The string under key; defaultValue when the key is absent or holds an int.
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  /// Stores a string (replacing an int under the same key). Text that is not UTF-8 is saved with
  /// U+FFFD in place of the bad bytes.
  void SetString(std::string_view key, std::string_view value);
  /// True when the key holds an int or a string.
  bool HasKey(std::string_view key) const;
  /// True when the key holds a string.
  bool HasString(std::string_view key) const;
  /// Removes the key (no effect when absent).
  void DeleteKey(std::string_view key);
  /// Removes every key.
  void DeleteAll();

  /// Writes the file now if anything changed since the last write; cheap when nothing did. A write
  /// under way on the writer thread is finished first (and one that failed is made again). On failure
  /// the old file is left as it was, the store stays dirty and the message names the file and the cause.
  Status Save();
  /// The same save without the wait for the disk: the text is made now and the writer thread replaces
  /// the file with it as Save does (temporary file, sync, rename, sync of the folder), while the caller
  /// goes on. A write still under way is waited for first, so writes land in order. A write that
  /// fails leaves the store dirty again. Returns the failure of the write before this one when it was
  /// not reported yet (or why this one could not start), Ok otherwise.
  Status SaveInBackground();
  /// The outcome of the last write handed to the writer thread, once, when it has ended; nothing
  /// while it runs or when it was reported already. A failed write has left the store dirty again.
  std::optional<Status> TakeBackgroundOutcome();
  /// True while a write handed to the writer thread has not ended.
  bool IsWritingInBackground() const;
  /// True when the store holds changes not written yet nor handed to the writer thread.
  bool IsDirty() const { return dirty_; }
  /// The file this store reads and writes.
  const std::filesystem::path& File() const { return file_; }
  /// Where the unreadable file found at opening was kept; empty when there was none (or not kept yet).
  const std::filesystem::path& KeptAsidePath() const { return keptAside_; }

  /// The store game code uses; nullptr when none is set.
  static PreferenceStore* Current();
  /// Makes `store` (not owned; nullptr for none) the store game code uses.
  static void SetCurrent(PreferenceStore* store);

  /// For tests: while held, every writer thread waits before it writes what it was handed, as on a
  /// disk that is slow to answer; released, they go on.
  static void HoldBackgroundWrites(bool held);

 private:
  using Value = std::variant<int, std::string>;

  class Writer;

  void Load();
  Status KeepUnreadableFileAside();
  /// The text of the whole store, once an unreadable file found at opening is kept aside.
  Result<std::string> TextToWrite();
  Status WriteAtomically(const std::string& text) const;
  /// Waits for the write on the writer thread, if any; its outcome when it was not reported yet.
  std::optional<Status> FinishBackgroundWrite();
  /// The store is dirty again when a write it handed off failed.
  std::optional<Status> Outcome(std::optional<Status> ended);

  std::filesystem::path file_;
  std::map<std::string, Value, std::less<>> values_;
  bool dirty_ = false;
  // Set while an unreadable file sits at file_ and has not been copied aside yet: Save must not replace it.
  bool keepAsidePending_ = false;
  std::filesystem::path keptAside_;
  // Made at the first save in the background; ends (finishing its write) with the store.
  std::unique_ptr<Writer> writer_;
};

}  // namespace engine

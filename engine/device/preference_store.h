// PreferenceStore: the game's persistent key-value store of ints and strings, kept as a readable JSON
// file in the data folder. Writes replace the file atomically, so a crash leaves the old or the new file.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/result.h"

namespace engine {

class PreferenceStore {
 public:
  /// Opens the store kept in `file` (the data folder's prefs.json) and reads it. A missing file starts
  /// empty. An unreadable one starts with the entries that could be read, logs a warning per problem
  /// and is kept aside under "<file>.corrupt-YYYYMMDD-HHMMSS[-N]" before any save replaces it.
  explicit PreferenceStore(std::filesystem::path file);
  /// Unsaved changes are dropped (the frame loop saves them); stops being Current() if it was.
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

  /// Writes the file now if anything changed since the last write; cheap when nothing did. On failure
  /// the old file is left as it was, the store stays dirty and the message names the file and the cause.
  Status Save();
  /// True when the store holds changes the file does not have yet.
  bool IsDirty() const { return dirty_; }
  /// The file this store reads and writes.
  const std::filesystem::path& File() const { return file_; }
  /// Where the unreadable file found at opening was kept; empty when there was none (or not kept yet).
  const std::filesystem::path& KeptAsidePath() const { return keptAside_; }

  /// The store game code uses; nullptr when none is set.
  static PreferenceStore* Current();
  /// Makes `store` (not owned; nullptr for none) the store game code uses.
  static void SetCurrent(PreferenceStore* store);

 private:
  using Value = std::variant<int, std::string>;

  void Load();
  Status KeepUnreadableFileAside();
  Status WriteAtomically(const std::string& text) const;

  std::filesystem::path file_;
  std::map<std::string, Value, std::less<>> values_;
  bool dirty_ = false;
  // Set while an unreadable file sits at file_ and has not been copied aside yet: Save must not replace it.
  bool keepAsidePending_ = false;
  std::filesystem::path keptAside_;
};

}  // namespace engine

// The engine's debug log: plain text lines and warnings with a context object. Lines go to every
// sink; those at or above the echo level are echoed to stderr, and every line goes to the log file
// when one is open. Tests capture them with LogCapture.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"

namespace engine {

class SceneObject;

/// From the chattiest to the gravest; the echo shows a level and those above it.
enum class LogLevel { Debug, Info, Warning, Error };

struct LogEntry {
  LogLevel level = LogLevel::Debug;
  std::string text;
  /// Path of the context object in its scene ("Main/Levels"), empty without one.
  std::string context;
};

namespace Log {
void Debug(std::string_view text);
void Info(std::string_view text);
void Warning(std::string_view text, const SceneObject* context = nullptr);
void Error(std::string_view text, const SceneObject* context = nullptr);

using Sink = std::function<void(const LogEntry&)>;
/// Adds a receiver of every entry; returns an id for RemoveSink.
int AddSink(Sink sink);
void RemoveSink(int id);
/// Turns the stderr echo on or off (on by default).
void SetEcho(bool echo);
/// The least grave level the stderr echo shows (Debug by default: everything).
void SetEchoLevel(LogLevel level);
/// Writes every line from now on, whatever its level, to `path` (replacing the file; closing any open before);
/// the message names the file when it cannot be opened.
Status OpenFile(const std::filesystem::path& path);
/// Closes the log file, if one is open.
void CloseFile();
/// Writes a ready-made line of another log (the log window's) to the echo, when its level passes,
/// and to the log file; sinks do not see it.
void Print(LogLevel level, std::string_view line);
/// Reads "debug", "info", "warning" or "error"; the message lists them.
Result<LogLevel> ParseLevel(std::string_view text);
}  // namespace Log

/// Collects every log entry written while it lives (tests).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& Entries() const { return entries_; }
  /// True when some entry's text contains the fragment.
  bool Contains(std::string_view fragment) const;
  /// Number of entries whose text equals the line exactly.
  int Count(std::string_view line) const;
  void Clear() { entries_.clear(); }

 private:
  std::vector<LogEntry> entries_;
  int sinkId_;
};

}  // namespace engine

// The engine's debug log: plain text lines and warnings with a context object. Lines go to every
// sink; by default they are echoed to stderr. Tests capture them with LogCapture.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;

enum class LogLevel { Debug, Warning, Error };

struct LogEntry {
  LogLevel level = LogLevel::Debug;
  std::string text;
  /// Path of the context object in its scene ("Main/Levels"), empty without one.
  std::string context;
};

namespace Log {
void Debug(std::string_view text);
void Warning(std::string_view text, const SceneObject* context = nullptr);
void Error(std::string_view text, const SceneObject* context = nullptr);

using Sink = std::function<void(const LogEntry&)>;
/// Adds a receiver of every entry; returns an id for RemoveSink.
int AddSink(Sink sink);
void RemoveSink(int id);
/// Turns the stderr echo on or off (on by default).
void SetEcho(bool echo);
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

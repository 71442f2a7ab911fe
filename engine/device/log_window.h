// LogWindow: the in-game log window's lines (category, key, value, colour) in a ring of the latest ones,
// with an event for an overlay that draws them and an optional echo to stderr for headless runs.
#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/core/math.h"

namespace engine {

/// One line of the log window.
struct LogWindowLine {
  std::string category;
  std::string key;
  std::string value;
  Color colour = Color::White();
  friend bool operator==(const LogWindowLine&, const LogWindowLine&) = default;
};

class LogWindow {
 public:
  /// A window keeping the latest `capacity` lines (at least 1).
  explicit LogWindow(int capacity = 200);

  /// Adds a line (dropping the oldest when full), echoes it when echo is on, then raises OnLine.
  void Log(std::string_view category, std::string_view key, std::string_view value, Color colour = Color::White());
  /// The kept lines, oldest first.
  const std::deque<LogWindowLine>& Lines() const { return lines_; }
  /// Removes every kept line.
  void Clear() { lines_.clear(); }

  int Capacity() const { return capacity_; }
  /// Changes how many lines are kept (at least 1); shrinking drops the oldest.
  void SetCapacity(int capacity);
  /// Turns printing each new line as "[category] key: value" through the engine log at info level on or
  /// off (off at first).
  void SetEcho(bool echo) { echo_ = echo; }
  bool Echo() const { return echo_; }

  /// Raised with each new line, after it is kept.
  Event<const LogWindowLine&> OnLine;

  /// The window of the running game.
  static LogWindow& Main();

 private:
  void Trim();

  std::deque<LogWindowLine> lines_;
  int capacity_;
  bool echo_ = false;
};

}  // namespace engine

// LogWindow: the ring of lines, the stderr echo and the process-wide window.
#include "engine/device/log_window.h"

#include <cstdio>

#include "engine/core/assert.h"
#include "engine/core/log.h"
#include "engine/core/process_state.h"

namespace engine {

LogWindow::LogWindow(int capacity) : capacity_(capacity) {
  ENGINE_ASSERT(capacity >= 1, "LogWindow::LogWindow(): capacity must be at least 1");
}

void LogWindow::Log(std::string_view category, std::string_view key, std::string_view value, Color colour) {
  lines_.push_back({std::string(category), std::string(key), std::string(value), colour});
  Trim();
  const LogWindowLine& line = lines_.back();
  // Through the engine log, so that its level decides what the terminal shows and its file keeps all.
  if (echo_) Log::Print(LogLevel::Info, "[" + line.category + "] " + line.key + ": " + line.value);
  // A copy: a subscriber may log again and push this line out of the ring.
  LogWindowLine raised = line;
  OnLine.Raise(raised);
}

void LogWindow::SetCapacity(int capacity) {
  ENGINE_ASSERT(capacity >= 1, "LogWindow::SetCapacity(): capacity must be at least 1");
  capacity_ = capacity;
  Trim();
}

void LogWindow::Trim() {
  while (static_cast<int>(lines_.size()) > capacity_) lines_.pop_front();
}

LogWindow& LogWindow::Main() {
  static LogWindow window;
  static const ProcessStateReset reset([] { window = LogWindow(); });
  return window;
}

}  // namespace engine

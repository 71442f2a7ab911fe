// Analytics: level progression events, as an analytics SDK takes them, sent to a backend (a JSON-lines
// file on desktop and headless runs, a recorder in tests) and shown in the log window.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"

namespace engine {

enum class ProgressionStatus { Start, Complete, Fail };

/// "start", "complete" or "fail".
std::string_view ProgressionStatusName(ProgressionStatus status);

/// One progression event as the backends receive it.
struct AnalyticsEvent {
  ProgressionStatus status = ProgressionStatus::Start;
  std::string progression01;
  std::string progression02;
  /// Real seconds since the start of the run when the event was sent.
  float time = 0;
  /// Frame count when the event was sent.
  uint64_t frame = 0;
  friend bool operator==(const AnalyticsEvent&, const AnalyticsEvent&) = default;
};

/// Where events go. Backends are called on the main thread, one event at a time.
class AnalyticsBackend {
 public:
  virtual ~AnalyticsBackend() = default;
  /// Takes one event; a failure message names the destination and the cause.
  virtual Status Send(const AnalyticsEvent& event) = 0;
};

/// Appends one JSON object per event to a file (created with its folder on the first event), flushed
/// line by line: {"event":"progression","status":"start","progression01":"Game",...,"time":..,"frame":..}.
class JsonLinesAnalyticsBackend : public AnalyticsBackend {
 public:
  /// `file` is the data folder's analytics.jsonl; nothing is opened until the first event.
  explicit JsonLinesAnalyticsBackend(std::filesystem::path file);
  ~JsonLinesAnalyticsBackend() override;
  JsonLinesAnalyticsBackend(const JsonLinesAnalyticsBackend&) = delete;
  JsonLinesAnalyticsBackend& operator=(const JsonLinesAnalyticsBackend&) = delete;

  Status Send(const AnalyticsEvent& event) override;

 private:
  std::filesystem::path file_;
  std::FILE* stream_ = nullptr;
};

/// Keeps every event in memory (tests).
class RecordingAnalyticsBackend : public AnalyticsBackend {
 public:
  Status Send(const AnalyticsEvent& event) override {
    events.push_back(event);
    return Status::Ok();
  }
  std::vector<AnalyticsEvent> events;
};

class Analytics {
 public:
  /// Marks the SDK as started (a second call does nothing more).
  void Initialize();
  bool IsInitialized() const { return initialized_; }

  /// Sends a progression event to the backend and a line to LogWindow::Main(). Before Initialize the
  /// event is still sent, with a warning in the debug log. Backend failures are logged as warnings.
  void ProgressionEvent(ProgressionStatus status, std::string progression01, std::string progression02);

  /// Replaces the backend (owned; nullptr for none: events then reach only the log window).
  void SetBackend(std::unique_ptr<AnalyticsBackend> backend) { backend_ = std::move(backend); }
  AnalyticsBackend* Backend() const { return backend_.get(); }

  /// The analytics of the running game.
  static Analytics& Main();

 private:
  std::unique_ptr<AnalyticsBackend> backend_;
  bool initialized_ = false;
};

}  // namespace engine

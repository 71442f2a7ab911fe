// Analytics: the progression call, its log-window line and the JSON-lines file backend.
#include "engine/device/analytics.h"

#include <cerrno>
#include <cmath>
#include <system_error>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/process_state.h"
#include "engine/core/time.h"
#include "engine/device/log_window.h"
#include "engine/json/json_writer.h"

namespace engine {

std::string_view ProgressionStatusName(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start: return "start";
    case ProgressionStatus::Complete: return "complete";
    case ProgressionStatus::Fail: return "fail";
  }
  // Reached only by a value outside the enumerators, such as one made by a cast.
  return "unknown";
}

JsonLinesAnalyticsBackend::JsonLinesAnalyticsBackend(std::filesystem::path file) : file_(std::move(file)) {}

JsonLinesAnalyticsBackend::~JsonLinesAnalyticsBackend() {
  // The stream is null when no Send has opened the file.
  if (stream_) std::fclose(stream_);
}

// Opens the file on the first event and keeps it open for later ones. After a failed open the
// stream stays null, so the next event tries again. Append mode keeps the lines of earlier runs.
Status JsonLinesAnalyticsBackend::Send(const AnalyticsEvent& event) {
  if (!stream_) {
    std::error_code error;
    // The error code keeps this from throwing and is not read: if the folder is missing, the open
    // below fails and reports it.
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), error);
    stream_ = std::fopen(file_.c_str(), "a");
    if (!stream_) {
      // Saved first, because building the message could overwrite errno.
      int cause = errno;
      return Status::Fail("analytics: cannot open \"" + file_.string() +
                          "\": " + std::error_code(cause, std::generic_category()).message());
    }
  }
  // A person reading the file sees the fields in this order.
  JsonWriter line(JsonFormat::Classic(0));
  line.BeginObject();
  line.Key("event");
  line.String("progression");
  line.Key("status");
  line.String(ProgressionStatusName(event.status));
  line.Key("progression01");
  line.String(event.progression01);
  line.Key("progression02");
  line.String(event.progression02);
  // Milliseconds are plenty, and a float widened to double would print as 0.10000000149011612.
  line.Key("time");
  // A time of 0.1f widens to 0.10000000149; times 1000 and rounded it is 100, which is written as
  // 0.1.
  line.Double(std::round(static_cast<double>(event.time) * 1000) / 1000);
  line.Key("frame");
  line.UInt(event.frame);
  line.EndObject();
  const std::string text = line.Text() + "\n";
  // Flushing after each line hands it to the system at once, so a later crash of the process does
  // not lose it.
  if (std::fputs(text.c_str(), stream_) < 0 || std::fflush(stream_) != 0) {
    int cause = errno;
    return Status::Fail("analytics: cannot append to \"" + file_.string() +
                        "\": " + std::error_code(cause, std::generic_category()).message());
  }
  return Status::Ok();
}

void Analytics::Initialize() { initialized_ = true; }

// Reports to the log window first and then to the backend, if one is set. A call before
// Initialize() only adds a warning; the event still goes through both.
void Analytics::ProgressionEvent(ProgressionStatus status, std::string progression01, std::string progression02) {
  const std::string_view statusName = ProgressionStatusName(status);
  if (!initialized_) {
    Log::Warning("Analytics::ProgressionEvent(): " + std::string(statusName) + " " + progression01 + "/" +
                 progression02 + " sent before Initialize()");
  }
  // The strings are moved into the event, so the code below must read them from there.
  AnalyticsEvent event{status, std::move(progression01), std::move(progression02), Time::realtimeSinceStartup,
                       Time::frameCount};
  // Its own category: the game writes "Analytics" lines of its own for the same reports.
  LogWindow::Main().Log("AnalyticsSDK", "progression",
                        std::string(statusName) + " " + event.progression01 + " " + event.progression02);
  if (!backend_) return;
  // The caller gets no result; a failed send shows up only as a warning.
  if (Status sent = backend_->Send(event); !sent) Log::Warning(sent.Error());
}

Analytics& Analytics::Main() {
  static Analytics analytics;
  // The reset assigns a fresh object in place, so references taken from Main() stay valid while
  // its state starts over.
  static const ProcessStateReset reset([] { analytics = Analytics(); });
  return analytics;
}

}  // namespace engine

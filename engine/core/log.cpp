/*
 * Sends log lines to stderr, an optional file and registered sinks, all held in one shared
 * LogState. The level functions go through Write, which builds the entry, prints its decorated
 * line and then calls the sinks; Print goes directly to PrintLine and skips them. LogCapture is
 * itself a sink, registered for as long as it lives.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <utility>

#include "engine/core/scene_object.h"

namespace engine {
namespace {

struct LogState {
  std::vector<std::pair<int, Log::Sink>> sinks;
  int nextId = 1;
  bool echo = true;
  LogLevel echoLevel = LogLevel::Debug;
  std::FILE* file = nullptr;
};

LogState& State() {
  static LogState state;
  return state;
}

void PrintLine(LogLevel level, std::string_view line) {
  LogState& state = State();
  if (state.echo && level >= state.echoLevel)
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  if (state.file) {
    std::fprintf(state.file, "%.*s\n", static_cast<int>(line.size()), line.data());
    // Flushed at once: the file is for finding out what happened before a crash.
    std::fflush(state.file);
  }
}

void Write(LogLevel level, std::string_view text, const SceneObject* context) {
  // The context's path is copied as text here, so sinks can keep entries after the object is gone.
  LogEntry entry{level, std::string(text), context ? context->Path() : std::string()};
  LogState& state = State();
  const char* prefix = level == LogLevel::Warning ? "warning: " : level == LogLevel::Error ? "error: " : "";
  // Only the printed line is decorated, as in "warning: no door (Main/Levels)"; sinks get the bare
  // text and the path separately.
  std::string line = prefix + entry.text;
  if (!entry.context.empty()) line += " (" + entry.context + ")";
  PrintLine(level, line);
  // A sink may remove itself while it runs.
  auto sinks = state.sinks;
  // Running over the copy means a sink added during this entry first sees the next one, and a sink
  // removed during it may still be called once more.
  for (auto& [id, sink] : sinks) sink(entry);
}

}  // namespace

namespace Log {
void Debug(std::string_view text) { Write(LogLevel::Debug, text, nullptr); }
void Info(std::string_view text) { Write(LogLevel::Info, text, nullptr); }
void Warning(std::string_view text, const SceneObject* context) { Write(LogLevel::Warning, text, context); }
void Error(std::string_view text, const SceneObject* context) { Write(LogLevel::Error, text, context); }

int AddSink(Sink sink) {
  LogState& state = State();
  // Ids are not reused after removal, so an old id cannot remove a newer sink.
  int id = state.nextId++;
  state.sinks.emplace_back(id, std::move(sink));
  return id;
}

void RemoveSink(int id) {
  std::erase_if(State().sinks, [id](const auto& entry) { return entry.first == id; });
}

void SetEcho(bool echo) { State().echo = echo; }

void SetEchoLevel(LogLevel level) { State().echoLevel = level; }

Status OpenFile(const std::filesystem::path& path) {
  // Closing comes first, so if opening fails no file is left and logging goes on without one.
  CloseFile();
  State().file = std::fopen(path.string().c_str(), "w");
  if (!State().file) return Status::Fail("cannot write the log file " + path.string());
  return Status::Ok();
}

void CloseFile() {
  LogState& state = State();
  if (state.file) std::fclose(state.file);
  // PrintLine tests this pointer, so it must not keep pointing at a closed file.
  state.file = nullptr;
}

void Print(LogLevel level, std::string_view line) { PrintLine(level, line); }

Result<LogLevel> ParseLevel(std::string_view text) {
  constexpr std::pair<std::string_view, LogLevel> kLevels[] = {
      {"debug", LogLevel::Debug}, {"info", LogLevel::Info}, {"warning", LogLevel::Warning}, {"error", LogLevel::Error}};
  // The match is exact: "Warning" is refused.
  for (const auto& [name, level] : kLevels)
    if (text == name) return Result<LogLevel>::Ok(level);
  return Result<LogLevel>::Fail("log level '" + std::string(text) + "': expected debug, info, warning or error");
}
}  // namespace Log

LogCapture::LogCapture() {
  // The sink captures this, so the destructor has to remove it before entries_ goes away.
  sinkId_ = Log::AddSink([this](const LogEntry& entry) { entries_.push_back(entry); });
}

LogCapture::~LogCapture() { Log::RemoveSink(sinkId_); }

bool LogCapture::Contains(std::string_view fragment) const {
  for (const LogEntry& entry : entries_)
    if (entry.text.find(fragment) != std::string::npos) return true;
  return false;
}

// Compares the undecorated text, so a line given with "warning: " in front does not match a
// warning's entry.
int LogCapture::Count(std::string_view line) const {
  int count = 0;
  for (const LogEntry& entry : entries_)
    if (entry.text == line) ++count;
  return count;
}

}  // namespace engine

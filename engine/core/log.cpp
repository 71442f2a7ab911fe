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
};

LogState& State() {
  static LogState state;
  return state;
}

void Write(LogLevel level, std::string_view text, const SceneObject* context) {
  LogEntry entry{level, std::string(text), context ? context->Path() : std::string()};
  LogState& state = State();
  if (state.echo) {
    const char* prefix = level == LogLevel::Debug ? "" : level == LogLevel::Warning ? "warning: " : "error: ";
    if (entry.context.empty()) {
      std::fprintf(stderr, "%s%s\n", prefix, entry.text.c_str());
    } else {
      std::fprintf(stderr, "%s%s (%s)\n", prefix, entry.text.c_str(), entry.context.c_str());
    }
  }
  // A sink may remove itself while it runs.
  auto sinks = state.sinks;
  for (auto& [id, sink] : sinks) sink(entry);
}

}  // namespace

namespace Log {
void Debug(std::string_view text) { Write(LogLevel::Debug, text, nullptr); }
void Warning(std::string_view text, const SceneObject* context) { Write(LogLevel::Warning, text, context); }
void Error(std::string_view text, const SceneObject* context) { Write(LogLevel::Error, text, context); }

int AddSink(Sink sink) {
  LogState& state = State();
  int id = state.nextId++;
  state.sinks.emplace_back(id, std::move(sink));
  return id;
}

void RemoveSink(int id) {
  std::erase_if(State().sinks, [id](const auto& entry) { return entry.first == id; });
}

void SetEcho(bool echo) { State().echo = echo; }
}  // namespace Log

LogCapture::LogCapture() {
  sinkId_ = Log::AddSink([this](const LogEntry& entry) { entries_.push_back(entry); });
}

LogCapture::~LogCapture() { Log::RemoveSink(sinkId_); }

bool LogCapture::Contains(std::string_view fragment) const {
  for (const LogEntry& entry : entries_)
    if (entry.text.find(fragment) != std::string::npos) return true;
  return false;
}

int LogCapture::Count(std::string_view line) const {
  int count = 0;
  for (const LogEntry& entry : entries_)
    if (entry.text == line) ++count;
  return count;
}

}  // namespace engine

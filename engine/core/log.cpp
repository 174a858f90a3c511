/*
 * Filters log lines by level, then passes them to standard error and to the added sinks. The
 * level, echo switch and sinks sit in one state shared by the whole program. A LogCapture is
 * itself a sink, added and removed with its lifetime.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace engine {

namespace {
struct LogState {
  LogLevel level = LogLevel::Info;
  bool echo = true;
  int nextId = 1;
  std::vector<std::pair<int, Log::Sink>> sinks;
};
// Built on first use, so logging works even from another file's static initialiser.
LogState& State() {
  static LogState state;
  return state;
}
const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    default:
      return "error";
  }
}
}  // namespace

void Log::Debug(std::string_view line) { Write(LogLevel::Debug, line); }
void Log::Info(std::string_view line) { Write(LogLevel::Info, line); }
void Log::Warning(std::string_view line) { Write(LogLevel::Warning, line); }
void Log::Error(std::string_view line) { Write(LogLevel::Error, line); }

void Log::Write(LogLevel level, std::string_view line) {
  LogState& state = State();
  // Dropped lines reach no sink either, so a LogCapture sees Debug lines only at level Debug.
  if (level < state.level) return;
  // A string_view need not end in a null, hence the explicit length.
  if (state.echo) std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(line.size()), line.data());
  const auto sinks = state.sinks;  // a sink may remove itself
  for (const auto& [id, sink] : sinks) sink(level, line);
}

void Log::SetLevel(LogLevel level) { State().level = level; }
LogLevel Log::Level() { return State().level; }
void Log::SetEcho(bool echo) { State().echo = echo; }

int Log::AddSink(Sink sink) {
  LogState& state = State();
  state.sinks.emplace_back(state.nextId, std::move(sink));
  return state.nextId++;
}

void Log::RemoveSink(int id) {
  std::erase_if(State().sinks, [id](const auto& entry) { return entry.first == id; });
}

// The sink holds this, so the object must stay where it was built.
LogCapture::LogCapture()
    : _id(Log::AddSink([this](LogLevel, std::string_view line) {
        _text.append(line);
        _text.push_back('\n');
      })) {}

LogCapture::~LogCapture() { Log::RemoveSink(_id); }

}  // namespace engine

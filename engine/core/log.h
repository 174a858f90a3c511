// The game's log: plain text lines with a level. Lines go to standard error and to any sink a test
// or the automation driver adds; the texts are the game's own ("QoWrapper::SetupServices:: ...").
#pragma once

#include <string>
#include <string_view>

#include "engine/core/function.h"

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

class Log {
 public:
  using Sink = Function<void(LogLevel, std::string_view)>;

  static void Debug(std::string_view line);
  static void Info(std::string_view line);
  static void Warning(std::string_view line);
  static void Error(std::string_view line);
  static void Write(LogLevel level, std::string_view line);

  // Lines below this level are dropped (Info by default; --verbose sets Debug).
  static void SetLevel(LogLevel level);
  static LogLevel Level();
  // Standard error echo on or off (tests switch it off to keep their output readable).
  static void SetEcho(bool echo);
  // Returns an id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
};

// Captures every line while it lives; tests assert on what the game logged.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::string& Text() const { return _text; }
  bool Contains(std::string_view fragment) const { return _text.find(fragment) != std::string::npos; }

 private:
  int _id;
  std::string _text;
};

}  // namespace engine

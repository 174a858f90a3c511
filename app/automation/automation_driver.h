// Plays the game from a script of JSON lines, for QA and scenario tests: finger down/move/up at a
// point, keys, waits in frames, seconds or until a channel is raised, channel traces and queries.
// Writes what happened as JSON lines. The game adds its own queries and commands (stage, stress,
// autoplay, ...) through AddQuery and AddCommand; this file knows nothing of teeth.
//
//   {"cmd":"trace","channels":["StagesController.StageFinished"]}
//   {"cmd":"finger_down","x":540,"y":700}
//   {"cmd":"wait_seconds","s":2}
//   {"cmd":"query","what":"stage"}
#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/runtime.h"

namespace app {

struct ScriptCommand {
  int line = 0;
  std::string name;
  nlohmann::json args;  // the whole object, "cmd" included
};

// Parses one script line; blank lines and lines starting with '#' or "//" give nullopt and no error.
std::optional<ScriptCommand> ParseScriptLine(const std::string& text, int lineNumber, std::string& error);

class AutomationDriver {
 public:
  struct Options {
    bool stopOnError = true;
    float frameSeconds = 1.0f / 60.0f;
    // Scripts may give points as fractions of the screen ("nx", "ny"); this says how big it is.
    std::function<engine::Vector2()> screenSize = [] { return engine::Vector2(1080, 1920); };
    // Runs after every frame (the offscreen target renders here).
    std::function<void()> afterFrame;
    // A frame budget for the whole run, so a script that waits forever still ends.
    long maxFrames = 60L * 60 * 60;
  };

  // A command's work: called once per frame (the first time before any frame passes) until it
  // returns true. A command that is done at once returns true on the first call.
  using Waiter = std::function<bool()>;
  using CommandHandler = std::function<Waiter(const ScriptCommand& command, AutomationDriver& driver)>;
  using QueryHandler = std::function<nlohmann::json(const nlohmann::json& args)>;

  AutomationDriver(engine::Runtime& runtime, std::ostream& out, Options options);
  ~AutomationDriver();
  AutomationDriver(const AutomationDriver&) = delete;
  AutomationDriver& operator=(const AutomationDriver&) = delete;

  // extension points for the game
  void AddCommand(const std::string& name, CommandHandler handler);
  void AddQuery(const std::string& name, QueryHandler handler);

  // Runs every line of the script; returns 0 when it ran to the end without an error, 1 otherwise.
  int Run(std::istream& script);
  // Runs one already-parsed command to completion (tests and the standard-input mode use it).
  bool Execute(const ScriptCommand& command);

  // output, for commands and queries of the game
  void Emit(nlohmann::json line);
  void Error(int line, const std::string& message);
  void StepFrame();
  engine::Runtime& runtime() { return _runtime; }
  long Frame() const { return _frames; }
  bool QuitRequested() const { return _quit; }

 private:
  std::optional<Waiter> Dispatch(const ScriptCommand& command, std::string& error);
  engine::Vector2 PointOf(const nlohmann::json& args, std::string& error) const;
  void Trace(const std::vector<std::string>& channels, std::string& error);
  void Untrace();

  engine::Runtime& _runtime;
  std::ostream& _out;
  Options _options;
  std::map<std::string, CommandHandler> _commands;
  std::map<std::string, QueryHandler> _queries;
  std::vector<std::pair<engine::detail::ChannelBase*, int>> _tracers;
  long _frames = 0;
  bool _failed = false;
  bool _quit = false;
};

}  // namespace app

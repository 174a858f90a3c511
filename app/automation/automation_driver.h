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

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/automation/line_io.h"
#include "app/automation/script_line.h"
#include "engine/core/function.h"
#include "engine/core/math.h"
#include "engine/scene/runtime.h"

namespace app {

class AutomationDriver {
 public:
  struct Options {
    bool stopOnError = true;
    float frameSeconds = 1.0f / 60.0f;
    // Scripts may give points as fractions of the screen ("nx", "ny"); this says how big it is.
    engine::Function<engine::Vector2()> screenSize = [] { return engine::Vector2(1080, 1920); };
    // Runs after every frame (the offscreen target renders here).
    engine::Function<void()> afterFrame;
    // A frame budget for the whole run, so a script that waits forever still ends.
    long maxFrames = static_cast<long>(kMaxScriptFrames);
  };

  // A command's work: called once per frame (the first time before any frame passes) until it
  // returns true. A command that is done at once returns true on the first call.
  using Waiter = engine::Function<bool()>;
  using CommandHandler = engine::Function<Waiter(const ScriptCommand& command, AutomationDriver& driver)>;
  using QueryHandler = engine::Function<nlohmann::json(const nlohmann::json& args)>;

  AutomationDriver(engine::Runtime& runtime, LineWriter out, Options options);
  ~AutomationDriver();
  AutomationDriver(const AutomationDriver&) = delete;
  AutomationDriver& operator=(const AutomationDriver&) = delete;

  // extension points for the game; `rules` say which arguments a line may give
  void AddCommand(const std::string& name, CommandArguments rules, CommandHandler handler);
  void AddQuery(const std::string& name, QueryHandler handler, CommandArguments rules = {});
  // Every command and query known so far, to read lines against.
  const ScriptSyntax& Syntax() const { return _syntax; }

  // Runs every line of the script; returns 0 when it ran to the end without an error, 1 otherwise.
  int Run(LineReader script);
  // Runs one command read by ParseScriptLine against Syntax() to completion.
  bool Execute(const ScriptCommand& command);
  // The same run a frame at a time, for a host that owns the loop (the browser): Start, then
  // Advance once per frame (it runs lines until one waits, then steps one frame) until it returns
  // false; Result is then what Run would have returned. What `script` reads must outlive the run.
  void Start(LineReader script);
  bool Advance();
  int Result() const { return _failed ? 1 : 0; }

  // output, for commands and queries of the game
  void Emit(nlohmann::json line);
  void Error(int line, const std::string& message);
  void StepFrame();
  engine::Runtime& runtime() { return _runtime; }
  long Frame() const { return _frames; }
  bool QuitRequested() const { return _quit; }

 private:
  std::optional<Waiter> Dispatch(const ScriptCommand& command, std::string& error);
  // Dispatches `command`; on an error says so in the output and gives nothing.
  std::optional<Waiter> Begin(const ScriptCommand& command);
  // Reads lines up to the next command that starts cleanly; false at the end or on a stop.
  bool NextCommand();
  // True, with an error line, once the frame budget is spent.
  bool OutOfFrames(const ScriptCommand& command);
  engine::Vector2 PointOf(const nlohmann::json& args) const;
  void Trace(const std::vector<std::string>& channels, std::string& error);
  void Untrace();

  engine::Runtime& _runtime;
  LineWriter _out;
  Options _options;
  ScriptSyntax _syntax = BuiltInSyntax();
  std::map<std::string, CommandHandler> _commands;
  std::map<std::string, QueryHandler> _queries;
  std::vector<std::pair<engine::detail::ChannelBase*, int>> _tracers;
  // The finger point fed since the last frame: the input sees it only from the next frame on.
  std::optional<engine::Vector2> _fedFinger;
  long _frames = 0;
  bool _failed = false;
  bool _quit = false;
  // the run in progress (Start / Advance)
  struct Pending {
    ScriptCommand command;
    Waiter waiter;
  };
  LineReader _script;
  int _lineNumber = 0;
  std::optional<Pending> _pending;
};

}  // namespace app

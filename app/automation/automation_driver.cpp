/*
 * Plays a script against the engine runtime, one command at a time. A parsed line goes through
 * Begin and Dispatch, which do the command's first work and give back a waiter; frames are stepped
 * until that waiter returns true. Advance keeps the unfinished waiter in _pending between calls,
 * while Execute loops over a waiter of its own. Both share the frame count, the quit flag and the
 * failure flag that Result reads. Start has to come before Advance, since it supplies the reader.
 */
#include "app/automation/automation_driver.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"

namespace app {

using nlohmann::json;

namespace {

// A channel may be gone before its tracer (one a test made); it is not touched then.
void RemoveTracer(engine::detail::ChannelBase* channel, int id) {
  // The pointer is only compared with the live ones here, and is dereferenced once it has been
  // found among them.
  const std::vector<engine::detail::ChannelBase*> live = engine::ChannelRegistry::All();
  if (std::find(live.begin(), live.end(), channel) != live.end()) channel->RemoveTracer(id);
}

// A wait's tracer, removed with the wait's work: when the wait ends, or when the run ends first.
class WaitTracer {
 public:
  WaitTracer(engine::detail::ChannelBase* channel, int id) : _channel(channel), _id(id) {}
  ~WaitTracer() { RemoveTracer(_channel, _id); }
  // A copy's destructor would remove the same tracer while the first owner still counts on it.
  WaitTracer(const WaitTracer&) = delete;
  WaitTracer& operator=(const WaitTracer&) = delete;

 private:
  engine::detail::ChannelBase* _channel;
  int _id;
};

}  // namespace

AutomationDriver::AutomationDriver(engine::Runtime& runtime, LineWriter out, Options options)
    : _runtime(runtime), _out(std::move(out)), _options(std::move(options)) {}

// The tracers set by Trace capture this driver, so they must be gone before it is.
AutomationDriver::~AutomationDriver() { Untrace(); }

// The rules and the handler share one name, and adding a name again replaces both. Dispatch tests
// the built-in names first, so a handler added under one of those is not reached.
void AutomationDriver::AddCommand(const std::string& name, CommandArguments rules, CommandHandler handler) {
  _syntax.commands[name] = std::move(rules);
  _commands[name] = std::move(handler);
}

void AutomationDriver::AddQuery(const std::string& name, QueryHandler handler, CommandArguments rules) {
  _syntax.queries[name] = std::move(rules);
  _queries[name] = std::move(handler);
}

// The time is rounded to four decimals: 1.23456 becomes 12345.6, then 12346, and is written as
// 1.2346. The line's own keys are merged last, so a "frame" or "t" in it replaces the stamp.
void AutomationDriver::Emit(json line) {
  json stamped = {{"frame", engine::Time::FrameCount()}, {"t", std::round(engine::Time::SinceStart() * 1e4) / 1e4}};
  stamped.update(line);
  _out(stamped.dump());
}

// Marks the whole run as failed, even when it goes on to later lines.
void AutomationDriver::Error(int line, const std::string& message) {
  _failed = true;
  Emit({{"line", line}, {"error", message}});
}

void AutomationDriver::StepFrame() {
  _runtime.Step(_options.frameSeconds);
  // The step has let the input take in the fed point, so a later drag must start from the input's
  // own position again.
  _fedFinger.reset();
  ++_frames;
  if (_options.afterFrame) _options.afterFrame();
}

int AutomationDriver::Run(LineReader script) {
  Start(std::move(script));
  while (Advance()) {
  }
  return Result();
}

// Resets only the reading position and the waiting command. The frame count and the failure and
// quit flags carry over from whatever the driver ran before.
void AutomationDriver::Start(LineReader script) {
  _script = std::move(script);
  _lineNumber = 0;
  _pending.reset();
}

bool AutomationDriver::Advance() {
  while (_pending || NextCommand()) {
    // A finished waiter is dropped without a frame passing, so commands that are done at once,
    // such as a finger_down and the echo after it, run within the same frame.
    if (_pending->waiter()) {
      _pending.reset();
      continue;
    }
    // Checked after the waiter, so a command that completes on the last frame of the budget still
    // counts as done.
    if (OutOfFrames(_pending->command)) {
      _pending.reset();
      return false;
    }
    StepFrame();
    return true;
  }
  return false;
}

bool AutomationDriver::NextCommand() {
  std::string text;
  while (!_quit && _script(text)) {
    // Blank and comment lines count too, so the numbers in error lines match the script.
    ++_lineNumber;
    std::string error;
    const std::optional<ScriptCommand> command = ParseScriptLine(text, _lineNumber, _syntax, error);
    if (!error.empty()) {
      Error(_lineNumber, error);
      if (_options.stopOnError) return false;
      continue;
    }
    if (!command) continue;
    std::optional<Waiter> waiter = Begin(*command);
    if (waiter) {
      // The command is kept beside its waiter because OutOfFrames needs its line and name for the
      // message.
      _pending = Pending{*command, std::move(*waiter)};
      return true;
    }
    if (_options.stopOnError) return false;
  }
  return false;
}

// Leaves _pending alone, and steps the frames itself until the waiter is done. False means the
// command did not start or the budget ran out.
bool AutomationDriver::Execute(const ScriptCommand& command) {
  const std::optional<Waiter> waiter = Begin(command);
  if (!waiter) return false;
  while (!(*waiter)()) {
    if (OutOfFrames(command)) return false;
    StepFrame();
  }
  return true;
}

std::optional<AutomationDriver::Waiter> AutomationDriver::Begin(const ScriptCommand& command) {
  std::string error;
  std::optional<Waiter> waiter;
  // Reading a missing key or a wrong type from the arguments throws, here or in a game handler; it
  // becomes an error line instead of ending the program.
  try {
    waiter = Dispatch(command, error);
  } catch (const json::exception& e) {
    error = std::string("bad arguments: ") + e.what();
  }
  // An error outranks a waiter. Neither of the two means that Dispatch knew no such name.
  if (error.empty() && waiter) return waiter;
  Error(command.line, error.empty() ? "unknown command \"" + command.name + "\"" : error);
  return std::nullopt;
}

bool AutomationDriver::OutOfFrames(const ScriptCommand& command) {
  if (_frames < _options.maxFrames) return false;
  Error(command.line, "the run's frame budget ran out while \"" + command.name + "\" waited");
  // Stops NextCommand from reading further lines, even when errors do not stop the run.
  _quit = true;
  return true;
}

// Expects arguments that passed CheckPoint: with "x" present "y" must be too, and without it both
// fractions. On a 1080 by 1920 screen, nx 0.5 and ny 0.25 give the point (540, 480).
engine::Vector2 AutomationDriver::PointOf(const json& args) const {
  if (args.contains("x")) return {args["x"].get<float>(), args["y"].get<float>()};
  const engine::Vector2 size = _options.screenSize();
  return {args["nx"].get<float>() * size.x, args["ny"].get<float>() * size.y};
}

void AutomationDriver::Trace(const std::vector<std::string>& channels, std::string& error) {
  // All names are looked up before any tracer is added, so an unknown name leaves nothing half
  // attached. A "*" replaces the names collected before it and ends the search.
  std::vector<engine::detail::ChannelBase*> chosen;
  for (const std::string& name : channels) {
    if (name == "*") {
      chosen = engine::ChannelRegistry::All();
      break;
    }
    engine::detail::ChannelBase* channel = engine::ChannelRegistry::Find(name);
    if (channel == nullptr) {
      error = "no channel named \"" + name + "\"";
      return;
    }
    chosen.push_back(channel);
  }
  for (engine::detail::ChannelBase* channel : chosen) {
    const int id = channel->AddTracer([this](const std::string& name, const std::string& payload) {
      // A payload that does not parse gives a discarded value rather than an exception thrown
      // through the code that raised the channel.
      Emit({{"raise", name}, {"payload", json::parse(payload, nullptr, false)}});
    });
    _tracers.emplace_back(channel, id);
  }
}

// Covers the tracers of "trace" only; a wait_channel in progress holds its own.
void AutomationDriver::Untrace() {
  for (const auto& [channel, id] : _tracers) RemoveTracer(channel, id);
  _tracers.clear();
}

std::optional<AutomationDriver::Waiter> AutomationDriver::Dispatch(const ScriptCommand& command, std::string& error) {
  const json& args = command.args;
  const std::string& name = command.name;
  auto done = [] { return true; };

  if (name == "finger_down" || name == "finger_move") {
    const engine::Vector2 point = PointOf(args);
    _fedFinger = point;
    if (name == "finger_down")
      engine::Input::PressFinger(point);
    else
      engine::Input::MoveFinger(point);
    return done;
  }
  if (name == "finger_up") {
    engine::Input::ReleaseFinger();
    return done;
  }
  if (name == "drag") {
    // Moves a held finger from its position to the point over a number of frames; right after a
    // press or move that position is the one just fed, which the input has not latched yet.
    const engine::Vector2 to = PointOf(args);
    const int frames = args.at("frames").get<int>();
    const engine::Vector2 from = _fedFinger.value_or(engine::Input::FingerPosition());
    auto step = std::make_shared<int>(0);
    // The count is shared so that the waiter can change it between calls. From x 100 to 400 over 3
    // frames it feeds 200, 300 and 400, one per call, and the fourth call returns true, so the
    // last point gets a frame of its own. The rules keep frames at 1 or more.
    return [to, from, frames, step] {
      if (*step >= frames) return true;
      ++*step;
      engine::Input::MoveFinger(engine::Lerp(from, to, static_cast<float>(*step) / frames));
      return false;
    };
  }
  if (name == "key") {
    const std::string keyName = args.at("key").get<std::string>();
    const engine::KeyCode key = engine::KeyFromName(keyName.c_str());
    if (key == engine::KeyCode::None) {
      error = "no key named \"" + keyName + "\"";
      return std::nullopt;
    }
    engine::Input::PressKey(key);
    return done;
  }
  if (name == "wait_frames") {
    auto left = std::make_shared<long>(args.at("n").get<long>());
    // The old value is tested, then lowered: with n = 2 the calls see 2, 1 and 0, so two frames
    // pass. With n = 0 the first call is enough.
    return [left] { return (*left)-- <= 0; };
  }
  if (name == "wait_seconds") {
    const double until = engine::Time::SinceStart() + args.at("s").get<double>();
    // The small tolerance keeps a sum of frame times that lands just short of the target from
    // costing one more frame.
    return [until] { return engine::Time::SinceStart() + 1e-6 >= until; };
  }
  if (name == "wait_channel") {
    // Waits for the next raise of a channel, at most "timeout_s" seconds of game time.
    const std::string channelName = args.at("channel").get<std::string>();
    engine::detail::ChannelBase* channel = engine::ChannelRegistry::Find(channelName);
    if (channel == nullptr) {
      error = "no channel named \"" + channelName + "\"";
      return std::nullopt;
    }
    auto raised = std::make_shared<bool>(false);
    // The waiter holds the tracer, so dropping the waiter detaches it.
    const auto tracer = std::make_shared<WaitTracer>(
        channel, channel->AddTracer([raised](const std::string&, const std::string&) { *raised = true; }));
    const double until = engine::Time::SinceStart() + args.at("timeout_s").get<double>();
    const int line = command.line;
    return [this, tracer, raised, until, line, channelName] {
      const bool timedOut = engine::Time::SinceStart() >= until;
      // The raise is looked at before the deadline counts, so one that arrives in the very frame
      // of the timeout is still a success.
      if (!*raised && !timedOut) return false;
      if (!*raised) Error(line, "\"" + channelName + "\" was not raised in time");
      return true;
    };
  }
  if (name == "trace") {
    const json& channels = args.at("channels");
    Trace(channels.is_array() ? channels.get<std::vector<std::string>>()
                              : std::vector<std::string>{channels.get<std::string>()},
          error);
    if (!error.empty()) return std::nullopt;
    return done;
  }
  if (name == "untrace") {
    Untrace();
    return done;
  }
  if (name == "query") {
    const std::string what = args.at("what").get<std::string>();
    json answer;
    if (what == "time") {
      answer = {{"frames", engine::Time::FrameCount()}, {"game_time", engine::Time::SinceStart()}};
    } else if (what == "handlers") {
      answer = engine::ChannelRegistry::TotalHandlers();
    } else {
      // The name must be registered; ArgumentsFor has already refused unknown ones for a parsed
      // line.
      answer = _queries.at(what)(args);
    }
    Emit({{"line", command.line}, {"query", what}, {"answer", answer}});
    return done;
  }
  if (name == "seed") {
    engine::Random::InitState(args.at("value").get<std::uint64_t>());
    return done;
  }
  if (name == "time_scale") {
    engine::Time::SetTimeScale(args.at("value").get<float>());
    return done;
  }
  if (name == "echo") {
    Emit({{"line", command.line}, {"echo", args.at("text").get<std::string>()}});
    return done;
  }
  if (name == "quit") {
    _quit = true;
    return done;
  }
  if (auto it = _commands.find(name); it != _commands.end()) {
    Waiter waiter = it->second(command, *this);
    // An empty waiter is how a game handler refuses a command.
    if (!waiter) {
      error = "\"" + name + "\" could not run here";
      return std::nullopt;
    }
    return waiter;
  }
  // The error stays empty here, which Begin reports as an unknown command.
  return std::nullopt;
}

}  // namespace app

// One line of an automation script, read and checked before anything runs: a JSON object with a
// known "cmd", only that command's arguments, each of its kind and inside its range, the missing
// optional ones filled in. A bad line gives the text the driver writes as {"line": N, "error": ...}.
// It runs nothing and touches no state; the driver (automation_driver.h) runs what it returns.
//
//   const ScriptSyntax syntax = BuiltInSyntax();
//   std::string error;
//   auto command = ParseScriptLine(R"({"cmd":"wait_frames","n":3})", 1, syntax, error);
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/function.h"

namespace app {

struct ScriptCommand {
  int line = 0;
  std::string name;
  nlohmann::json args;  // the whole object, "cmd" included, checked and with defaults filled in
};

// ---- What a command takes

struct ArgumentRule {
  enum class Kind {
    Number,  // finite, from min to max
    Whole,   // a whole number from min to max (stored as an integer once checked)
    Seed,    // a whole number from 0 to 2^64 - 1
    Text,
    Texts,  // a string or a list of strings
    Flag,
    Object,
    Any,  // any JSON value; `check` says whether it is fine
  };
  std::string name;
  Kind kind = Kind::Number;
  double min = 0, max = 0;
  std::optional<nlohmann::json> fallback;  // nullopt: the line must give it (unless optional)
  // A further check of the value (the game's own fields); empty when the value is fine.
  engine::Function<std::string(const nlohmann::json&)> check;
  // May be left out, and then stays out of the arguments (no fallback is filled in).
  bool optional = false;

  static ArgumentRule Number(std::string name, double min, double max, std::optional<nlohmann::json> fallback = {});
  static ArgumentRule Whole(std::string name, double min, double max, std::optional<nlohmann::json> fallback = {});
  static ArgumentRule Of(std::string name, Kind kind, std::optional<nlohmann::json> fallback = {});
  // An argument that may be left out, of any JSON kind, checked by `check`.
  static ArgumentRule Optional(std::string name, engine::Function<std::string(const nlohmann::json&)> check);
};

struct CommandArguments {
  std::vector<ArgumentRule> args;
  bool takesPoint = false;  // "x" and "y" (pixels) or "nx" and "ny" (fractions of the screen)
};

// Everything a script may say: the commands and, for "query", each query's arguments besides "what".
struct ScriptSyntax {
  std::map<std::string, CommandArguments> commands;
  std::map<std::string, CommandArguments> queries;
};

// Limits every script shares, so a typo cannot ask for an endless wait or a frozen frame.
inline constexpr double kMaxScriptFrames = 60.0 * 60 * 60;  // an hour of frames, the run's budget
inline constexpr double kMaxScriptSeconds = 60.0 * 60;
inline constexpr double kMaxTimeScale = 100;
inline constexpr double kMaxPixels = 100000;
inline constexpr double kMaxScreenFractions = 10;

// The driver's own commands and its queries "time" and "handlers".
ScriptSyntax BuiltInSyntax();

// Blank lines and lines starting with '#' or "//" give nullopt and no error; a bad line gives
// nullopt and `error`.
std::optional<ScriptCommand> ParseScriptLine(const std::string& text, int lineNumber, const ScriptSyntax& syntax,
                                             std::string& error);

}  // namespace app

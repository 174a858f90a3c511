/*
 * Turns one line of script text into a command whose arguments are already checked.
 * ParseScriptLine parses the JSON, ArgumentsFor finds the rules for the command in the given
 * syntax, and CheckArguments applies them, filling in fallbacks and converting numbers in place.
 * Handlers can therefore read the arguments without repeating those checks. Between the helpers a
 * problem travels as a message, and an empty string means there is none.
 */
#include "app/automation/script_line.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/core/function.h"

namespace app {

using nlohmann::json;

// Both bounds are inclusive, and without a fallback the argument must be given.
ArgumentRule ArgumentRule::Number(std::string name, double min, double max, std::optional<json> fallback) {
  return {std::move(name), Kind::Number, min, max, std::move(fallback), {}, false};
}

ArgumentRule ArgumentRule::Whole(std::string name, double min, double max, std::optional<json> fallback) {
  return {std::move(name), Kind::Whole, min, max, std::move(fallback), {}, false};
}

// The bounds stay 0 because CheckValue reads them for Number and Whole alone.
ArgumentRule ArgumentRule::Of(std::string name, Kind kind, std::optional<json> fallback) {
  return {std::move(name), kind, 0, 0, std::move(fallback), {}, false};
}

// When absent, the argument is left out rather than filled in, so a handler has to test for it.
// Its kind accepts every value, which leaves the judgement to the check.
ArgumentRule ArgumentRule::Optional(std::string name, engine::Function<std::string(const json&)> check) {
  return {std::move(name), Kind::Any, 0, 0, std::nullopt, std::move(check), true};
}

// The names must match those Dispatch handles: a name missing here is refused as unknown before it
// gets there.
ScriptSyntax BuiltInSyntax() {
  using Kind = ArgumentRule::Kind;
  // No arguments of its own, but a point, which CheckPoint examines.
  const CommandArguments point{{}, true};
  ScriptSyntax syntax;
  syntax.commands = {
      {"finger_down", point},
      {"finger_move", point},
      {"finger_up", {}},
      {"drag", {{ArgumentRule::Whole("frames", 1, kMaxScriptFrames, 30)}, true}},
      {"key", {{ArgumentRule::Of("key", Kind::Text)}}},
      {"wait_frames", {{ArgumentRule::Whole("n", 0, kMaxScriptFrames)}}},
      {"wait_seconds", {{ArgumentRule::Number("s", 0, kMaxScriptSeconds)}}},
      {"wait_channel",
       {{ArgumentRule::Of("channel", Kind::Text), ArgumentRule::Number("timeout_s", 0, kMaxScriptSeconds, 600.0)}}},
      {"trace", {{ArgumentRule::Of("channels", Kind::Texts)}}},
      {"untrace", {}},
      {"query", {{ArgumentRule::Of("what", Kind::Text)}}},
      {"seed", {{ArgumentRule::Of("value", Kind::Seed)}}},
      {"time_scale", {{ArgumentRule::Number("value", 0, kMaxTimeScale)}}},
      {"echo", {{ArgumentRule::Of("text", Kind::Text, "")}}},
      {"quit", {}},
  };
  // The two queries that Dispatch answers itself, without a handler.
  syntax.queries = {{"time", {}}, {"handlers", {}}};
  return syntax;
}

namespace {

// As a stream writes a double: six significant digits.
std::string Shown(double value) {
  char text[32];
  // For example, 600.0 is shown as 600 and 1000000 as 1e+06.
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

bool InRange(double value, double min, double max) { return std::isfinite(value) && value >= min && value <= max; }

// A whole number in range, as an integer; nullopt otherwise (also for 2.5 and 1e300).
std::optional<std::int64_t> WholeIn(const json& value, double min, double max) {
  // Unsigned has to be tested first, because is_number_integer is true for unsigned values as
  // well, and reading a huge one as signed would wrap to a negative number.
  if (value.is_number_unsigned()) {
    const auto whole = value.get<std::uint64_t>();
    if (static_cast<double>(whole) > max || static_cast<double>(whole) < min) return std::nullopt;
    return static_cast<std::int64_t>(whole);
  }
  if (value.is_number_integer()) {
    const auto whole = value.get<std::int64_t>();
    if (!InRange(static_cast<double>(whole), min, max)) return std::nullopt;
    return whole;
  }
  if (value.is_number_float()) {
    const double number = value.get<double>();
    // A float is accepted when it has no fraction, so 3.0 gives 3 and 1e3 gives 1000.
    if (!InRange(number, min, max) || number != std::floor(number)) return std::nullopt;
    return static_cast<std::int64_t>(number);
  }
  return std::nullopt;
}

// Separate from WholeIn because a seed may use all 64 bits, more than a signed integer holds. An
// integer too large for 64 bits is parsed as a float, so 18446744073709551616 ends up in the last
// branch and is refused there.
std::optional<std::uint64_t> SeedOf(const json& value) {
  if (value.is_number_unsigned()) return value.get<std::uint64_t>();
  if (value.is_number_integer()) {
    const auto whole = value.get<std::int64_t>();
    // The cast below would turn -1 into the largest seed.
    if (whole < 0) return std::nullopt;
    return static_cast<std::uint64_t>(whole);
  }
  if (value.is_number_float()) {
    const double number = value.get<double>();
    // 2^64 itself is past the last seed; the comparison is exact in doubles.
    if (!(number >= 0 && number < 18446744073709551616.0) || number != std::floor(number)) return std::nullopt;
    return static_cast<std::uint64_t>(number);
  }
  return std::nullopt;
}

// Checks one given argument, leaving it in the form the commands read; empty when it is fine.
std::string CheckValue(const ArgumentRule& rule, json& value) {
  using Kind = ArgumentRule::Kind;
  const std::string name = "\"" + rule.name + "\"";
  switch (rule.kind) {
    case Kind::Number:
      if (value.is_number() && InRange(value.get<double>(), rule.min, rule.max)) break;
      return name + " must be a number from " + Shown(rule.min) + " to " + Shown(rule.max);
    case Kind::Whole:
      if (const auto whole = WholeIn(value, rule.min, rule.max)) {
        // Stores the integer in place of what was written, so 3.0 reaches the command as 3.
        value = *whole;
        break;
      }
      return name + " must be a whole number from " + Shown(rule.min) + " to " + Shown(rule.max);
    case Kind::Seed:
      if (const auto seed = SeedOf(value)) {
        value = *seed;
        break;
      }
      return name + " must be a whole number from 0 to 18446744073709551615";
    case Kind::Text:
      if (value.is_string()) break;
      return name + " must be a string";
    case Kind::Texts:
      if (value.is_string()) break;
      // An empty list passes as well, since all_of is true for it.
      if (value.is_array() && std::all_of(value.begin(), value.end(), [](const json& v) { return v.is_string(); }))
        break;
      return name + " must be a string or a list of strings";
    case Kind::Flag:
      if (value.is_boolean()) break;
      return name + " must be true or false";
    case Kind::Object:
      if (value.is_object()) break;
      return name + " must be an object";
    case Kind::Any:
      break;
  }
  // Runs after the kind has been accepted, on the converted value, so a check can rely on the
  // type.
  return rule.check ? rule.check(value) : std::string();
}

// Exactly one of the two ways to give a point, each coordinate finite and within reach.
std::string CheckPoint(json& args) {
  const bool pixels = args.contains("x") || args.contains("y");
  const bool fractions = args.contains("nx") || args.contains("ny");
  const bool whole = pixels ? args.contains("x") && args.contains("y") : args.contains("nx") && args.contains("ny");
  // The two flags are equal when both forms or neither is present, so "x" with "nx" is refused. A
  // lone "x" fails on the missing partner.
  if (pixels == fractions || !whole)
    return "a point needs \"x\" and \"y\" (pixels, origin bottom-left) or \"nx\" and \"ny\" (0..1)";
  // The range runs to both sides of zero, so a point may lie outside the screen.
  const double reach = pixels ? kMaxPixels : kMaxScreenFractions;
  for (const char* axis : pixels ? std::vector<const char*>{"x", "y"} : std::vector<const char*>{"nx", "ny"}) {
    const std::string error = CheckValue(ArgumentRule::Number(axis, -reach, reach), args[axis]);
    if (!error.empty()) return error;
  }
  return {};
}

bool IsPointArgument(const std::string& name) { return name == "x" || name == "y" || name == "nx" || name == "ny"; }

std::string CheckArguments(const CommandArguments& rules, const std::string& command, json& args) {
  // Unknown names are refused before missing ones are looked for, so a misspelt argument is named
  // itself: "N" given to wait_frames is reported, not the absence of "n". The point's keys are
  // left to CheckPoint.
  for (const auto& item : args.items()) {
    const std::string& name = item.key();
    if (name == "cmd" || (rules.takesPoint && IsPointArgument(name))) continue;
    if (std::none_of(rules.args.begin(), rules.args.end(), [&name](const ArgumentRule& a) { return a.name == name; }))
      return "\"" + command + "\" takes no argument \"" + name + "\"";
  }
  for (const ArgumentRule& arg : rules.args) {
    if (!args.contains(arg.name)) {
      if (arg.optional) continue;
      if (!arg.fallback) return "\"" + arg.name + "\" is missing";
      // A fallback is stored without going through CheckValue, so a rule must supply it in the
      // form the command reads. A drag without "frames" gets 30 this way.
      args[arg.name] = *arg.fallback;
      continue;
    }
    const std::string error = CheckValue(arg, args[arg.name]);
    if (!error.empty()) return error;
  }
  return rules.takesPoint ? CheckPoint(args) : std::string();
}

// A "query" line takes "what" and the named query's own arguments.
std::optional<CommandArguments> ArgumentsFor(const ScriptSyntax& syntax, const std::string& name, const json& args,
                                             std::string& error) {
  const auto command = syntax.commands.find(name);
  if (command == syntax.commands.end()) {
    error = "unknown command \"" + name + "\"";
    return std::nullopt;
  }
  // A copy, because a query's own arguments may be added to it below.
  CommandArguments rules = command->second;
  const auto what = args.find("what");
  // A missing or non-string "what" is not an error yet; CheckArguments reports it from the rules
  // returned here.
  if (name != "query" || what == args.end() || !what->is_string()) return rules;
  const auto query = syntax.queries.find(what->get<std::string>());
  if (query == syntax.queries.end()) {
    error = "no query named \"" + what->get<std::string>() + "\"";
    return std::nullopt;
  }
  rules.args.insert(rules.args.end(), query->second.args.begin(), query->second.args.end());
  return rules;
}

}  // namespace

std::optional<ScriptCommand> ParseScriptLine(const std::string& text, int lineNumber, const ScriptSyntax& syntax,
                                             std::string& error) {
  // The caller tells the two empty results apart by this string: still empty means a line to skip,
  // filled means a bad one.
  error.clear();
  const auto first = text.find_first_not_of(" \t\r");
  // The carriage return is skipped too, so blank lines of a file with Windows line ends count as
  // blank.
  if (first == std::string::npos || text[first] == '#' || text.compare(first, 2, "//") == 0) return std::nullopt;
  json parsed = json::parse(text, nullptr, false);
  if (parsed.is_discarded()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  // The order matters: asking for "cmd" with brackets is valid only on an object, and would insert
  // the key if it were absent.
  if (!parsed.is_object() || !parsed.contains("cmd") || !parsed["cmd"].is_string()) {
    error = "a command is an object with a string \"cmd\"";
    return std::nullopt;
  }
  const std::string name = parsed["cmd"].get<std::string>();
  const std::optional<CommandArguments> rules = ArgumentsFor(syntax, name, parsed, error);
  if (!rules) return std::nullopt;
  if (const std::string bad = CheckArguments(*rules, name, parsed); !bad.empty()) {
    error = "bad arguments: " + bad;
    return std::nullopt;
  }
  // The name was copied out earlier, so the object can be moved whole, with its fallbacks and
  // converted values.
  return ScriptCommand{lineNumber, name, std::move(parsed)};
}

}  // namespace app

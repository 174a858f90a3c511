// The A/B parameters as the analytics back end sends them: text keys with values of any JSON-like
// kind. This is one of the few places a variant travels, because a remote peer decides the types.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace game {

// std::monostate stands for a key sent with no value (null).
using KeyValue = std::variant<std::monostate, bool, std::int64_t, double, std::string>;
using KeyValuePairs = std::map<std::string, KeyValue>;

// True or False, as the A/B log lines write booleans.
const char* BoolValueText(bool value);
// The value as text for log lines: True/False, the number, the text itself, or nothing for null.
std::string KeyValueText(const KeyValue& value);

}  // namespace game

/*
 * Turns one analytics value into log text by visiting the variant, with one overload for each kind
 * it can hold.
 */
#include "game/base/key_value_pairs.h"

namespace game {

const char* BoolValueText(bool value) { return value ? "True" : "False"; }

std::string KeyValueText(const KeyValue& value) {
  struct Visitor {
    std::string operator()(std::monostate) const { return ""; }
    std::string operator()(bool flag) const { return BoolValueText(flag); }
    std::string operator()(std::int64_t number) const { return std::to_string(number); }
    std::string operator()(double number) const {
      std::string text = std::to_string(number);
      // std::to_string writes six decimals, so 2.500000 becomes 2.5, while 3.000000 stops at "3."
      // and then loses the point.
      text.erase(text.find_last_not_of('0') + 1);
      if (!text.empty() && text.back() == '.') text.pop_back();
      return text;
    }
    std::string operator()(const std::string& text) const { return text; }
  };
  return std::visit(Visitor{}, value);
}

}  // namespace game

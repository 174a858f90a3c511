// The shortest decimal text that reads back as the same double, in the form std::to_chars(first,
// last, value) gives it: plain digits or scientific notation, whichever is shorter (plain on a
// tie), "1e+20", "0.001", "2147483647", "-0", "inf", "nan". Used where the standard library has no
// floating-point to_chars; built on the desktop too, where the tests check it against the real one.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace smile_compat {

struct CharsResult {
  char* ptr;
  bool ok;  // false: the text did not fit, and ptr is `last`
};

namespace detail {

// Digits (no leading zero) and the decimal exponent of the first: value = d.ddd × 10^exponent.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

inline bool ReadsBackAs(const std::string& digits, int exponent, double value) {
  const std::string text = digits + "e" + std::to_string(exponent - static_cast<int>(digits.size()) + 1);
  return std::strtod(text.c_str(), nullptr) == value;
}

// The fewest significant digits that read back as `value` (> 0). With that many digits, the
// correctly rounded one may miss where the gap to the next double below is half the one above
// (at a power of two), while its neighbour in the last digit reads back: so both are tried.
inline Decimal ShortestDigits(double value) {
  char text[40];
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(text, sizeof text, "%.*e", precision - 1, value);
    const char* e = std::strchr(text, 'e');
    std::string digits;
    for (const char* c = text; c != e; ++c)
      if (*c != '.') digits += *c;
    const int exponent = std::atoi(e + 1);
    const std::uint64_t rounded = std::strtoull(digits.c_str(), nullptr, 10);
    for (const std::int64_t step : {0, 1, -1}) {
      const std::string candidate = std::to_string(static_cast<std::int64_t>(rounded) + step);
      if (candidate.size() != digits.size() || candidate[0] == '0') continue;  // another length
      if (ReadsBackAs(candidate, exponent, value)) {
        std::string trimmed = candidate;
        while (trimmed.size() > 1 && trimmed.back() == '0') trimmed.pop_back();
        return {trimmed, exponent};
      }
    }
  }
  std::snprintf(text, sizeof text, "%.16e", value);  // not reached: 17 digits always read back
  return {std::string(1, text[0]), 0};
}

inline std::string Scientific(const Decimal& d) {
  std::string text = d.digits.substr(0, 1);
  if (d.digits.size() > 1) text += "." + d.digits.substr(1);
  const int magnitude = std::abs(d.exponent);
  text += d.exponent < 0 ? "e-" : "e+";
  if (magnitude < 10) text += '0';
  return text + std::to_string(magnitude);
}

// A whole number is written with all its digits, not the shortest ones padded with zeros: both
// are as long, and the exact one is nearer (190865178214686976, not ...980).
inline std::string Plain(const Decimal& d, double value) {
  const int count = static_cast<int>(d.digits.size());
  if (d.exponent < 0) return "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
  if (d.exponent + 1 >= count) {
    char whole[320];
    std::snprintf(whole, sizeof whole, "%.0f", value);
    return whole;
  }
  return d.digits.substr(0, static_cast<std::size_t>(d.exponent + 1)) + "." +
         d.digits.substr(static_cast<std::size_t>(d.exponent + 1));
}

inline std::string ShortestText(double value) {
  const std::string sign = std::signbit(value) ? "-" : "";
  if (std::isnan(value)) return sign + "nan";
  if (std::isinf(value)) return sign + "inf";
  if (value == 0) return sign + "0";
  const Decimal d = ShortestDigits(std::fabs(value));
  const std::string plain = Plain(d, std::fabs(value)), scientific = Scientific(d);
  return sign + (plain.size() <= scientific.size() ? plain : scientific);
}

}  // namespace detail

inline CharsResult ShortestDouble(char* first, char* last, double value) {
  const std::string text = detail::ShortestText(value);
  if (static_cast<std::size_t>(last - first) < text.size()) return {last, false};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), true};
}

}  // namespace smile_compat

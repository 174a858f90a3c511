// The web build's floating-point to_chars: the settings and config error texts it writes must
// read exactly as the desktop's, so the fallback is held to the desktop library's own output.
#include "web/compat/shortest_double.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

std::string Fallback(double value) {
  char text[64];
  const smile_compat::CharsResult result = smile_compat::ShortestDouble(text, text + sizeof text, value);
  EXPECT_TRUE(result.ok);
  return std::string(text, result.ptr);
}

std::string Library(double value) {
  char text[64];
  const std::to_chars_result result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

struct Case {
  double value;
  const char* text;  // what the desktop's std::to_chars writes
};

// Plain against scientific (and the tie), the shortest digits, powers of two whose neighbours
// are unevenly spaced, the extremes, signed zero.
constexpr Case kCases[] = {
    {0.1, "0.1"},
    {0.30000000000000004, "0.30000000000000004"},
    {1.0 / 3, "0.3333333333333333"},
    {2147483647.0, "2147483647"},
    {100.0, "100"},
    {-2.25, "-2.25"},
    {4.35, "4.35"},
    {12345678.9, "12345678.9"},
    {0.001, "0.001"},
    {0.0001, "1e-04"},
    {0.000123, "0.000123"},
    {5e-7, "5e-07"},
    {1e15, "1e+15"},
    {1e16, "1e+16"},
    {1e20, "1e+20"},
    {1e23, "1e+23"},
    {8.41e21, "8.41e+21"},
    {123456789012345680.0, "123456789012345680"},
    {9007199254740992.0, "9007199254740992"},
    {-190865178214686976.0, "-190865178214686976"},
    {0x1p100, "1.2676506002282294e+30"},
    {0x1p-100, "7.888609052210118e-31"},
    {5e-324, "5e-324"},
    {2.2250738585072014e-308, "2.2250738585072014e-308"},
    {1.7976931348623157e308, "1.7976931348623157e+308"},
    {0.0, "0"},
    {-0.0, "-0"},
};

TEST(ShortestDouble, WritesWhatTheDesktopLibraryWrites) {
  for (const Case& c : kCases) {
    EXPECT_EQ(Fallback(c.value), c.text) << "for " << c.text;
    EXPECT_EQ(Library(c.value), c.text) << "for " << c.text;  // in the web build: the fallback, through <charconv>
  }
}

// Doubles of every magnitude and designer-like decimals; where the library has its own
// to_chars (the desktop), every text must match it.
TEST(ShortestDouble, MatchesTheLibraryOnManyValues) {
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
  GTEST_SKIP() << "this library's to_chars is the fallback itself; the table above holds it to the desktop";
#endif
  std::mt19937_64 random(20261224);
  for (int i = 0; i < 5000; ++i) {
    const std::uint64_t bits = random();
    double anyDouble;
    std::memcpy(&anyDouble, &bits, sizeof anyDouble);
    if (!std::isfinite(anyDouble)) continue;
    const double decimal = static_cast<double>(static_cast<std::int64_t>(random() % 2000001) - 1000000) /
                           std::pow(10.0, static_cast<double>(random() % 8));
    ASSERT_EQ(Fallback(anyDouble), Library(anyDouble));
    ASSERT_EQ(Fallback(decimal), Library(decimal));
  }
}

TEST(ShortestDouble, RefusesABufferTooSmall) {
  char text[4];
  const smile_compat::CharsResult result = smile_compat::ShortestDouble(text, text + sizeof text, 0.125);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.ptr, text + sizeof text);
  EXPECT_EQ(Fallback(-std::numeric_limits<double>::infinity()), "-inf");
}

}  // namespace

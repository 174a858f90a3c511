// String streams as an automation run's lines: a test writes its script into one and reads what
// the run wrote from another.
#pragma once

#include <istream>
#include <ostream>
#include <string>

#include "app/automation/line_io.h"

namespace testing_support {

inline app::LineWriter LinesInto(std::ostream& out) {
  return [&out](const std::string& line) { out << line << '\n'; };
}

inline app::LineReader LinesFrom(std::istream& in) {
  return [&in](std::string& line) { return static_cast<bool>(std::getline(in, line)); };
}

}  // namespace testing_support

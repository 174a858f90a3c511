// A check for log texts: each fragment must appear after the one before it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testing_support {

inline void ExpectInOrder(const std::string& text, const std::vector<std::string>& fragments) {
  std::size_t at = 0;
  for (const std::string& fragment : fragments) {
    const std::size_t found = text.find(fragment, at);
    ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << fragment << "\nlog:\n" << text;
    at = found + fragment.size();
  }
}

}  // namespace testing_support

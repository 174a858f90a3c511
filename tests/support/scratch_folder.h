// A new, empty folder under the system's temp folder that no other test run shares: test runs of
// several checkouts on one machine, or ctest's parallel jobs, never see each other's files.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace testing_support {

inline std::filesystem::path ScratchFolder(const std::string& name) {
  std::string pattern = (std::filesystem::temp_directory_path() / (name + "_XXXXXX")).string();
  const char* made = mkdtemp(pattern.data());
  EXPECT_NE(made, nullptr) << "cannot make a scratch folder " << pattern;
  return pattern;
}

}  // namespace testing_support
